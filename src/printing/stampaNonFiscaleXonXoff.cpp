/*
 * Composes a non-fiscal receipt as a list of printer commands and hands that list to the Xon/Xoff
 * sender. The list is built in print order: heading, goods rows, operator and document references,
 * totals, piece count. Printed text goes through `CodificaXonXoff::riga`, while the bare commands
 * are added as they are. Composing sends nothing and keeps no state between calls, so the same
 * rows can be composed again for a reprint.
 */
#include "printing/stampaNonFiscaleXonXoff.h"

#include "db/numeriItaliani.h"
#include "printing/codificaXonXoff.h"
#include "printing/invioXonXoff.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <algorithm>
#include <utility>

namespace {

QString separatore(QChar carattere, int larghezza)
{
    return CodificaXonXoff::riga(ripetiTesto(QString(carattere), larghezza));
}

// The text, blanks, then the amount, so that the amount ends at `larghezza` (no blanks when it does not fit).
QString allineaImporto(const QString& testo, const QString& importo, int larghezza)
{
    // At width 32, "CONTANTI" (8) and "12,50" (5) get 19 blanks. A text too long for the width is
    // not cut here: the amount follows it directly and the line runs over.
    const int spazi = std::max(0, larghezza - int(testo.size()) - int(importo.size()));
    return testo + QString(spazi, QLatin1Char(' ')) + importo;
}

// `left` with a negative count returns the whole string, so a width smaller than the label must be
// raised to 0 to leave nothing.
QString primi(const QString& testo, int caratteri) { return testo.left(std::max(0, caratteri)); }

}  // namespace

QStringList comandiNonFiscaleXONXOFFc(const ScontrinoXonXoff& s, const QString& pezzi,
                                      IntestazioneNonFiscale intestazione)
{
    const int w = s.larghezzaScontrino;
    // "EURO" is pushed right by `w - 4` blanks, so that it ends in the column where the amounts
    // below it end.
    QStringList comandi{QStringLiteral("j"),
                        separatore(QLatin1Char('*'), w),
                        CodificaXonXoff::riga(QStringLiteral("Scontrino non fiscale")),
                        CodificaXonXoff::riga(QStringLiteral("ai sensi dell'art.1 comma 429")),
                        CodificaXonXoff::riga(QStringLiteral("della legge N. 311 del 2004")),
                        separatore(QLatin1Char('*'), w),
                        QStringLiteral("@"),
                        CodificaXonXoff::riga(QString(std::max(0, w - 4), QLatin1Char(' ')) + QStringLiteral("EURO"))};
    if (intestazione == IntestazioneNonFiscale::ristampa) comandi << QStringLiteral("@");
    for (const RigaMovimento& riga : s.righe) {
        // Rows from the total's kind upwards are not goods; the totals are printed further down,
        // from the fiscal reading of the same rows.
        if (riga.tiporecord >= tipoRecord::totale) continue;
        // A quantity of 1 or less, fractions and negatives included, prints no multiplier line,
        // only the description with the row's total.
        if (riga.quantita > 1)
            comandi << CodificaXonXoff::riga(testoNumero(riga.quantita) + QStringLiteral("  X      ")
                                             + formattaImporto(riga.prezzo));
        // What the printer cannot take is dropped before the blanks are counted: the amount stays aligned.
        comandi << CodificaXonXoff::riga(
            allineaImporto(primi(CodificaXonXoff::pulisci(riga.descrizione), s.larghezzaDescrizione),
                           formattaImporto(riga.totrig), w));
    }
    // The sale screen's receipt cuts its footer values to the width; the reprint gives them whole,
    // the operator's name as the reprint looked it up.
    const auto valore = [&](const QString& testo, int caratteri) {
        return intestazione == IntestazioneNonFiscale::ristampa ? testo : primi(testo, caratteri);
    };
    // The widths taken off are the lengths of the labels, 11, 11 and 17 characters, so label and
    // cut value together fill at most `w`.
    comandi << separatore(QLatin1Char('-'), w)
            << CodificaXonXoff::riga(QStringLiteral("OPERATORE: ") + valore(s.nomeOperatore, w - 11))
            << CodificaXonXoff::riga(QStringLiteral("CASSA NUM. ") + valore(QString::number(s.numeroCassa), w - 11))
            << CodificaXonXoff::riga(QStringLiteral("RIFERIMENTO NUM. ")
                                     + valore(QString::number(s.numeroDocumento), w - 17))
            << separatore(QLatin1Char('-'), w);
    const DocumentoFiscale documento = leggiDocumentoFiscale(s.righe);
    // The array order is the print order. A null pointer means the receipt has no such row, and
    // its label is left out.
    const std::pair<const RigaMovimento*, const char*> totali[] = {
        {documento.totale, "T O T A L E"}, {documento.ticket, "TICKET"},     {documento.carta, "CARTA"},
        {documento.bancomat, "BANCOMAT"},  {documento.contanti, "CONTANTI"}, {documento.resto, "RESTO"},
    };
    for (const auto& [riga, etichetta] : totali)
        if (riga)
            comandi << CodificaXonXoff::riga(
                allineaImporto(QLatin1String(etichetta), formattaImporto(riga->prezzo), w));
    // The piece count is printed as the caller passes it; it is not added up from the rows.
    comandi << CodificaXonXoff::riga(QStringLiteral("N. PEZZI ") + pezzi) << QStringLiteral("J");
    return comandi;
}

EsitoStampa stampaNonFiscaleXONXOFFc(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                                     const QString& pezzi)
{
    return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffCustom,
                                 comandiNonFiscaleXONXOFFc(scontrino, pezzi));
}
