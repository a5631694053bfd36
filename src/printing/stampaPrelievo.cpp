/*
 * Composes the withdrawal documents as lists of printer commands and sends them. The two Orvi
 * builders share `corpoOrvi` and add their own endings; the XON/XOFF builder stands apart, with
 * its own row layout and a header passed in by the caller. The builders touch no device, and the
 * `stampa...` functions at the end pair each with its sender and reduce the outcome to printed or
 * not.
 */
#include "printing/stampaPrelievo.h"

#include "db/numeriItaliani.h"
#include "printing/codificaXonXoff.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"

namespace {

constexpr int larghezzaOrvi = 32;
// Out of the 32 characters of a row, 20 for the text leave 12 for the gap and the amount.
constexpr int lunghezzaTestoOrvi = 20;
const QString separatoreOrvi = QStringLiteral("- - - - - - - - ");

// A negative count becomes zero: when label and amount together exceed the width, they are joined
// with no gap and the row runs longer, with no digit of the amount cut.
QString spazi(qsizetype quanti) { return QString(std::max<qsizetype>(quanti, 0), QLatin1Char(' ')); }

// Adds up the stored line totals, the same values the rows print, and not quantity times price, so
// that the printed total agrees with the rows above it.
Valuta somma(const QList<RigaMovimento>& righe)
{
    Valuta totale;
    for (const RigaMovimento& riga : righe) totale += riga.totrig;
    return totale;
}

// The lines, then operator and till between separators: what both Orvi printouts share.
QStringList corpoOrvi(const DocumentoPrelievo& d, const QString& titolo)
{
    // The title has to stay the first entry: `comandiPrelievoORVIZIR` inserts its blank row at
    // index 1, counting on it.
    QStringList comandi{ComandoOrvi::rigaTesto(3, titolo)};
    for (const RigaMovimento& riga : d.righe) comandi << comandiImportoPrelievoOrvi(riga);
    // The label takes 11 characters, so cutting the padded name at 20 gives a row of at most 31,
    // within the 32 of the receipt.
    comandi << ComandoOrvi::rigaTesto(3, separatoreOrvi)
            << ComandoOrvi::rigaTesto(1, QStringLiteral("Operatore: ") + d.nomeOperatore.left(20))
            << ComandoOrvi::rigaTesto(1, QStringLiteral("Cassa Num.: ") + QString::number(d.numeroCassa));
    return comandi;
}

// A Custom line of the receipt's width: the label, then the amount at the right edge.
QString rigaImportoCustom(const QString& etichetta, Valuta importo, int larghezza)
{
    // The gap is measured on the plain text, before `CodificaXonXoff::riga` encodes it. With a
    // width of 32, "CONTANTI" (8) and an amount of 5 characters get 19 spaces between them.
    const QString a = formattaImporto(importo);
    return CodificaXonXoff::riga(etichetta + spazi(larghezza - etichetta.size() - a.size()) + a);
}

}  // namespace

QStringList comandiImportoPrelievoOrvi(const RigaMovimento& riga)
{
    QStringList comandi;
    // Only a quantity above 1 gets this extra row, so a withdrawal line gives one or two commands;
    // callers must not count on one command per line.
    if (riga.quantita > 1)
        comandi << ComandoOrvi::rigaTesto(1,
                                          QStringLiteral(" ") + testoNumero(riga.quantita) + QStringLiteral("  X      ")
                                              + formattaImporto(riga.prezzo));
    // Skips the first three characters whatever they are, then keeps up to 20; a description of
    // three or fewer leaves the text empty and the row with the amount alone. A full text of 20
    // and an amount of 8 get 4 spaces, 32 in all.
    const QString t = riga.descrizione.mid(3, lunghezzaTestoOrvi);
    const QString a = formattaImporto(riga.totrig);
    comandi << ComandoOrvi::rigaTesto(1, t + spazi(larghezzaOrvi - a.size() - t.size()) + a);
    return comandi;
}

