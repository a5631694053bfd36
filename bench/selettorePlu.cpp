// The PLU list picker of a department of 5,000 PLUs among 200,000 articles: from the department key
// to the picker shown (count and first page), against the bare SQLite statements that read the same.
#include "masterdata/art06c.h"
#include "negozioDiProva.h"
#include "support/baseTemporanea.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

using namespace negozioDiProva;

BaseTemporanea* base = nullptr;
constexpr int repartoPlu = 10;
// Must stay the article count divided by the 40 of `preparaPlu`: 200,000 / 40 = 5,000.
constexpr int plu = 5000;

// Every 40th article becomes a PLU of the department, spread over the whole table.
void preparaPlu(const QSqlDatabase& dati)
{
    // `numpro` cycles through 1, 2, 0 (rowids 40, 80, 120), so about two PLUs in three take the
    // '*** ' branch of the page query.
    db::esegui(dati,
               QStringLiteral("UPDATE codean SET codrep = ?, tipart = 4, numpro = rowid % 3 "
                              "WHERE rowid % 40 = 0"),
               {repartoPlu});
}

// Defined before the two statements built from it, since globals of one source file are
// initialized in order. Both statements therefore take the same two bound values.
const QString condizione = QStringLiteral(" WHERE codean.codrep = ? AND codean.tipart = ?");
const QString sqlConteggio = QStringLiteral("SELECT count(*) FROM codean") + condizione;
// TESTI is not a collation built into SQLite, so the connection must have it registered. The rowid
// settles the order of equal descriptions.
const QString sqlPagina =
    QStringLiteral(
        "SELECT codean.eanare, CASE WHEN codean.numpro > 0 THEN '*** ' || codean.desart ELSE codean.desart END, "
        "codean.ivart, codean.przpub, codean.numpro, codean.desart COLLATE TESTI, codean.rowid FROM codean")
    + condizione + QStringLiteral(" ORDER BY codean.desart COLLATE TESTI, codean.rowid LIMIT 13");

void leggiNudo(const QString& sql, benchmark::State& stato)
{
    // The values follow the placeholders of `condizione`: the department, then type 4 as set by
    // `preparaPlu`.
    QSqlQuery query = db::esegui(base->dati(), sql, {repartoPlu, 4});
    int righe = 0;
    while (query.next()) {
        for (int i = 0; i < query.record().count(); ++i) benchmark::DoNotOptimize(query.value(i));
        ++righe;
    }
    // The count gives one row even when it counts zero, so an empty department shows up only
    // through the page query.
    if (righe == 0) stato.SkipWithError("nothing read");
}

void BM_selettoreMostrato(benchmark::State& stato)
{
    int righe = 0;
    for (auto _ : stato) {
        // Built inside the loop, so each iteration pays for construction, showing and destruction.
        art06c picker(repartoPlu);
        picker.show();
        righe = picker.modello().numeroRecord();
    }
    if (righe != plu) stato.SkipWithError("wrong count");
}

void BM_selettoreNudo(benchmark::State& stato)
{
    for (auto _ : stato) {
        leggiNudo(sqlConteggio, stato);
        leggiNudo(sqlPagina, stato);
    }
}

void BM_ricercaSelettore(benchmark::State& stato)
{
    // Here the picker and its search text are set up once, and the loop repeats the same search.
    art06c picker(repartoPlu);
    picker.ricw()->setText(QStringLiteral("prova 12"));
    for (auto _ : stato) {
        picker.cerca();
        benchmark::DoNotOptimize(picker.modello().numeroRecord());
    }
}

BENCHMARK(BM_selettoreMostrato)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_selettoreNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ricercaSelettore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BaseTemporanea cartella;
    base = &cartella;
    riempiArticoli(cartella.dati());
    preparaPlu(cartella.dati());
    StatoCondiviso& c = statoCondiviso();
    // The reset comes before the path is set, or it would wipe it.
    c = StatoCondiviso{};
    c.percorsoDati = cartella.percorsoDati();
    // Answers 1 to message boxes, so that none waits for a user during the run.
    SostituzioneMsgBox risposte([](const RichiestaMsgBox&) { return 1; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
