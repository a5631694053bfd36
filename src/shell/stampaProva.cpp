#include "shell/stampaProva.h"

#include "db/database.h"
#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/stampaProvaComandi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"

#include <QDir>
#include <QFileInfo>


namespace {

bool stampaProvaCustom(const ConfigurazioneCassa& configurazione)
{
    if (configurazione.portaStampante == 0) return false;
    return inviaConRisveglioXonXoff(configurazione, TipoStampante::xonXoffCustom, comandoProvaCustom());
}

bool stampaProvaDravenol(const ConfigurazioneCassa& configurazione)
{
    return inviaConRisveglioXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandoProvaDravenol());
}

// The Dravenol printer keeps the receipt of the sale being rung up open, journaled as such. A table
// that cannot be read counts as none: the busy check that follows tells it.
bool scontrinoInDirettaAperto(const ConfigurazioneCassa& configurazione)
{
    try {
        const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(datiCassa(configurazione));
        return tenuto && tenuto->inDiretta();
    } catch (const db::ErroreDatabase&) {
        return false;
    }
}

bool stampaProvaDitron(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    const QString errore = QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...");
    const QStringList righe = righeProvaDitron();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, righe)) return false;
    QDir().mkpath(QFileInfo(configurazione.fileComandiDitron).path());
    if (!scriviFileComandi(configurazione.fileComandiDitron, righe)) {
        dispositivo.termina(EsitoStampa::nulla());
        ShowMsg(errore, stileMsg::avviso, proprietario);
        return false;
    }
    if (ditron.ecrApriPorta(DriverDitron::testoPorta(configurazione.portaStampante)) != ditronOk) {
        dispositivo.termina(EsitoStampa::nulla());
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    QString risposta;
    const bool stampato =
        ditron.ecrEsegui(DriverDitron::comandoFile(configurazione.fileComandiDitron, configurazione.fileLogDitron),
                         risposta)
        == ditronOk;
    ditron.ecrChiudiPorta();
    // A failed run tells nothing of how far it went: only the forced close ends what the printer holds.
    dispositivo.termina(stampato ? EsitoStampa::completo() : EsitoStampa{EsitoStampa::Stato::inSospeso, {}, false});
    if (!stampato) ShowMsg(errore, stileMsg::avviso, proprietario);
    return stampato;
}

bool stampaProvaORVIZIR(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi, QWidget* proprietario)
{
    // The second line tells whether the device is printing; past it the rest goes whatever the answers.
    const InvioServizioOrvi invio =
        inviaServizioOrvi(orvi, configurazione, righeProvaOrvi(), std::nullopt,
                          [](qsizetype indice, const EsitoOrvi& esito) { return indice != 1 || esito.accettato; });
    if (!invio.passato) return false;
    if (!invio.collegato) {
        ShowMsg(QStringLiteral(" Stampante Fiscale non collegata,controllare cavo di collegamento"), stileMsg::errore,
                proprietario);
        return false;
    }
    if (invio.risposte.size() < 2 || !invio.risposte[1].accettato) {
        ShowMsg(QStringLiteral(" Stampante Fiscale spenta,controllare tasto accensione"), stileMsg::errore,
                proprietario);
        return false;
    }
    return true;
}

bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, ControlloOrvi& orvi,
                          QWidget* proprietario)
{
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaProvaCustom(configurazione);
    case TipoStampante::xonXoffDravenol: return stampaProvaDravenol(configurazione);
    case TipoStampante::ditron: return stampaProvaDitron(configurazione, ditron, proprietario);
    case TipoStampante::orviControllo: return stampaProvaORVIZIR(configurazione, orvi, proprietario);
    // Orvi through its driver program has no test it could run: better nothing than a false alarm.
    case TipoStampante::orviDriver:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return false;
}

}  // namespace

bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    return stampaProvaStampante(configurazione, ditron, DispositivoFiscale::cassa().orvi(), proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    if (stampanteOccupata(configurazione, proprietario)) return;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eseguire un test di stampa?"), stileMsg::siNo + stileMsg::domanda,
                proprietario)
        != rispostaMsg::si)
        return;
    // While the Orvi control waits for the device, the wait shows and the operator's input is held back
    // (ControlloOrvi), so no other command starts meanwhile.
    ControlloOrvi& orvi = DispositivoFiscale::cassa().orvi();
    if (configurazione.tipoStampante == TipoStampante::orviControllo) {
        orvi.inizializza(configurazione);
        if (!orvi.invia(rigaSondaOrvi(configurazione.larghezzaDisplay))) {
            orvi.chiudi();
            ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"),
                    stileMsg::errore, proprietario);
            return;
        }
    }
    if (stampaProvaStampante(configurazione, ditron, orvi, proprietario))
        ShowMsg(QStringLiteral("Test di stampa eseguito correttamente."), stileMsg::informazione, proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    DriverDitronSeriale ditron;
    eseguiTestStampa(configurazione, ditron, proprietario);
}

void stampaProvaAvvio(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    // The receipt the printer keeps open for the sale the till was ringing up when it stopped must not
    // take the test's lines, nor a document the printer holds in part.
    if (scontrinoInDirettaAperto(configurazione) || stampanteOccupata(configurazione, proprietario)) return;
    DriverDitronSeriale ditron;
    stampaProvaStampante(configurazione, ditron, proprietario);
}
