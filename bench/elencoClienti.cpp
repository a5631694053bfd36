// The customer list over 10,000 customers: opening it (count and first page shown), and each keystroke
// of a surname search typed and taken back, as the model's requery against the bare count and window
// statements that read the same, and as the keystroke on the shown form with the grid repainted.
#include "clientelaDiProva.h"
#include "db/collazioneTesti.h"
#include "documents/cli03.h"
#include "support/baseTemporanea.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace clientelaDiProva;

BaseTemporanea* base = nullptr;
std::unique_ptr<cli03> elencoAperto;  // the shown list the keystrokes go to, closed before the database

// "ROSSI" typed and taken back one key at a time: the box's text after each keystroke.
const QString battute[] = {QStringLiteral("R"),    QStringLiteral("RO"),    QStringLiteral("ROS"),
                           QStringLiteral("ROSS"), QStringLiteral("ROSSI"), QStringLiteral("ROSS"),
                           QStringLiteral("ROS"),  QStringLiteral("RO"),    QStringLiteral("R"),
                           QStringLiteral("")};  // an empty box, not a Null value
constexpr int quanteBattute = sizeof(battute) / sizeof(*battute);

const QString testi = QStringLiteral(" COLLATE ") + QLatin1String(db::collazioneTesti);
const QString sqlConteggio = QStringLiteral("SELECT count(*) FROM clienti WHERE cognome") + testi + " >= ?";
const QString sqlFinestra =
    QStringLiteral("SELECT codcliente, cognome, nome, indirizzo, cap, citta, provincia, piva, telefono1, stato, "
                   "cognome%1, codcliente FROM clienti WHERE cognome%1 >= ? ORDER BY cognome%1, codcliente LIMIT ?")
        .arg(testi);

void leggiNudo(const QString& sql, const QVariantList& valori, benchmark::State& stato)
{
    QSqlQuery query = db::esegui(base->dati(), sql, valori);
    const int colonne = query.record().count();
    int righe = 0;
    while (query.next()) {
        for (int i = 0; i < colonne; ++i) benchmark::DoNotOptimize(query.value(i));
        ++righe;
    }
    if (righe == 0) stato.SkipWithError("nothing read");
}

// The list form opened on every customer: its count and first page shown.
void BM_aperturaElenco(benchmark::State& stato)
{
    int righe = 0;
    for (auto _ : stato) {
        cli03 elenco;
        righe = elenco.modello().numeroRecord();
    }
    if (righe != clienti) stato.SkipWithError("wrong count");
}

// Each keystroke's requery of the list model, on the form's page length.
void BM_battutaModello(benchmark::State& stato)
{
    const TabellaClienti tabella(base->dati(), CopiaClienti::locale);
    ModelloElenco modello;
    modello.impostaRighePerPagina(11);
    int i = 0;
    for (auto _ : stato)
        modello.esegui(base->dati(),
                       tabella.queryElenco({RicercaClienti::Campo::cognome, battute[i++ % quanteBattute]}));
    if (modello.rowCount() != 11) stato.SkipWithError("short page");
}

void BM_battutaNuda(benchmark::State& stato)
{
    int i = 0;
    for (auto _ : stato) {
        const QString& testo = battute[i++ % quanteBattute];
        leggiNudo(sqlConteggio, {testo}, stato);
        leggiNudo(sqlFinestra, {testo, 11}, stato);
    }
}

// A key pressed in the surname box of the shown list, until the grid is painted again. One keystroke
// per repetition, on one form kept open, so the median is that of the single keystrokes.
void BM_battutaGriglia(benchmark::State& stato)
{
    if (!elencoAperto) {
        elencoAperto = std::make_unique<cli03>();
        elencoAperto->show();
        QApplication::processEvents();
    }
    cli03* elenco = elencoAperto.get();
    static int battuta = 0;
    QLineEdit* casella = elenco->ricw();
    for (auto _ : stato) {
        if (battuta < 5)
            QTest::keyClick(casella, battute[battuta].back().toLatin1());
        else
            QTest::keyClick(casella, Qt::Key_Backspace);
        elenco->flex1()->viewport()->repaint();
    }
    if (casella->text() != battute[battuta] || elenco->modello().rowCount() == 0)
        stato.SkipWithError("the box does not hold what was typed");
    battuta = (battuta + 1) % quanteBattute;
}

BENCHMARK(BM_aperturaElenco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_battutaModello)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_battutaNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_battutaGriglia)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BaseTemporanea cartella;
    base = &cartella;
    riempiClienti(cartella.dati());
    preparaStatoClienti(cartella.percorsoDati(), cartella.dati());
    SostituzioneMsgBox risposte([](const RichiestaMsgBox&) { return 1; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    elencoAperto.reset();
    return 0;
}
