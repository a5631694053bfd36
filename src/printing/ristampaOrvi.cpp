/*
 * Reprints a stored receipt on an Orvi device as a non-fiscal document, with one path for both
 * printer types. `comandiRistampaOrvi` turns the stored lines into a `NonFiscaleOrvi` and leaves
 * the layout to `comandiNonFiscaleOrvi`. The local `ristampa` adds the shop's header, hands the
 * commands to `inviaServizioOrvi` and turns the outcome into a message and a bool. The two public
 * functions differ only in the link parameters they pass and in the `zir` flag.
 */
#include "printing/ristampaOrvi.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/letturaScontrinoOrvi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/valoriNominati.h"

namespace {

// The reprint's layout does not follow the configured width, only its asterisk rows do.
constexpr int larghezzaRistampa = 32;
constexpr int larghezzaDescrizioneRistampa = 20;

std::optional<IntestazioneNegozio> negozio(const ConfigurazioneCassa& configurazione)
{
    // Only a database error is absorbed, so the reprint goes on without the header; any other
    // exception passes through to the caller.
    try {
        return leggiIntestazioneNegozio(datiCassa(configurazione));
    } catch (const db::ErroreDatabase& errore) {
        // The header then shows dashes, as for a till without its row.
        qCWarning(logPrinting).noquote() << "ristampa: intestazione non letta:" << errore.testo();
        return std::nullopt;
    }
}

// The reprint through the till's door; a link that does not open, a device that falls silent and the
// first refusal are told.
bool ristampa(ControlloOrvi& orvi, const std::optional<ControlloOrvi::Parametri>& parametri,
              const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino, bool zir,
              QWidget* proprietario)
{
    const InvioServizioOrvi invio = inviaServizioOrvi(
        orvi, configurazione,
        comandiRistampaOrvi(scontrino, negozio(configurazione), configurazione.larghezzaScontrino, zir), parametri);
    // The outcome is tested from the earliest failure to the latest, so one failure gives one
    // message. A send that did not pass ends here without a message from this function.
    if (!invio.passato) return false;
    if (!invio.collegato) {
        qCWarning(logPrinting) << "ristampa: collegamento Orvi non aperto";
        ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare cavo di collegamento"), stileMsg::errore,
                proprietario);
        return false;
    }
    if (invio.silenzioso) {
        qCWarning(logPrinting) << "ristampa: il dispositivo non risponde";
        ShowMsg(QStringLiteral(" Stampante Fiscale spenta,controllare tasto accensione"), stileMsg::errore,
                proprietario);
        return false;
    }
    // Reached only with an open link and a device that answered. Only the first refusal is shown,
    // on a second line of the message, however many commands were refused.
    const std::optional<QString> rifiuto = invio.primoRifiuto();
    if (!rifiuto) return true;
    qCWarning(logPrinting) << "ristampa: comando rifiutato" << *rifiuto;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Stampa non effettuata...") + QLatin1Char('\n') + *rifiuto, stileMsg::errore,
            proprietario);
    return false;
}

}  // namespace

QStringList comandiRistampaOrvi(const ScontrinoRistampa& scontrino, const std::optional<IntestazioneNegozio>& negozio,
                                int larghezzaScontrino, bool zir)
{
    NonFiscaleOrvi d;
    d.righe = righeRistampate(scontrino.righe);
    d.negozio = negozio;
    d.larghezzaScontrino = larghezzaRistampa;
    d.larghezzaStelle = larghezzaScontrino;
    d.larghezzaDescrizione = larghezzaDescrizioneRistampa;
    d.nomeOperatore = operatoreRistampa(scontrino);
    // `first()` needs a non-empty list; without lines the till and document numbers keep the
    // defaults of `NonFiscaleOrvi`.
    if (!scontrino.righe.isEmpty()) {
        d.numeroCassa = scontrino.righe.first().numcassa;
        d.numeroDocumento = scontrino.righe.first().bnumer;
    }
    // The limit 10 counts the goods alone, so totals and payments add no pieces.
    d.pezzi = QString::number(contaPezziRistampa(scontrino.righe, 10));
    // Without the fiscal cleaning the descriptions lose only what the device cannot take.
    d.fileComandi = !zir;
    d.legendaLegge = true;
    return comandiNonFiscaleOrvi(d);
}

bool ristampaORVI(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                  QWidget* proprietario)
{
    ControlloOrvi::Parametri seriale;
    seriale.modello = 2;
    seriale.collegamento = 1;
    seriale.portaCom = configurazione.portaStampante;
    seriale.impostaUdp = false;
    return ristampa(orvi, seriale, configurazione, scontrino, false, proprietario);
}

bool ristampaORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                     QWidget* proprietario)
{
    return ristampa(orvi, std::nullopt, configurazione, scontrino, true, proprietario);
}
