#include "printing/scontrinoXonXoff.h"

#include "printing/codificaXonXoff.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace righeXonXoff {

namespace {

const QString scontoTotalePercentuale = QStringLiteral("TP");
const QString scontoTotaleValore = QStringLiteral("TV");

QString separatore(int larghezza) { return CodificaXonXoff::riga(ripetiTesto(QStringLiteral("-"), larghezza)); }

// Points are whole numbers kept in the quantity of the points lines.
qint64 punti(const QList<RigaMovimento>& righe, int tiporecord)
{
    const RigaMovimento* riga = primaRiga(righe, tiporecord);
    return riga ? qRound64(riga->quantita) : 0;
}

QString primi(const QString& testo, int caratteri) { return testo.left(std::max(0, caratteri)); }

}  // namespace

bool scontoSubtotale(const RigaMovimento& riga)
{
    const QString tipo = riga.tiposconto.trimmed();
    return riga.tiporecord == tipoRecord::scontoTotaleValore
        || (riga.tiporecord == tipoRecord::scontoTotalePerc
            && (tipo == scontoTotalePercentuale || tipo == scontoTotaleValore));
}

bool rigaOfferta(const RigaMovimento& riga)
{
    return riga.tiporecord == tipoRecord::scontoTotalePerc && !scontoSubtotale(riga);
}

bool stampataInPosto(const RigaMovimento& riga)
{
    switch (riga.tiporecord) {
    case tipoRecord::reparto:
    case tipoRecord::articolo:
    case tipoRecord::rigaCollegata:
    case tipoRecord::scontoArticolo: return true;
    default: return rigaOfferta(riga);
    }
}

Forma forma(const RigaMovimento& riga)
{
    if (rigaOfferta(riga)) return riga.prezzo > Valuta() ? Forma::vendita : Forma::sconto;
    if (riga.prezzo >= Valuta() && riga.quantita > 0) return Forma::vendita;
    if (riga.prezzo <= Valuta()) return Forma::sconto;
    return Forma::stornoOReso;
}

double quantitaVendita(const RigaMovimento& riga) { return rigaOfferta(riga) ? 1 : riga.quantita; }

bool storno(const QList<RigaMovimento>& righe, const RigaMovimento& riga)
{
    return std::any_of(righe.cbegin(), righe.cend(), [&riga](const RigaMovimento& altra) {
        return altra.bns < riga.bns && altra.tiporecord == riga.tiporecord && altra.eanrig == riga.eanrig
            && altra.prezzo == riga.prezzo && altra.quantita > 0;
    });
}

const RigaMovimento* primaRiga(const QList<RigaMovimento>& righe, int tiporecord)
{
    const auto trovata = std::find_if(righe.cbegin(), righe.cend(), [tiporecord](const RigaMovimento& riga) {
        return riga.tiporecord == tiporecord;
    });
    return trovata == righe.cend() ? nullptr : &*trovata;
}

QStringList scontiSubtotale(const QList<RigaMovimento>& righe)
{
    QStringList comandi;
    for (const RigaMovimento& riga : righe)
        if (scontoSubtotale(riga)) comandi << CodificaXonXoff::scontoSubtotale(riga.prezzo);
    return comandi;
}

QStringList piede(const ScontrinoXonXoff& s, bool conSeparatori)
{
    QStringList comandi;
    if (conSeparatori) comandi << separatore(s.larghezzaScontrino);
    comandi << CodificaXonXoff::riga(QStringLiteral("OPERATORE: ") + s.nomeOperatore.leftJustified(30).left(20))
            << CodificaXonXoff::riga(QStringLiteral("CASSA NUM. ") + QString::number(s.numeroCassa))
            << CodificaXonXoff::riga(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(s.numeroDocumento));
    if (conSeparatori) comandi << separatore(s.larghezzaScontrino);
    return comandi;
}

QStringList bloccoTessera(const ScontrinoXonXoff& s)
{
    if (s.tesseraScontrino.trimmed().isEmpty() || !s.cliente) return {};
    const int w = s.larghezzaScontrino;
    const qint64 puntiScontrino = punti(s.righe, tipoRecord::puntiCalcolati);
    const qint64 puntiUsati = punti(s.righe, tipoRecord::puntiUtilizzati);
    const qint64 saldo = s.cliente->puntisal;
    QStringList comandi;
    if (s.stampaNomeCliente)
        comandi << CodificaXonXoff::riga(CodificaXonXoff::testoDati(s.cliente->cognome, w))
                << CodificaXonXoff::riga(CodificaXonXoff::testoDati(s.cliente->nome, w));
    comandi << CodificaXonXoff::riga(QStringLiteral("TESSERA: ")
                                     + s.tesseraScontrino.leftJustified(13, QLatin1Char(' '), true))
            << CodificaXonXoff::riga(QStringLiteral("PUNTI AD OGGI: ")
                                     + primi(QString::number(saldo - puntiScontrino + puntiUsati), 30))
            << CodificaXonXoff::riga(QStringLiteral("PUNTI SCONTRINO: ")
                                     + primi(QString::number(puntiScontrino - puntiUsati), w - 11))
            << CodificaXonXoff::riga(QStringLiteral("SALDO PUNTI: ") + primi(QString::number(saldo), w - 11))
            << separatore(w);
    return comandi;
}

}  // namespace righeXonXoff
