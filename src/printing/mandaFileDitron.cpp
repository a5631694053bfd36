#include "printing/mandaFileDitron.h"

#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/registro.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool mandaFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    driver.ecrChiudiPorta();
    if (const int esito = driver.ecrApriPorta(DriverDitron::testoPorta(configurazione.portaStampante));
        esito != ditronOk) {
        qCWarning(logPrinting) << "porta" << configurazione.portaStampante << "non aperta, esito" << esito;
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }

    const QString comando = DriverDitron::comandoFile(configurazione.fileComandiDitron, configurazione.fileLogDitron);
    QString risposta;
    int esito = driver.ecrEsegui(comando, risposta);
    if (esito != ditronOk) {
        qCWarning(logPrinting) << "file comandi non eseguito, esito" << esito << risposta;
        if (ShowMsg(QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, "
                                   "cliccare su SI."),
                    stileMsg::siNo, proprietario)
            == rispostaMsg::si) {
            risposta.clear();
            esito = driver.ecrEsegui(comando, risposta);
            if (esito != ditronOk) qCWarning(logPrinting) << "nuovo tentativo fallito, esito" << esito << risposta;
        }
    }
    if (esito != ditronOk) return false;
    QFile::remove(configurazione.fileComandiDitron);
    return true;
}

namespace {

bool scriviFileDITRON(const ConfigurazioneCassa& configurazione, const QStringList& righe, QWidget* proprietario)
{
    QDir().mkpath(QFileInfo(configurazione.fileComandiDitron).path());
    if (scriviFileComandi(configurazione.fileComandiDitron, righe)) return true;
    qCWarning(logPrinting) << "file comandi non scritto:" << configurazione.fileComandiDitron;
    ShowMsg(QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."), stileMsg::avviso,
            proprietario);
    return false;
}

}  // namespace

bool stampaRigheDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                       QWidget* proprietario)
{
    return scriviFileDITRON(configurazione, righe, proprietario)
        && mandaFileDITRON(driver, configurazione, proprietario);
}

bool eseguiFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario,
                      const QString& fallitoAncora)
{
    if (const int esito = driver.ecrApriPorta(DriverDitron::testoPorta(configurazione.portaStampante));
        esito != ditronOk) {
        qCWarning(logPrinting) << "porta" << configurazione.portaStampante << "non aperta, esito" << esito;
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    const QString comando = DriverDitron::comandoFile(configurazione.fileComandiDitron, configurazione.fileLogDitron);
    QString risposta;
    int esito = driver.ecrEsegui(comando, risposta);
    if (esito != ditronOk) {
        qCWarning(logPrinting) << "file comandi non eseguito, esito" << esito << risposta;
        if (ShowMsg(QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?"), stileMsg::siNo,
                    proprietario)
            == rispostaMsg::si) {
            risposta.clear();
            esito = driver.ecrEsegui(comando, risposta);
            if (esito != ditronOk) {
                qCWarning(logPrinting) << "nuovo tentativo fallito, esito" << esito << risposta;
                if (!fallitoAncora.isEmpty()) ShowMsg(fallitoAncora, stileMsg::errore, proprietario);
            }
        }
    }
    driver.ecrChiudiPorta();
    return esito == ditronOk;
}

bool stampaRigheProprieDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                              QWidget* proprietario, const QString& fallitoAncora)
{
    return scriviFileDITRON(configurazione, righe, proprietario)
        && eseguiFileDITRON(driver, configurazione, proprietario, fallitoAncora);
}
