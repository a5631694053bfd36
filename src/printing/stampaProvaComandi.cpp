/*
 * Builds fixed test documents and a display probe as plain values, with no port or file involved.
 * The XON/XOFF documents are one block of bytes, both from `comandoProvaXonXoff`; the Ditron and
 * Orvi ones are lists whose order is the order of sending.
 */
#include "printing/stampaProvaComandi.h"

#include "platform/codificaWindows.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"
#include "printing/testiStampante.h"

#include <algorithm>

namespace {

// Open the non-fiscal document, a title line, an empty line, a second line, an empty line, close.
QByteArray comandoProvaXonXoff(const QString& titolo, const QString& riga)
{
    // "j", "J" and "@" are joined outside `CodificaXonXoff::testo`, which handles the texts alone,
    // so that they reach the printer as commands. The change to Windows-1252 comes last, over the
    // whole document.
    return aWindows1252(QLatin1Char('j') + CodificaXonXoff::testo(titolo) + QStringLiteral("@@")
                        + CodificaXonXoff::testo(riga) + QStringLiteral("@@J"));
}

}  // namespace

QByteArray comandoProvaCustom()
{
    return comandoProvaXonXoff(QStringLiteral("## NORVANTI - TEST CASSA #"), QStringLiteral("NORVANTI TEST CASSA#"));
}

QByteArray comandoProvaDravenol()
{
    return comandoProvaXonXoff(QStringLiteral(" NORVANTI  TEST CASSA "), QStringLiteral("NORVANTI TEST CASSA"));
}

QStringList righeProvaDitron()
{
    const QString riga = CodificaDitron::rigaNonFiscale(QStringLiteral("NORVANTI TEST CASSA#"));
    const QString vuota = CodificaDitron::rigaNonFiscale(QString());
    return {QStringLiteral("NOFIS APRI"), riga, vuota, riga, vuota, QStringLiteral("NOFIS CHIUDI")};
}

QStringList righeProvaOrvi()
{
    // The first text row must stay second, right after "w/": its answer is the one that tells
    // whether the device printed.
    return {
        QStringLiteral("w/"),
        QStringLiteral("7/1/1/       NORVANTI"),
        QStringLiteral("w/1/1"),
        QStringLiteral("7/1/1/  *    GRAZIE    *"),
        QStringLiteral("7/1/1/    PER AVER SCELTO "),
        QStringLiteral("7/1/1/    PRODOTTI  NORVANTI "),
        QStringLiteral("7/1/1/        ****** "),
        QStringLiteral("7/1/1/") + QString(27, QLatin1Char('-')),
        QStringLiteral("7/1/1/NORVANTI TEST CASSA OK"),
        QStringLiteral("w/1/1"),
        QStringLiteral("m/"),
    };
}

QString rigaSondaOrvi(int larghezzaDisplay)
{
    // The text is cut after the cleaning, so the width counts the characters really sent. The
    // lower bound of 0 matters because `left` with a negative length returns the whole string; a
    // width of 0 sends the bare "7/0/1/".
    return QStringLiteral("7/0/1/")
        + pulisciDescrizioneFiscale(QStringLiteral("CONTROLLO STAMPANTE")).left(std::max(0, larghezzaDisplay));
}
