/*
 * Encodes a stored receipt as Orvi driver commands and hands them over for printing. The stored
 * lines are not interpreted here: leggiDocumentoFiscale has already sorted them into voids,
 * returns, sales and discounts, and each entry it gives becomes one command. comandiRistampa2ORVI
 * works from its arguments alone, while ristampa2ORVI supplies the operator and till number from
 * the shared till state and delivers the result.
 */
#include "printing/riemissioneOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/righeFiscali.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <algorithm>

namespace {

constexpr int pagamentoTicket = 5;
constexpr int pagamentoCarta = 4;
constexpr int pagamentoBancomat = 3;
constexpr int pagamentoContanti = 1;

// Sales, voids and returns differ only in `tipo`, because the quantity arrives without a sign: a
// stored line of -2 pieces at 1.50 that voids an earlier sale goes as "V" with quantity 2 and
// price 1.50.
QString vendita(const QString& tipo, const RigaFiscale& f)
{
    return ComandoOrvi(u"3")
        .campo(tipo)
        .campo(f.riga->descrizione.left(20))
        .vuoti()
        .numero(f.quantita)
        .importo(f.prezzo)
        .campo(QStringLiteral("1"))
        .fine(QStringLiteral("4"));
}

// Expects an amount of zero or below and turns its sign: a discount read as -1.50 is sent as 1.50.
QString sconto(const RigaFiscale& f, bool suTotale)
{
    return ComandoOrvi(u"4")
        .numero(-f.importo)
        .campo(f.riga->descrizione.left(16).trimmed())
        .vuoti()
        .campo(QStringLiteral("4"))
        .campo(suTotale ? QStringLiteral("1") : QStringLiteral("0"))
        .fine(QStringLiteral("1"));
}

}  // namespace

QStringList comandiRistampa2ORVI(const ScontrinoRistampa& scontrino, const QString& nomeOperatore, int numeroCassa)
{
    // The entries point into `scontrino.righe`, so those lines must stay alive and unchanged until
    // the commands are built.
    const DocumentoFiscale documento = leggiDocumentoFiscale(scontrino.righe);
    QStringList comandi;
    // Quantities go with a decimal point and without their sign.
    for (const RigaFiscale& f : documento.merci) {
        switch (f.voce) {
        // Goods at no price go as a line discount of nothing.
        case VoceFiscale::vendita:
            comandi << (f.prezzo == Valuta() ? sconto(f, false) : vendita(QStringLiteral("S"), f));
            break;
        case VoceFiscale::storno: comandi << vendita(QStringLiteral("V"), f); break;
        case VoceFiscale::reso: comandi << vendita(QStringLiteral("R"), f); break;
        case VoceFiscale::scontoArticolo: comandi << sconto(f, false); break;
        }
    }
    for (const RigaFiscale& f : documento.scontiTotale) comandi << sconto(f, true);

    // Padding before the cut makes the name fill exactly 20 characters: a name of 4 gets 16
    // blanks.
    comandi << ComandoOrvi(u"j")
                   .campo(QStringLiteral("OPERATORE: ") + nomeOperatore.leftJustified(30).left(20))
                   .campo(QStringLiteral("CASSA NUM. ") + QString::number(numeroCassa))
                   .campo(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(scontrino.numeroRiferimento))
                   .vuoti(3)
                   .fine(QStringLiteral("0"));
    const std::pair<const RigaMovimento*, int> pagamenti[] = {{documento.ticket, pagamentoTicket},
                                                              {documento.carta, pagamentoCarta},
                                                              {documento.bancomat, pagamentoBancomat},
                                                              {documento.contanti, pagamentoContanti}};
    // A null pointer means the receipt has no line of that payment kind, and no command is sent
    // for it.
    for (const auto& [r, codice] : pagamenti)
        if (r) comandi << ComandoOrvi(u"5").campo(QString::number(codice)).numero(r->prezzo).vuoti(3).riga();
    return comandi;
}

bool ristampa2ORVI(const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino)
{
    return consegnaDocumentoOrvi(cassa, comandiRistampa2ORVI(scontrino, cassa.nomeOperatore, cassa.numeroCassa))
        .stampato();
}
