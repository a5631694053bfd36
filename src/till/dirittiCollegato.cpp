/*
 * Reads the logged operator's rights from the till's own database. Only a database error is caught
 * and shown; any other exception passes on to the calling form.
 */
#include "till/dirittiCollegato.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

AbilitazioniOperatore leggiDirittiCollegato(QWidget* proprietario)
{
    const StatoCondiviso& stato = statoCondiviso();
    try {
        return leggiAbilitazioniOperatore(datiCassa(stato), stato.codOperatore);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
    }
    return {};
}
