// The open-credit report over 10,000 customers and 5,000 open credits (a tenth of them of customers
// no longer in the register), against the bare grouped statement, and beside the way of one credit
// query per customer.
#include "clientelaDiProva.h"
#include "documents/creditiClienti.h"
#include "printing/stampaCrediti.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int creditiAperti = 5'000;

BaseTemporanea* base = nullptr;

// The first benchmark to call this fills the database; later calls find `base` set and return, so
// all three share the same rows. `base` is null until then, so the call has to come first.
void prepara()
{
    if (base) return;
    base = new BaseTemporanea;
    const QSqlDatabase dati = base->dati();
    clientelaDiProva::riempiClienti(dati);
    db::Transazione transazione(dati);
    QSqlQuery credito(dati);
    credito.prepare(QStringLiteral("INSERT INTO crete (codutente, anno, numero, codtipdoc, cliente, dsccliente, "
                                   "totale, dataor, fl1ts) VALUES (1, 2026, ?, 'CR', ?, ?, ?, '2026-03-14', ?)"));
    // Twice as many credits as open ones: every other one settled.
    for (int i = 1; i <= 2 * creditiAperti; ++i) {
        // Multiples of ten get a code above `clienti`, outside the register and used only once;
        // being even, these 1,000 credits are all open. The others fall on codes 1 to 3,001:
        // credit 1 gives 7919 % 3001 = 1917, so customer 1918. That puts 4,000 open credits on at
        // most 3,001 customers, so some groups have several rows to add up.
        const int cliente = i % 10 == 0 ? clientelaDiProva::clienti + i : int(qint64(i) * 7919 % 3'001) + 1;
        credito.addBindValue(i);
        credito.addBindValue(cliente);
        credito.addBindValue(QStringLiteral("CLIENTE %1").arg(cliente));
        credito.addBindValue(0.5 + i % 97);
        credito.addBindValue(i % 2 == 0 ? QStringLiteral("N") : QStringLiteral("S"));
        credito.exec();
    }
    transazione.conferma();
}

void BM_stampaTotaliCrediti(benchmark::State& stato)
{
    prepara();
    const CreditiClienti crediti(base->dati());
    for (auto _ : stato) {
        // The query and the turning of its totals into lines both run on every pass.
        const QStringList righe = righeTotaliCrediti(crediti.totaliPerCliente(1), 40, QStringLiteral("MARIA"), 1);
        benchmark::DoNotOptimize(righe.size());
    }
}

// The grouped statement alone, read to its last row.
void BM_istruzioneRaggruppataNuda(benchmark::State& stato)
{
    prepara();
    QSqlQuery query(base->dati());
    // A customer missing from `clienti` takes the name on the credit and is grouped by it too; for
    // registered ones that second key is NULL, so differing descriptions do not split them.
    // Amounts are summed as whole ten-thousandths: 3.5 counts as 35000.
    query.prepare(QStringLiteral(
        "SELECT CASE WHEN c.codcliente IS NULL THEN t.dsccliente ELSE c.cognome END, "
        "SUM(CAST(ROUND(t.totale * 10000) AS INTEGER)) FROM crete t LEFT JOIN clienti c ON c.codcliente = t.cliente "
        "WHERE t.codutente = 1 AND t.codtipdoc = 'CR' AND t.fl1ts = 'N' "
        "GROUP BY t.cliente, CASE WHEN c.codcliente IS NULL THEN t.dsccliente END "
        "ORDER BY COALESCE(MIN(c.cognome), MIN(t.dsccliente), '') COLLATE TESTI, COALESCE(MIN(c.nome), '') COLLATE "
        "TESTI, COALESCE(MIN(c.codfis), '') COLLATE TESTI, t.cliente"));
    for (auto _ : stato) {
        query.exec();
        qint64 somma = 0;
        while (query.next()) somma += query.value(1).toLongLong();
        benchmark::DoNotOptimize(somma);
    }
}

// Every customer in the list's order, then one open-credit query each.
void BM_unaQueryPerCliente(benchmark::State& stato)
{
    prepara();
    QSqlQuery clienti(base->dati());
    clienti.prepare(QStringLiteral("SELECT codcliente, cognome FROM clienti ORDER BY cognome COLLATE TESTI, nome "
                                   "COLLATE TESTI, codfis COLLATE TESTI"));
    QSqlQuery crediti(base->dati());
    crediti.prepare(QStringLiteral("SELECT totale FROM crete WHERE codutente = 1 AND cliente = ? AND fl1ts = 'N'"));
    for (auto _ : stato) {
        clienti.exec();
        double totale = 0;
        while (clienti.next()) {
            // The prepared statement runs again for each customer, with or without credits. Codes
            // absent from `clienti` are never asked for, so their open credits stay out of
            // `totale`.
            crediti.addBindValue(clienti.value(0));
            crediti.exec();
            while (crediti.next()) totale += crediti.value(0).toDouble();
        }
        benchmark::DoNotOptimize(totale);
    }
}

BENCHMARK(BM_stampaTotaliCrediti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_istruzioneRaggruppataNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_unaQueryPerCliente)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Deleted while `app` still exists, since Qt's SQL drivers need the application object. If no
    // benchmark ran, `base` is still null and this does nothing.
    delete base;
    benchmark::Shutdown();
    return 0;
}
