/*
 * Reads and moves the numbered counters in `numeri`, where a missing row and a stored 0 mean
 * different things. leggiContatore and scriviContatore are the base on which the other functions
 * build. They open no transaction themselves, so a caller that needs reading and writing to hold
 * together must open one, as the two preparing functions do.
 */
#include "till/contatoriAnno.h"

#include "db/database.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriCampo.h"

namespace {

const QString tipoRiferimento = QStringLiteral("RI");
const QString tipoProgressivo = QStringLiteral("PG");

// The single value of an aggregate query; Null counts as 0.
qint64 valoreMassimo(const QSqlDatabase& dati, const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery query = db::esegui(dati, sql, valori);
    // MAX over no rows still returns one row, holding Null, so an empty table reaches the
    // conversion below and ends as 0.
    if (!query.next()) return 0;
    return interoDaCampo(query.value(0)).value_or(0);
}

qint64 progressivoGiornaliero(const QSqlDatabase& dati, TabellaMovimenti& movimenti, const QDate& oggi)
{
    // A highest progressive of 0 is treated like no lines at all. The archive is then searched
    // from the start of `oggi` up to, but not including, the start of the next day.
    const qint64 progressivo = movimenti.progressivoMassimo(dati);
    if (progressivo != 0) return progressivo;
    // After a closing earlier today the day goes on from the lines moved to the archive.
    return valoreMassimo(dati, QStringLiteral("SELECT MAX(progressivo) FROM venmo WHERE bdator >= ? AND bdator < ?"),
                         {db::testoData(oggi), db::testoData(oggi.addDays(1))});
}

}  // namespace

std::optional<qint64> leggiContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo)
{
    QSqlQuery query =
        db::esegui(dati, QStringLiteral("SELECT ultnum FROM numeri WHERE codutente = ? AND anno = ? AND tipo = ?"),
                   {codiceAzienda, anno, tipo});
    if (!query.next()) return std::nullopt;
    // A row whose number is Null counts as 0 and not as missing, so callers do not try to create
    // it again.
    return interoDaCampo(query.value(0)).value_or(0);
}

void scriviContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                     const QString& descrizione, qint64 ultimoNumero)
{
    const QSqlQuery aggiornamento =
        db::esegui(dati, QStringLiteral("UPDATE numeri SET ultnum = ? WHERE codutente = ? AND anno = ? AND tipo = ?"),
                   {ultimoNumero, codiceAzienda, anno, tipo});
    // A matched row counts as affected even when it already held this number, so rewriting the
    // same value does not lead to an insert. The description is used only for a new row.
    if (aggiornamento.numRowsAffected() > 0) return;
    db::esegui(dati,
               QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, descrizione, ultnum) VALUES (?, ?, ?, ?, ?)"),
               {codiceAzienda, anno, tipo, descrizione, ultimoNumero});
}

void alzaContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo, qint64 numero)
{
    const std::optional<qint64> ultimo = leggiContatore(dati, codiceAzienda, anno, tipo);
    // With 20 stored, 25 raises the counter to 25, while 18 or 20 changes nothing.
    if (ultimo && *ultimo < numero) scriviContatore(dati, codiceAzienda, anno, tipo, {}, numero);
}

qint64 preparaContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                        const QString& descrizione)
{
    // The check for the row and its creation share one write transaction, so two tills preparing
    // the same counter do not both find it missing and add it. An existing numbering type keeps
    // its description.
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    db::esegui(dati, QStringLiteral("INSERT OR IGNORE INTO numtipo (tipo, descrizione) VALUES (?, ?)"),
               {tipo, descrizione});
    const std::optional<qint64> ultimo = leggiContatore(dati, codiceAzienda, anno, tipo);
    if (!ultimo) scriviContatore(dati, codiceAzienda, anno, tipo, descrizione, 0);
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    // The number is only proposed, not reserved: the stored counter stays as it is, so a second
    // call gives the same number until scriviContatore or alzaContatore moves it.
    return ultimo.value_or(0) + 1;
}

void preparaContatoriAnno(const QSqlDatabase& dati, int codiceAzienda, const QDate& oggi)
{
    const int anno = oggi.year();
    // Run once at login: the statements need not outlive it.
    TabellaMovimenti movimenti;
    db::Transazione transazione(dati);
    if (!leggiContatore(dati, codiceAzienda, anno, tipoRiferimento)) {
        const qint64 ultimoScontrino = movimenti.numeroMassimo(dati);
        scriviContatore(dati, codiceAzienda, anno, tipoRiferimento, QStringLiteral("Riferimento interno"),
                        ultimoScontrino);
    }
    // Written at each run, unlike the reference counter above, because the daily progressive
    // follows the lines present now and may go down as well as up.
    scriviContatore(dati, codiceAzienda, anno, tipoProgressivo, QStringLiteral("Progressivo giornaliero"),
                    progressivoGiornaliero(dati, movimenti, oggi));
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("numeri: commit failed"));
}
