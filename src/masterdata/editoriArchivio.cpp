#include "masterdata/editoriArchivio.h"

#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

AbilitazioniOperatore abilitazioniDelForm(QWidget* form)
{
    const StatoCondiviso& stato = statoCondiviso();
    try {
        return leggiAbilitazioniOperatore(datiCassa(stato), stato.codOperatore);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form);
    }
    return {};
}

bool uscitaConfermata(bool nuovo, QWidget* form)
{
    return !nuovo
        || ShowMsg(QStringLiteral("Sei sicuro di voler uscire senza salvare i dati?"), stileMsg::siNo, form)
        == rispostaMsg::si;
}