QStringList comandiPrelievoORVIZIR(const DocumentoPrelievo& documento)
{
    // Without this return, a document with no lines would still come out with title, operator and
    // signature.
    if (documento.righe.isEmpty()) return {};
    QStringList comandi = corpoOrvi(documento, QStringLiteral("- - PRELIEVO - - "));
    // Goes between the title and the first line; the list of withdrawals has no such row.
    comandi.insert(1, ComandoOrvi::rigaTesto(3, QStringLiteral(" ")));
    comandi << ComandoOrvi::rigaTesto(1, separatoreOrvi)
            << ComandoOrvi::rigaTesto(3, QStringLiteral(" Tot. =  ") + formattaImporto(somma(documento.righe)))
            << ComandoOrvi::rigaTesto(3, QStringLiteral("Firma __________")) << ComandoOrvi(u"m").riga();
    return comandi;
}

QStringList comandiListaPrelieviORVIZIR(const DocumentoPrelievo& documento)
{
    if (documento.righe.isEmpty()) return {};
    // The list closes with the signature and carries no "Tot." row, so `somma` is not used here.
    QStringList comandi = corpoOrvi(documento, QStringLiteral("- - PRELIEVI - - "));
    comandi << ComandoOrvi::rigaTesto(3, separatoreOrvi)
            << ComandoOrvi::rigaTesto(3, QStringLiteral("Firma __________")) << ComandoOrvi(u"m").riga();
    return comandi;
}

QStringList comandiPrelievoXONXOFFc(const DocumentoPrelievo& documento, const QStringList& intestazione)
{
    if (documento.righe.isEmpty()) return {};
    const int l = documento.larghezzaScontrino;
    const QString trattini = CodificaXonXoff::riga(ripetiTesto(QStringLiteral("-"), l));
    // Opens the document, but the list ends without the closing "J": `stampaPrelievoXONXOFFc`
    // passes that to the sender on its own. Whoever sends this list by another way has to add it.
    QStringList comandi{QStringLiteral("j")};
    comandi << intestazione << CodificaXonXoff::riga(QStringLiteral("PRELIEVO CONTANTI"));
    for (const RigaMovimento& riga : documento.righe)
        comandi << rigaImportoCustom(QStringLiteral("CONTANTI"), riga.totrig, l);
    comandi << trattini << CodificaXonXoff::riga(QStringLiteral("OPERATORE: ") + documento.nomeOperatore)
            << CodificaXonXoff::riga(QStringLiteral("CASSA NUM. ") + QString::number(documento.numeroCassa))
            << CodificaXonXoff::riga(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(documento.numeroDocumento))
            << trattini << rigaImportoCustom(QStringLiteral("T O T A L E"), somma(documento.righe), l);
    return comandi;
}

bool stampaPrelievoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                           const DocumentoPrelievo& documento)
{
    return inviaServizioOrvi(orvi, configurazione, comandiPrelievoORVIZIR(documento)).stampato();
}

bool stampaListaPrelieviORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                const DocumentoPrelievo& documento)
{
    return inviaServizioOrvi(orvi, configurazione, comandiListaPrelieviORVIZIR(documento)).stampato();
}

bool stampaPrelievoXONXOFFc(const ConfigurazioneCassa& configurazione, const DocumentoPrelievo& documento)
{
    // Returns before the shop's data are read and the port is used. The builder would give an
    // empty list here, yet "J" would still be passed on, with no document open.
    if (documento.righe.isEmpty()) return true;
    // The header is laid out to the configuration's width and the body to
    // `documento.larghezzaScontrino`: the caller has to fill in the same value for the two to line
    // up.
    const QStringList intestazione = stampaIntestazioneXONXOFFc(datiCassa(configurazione), configurazione.codiceAzienda,
                                                                configurazione.larghezzaScontrino);
    // "J" goes out even after a failed write, so that the printer never stays inside the document.
    return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom,
                               comandiPrelievoXONXOFFc(documento, intestazione), QStringLiteral("J"));
}
