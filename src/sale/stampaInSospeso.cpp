/*
 * Keeps one row of `stampeinsospeso` for a receipt printed in part, found by year and document
 * number, and answers from it whether the receipt in progress may still be changed. Reading,
 * saving and deleting let db::ErroreDatabase through to the caller; only `scontrinoInStampa`
 * catches it, because it speaks to the operator itself.
 */
#include "sale/stampaInSospeso.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QSqlQuery>

std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral(
            "SELECT primocomando, statoriga, importocontanti FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ?"),
        {anno, numero});
    // No row is the ordinary case, a receipt with no print pending, and not an error.
    if (!query.next()) return std::nullopt;
    return StampaInSospeso{query.value(0).toInt(), query.value(1).toString(),
                           Valuta::daDouble(query.value(2).toDouble())};
}

std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& c)
{
    return leggiStampaInSospeso(datiCassa(c), c.annoLavoro, c.numeroDocumento);
}

void salvaStampaInSospeso(const QSqlDatabase& dati, int anno, int numero, const StampaInSospeso& stampa)
{
    // Updated in place, or inserted: no transaction of its own, so that a caller's may hold it.
    const QSqlQuery aggiornata =
        db::esegui(dati,
                   QStringLiteral("UPDATE stampeinsospeso SET primocomando = ?, statoriga = ?, importocontanti = ? "
                                  "WHERE bannoc = ? AND bnumer = ?"),
                   {stampa.primoComando, stampa.statoRiga, stampa.importoContanti.toDouble(), anno, numero});
    if (aggiornata.numRowsAffected() > 0) return;
    // Reached only when the update found no row for this receipt. The placeholders are positional:
    // year and number come first here but last in the update, so the two value lists are not
    // interchangeable.
    db::esegui(dati,
               QStringLiteral("INSERT INTO stampeinsospeso (bannoc, bnumer, primocomando, statoriga, importocontanti) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {anno, numero, stampa.primoComando, stampa.statoRiga, stampa.importoContanti.toDouble()});
}

void togliStampaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    db::esegui(dati, QStringLiteral("DELETE FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ?"), {anno, numero});
}

QString messaggioScontrinoInStampa()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
}

// Only a successful read that finds no row gives false. The other two paths, a row found and a
// failed read, each show their message and meet at the final return, so a caller needs no message
// of its own.
bool scontrinoInStampa(const StatoCondiviso& c, QWidget* proprietario)
{
    try {
        if (!leggiStampaInSospeso(c)) return false;
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, proprietario);
    }
    return true;
}
