#include "printing/mandaFileDitron.h"

#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/registro.h"
#include "printing/dispositivoFiscale.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

const QString riprovaComunicazioneDITRON = domandaRiprovaStampa;
const QString riprovaStampaDITRON = QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?");

ModoDitron modoVenditaDITRON() { return {PortaDitron::tenuta, riprovaComunicazioneDITRON, true, {}}; }

ModoDitron modoVenditaUnaCorsaDITRON() { return {PortaDitron::tenuta, {}, true, {}}; }

ModoDitron modoPropriaDITRON(const QString& fallitoAncora)
{
    return {PortaDitron::propria, riprovaStampaDITRON, false, fallitoAncora};
}

namespace {

// One document on the printer: which of its lines went, and the files of the run. `iniziato`: the
// printer holds the document's beginning from an earlier run.
class CorsaDitron {
public:
    CorsaDitron(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                bool iniziato, QWidget* proprietario)
        : driver_(driver)
        , configurazione_(configurazione)
        , righe_(righe)
        , iniziato_(iniziato)
        , proprietario_(proprietario)
    {}

    bool finito() const { return presi_ >= righe_.size(); }

    // How far the printer took the document. A line the run stopped at that its log does not name may
    // have been taken: the stop is unknown, and the printer may hold the document even with nothing logged.
    EsitoStampa esito(bool iniziato) const
    {
        EsitoStampa esito = EsitoStampa::finoA(righe_, presi_, iniziato);
        if (incerto_ && !esito.stampato()) {
            esito.stato = EsitoStampa::Stato::inSospeso;
            esito.incerto = true;
        }
        return esito;
    }

    // The lines not yet taken as the command file; told to the operator when it cannot be written.
    bool scriviResto()
    {
        QDir().mkpath(QFileInfo(configurazione_.fileComandiDitron).path());
        if (scriviFileComandi(configurazione_.fileComandiDitron, righe_.mid(presi_))) return true;
        qCWarning(logPrinting) << "file comandi non scritto:" << configurazione_.fileComandiDitron;
        avvisa(QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."));
        return false;
    }

    bool apri()
    {
        const int esito = driver_.ecrApriPorta(DriverDitron::testoPorta(configurazione_.portaStampante));
        if (esito == ditronOk) return true;
        qCWarning(logPrinting) << "porta" << configurazione_.portaStampante << "non aperta, esito" << esito;
        avvisa(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."));
        return false;
    }

    // Runs the command file. The log of an earlier run must not count for this one, so it is emptied
    // first; after a failure the log says how many lines the printer took.
    bool esegui()
    {
        DriverDitron::svuotaLog(configurazione_.fileLogDitron);
        QString risposta;
        const int esito = driver_.ecrEsegui(
            DriverDitron::comandoFile(configurazione_.fileComandiDitron, configurazione_.fileLogDitron), risposta);
        incerto_ = false;
        if (esito == ditronOk) {
            presi_ = int(righe_.size());
            return true;
        }
        const int inviate = DriverDitron::righeInviate(configurazione_.fileLogDitron);
        incerto_ = esito == ditronInvioFallito && !DriverDitron::fermoNelLog(configurazione_.fileLogDitron);
        qCWarning(logPrinting) << "file comandi non eseguito, esito" << esito << risposta << "righe prese" << presi_
                               << "+" << inviate;
        presi_ = std::min(presi_ + inviate, int(righe_.size()));
        return false;
    }

private:
    // The stop is journaled before the operator is told: a till stopped at the box resumes from it.
    void avvisa(const QString& testo)
    {
        DispositivoFiscale::cassa().ferma(esito(iniziato_));
        ShowMsg(testo, stileMsg::avviso, proprietario_);
    }

    DriverDitron& driver_;
    const ConfigurazioneCassa& configurazione_;
    const QStringList& righe_;
    bool iniziato_;
    int presi_ = 0;
    bool incerto_ = false;
    QWidget* proprietario_;
};

}  // namespace

EsitoStampa mandaFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                            bool iniziato, const ModoDitron& modo, QWidget* proprietario)
{
    CorsaDitron corsa(driver, configurazione, righe, iniziato, proprietario);
    if (corsa.finito()) return EsitoStampa::completo();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, righe)) return EsitoStampa::finoA(righe, 0, iniziato);
    if (!corsa.scriviResto()) {
        dispositivo.termina(EsitoStampa::finoA(righe, 0, iniziato));
        return EsitoStampa::finoA(righe, 0, iniziato);
    }

    if (modo.porta == PortaDitron::tenuta) driver.ecrChiudiPorta();
    std::optional<EsitoStampa> ripresa;
    if (corsa.apri() && !corsa.esegui() && !modo.domandaRiprova.isEmpty()) {
        // The stop is journaled before the question: a till stopped there resumes from it.
        dispositivo.ferma(corsa.esito(iniziato));
        if (ShowMsg(modo.domandaRiprova, stileMsg::siNo, proprietario) == rispostaMsg::si) {
            if (!corsa.esito(iniziato).inSospeso() || configurazione.percorsoDati.isEmpty()) {
                // Nothing of it is on the printer (or no journal keeps it): it goes again from where it
                // stopped.
                dispositivo.riparte(corsa.esito(true));
                if (corsa.scriviResto()) corsa.esegui();
            } else {
                // The printer may hold it, where in it only the operator can tell: the door's retry of the
                // held document, as any later key would make it, never a line the printer may have taken.
                dispositivo.termina(corsa.esito(iniziato));
                ripresa = dispositivo.riprendiTenuto(configurazione, {&driver, proprietario});
            }
            const bool stampato = ripresa ? ripresa->stampato() : corsa.finito();
            if (!stampato && !modo.fallitoAncora.isEmpty()) {
                if (!ripresa) dispositivo.ferma(corsa.esito(iniziato));
                ShowMsg(modo.fallitoAncora, stileMsg::errore, proprietario);
            }
        }
    }
    if (modo.porta == PortaDitron::propria) driver.ecrChiudiPorta();

    const EsitoStampa esito = ripresa ? *ripresa : corsa.finito() ? EsitoStampa::completo() : corsa.esito(iniziato);
    if (!ripresa) dispositivo.termina(esito);
    if (esito.stampato() && modo.cancellaFile) QFile::remove(configurazione.fileComandiDitron);
    return esito;
}
