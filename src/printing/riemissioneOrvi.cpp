#include "printing/riemissioneOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <algorithm>

namespace {

constexpr int pagamentoTicket = 5;
constexpr int pagamentoCarta = 4;
constexpr int pagamentoBancomat = 3;
constexpr int pagamentoContanti = 1;

// Goods lines: a numeric code or one beginning with "sconto"; payments, totals and movements have neither.
bool rigaDiMerce(const RigaMovimento& r)
{
    const QString codice = r.eanrig.trimmed();
    return codice.startsWith(QLatin1String("sconto"), Qt::CaseInsensitive) || eNumerico(codice);
}

// Another line of the receipt of the same kind, code and price: the sale a negative line cancels.
bool haRigaGemella(const QList<RigaMovimento>& righe, const RigaMovimento& r)
{
    return std::any_of(righe.cbegin(), righe.cend(), [&](const RigaMovimento& altra) {
        return altra.tiporecord == r.tiporecord && altra.eanrig == r.eanrig && altra.prezzo == r.prezzo
            && altra.bns != r.bns;
    });
}

QString vendita(const QString& tipo, const RigaMovimento& r, double quantita)
{
    return ComandoOrvi(u"3")
        .campo(tipo)
        .campo(r.descrizione.left(20))
        .vuoti()
        .numero(quantita)
        .importo(r.prezzo)
        .campo(QStringLiteral("1"))
        .fine(QStringLiteral("4"));
}

QString sconto(const RigaMovimento& r, bool suTotale)
{
    return ComandoOrvi(u"4")
        .numero(-r.prezzo)
        .campo(r.descrizione.left(16).trimmed())
        .vuoti()
        .campo(QStringLiteral("4"))
        .campo(suTotale ? QStringLiteral("1") : QStringLiteral("0"))
        .fine(QStringLiteral("1"));
}

const RigaMovimento* prima(const QList<RigaMovimento>& righe, int tipo)
{
    const auto r =
        std::find_if(righe.cbegin(), righe.cend(), [tipo](const RigaMovimento& m) { return m.tiporecord == tipo; });
    return r == righe.cend() ? nullptr : &*r;
}

}  // namespace

QStringList comandiRistampa2ORVI(const ScontrinoRistampa& scontrino, const QString& nomeOperatore, int numeroCassa)
{
    const QList<RigaMovimento>& righe = scontrino.righe;
    QStringList comandi;
    for (const RigaMovimento& r : righe) {
        if (!rigaDiMerce(r) || r.tiporecord == tipoRecord::scontoTotalePerc
            || r.tiporecord == tipoRecord::scontoTotaleValore)
            continue;
        if (r.prezzo <= Valuta())
            comandi << sconto(r, false);
        else if (r.quantita > 0)
            comandi << vendita(QStringLiteral("S"), r, r.quantita);
        else
            // Quantities go with a decimal point and without their sign, as the sales do.
            comandi << vendita(haRigaGemella(righe, r) ? QStringLiteral("V") : QStringLiteral("R"), r, -r.quantita);
    }
    for (const int tipo : {tipoRecord::scontoTotalePerc, tipoRecord::scontoTotaleValore})
        if (const RigaMovimento* r = prima(righe, tipo)) comandi << sconto(*r, true);

    comandi << ComandoOrvi(u"j")
                   .campo(QStringLiteral("OPERATORE: ") + nomeOperatore.leftJustified(30).left(20))
                   .campo(QStringLiteral("CASSA NUM. ") + QString::number(numeroCassa))
                   .campo(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(scontrino.numeroRiferimento))
                   .vuoti(3)
                   .fine(QStringLiteral("0"));
    const std::pair<int, int> pagamenti[] = {{tipoRecord::ticket, pagamentoTicket},
                                             {tipoRecord::carta, pagamentoCarta},
                                             {tipoRecord::bancomat, pagamentoBancomat},
                                             {tipoRecord::contanti, pagamentoContanti}};
    for (const auto& [tipo, codice] : pagamenti)
        if (const RigaMovimento* r = prima(righe, tipo))
            comandi << ComandoOrvi(u"5").campo(QString::number(codice)).numero(r->prezzo).vuoti(3).riga();
    return comandi;
}

bool ristampa2ORVI(const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino)
{
    return scriviFileScontrinoOrvi(cassa.fileScontrinoOrvi,
                                   comandiRistampa2ORVI(scontrino, cassa.nomeOperatore, cassa.numeroCassa));
}
