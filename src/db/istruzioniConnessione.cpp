#include "db/istruzioniConnessione.h"

#include "db/database.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>

#include <memory>
#include <utility>
#include <vector>

namespace db::istruzioniConnessione {

namespace {

// The program runs a few hundred fixed texts; a text composed around a list of values is kept too,
// so the least used goes once a connection keeps this many.
constexpr qsizetype testiTenuti = 400;
// A second statement of one text exists only while a caller runs the text it is still reading.
constexpr size_t statementiPerTesto = 2;

// The statements kept for one opening of one connection, each reset, by SQL text.
class Deposito {
public:
    std::optional<QSqlQuery> prendi(const QString& sql)
    {
        const auto voce = voci_.find(sql);
        if (voce == voci_.end() || voce->libere.empty()) return std::nullopt;
        QSqlQuery query = std::move(voce->libere.back());
        voce->libere.pop_back();
        return query;
    }

    void rendi(const QString& sql, QSqlQuery&& query)
    {
        auto voce = voci_.find(sql);
        if (voce == voci_.end()) {
            if (voci_.size() >= testiTenuti) dimenticaMenoUsato();
            voce = voci_.insert(sql, Voce{});
        }
        voce->uso = ++uso_;
        if (voce->libere.size() < statementiPerTesto) voce->libere.push_back(std::move(query));
    }

private:
    struct Voce {
        std::vector<QSqlQuery> libere;
        quint64 uso = 0;  // when it was last given back
    };

    void dimenticaMenoUsato()
    {
        auto meno = voci_.begin();
        for (auto voce = voci_.begin(); voce != voci_.end(); ++voce)
            if (voce->uso < meno->uso) meno = voce;
        voci_.erase(meno);
    }

    QHash<QString, Voce> voci_;
    quint64 uso_ = 0;
};

// Per connection name; a connection is used on the thread that opened it.
thread_local QHash<QString, std::shared_ptr<Deposito>> depositi;

// What a caller holds of a kept statement: it reads the statement's rows and, once the caller's last
// copy of the query is gone, resets the statement and gives it back to the connection's deposit (none
// once the connection closed: then the statement goes with it).
class RisultatoTenuto final : public QSqlResult {
public:
    RisultatoTenuto(QSqlQuery&& query, const std::shared_ptr<Deposito>& deposito, const QString& sql)
        : QSqlResult(query.driver())
        , query_(std::move(query))
        , deposito_(deposito)
        , sql_(sql)
    {
        setQuery(sql);
        setForwardOnly(true);
        setSelect(query_.isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

    ~RisultatoTenuto() override
    {
        query_.finish();
        if (const std::shared_ptr<Deposito> deposito = deposito_.lock()) deposito->rendi(sql_, std::move(query_));
    }

    QVariant handle() const override { return query_.result() ? query_.result()->handle() : QVariant(); }

protected:
    QVariant data(int i) override { return query_.value(i); }
    bool isNull(int i) override { return query_.isNull(i); }
    bool fetchNext() override
    {
        if (!query_.next()) return false;
        setAt(at() + 1);
        return true;
    }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetch(int i) override
    {
        // Forward only: a row passed is not read again.
        if (i < at()) return false;
        while (at() < i)
            if (!fetchNext()) return false;
        return true;
    }
    // Forward only: the rows are read one after the other, never from the last.
    bool fetchLast() override { return false; }
    int size() override { return query_.size(); }
    int numRowsAffected() override { return query_.numRowsAffected(); }
    QSqlRecord record() const override { return query_.record(); }
    QVariant lastInsertId() const override { return query_.lastInsertId(); }
    void detachFromResultSet() override { query_.finish(); }

    // Other SQL run on the query handed out: it gets a statement of its own, which is not kept.
    bool reset(const QString& altro) override
    {
        query_.finish();
        deposito_.reset();
        query_ = QSqlQuery(driver()->createResult());
        query_.setForwardOnly(true);
        const bool eseguita = query_.exec(altro);
        setSelect(query_.isSelect());
        if (!eseguita) setLastError(query_.lastError());
        return eseguita;
    }

private:
    QSqlQuery query_;
    std::weak_ptr<Deposito> deposito_;
    QString sql_;
};

}  // namespace

void apri(const QString& nome) { depositi.insert(nome, std::make_shared<Deposito>()); }

void chiudi(const QString& nome) { depositi.remove(nome); }

std::optional<QSqlQuery> esegui(const QSqlDatabase& database, const QString& sql, const QVariantList& valori)
{
    const auto trovato = depositi.constFind(database.connectionName());
    if (trovato == depositi.cend()) return std::nullopt;
    const std::shared_ptr<Deposito> deposito = *trovato;
    std::optional<QSqlQuery> query = deposito->prendi(sql);
    if (!query) {
        query.emplace(database);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) throw erroreSql(database, query->lastError(), sql);
    }
    for (const QVariant& valore : valori) query->addBindValue(valore);
    if (!query->exec()) throw erroreSql(database, query->lastError(), sql);
    return QSqlQuery(new RisultatoTenuto(std::move(*query), deposito, sql));
}

}  // namespace db::istruzioniConnessione
