/*
 * Turns the receipt in progress into the form each printer type expects and sends it, as a fiscal
 * or a non-fiscal print. The two entry points read the stored lines, let a small builder combine
 * them with the sale screen's state, and pass the result to the writer for the configured type.
 * `stampaConRiprova` wraps any such print and decides whether and how it is attempted once more.
 */
#include "sale/stampaScontrinoFiscale.h"

#include "printing/controlloOrvi.h"
#include "printing/righeFiscali.h"
#include "printing/riprovaStampa.h"
#include "printing/stampaCustom.h"
#include "printing/stampaDitron.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaFP81.h"
#include "printing/stampaNonFiscaleXonXoff.h"
#include "printing/stampaOrviControllo.h"
#include "printing/stampaOrviFile.h"
#include "sale/statoVendita.h"
#include "sale/tessera.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <cmath>

namespace {

// Names are padded to this width and also cut to it: a 35-character name loses its last 5
// characters.
constexpr int larghezzaNomeOperatore = 30;

// The receipt in progress prints before its points are booked, the recalled one after: the card
// blocks show the balance with the receipt's points in it either way.
double puntiDaAccreditare(const StatoVendita& v, const QList<RigaMovimento>& righe)
{
    if (v.richiamoUltimoScontrino) return 0;
    const PuntiDocumento punti = leggiPunti(righe);
    // A missing value counts as 0. With 12 points earned and 5 used the result is 7; with 5 used
    // and none earned it is -5, which lowers the balance shown.
    return punti.calcolati.value_or(0) - punti.utilizzati.value_or(0);
}

ScontrinoXonXoff scontrinoXonXoff(const StatoCondiviso& c, const StatoVendita& v, QList<RigaMovimento> righe)
{
    ScontrinoXonXoff s;
    // Must be computed before the lines are moved into `s.righe` on the next line, which leaves
    // `righe` without dependable content.
    const double daAccreditare = puntiDaAccreditare(v, righe);
    s.righe = std::move(righe);
    s.larghezzaScontrino = c.larghezzaScontrino;
    s.larghezzaDescrizione = v.larghezzaDescrizione;
    s.nomeOperatore = c.nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
    s.numeroCassa = c.numeroCassa;
    s.numeroDocumento = c.numeroDocumento;
    s.tesseraScontrino = v.tesseraScontrino;
    s.stampaNomeCliente = v.stampaNomeCliente;
    // Without a card holder `s.cliente` is left unset. The balance is rounded only after the
    // addition, halves away from zero: 99.5 with 7 points to add gives 106.5 and prints as 107.
    if (const auto cliente = cercaTitolareTessera(datiCassa(c), v.tesseraScontrino))
        s.cliente = ClienteScontrino{cliente->cognome, cliente->nome,
                                     qint64(std::llround(cliente->puntisal.toDouble() + daAccreditare))};
    return s;
}

VenditaDitron venditaDitron(const StatoVendita& v, const QList<RigaMovimento>& righe)
{
    VenditaDitron vendita;
    vendita.larghezzaDescrizione = v.larghezzaDescrizione;
    vendita.tesseraScontrino = v.tesseraScontrino;
    vendita.stampaNomeCliente = v.stampaNomeCliente;
    prendiPuntiDalleRighe(vendita, righe);
    // The totals come from the sale screen's running totals and are not summed again from `righe`;
    // only the points are taken from the lines.
    vendita.totaleScontrino = v.totali.totale();
    vendita.totalePromozioni = v.totali.promozioni();
    vendita.pezzi = v.totali.pezzi();
    return vendita;
}

// The Ditron writer of the sale screen's driver, finding card holders in the local customers with
// `daAccreditare` points of the receipt not yet on their balance.
StampaDitron stampaDitron(const StatoCondiviso& c, DriverDitron& driver, TabellaMovimenti& movimenti,
                          QWidget* proprietario, double daAccreditare)
{
    // The lookup holds `c` by reference and the points by value, so the writer must not outlive
    // `c`; both callers use it within a single expression. Here the balance stays unrounded,
    // unlike in `scontrinoXonXoff`.
    return StampaDitron(
        c, driver, movimenti,
        [&c, daAccreditare](const QString& tessera) -> std::optional<TitolareTessera> {
            const auto cliente = cercaTitolareTessera(datiCassa(c), tessera);
            if (!cliente) return std::nullopt;
            return TitolareTessera{cliente->cognome, cliente->nome, cliente->puntisal.toDouble() + daAccreditare};
        },
        proprietario);
}

ScontrinoDaStampare scontrinoOrvi(const StatoCondiviso& c, const StatoVendita& v, const QList<RigaMovimento>& righe)
{
    ScontrinoDaStampare s;
    s.anno = c.annoLavoro;
    s.numeroDocumento = c.numeroDocumento;
    s.nomeOperatore = c.nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
    s.larghezzaDescrizione = v.larghezzaDescrizione;
    s.tessera = v.tesseraScontrino;
    s.stampaNomeCliente = v.stampaNomeCliente;
    const PuntiDocumento punti = leggiPunti(righe);
    s.puntiScontrino = punti.calcolati.value_or(0);
    s.puntiUtilizzati = punti.utilizzati.value_or(0);
    s.puntiDaAccreditare = puntiDaAccreditare(v, righe);
    // True only when both year and number match this document, so an equal number from another
    // year does not count.
    s.senzaCassetto = v.cassettoDelloScontrino == std::pair(c.annoLavoro, c.numeroDocumento);
    return s;
}

// What a type that prints nothing answers.
EsitoStampa senzaStampa(bool stampato) { return stampato ? EsitoStampa::completo() : EsitoStampa::nulla(); }

}  // namespace

