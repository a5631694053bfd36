#include "db/database.h"

#include "db/collazioneTesti.h"
#include "db/connessioneSeparata.h"
#include "db/funzioniSql.h"
#include "db/istruzioniConnessione.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

#include <optional>

#include <sqlite3.h>

namespace db {

namespace {

// How long a statement waits for another connection's lock before it fails.
constexpr int attesaBloccoMs = 5000;

const QString formatoMomento = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString formatoGiorno = QStringLiteral("yyyy-MM-dd");

QString percorsoAssoluto(const QString& percorsoFile) { return QFileInfo(percorsoFile).absoluteFilePath(); }

CausaErrore causaSqlite(const QString& percorso, const QSqlError& errore)
{
    bool numero = false;
    // The driver reports SQLite's extended code; its low byte is the primary result code.
    const int codice = errore.nativeErrorCode().toInt(&numero) & 0xff;
    if (!numero) return CausaErrore::altro;
    switch (codice) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return CausaErrore::bloccato;
    case SQLITE_READONLY: return CausaErrore::solaLettura;
    case SQLITE_NOTADB: return CausaErrore::nonDatabase;
    case SQLITE_FULL: return CausaErrore::discoPieno;
    // SQLite only says it could not open or write; the file and its folder tell why.
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return causaDaFile(percorso);
    default: return CausaErrore::altro;
    }
}

// Journal and durability of a freshly opened connection; also proves the file is an SQLite database.
void impostaConnessione(const QSqlDatabase& database, Posizione posizione)
{
    const QStringList pragma = posizione == Posizione::Locale
        ? QStringList{QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL")}
        : QStringList{QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA synchronous=FULL")};
    for (const QString& sql : pragma) esegui(database, sql);
    esegui(database, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    registraCollazioneTesti(database);
    registraFunzioniSql(database);
}

}  // namespace

ErroreDatabase::ErroreDatabase(const QString& testo, const QString& file, CausaErrore causa)
    : std::runtime_error(testo.toStdString())
    , file_(file)
    , causa_(causa)
{}

QString ErroreDatabase::testo() const { return QString::fromStdString(what()); }

ErroreDatabase erroreSql(const QSqlDatabase& database, const QSqlError& errore, const QString& sql)
{
    const QString file = database.databaseName();
    QString testo = file + QStringLiteral(": ") + errore.text();
    if (!errore.nativeErrorCode().isEmpty()) testo += QStringLiteral(" (code ") + errore.nativeErrorCode() + u')';
    if (!sql.isEmpty()) testo += QStringLiteral(" [") + sql + QLatin1Char(']');
    return ErroreDatabase(testo, file, causaSqlite(file, errore));
}

CausaErrore causaDaFile(const QString& percorsoFile)
{
    const QFileInfo file(percorsoFile);
    const QFileInfo cartella(file.absolutePath());
    if (!cartella.isDir()) return CausaErrore::cartellaNonScrivibile;
    if (!file.exists()) return cartella.isWritable() ? CausaErrore::fileMancante : CausaErrore::cartellaNonScrivibile;
    // The journal goes beside the file, so an unwritable folder makes the file read-only too.
    if (!file.isWritable() || !cartella.isWritable()) return CausaErrore::solaLettura;
    return CausaErrore::altro;
}

QString nomeConnessione(const QString& percorsoFile)
{
    // Asked for by every statement of a receipt line: the name of an absolute path, which no change of
    // the working folder moves, is worked out once a thread; a relative path is resolved each time.
    thread_local QHash<QString, QString> nomiAssoluti;
    if (const auto noto = nomiAssoluti.constFind(percorsoFile); noto != nomiAssoluti.cend()) return *noto;
    const QString nome = QStringLiteral("vesk:") + percorsoAssoluto(percorsoFile);
    if (QDir::isAbsolutePath(percorsoFile)) nomiAssoluti.insert(percorsoFile, nome);
    return nome;
}

namespace {

// The connections of a file besides its own: its own name, a mark, the role.
QString nomeSeparato(const QString& nome, const QString& ruolo) { return nome + QStringLiteral("#") + ruolo; }

// The connection `nome` to the file at `percorsoFile`, opened on the first call and kept open.
QSqlDatabase apriConnessione(const QString& nome, const QString& percorsoFile, Posizione posizione)
{
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase esistente = QSqlDatabase::database(nome, false);
        if (esistente.isOpen()) return esistente;
    }

    const QString percorso = percorsoAssoluto(percorsoFile);
    const QFileInfo file(percorso);
    if (!file.exists() || !file.isFile())
        throw ErroreDatabase(percorso + QStringLiteral(": database file not found"), percorso,
                             CausaErrore::fileMancante);

    // Whatever an earlier opening of the file kept goes with it.
    istruzioniConnessione::chiudi(nome);
    std::optional<ErroreDatabase> errore;
    {
        QSqlDatabase database = QSqlDatabase::contains(nome)
            ? QSqlDatabase::database(nome, false)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        database.setDatabaseName(percorso);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBloccoMs));
        if (!database.open()) {
            errore = erroreSql(database, database.lastError());
        } else {
            try {
                impostaConnessione(database, posizione);
                istruzioniConnessione::apri(nome);
                return database;
            } catch (const ErroreDatabase& fallito) {
                errore = fallito;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(nome);
    throw *errore;
}

void chiudiConnessione(const QString& nome)
{
    istruzioniConnessione::chiudi(nome);
    if (!QSqlDatabase::contains(nome)) return;
    QSqlDatabase::database(nome, false).close();
    QSqlDatabase::removeDatabase(nome);
}

}  // namespace

QSqlDatabase apriDatabase(const QString& percorsoFile, Posizione posizione)
{
    return apriConnessione(nomeConnessione(percorsoFile), percorsoFile, posizione);
}

QSqlDatabase apriConnessioneSeparata(const QSqlDatabase& database, Posizione posizione, const QString& ruolo)
{
    return apriConnessione(nomeSeparato(database.connectionName(), ruolo), database.databaseName(), posizione);
}

bool transazioneAperta(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* connessione = *static_cast<sqlite3* const*>(handle.constData());
    return connessione && sqlite3_get_autocommit(connessione) == 0;
}

void chiudiDatabase(const QString& percorsoFile)
{
    const QString nome = nomeConnessione(percorsoFile);
    // The file's other connections go with it: none may stay open on a file replaced or removed.
    for (const QString& altra : QSqlDatabase::connectionNames())
        if (altra.startsWith(nomeSeparato(nome, QString()))) chiudiConnessione(altra);
    chiudiConnessione(nome);
}

QSqlQuery esegui(const QSqlDatabase& database, const QString& sql, const QVariantList& valori)
{
    if (std::optional<QSqlQuery> tenuta = istruzioniConnessione::esegui(database, sql, valori))
        return std::move(*tenuta);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw erroreSql(database, query.lastError(), sql);
    for (const QVariant& valore : valori) query.addBindValue(valore);
    if (!query.exec()) throw erroreSql(database, query.lastError(), sql);
    return query;
}

Transazione::Transazione(QSqlDatabase database, ModoTransazione modo)
    : database_(std::move(database))
{
    // Statements of their own rather than the driver's calls, which prepare them anew every time.
    esegui(database_, modo == ModoTransazione::differita ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

Transazione::Transazione(QSqlDatabase database, IstruzioniTransazione& istruzioni)
    : database_(std::move(database))
    , istruzioni_(&istruzioni)
{
    istruzioni_->inizio_.esegui(database_, {});
}

Transazione::~Transazione()
{
    if (!aperta_) return;
    try {
        if (istruzioni_)
            istruzioni_->annulla_.esegui(database_, {});
        else
            esegui(database_, QStringLiteral("ROLLBACK"));
    } catch (const ErroreDatabase&) {
        // A rollback that fails leaves nothing more to do here.
    }
}

bool Transazione::conferma()
{
    if (!aperta_) return false;
    // A failed commit leaves the transaction open; the destructor then rolls it back.
    try {
        if (istruzioni_)
            istruzioni_->conferma_.esegui(database_, {});
        else
            esegui(database_, QStringLiteral("COMMIT"));
    } catch (const ErroreDatabase&) {
        return false;
    }
    aperta_ = false;
    return true;
}

IstruzioniTransazione::IstruzioniTransazione()
    : inizio_(QStringLiteral("BEGIN"))
    , conferma_(QStringLiteral("COMMIT"))
    , annulla_(QStringLiteral("ROLLBACK"))
{}

namespace {

// "yyyy-MM-dd HH:mm:ss" written digit by digit: every stored receipt line writes two of them, and
// reading a format string each time costs more than the line's own statement does.
QString cifreMomento(const QDate& giorno, const QTime& ora)
{
    QString testo(19, Qt::Uninitialized);
    QChar* c = testo.data();
    const auto cifre = [&c](int valore, int quante) {
        for (int k = quante - 1; k >= 0; --k, valore /= 10) c[k] = QChar(u'0' + valore % 10);
        c += quante;
    };
    const auto segno = [&c](char16_t carattere) { *c++ = QChar(carattere); };
    cifre(giorno.year(), 4);
    segno(u'-');
    cifre(giorno.month(), 2);
    segno(u'-');
    cifre(giorno.day(), 2);
    segno(u' ');
    cifre(ora.hour(), 2);
    segno(u':');
    cifre(ora.minute(), 2);
    segno(u':');
    cifre(ora.second(), 2);
    return testo;
}

// Four digits hold the year.
bool annoDiQuattroCifre(const QDate& giorno) { return giorno.year() >= 1 && giorno.year() <= 9999; }

}  // namespace

QString testoData(const QDateTime& momento)
{
    if (!momento.isValid()) return {};
    const QDate giorno = momento.date();
    return annoDiQuattroCifre(giorno) ? cifreMomento(giorno, momento.time()) : momento.toString(formatoMomento);
}

QString testoData(const QDate& giorno)
{
    if (!giorno.isValid()) return {};
    return annoDiQuattroCifre(giorno) ? cifreMomento(giorno, QTime(0, 0))
                                      : giorno.toString(formatoGiorno) + QStringLiteral(" 00:00:00");
}

QDateTime dataDaTesto(const QString& testo)
{
    const QString pulito = testo.trimmed();
    const QDateTime momento = QDateTime::fromString(pulito, formatoMomento);
    if (momento.isValid()) return momento;
    const QDate giorno = QDate::fromString(pulito, formatoGiorno);
    return giorno.isValid() ? QDateTime(giorno, QTime(0, 0)) : QDateTime();
}

QString motivoContiene(const QString& testo)
{
    QString protetto;
    protetto.reserve(testo.size() + 2);
    for (const QChar c : testo) {
        if (c == u'%' || c == u'_' || c == u'\\') protetto += u'\\';
        protetto += c;
    }
    return u'%' + protetto + u'%';
}

}  // namespace db
