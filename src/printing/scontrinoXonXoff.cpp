/*
 * Turns receipt data already in memory into XON/XOFF command strings for the subtotal discounts,
 * the footer and the card block. Nothing here opens a port or keeps state: each function returns
 * its own list, and the caller decides where it goes among the receipt's other commands. The
 * discounts and the points come from the fiscal reading, while names, widths and numbers come from
 * the receipt structure.
 */
#include "printing/scontrinoXonXoff.h"

#include "printing/codificaXonXoff.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace righeXonXoff {

namespace {

QString separatore(int larghezza) { return CodificaXonXoff::riga(ripetiTesto(QStringLiteral("-"), larghezza)); }

// Points are whole numbers.
qint64 punti(const std::optional<double>& quantita) { return qRound64(quantita.value_or(0)); }

// QString::left returns the whole text for a negative count, so the count stops at 0: a width of 8
// gives w - 11 = -3 and prints no digits.
QString primi(const QString& testo, int caratteri) { return testo.left(std::max(0, caratteri)); }

}  // namespace

QStringList scontiSubtotale(const DocumentoFiscale& documento)
{
    QStringList comandi;
    for (const RigaFiscale& sconto : documento.scontiTotale)
        comandi << CodificaXonXoff::scontoSubtotale(sconto.importo);
    return comandi;
}

QStringList piede(const ScontrinoXonXoff& s, bool conSeparatori)
{
    QStringList comandi;
    if (conSeparatori) comandi << separatore(s.larghezzaScontrino);
    // Padding before the cut makes the name exactly 20 characters, whatever its length.
    comandi << CodificaXonXoff::riga(QStringLiteral("OPERATORE: ") + s.nomeOperatore.leftJustified(30).left(20))
            << CodificaXonXoff::riga(QStringLiteral("CASSA NUM. ") + QString::number(s.numeroCassa))
            << CodificaXonXoff::riga(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(s.numeroDocumento));
    if (conSeparatori) comandi << separatore(s.larghezzaScontrino);
    return comandi;
}

QStringList bloccoTessera(const ScontrinoXonXoff& s, const DocumentoFiscale& documento)
{
    if (s.tesseraScontrino.trimmed().isEmpty() || !s.cliente) return {};
    const int w = s.larghezzaScontrino;
    // The balance already holds this receipt, so its effect is undone for the earlier figure: with
    // balance 120, 15 points earned and 5 used, the lines print 110, then 10, then 120.
    const qint64 puntiScontrino = punti(documento.punti.calcolati);
    const qint64 puntiUsati = punti(documento.punti.utilizzati);
    const qint64 saldo = s.cliente->puntisal;
    QStringList comandi;
    if (s.stampaNomeCliente)
        comandi << CodificaXonXoff::riga(CodificaXonXoff::testoDati(s.cliente->cognome, w))
                << CodificaXonXoff::riga(CodificaXonXoff::testoDati(s.cliente->nome, w));
    // The truncating flag makes the card number exactly 13 characters, cut or padded.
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
