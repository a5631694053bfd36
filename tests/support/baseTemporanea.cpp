/*
 * Builds and takes down the files of a throw-away till. The constructor makes the folder, then
 * both local databases, so whoever holds an object has them ready; the server's is built when
 * first asked for. The accessors open through `db` by path, and the destructor closes by the same
 * paths.
 */
#include "support/baseTemporanea.h"

#include "db/aggiornamentoSchema.h"
#include "db/database.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

void prepara(const QString& percorso, db::TipoDatabase tipo)
{
    const RisultatoAggiornamento risultato = preparaDatabase(percorso, tipo);
    if (!risultato.riuscito) throw std::runtime_error(risultato.errore->testo().toStdString());
}

}  // namespace

BaseTemporanea::BaseTemporanea()
{
    if (!unita_.isValid() || !QDir(unita_.path()).mkdir(QStringLiteral("vesk")))
        throw std::runtime_error("cannot create a temporary base folder");
    prepara(percorsoDati(), db::TipoDatabase::Dati);
    prepara(percorsoCaselle(), db::TipoDatabase::Caselle);
}

// This body runs before `unita_` is destroyed, so the connections are closed while the folder and
// its files still exist.
BaseTemporanea::~BaseTemporanea()
{
    db::chiudiDatabase(percorsoDati());
    db::chiudiDatabase(percorsoCaselle());
    db::chiudiDatabase(percorsoServer());
}

QString BaseTemporanea::unita() const { return unita_.path(); }

QString BaseTemporanea::cartella() const { return unita_.path() + QStringLiteral("/vesk"); }

QString BaseTemporanea::percorsoDati() const { return cartella() + QStringLiteral("/dati.mdb"); }

QString BaseTemporanea::percorsoCaselle() const { return cartella() + QStringLiteral("/caselle.mdb"); }

QString BaseTemporanea::percorsoServer() const { return unita_.path() + QStringLiteral("/condivisa/dati.mdb"); }

QSqlDatabase BaseTemporanea::dati() const { return db::apriDatabase(percorsoDati(), db::Posizione::Locale); }

QSqlDatabase BaseTemporanea::caselle() const { return db::apriDatabase(percorsoCaselle(), db::Posizione::Locale); }

QSqlDatabase BaseTemporanea::server()
{
    // The file itself marks the server as built: a later call skips this and only opens it. The
    // folder has to exist before the database can be made in it.
    if (!QFileInfo::exists(percorsoServer())) {
        QDir(unita_.path()).mkdir(QStringLiteral("condivisa"));
        prepara(percorsoServer(), db::TipoDatabase::Server);
    }
    return db::apriDatabase(percorsoServer(), db::Posizione::Condivisa);
}

QMap<QString, QStringList> catalogo(const QSqlDatabase& database)
{
    QMap<QString, QStringList> tabelle;
    // The join gives one row per column; `p.cid` keeps a table's columns in their declared order.
    QSqlQuery query =
        db::esegui(database,
                   QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
                                  "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    while (query.next()) tabelle[query.value(0).toString()] << query.value(1).toString();
    return tabelle;
}