bool stampaNulla(TipoStampante tipo) { return tipo == TipoStampante::senzaStampa || tipo == TipoStampante::nessuna; }

EsitoStampa stampaScontrinoFiscale(const StatoCondiviso& c, const StatoVendita& v, TabellaMovimenti& movimenti,
                                   const StampantiVendita& stampanti, QString& codiceIvaCorrente)
{
    // Read only by the types that print them: the others print nothing of the lines.
    const auto righe = [&] { return movimenti.righeDocumento(datiCassa(c), c.annoLavoro, c.numeroDocumento); };
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaCUSTOM(c, scontrinoXonXoff(c, v, righe()), codiceIvaCorrente);
    case TipoStampante::xonXoffDravenol: return stampaDRAVENOL(c, scontrinoXonXoff(c, v, righe()), v.importoContanti);
    case TipoStampante::ditron: {
        // Tested before the lines are read: with no driver there is nothing to send and `nulla`
        // tells the caller so.
        if (!stampanti.ditron) return EsitoStampa::nulla();
        // Read once and kept, because both the points to add and the sale itself are built from
        // these lines.
        const QList<RigaMovimento> r = righe();
        return stampaDitron(c, *stampanti.ditron, movimenti, stampanti.proprietario, puntiDaAccreditare(v, r))
            .stampaDITRON(venditaDitron(v, r));
    }
    case TipoStampante::orviControllo:
        return StampaOrviControllo(c, DispositivoFiscale::cassa().orvi()).stampaORVIZIR(scontrinoOrvi(c, v, righe()));
    case TipoStampante::orviDriver: return StampaOrviFile(c).stampaORVI(scontrinoOrvi(c, v, righe()));
    // Unlike `nessuna`, this type still calls its own function, whose bool decides between
    // `completo` and `nulla`.
    case TipoStampante::senzaStampa: return senzaStampa(stampaFP81());
    case TipoStampante::nessuna: break;
    }
    return senzaStampa(true);
}

// Follows the same pattern as the fiscal print, with the piece count passed as text to the XonXoff
// and Orvi writers; the Ditron one finds the count in its `VenditaDitron`.
EsitoStampa stampaNonFiscale(const StatoCondiviso& c, const StatoVendita& v, TabellaMovimenti& movimenti,
                             const StampantiVendita& stampanti)
{
    const auto righe = [&] { return movimenti.righeDocumento(datiCassa(c), c.annoLavoro, c.numeroDocumento); };
    const QString pezzi = v.totali.testoPezzi();
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaNonFiscaleXONXOFFc(c, scontrinoXonXoff(c, v, righe()), pezzi);
    case TipoStampante::ditron: {
        if (!stampanti.ditron) return EsitoStampa::nulla();
        const QList<RigaMovimento> r = righe();
        VenditaDitron vendita = venditaDitron(v, r);
        return stampaDitron(c, *stampanti.ditron, movimenti, stampanti.proprietario, puntiDaAccreditare(v, r))
            .stampaNonFiscaleDITRON(vendita);
    }
    case TipoStampante::orviControllo:
        return StampaOrviControllo(c, DispositivoFiscale::cassa().orvi())
            .stampaNonFiscaleORVIZIR(scontrinoOrvi(c, v, righe()), pezzi);
    case TipoStampante::orviDriver: return StampaOrviFile(c).stampaNonFiscaleORVI(scontrinoOrvi(c, v, righe()), pezzi);
    // No non-fiscal print exists here for these types, Dravenol included, and they answer
    // `completo` so that the caller can carry on.
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return senzaStampa(true);
}

// Runs `stampa` and, if the operator agrees, tries again in one of two ways. With nothing left
// over in `esito.resto`, the whole callable runs again from the start; otherwise only the rest is
// sent, so that commands already taken are not repeated. Exceptions from `stampa` pass through to
// the caller.
EsitoStampa stampaConRiprova(const StatoCondiviso& c, const StampantiVendita& stampanti,
                             const StampaInSospeso& documento, const std::function<EsitoStampa()>& stampa)
{
    // Lives until the function returns, so it spans the first attempt and the retry alike.
    const DispositivoFiscale::Documento descritto(documento);
    EsitoStampa esito = stampa();
    // Held with nothing kept to resume from, only the forced close ends it: no retry is offered.
    if (esito.stampato() || esito.annullato || (esito.inSospeso() && esito.resto.isEmpty())
        || !riprovaScelta(esito, stampanti.proprietario))
        return esito;
    // An empty rest here means the document is not held by the printer, since that case has
    // already returned; starting over therefore cannot double a held one.
    if (esito.resto.isEmpty()) return stampa();
    DispositivoFiscale::cassa().orvi().ricomincia();
    return DispositivoFiscale::cassa().riprova(c, documento, esito, stampanti);
}
