#include "db/colonneCambiate.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <limits>

namespace {

QVariant valore(const QSqlDatabase& dati, const QString& sql)
{
    QSqlQuery q = db::esegui(dati, sql);
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

// A save writes into the row of its key only while that row has the stamp the form loaded: a row
// another till changed keeps it, one it deleted and stored again under the key has another.
TEST(ColonneCambiate, ScriveSoloNellaRigaCaricata)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "INSERT INTO offerte (offerta, descrizione, prezzo) VALUES (5, 'PANE', 1)");
    const QVariant caricato = valore(dati, "SELECT timbro FROM offerte WHERE offerta = 5");
    const auto salva = [&](const std::optional<QVariant>& timbro) {
        return aggiornaColonneCambiate(dati, "offerte", {{"prezzo", 1.0, 2.0}}, "offerta = ?", {5}, timbro);
    };

    db::esegui(dati, "UPDATE offerte SET descrizione = 'PANE NERO' WHERE offerta = 5");
    EXPECT_TRUE(salva(caricato));
    EXPECT_EQ(valore(dati, "SELECT prezzo FROM offerte WHERE offerta = 5").toDouble(), 2.0);

    db::esegui(dati, "DELETE FROM offerte WHERE offerta = 5");
    db::esegui(dati, "INSERT INTO offerte (offerta, descrizione, prezzo) VALUES (5, 'SEDE', 1)");
    EXPECT_FALSE(salva(caricato));
    // Nothing to write tells the same.
    EXPECT_FALSE(aggiornaColonneCambiate(dati, "offerte", {{"prezzo", 1.0, 1.0}}, "offerta = ?", {5}, caricato));
    EXPECT_EQ(valore(dati, "SELECT prezzo FROM offerte WHERE offerta = 5").toDouble(), 1.0);
    // A caller that loaded nothing writes into the row of the key.
    EXPECT_TRUE(salva(std::nullopt));
    EXPECT_EQ(valore(dati, "SELECT prezzo FROM offerte WHERE offerta = 5").toDouble(), 2.0);
}

// The number a new row takes: the one proposed while free, else the one after the highest; past the
// range the lowest one free; none when every number of the range is taken.
TEST(ColonneCambiate, NumeroLiberoDentroLIntervallo)
{
    constexpr qint64 massimoIntero = std::numeric_limits<int>::max();
    struct Caso {
        const char* nome;
        QList<qint64> presenti;
        qint64 proposto;
        qint64 massimo;
        std::optional<qint64> atteso;
    };
    const Caso casi[] = {
        {"empty table, proposed", {}, 4, 10, 4},
        {"empty table, nothing proposed", {}, 0, 10, 1},
        {"proposed taken", {1, 2, 7}, 2, 10, 8},
        {"proposed past the range", {1, 2, 7}, 11, 10, 8},
        {"highest at the range's end", {1, 2, 3, 10}, 10, 10, 4},
        {"highest at the range's end, 1 free", {5, 10}, 10, 10, 1},
        {"every number taken", {1, 2, 3}, 3, 3, std::nullopt},
        {"a customer at the 32-bit end", {massimoIntero}, massimoIntero, massimoIntero, 1},
        {"the 32-bit end free", {massimoIntero - 1}, 0, massimoIntero, massimoIntero},
    };
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        db::esegui(dati, "DELETE FROM offerte");
        for (const qint64 numero : caso.presenti)
            db::esegui(dati, "INSERT INTO offerte (offerta) VALUES (?)", {numero});
        EXPECT_EQ(numeroLibero(dati, "offerte", "offerta", caso.proposto, caso.massimo), caso.atteso);
    }
}
