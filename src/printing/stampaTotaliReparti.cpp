/*
 * Prints takings and quantity of each department in the language of the configured printer.
 * `stampaTotaliReparti` chooses the writer by printer type; three of them stand here, each a pure
 * builder plus a function that sends its rows, while the Orvi control has its own in
 * `stampaTotaliORVIzir`. The three builders take their wording from `testi`, and an empty list of
 * departments still gives a document with its title and its end.
 */
#include "printing/stampaTotaliReparti.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"
#include "printing/comandoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "printing/totaliRepartiOrvi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"

#include <algorithm>

namespace {

// Kept without indent, since the builders add their own: four spaces for XON/XOFF and Orvi, three
// for Ditron.
const QString titolo = QStringLiteral("STAMPA TOTALI REPARTI");

// The texts of one department's block, as every writer but the Orvi control's words them.
struct TestiReparto {
    QString codice;
    QString incasso;
    // The bare quantity, without a label: the Ditron rows write "Quantita'" with an apostrophe
    // where the others use the accented letter.
    QString quantita;
};

TestiReparto testi(const TotaleReparto& r)
{
    // Department 3 with `iva` "22" gives "Cod.Rep.: 3 - IVA: 22".
    return {QStringLiteral("Cod.Rep.: ") + QString::number(r.reparto) + QStringLiteral(" - IVA: ") + r.iva,
            QStringLiteral("Tot.Incasso: ") + testoIncasso(r), testoQuantita(r)};
}

}  // namespace

QStringList comandiRepartiXONXOFFc(const QStringList& intestazione, const QList<TotaleReparto>& reparti)
{
    QStringList comandi{QStringLiteral("j")};
    comandi << intestazione << CodificaXonXoff::riga(QStringLiteral("    ") + titolo) << QStringLiteral("@");
    for (const TotaleReparto& r : reparti) {
        const TestiReparto t = testi(r);
        // Trimmed before the cut, so that spaces around the description do not use up its 32
        // characters.
        comandi << CodificaXonXoff::riga(primiCaratteri(r.descrizione.trimmed(), 32)) << CodificaXonXoff::riga(t.codice)
                << CodificaXonXoff::riga(t.incasso)
                << CodificaXonXoff::riga(QStringLiteral("Tot.Quantità: ") + t.quantita) << QStringLiteral("@");
    }
    // The closing command is part of this list, unlike the withdrawal's, so
    // `stampaRepartiXONXOFFc` passes no separate ending to the sender.
    comandi << QStringLiteral("J");
    return comandi;
}

QStringList righeRepartiDITRON(const QList<TotaleReparto>& reparti, int larghezza)
{
    const QString vuota = CodificaDitron::rigaNonFiscale(QString());
    // The "RESPRN" rows stand outside the "NOFIS APRI" and "NOFIS CHIUDI" pair, one before it and
    // one after; the printed rows have to stay inside the pair.
    QStringList righe{QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
                      CodificaDitron::rigaNonFiscale(QStringLiteral("   ") + titolo), vuota};
    for (const TotaleReparto& r : reparti) {
        const TestiReparto t = testi(r);
        // The description follows the narrower of the two limits: a width of 24 keeps 24
        // characters, one of 40 keeps 32. The other rows are not cut here.
        righe << CodificaDitron::rigaNonFiscale(primiCaratteri(r.descrizione.trimmed(), std::min(32, larghezza)))
              << CodificaDitron::rigaNonFiscale(t.codice) << CodificaDitron::rigaNonFiscale(t.incasso)
              << CodificaDitron::rigaNonFiscale(QStringLiteral("Tot.Quantita': ") + t.quantita) << vuota;
    }
    righe << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return righe;
}

QStringList righeRepartiORVI(const QList<TotaleReparto>& reparti)
{
    const QString separatore = QStringLiteral("w/1/1/");
    QStringList righe{ComandoOrvi::rigaTesto(1, QStringLiteral("    ") + titolo), separatore};
    for (const TotaleReparto& r : reparti) {
        const TestiReparto t = testi(r);
        // The limit is a fixed 32 here, as this builder is given no receipt width.
        righe << ComandoOrvi::rigaTesto(1, primiCaratteri(r.descrizione.trimmed(), 32))
              << ComandoOrvi::rigaTesto(1, t.codice) << ComandoOrvi::rigaTesto(1, t.incasso)
              << ComandoOrvi::rigaTesto(1, QStringLiteral("Tot.Quantità: ") + t.quantita) << separatore;
    }
    righe << ComandoOrvi(u"m").riga();
    return righe;
}

bool stampaRepartiXONXOFFc(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti)
{
    const QStringList intestazione = stampaIntestazioneXONXOFFc(datiCassa(configurazione), configurazione.codiceAzienda,
                                                                configurazione.larghezzaScontrino);
    return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom,
                               comandiRepartiXONXOFFc(intestazione, reparti));
}

bool stampaRepartiDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                         const QList<TotaleReparto>& reparti, QWidget* proprietario)
{
    // The report keeps comandi.txt; the department list's own driver holds the port for this run only.
    return mandaFileDITRON(driver, configurazione, righeRepartiDITRON(reparti, configurazione.larghezzaScontrino),
                           false, modoPropriaDITRON(), proprietario)
        .stampato();
}

bool stampaRepartiORVI(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti)
{
    // Uses the same delivery as the Orvi driver's receipts, so the report waits its turn like
    // them: it is not written while the driver has yet to take an earlier file.
    return consegnaDocumentoOrvi(configurazione, righeRepartiORVI(reparti)).stampato();
}

std::optional<bool> stampaTotaliReparti(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti,
                                        ControlloOrvi& orvi, DriverDitron* driver, QWidget* proprietario)
{
    // The cases name the printer types one by one with no default, which lets a compiler warn when
    // a new type is added and not handled here.
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaRepartiXONXOFFc(configurazione, reparti);
    case TipoStampante::orviDriver: return stampaRepartiORVI(configurazione, reparti);
    // A null `driver` gives false, a failed print, and the test comes first so that the pointer is
    // not dereferenced.
    case TipoStampante::ditron: return driver && stampaRepartiDITRON(*driver, configurazione, reparti, proprietario);
    case TipoStampante::orviControllo: return stampaTotaliORVIzir(orvi, configurazione, reparti);
    case TipoStampante::senzaStampa:
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::nessuna: break;
    }
    // No value means that this printer type has no department report, while false means that a
    // print was due and did not succeed. Callers must check for a value before reading it: an
    // optional holding false still tests as true.
    return std::nullopt;
}
