/*
 * Keeps the `info` status rows and turns them into what the server panel shows, and counts the
 * flagged rows of the exchange tables. `leggiInfo` gives the rows as a map by code;
 * `aggiornaPannelloAggiornamenti` works on such a map without touching the database, and its
 * `righeMancanti` tells that `inserisciInfoServerMancanti` has rows to add. The codes fix every
 * position: a title is at code - 1, a panel box at code - 3.
 */
#include "masterdata/statoInfo.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/valoriCampo.h"

#include <QSqlRecord>

namespace {

// Code 1 is the first entry and code 11 the last; a title added here also needs the upper bound in
// `titoloInfo` raised.
const char* const titoli[] = {"CHIUSURA FISCALE", "AGGIORN. VESK", "ARTICOLI", "OFFERTE", "REPARTI", "COMMESSI",
                              "TESSERE",          "ALIQUOTE",      "UTENTE",   "INFO",    "COMANDI"};

qint64 conta(const QSqlDatabase& caselle, const QString& sql)
{
    QSqlQuery query = db::esegui(caselle, sql);
    return query.next() ? interoDaCampo(query.value(0)).value_or(0) : 0;
}

}  // namespace

QString titoloInfo(int codice)
{
    return codice >= 1 && codice <= 11 ? QString::fromUtf8(titoli[codice - 1]) : QString();
}

std::map<int, RigaInfo> leggiInfo(const QSqlDatabase& dati, int primo, int ultimo)
{
    std::map<int, RigaInfo> righe;
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("SELECT codInfo, descrizione, dataOra, par1 FROM info WHERE codInfo >= ? AND codInfo <= ?"),
        {primo, ultimo});
    while (query.next()) {
        const int codice = int(interoDaCampo(query.value(0)).value_or(0));
        // When a code occurs twice the first row read is kept. The query sets no order, so which
        // one that is depends on the database.
        if (righe.contains(codice)) continue;
        righe[codice] = {query.value(1).toString(), db::dataDaTesto(query.value(2).toString()),
                         interoDaCampo(query.value(3)).value_or(0)};
    }
    return righe;
}

void scriviInfo(const QSqlDatabase& dati, int codice, const QString& titolo, const QDateTime& dataOra, int par1)
{
    db::esegui(dati, QStringLiteral("INSERT INTO info (codInfo, descrizione, dataOra, par1) VALUES (?, ?, ?, ?)"),
               {codice, titolo, db::testoData(dataOra), par1});
}

void inserisciInfoServerMancanti(const QSqlDatabase& dati, const QDateTime& adesso)
{
    db::Transazione transazione(dati);
    // The rows are read inside the transaction and those present are left as they are, so a second
    // run adds nothing.
    const std::map<int, RigaInfo> righe = leggiInfo(dati, 3, 11);
    for (int codice = 3; codice <= 11; ++codice)
        if (!righe.contains(codice)) scriviInfo(dati, codice, titoloInfo(codice), adesso, 0);
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}

void aggiornaPannelloAggiornamenti(PannelloAggiornamenti& pannello, const std::map<int, RigaInfo>& righe,
                                   const QDateTime& adesso)
{
    // This flag starts afresh on each call, while the boxes keep their earlier text wherever no
    // branch below writes them.
    pannello.righeMancanti = false;
    for (int codice = 3; codice <= 11; ++codice) {
        QString& casella = pannello.conteggi[codice - 3];
        const auto riga = righe.find(codice);
        if (riga == righe.end()) {
            casella = QStringLiteral("0");
            pannello.righeMancanti = true;
            continue;
        }
        if (riga->second.par1 <= 0) continue;
        casella = formattaIntero(double(riga->second.par1));
        // A row with a count but no valid date shows its count and leaves the date of a lower code
        // standing: with code 3 dated and code 5 undated, the panel keeps the date of code 3.
        if (riga->second.dataOra.isValid()) {
            pannello.data = riga->second.dataOra.toString(QStringLiteral("dd/MM/yyyy"));
            pannello.ora = riga->second.dataOra.toString(QStringLiteral("hh.mm.ss"));
        }
    }
    if (pannello.data.trimmed().isEmpty()) pannello.data = adesso.toString(QStringLiteral("dd/MM/yyyy"));
    if (pannello.ora.trimmed().isEmpty()) pannello.ora = adesso.toString(QStringLiteral("hh.mm.ss"));
}

RigheInAttesa contaRigheInAttesa(const QSqlDatabase& caselle)
{
    // The four counts fill `RigheInAttesa` by position, so their order must follow that of its
    // fields.
    return {conta(caselle, QStringLiteral("SELECT COUNT(*) FROM articoli WHERE flag = 1")),
            conta(caselle, QStringLiteral("SELECT COUNT(*) FROM offerte WHERE flag = 1")),
            conta(caselle, QStringLiteral("SELECT COUNT(*) FROM reparti WHERE flag = 1")),
            conta(caselle, QStringLiteral("SELECT COUNT(*) FROM tessere WHERE flag = 1"))};
}
