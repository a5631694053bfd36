#include "masterdata/editoriArchivio.h"

#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

bool uscitaConfermata(bool nuovo, QWidget* form)
{
    return !nuovo
        || ShowMsg(QStringLiteral("Sei sicuro di voler uscire senza salvare i dati?"), stileMsg::siNo, form)
        == rispostaMsg::si;
}

bool salvaDalForm(const std::function<bool(const QSqlDatabase&)>& salva, const QString& codiceOccupato, QWidget* form)
{
    try {
        if (!salva(datiCassa(statoCondiviso()))) {
            ShowMsg(codiceOccupato, stileMsg::errore, form);
            return false;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form);
        return false;
    }
    ShowMsg(QStringLiteral("Operazione eseguita con successo..."), stileMsg::informazione, form);
    return true;
}
