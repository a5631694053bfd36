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

    int presi() const { return presi_; }
    bool finito() const { return presi_ >= righe_.size(); }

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

    // Runs the command file. The log of an earlier run must not count for this one, so it goes first;
    // after a failure the log says how many lines the printer took.
    bool esegui()
    {
        QFile::remove(configurazione_.fileLogDitron);
        QString risposta;
        const int esito = driver_.ecrEsegui(
            DriverDitron::comandoFile(configurazione_.fileComandiDitron, configurazione_.fileLogDitron), risposta);
        if (esito == ditronOk) {
            presi_ = int(righe_.size());
            return true;
        }
        const int inviate = DriverDitron::righeInviate(configurazione_.fileLogDitron);
        qCWarning(logPrinting) << "file comandi non eseguito, esito" << esito << risposta << "righe prese" << presi_
                               << "+" << inviate;
        presi_ = std::min(presi_ + inviate, int(righe_.size()));
        return false;
    }

private:
    // The stop is journaled before the operator is told: a till stopped at the box resumes from it.
    void avvisa(const QString& testo)
    {
        DispositivoFiscale::cassa().ferma(EsitoStampa::finoA(righe_, presi_, iniziato_));
        ShowMsg(testo, stileMsg::avviso, proprietario_);
    }

    DriverDitron& driver_;
    const ConfigurazioneCassa& configurazione_;
    const QStringList& righe_;
    bool iniziato_;
    int presi_ = 0;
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
    bool stampato = false;
    if (corsa.apri()) {
        stampato = corsa.esegui();
        if (!stampato && !modo.domandaRiprova.isEmpty()) {
            // The stop is journaled before the question: a till stopped there resumes from it.
            dispositivo.ferma(EsitoStampa::finoA(righe, corsa.presi(), iniziato));
            if (ShowMsg(modo.domandaRiprova, stileMsg::siNo, proprietario) == rispostaMsg::si) {
                // The retry resumes at the first line the printer did not take: none is printed twice.
                dispositivo.riparte(EsitoStampa::finoA(righe, corsa.presi(), true));
                stampato = corsa.scriviResto() && corsa.esegui();
                if (!stampato && !modo.fallitoAncora.isEmpty()) {
                    dispositivo.ferma(EsitoStampa::finoA(righe, corsa.presi(), iniziato));
                    ShowMsg(modo.fallitoAncora, stileMsg::errore, proprietario);
                }
            }
        }
    }
    if (modo.porta == PortaDitron::propria) driver.ecrChiudiPorta();

    const EsitoStampa esito = stampato ? EsitoStampa::completo() : EsitoStampa::finoA(righe, corsa.presi(), iniziato);
    dispositivo.termina(esito);
    if (stampato && modo.cancellaFile) QFile::remove(configurazione.fileComandiDitron);
    return esito;
}
