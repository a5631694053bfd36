// The article list over a large shop's 200,000 articles with varied descriptions: opening the list on
// the whole catalogue (count and first page shown), a description search, and moving a row at the
// start and at the end of the list, against the bare SQLite statements that read the same.
#include "masterdata/art06.h"
#include "negozioDiProva.h"
#include "support/baseTemporanea.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

using namespace negozioDiProva;

// Times the article list against plain SQLite reads of the same rows, on a temporary database that
// main fills before the runs. Opening and searching each have a bare counterpart, which sends a
// count and then a 13-row page through leggiNudo. The model and bare benchmarks reach the database
// through this pointer, so main must set it before RunSpecifiedBenchmarks. Results that fail a
// check are reported through SkipWithError instead of passing as a timing.
BaseTemporanea* base = nullptr;

// MIELE must stay in this list: both search benchmarks look for it and report an error when
// nothing matches.
const char* const nomi[] = {"PANE", "LATTE", "OLIO",   "PASTA",  "RISO",    "CAFFÈ",   "TÈ",     "ACQUA",
                            "VINO", "BIRRA", "SUCCO",  "MIELE",  "BURRO",   "UOVA",    "FARINA", "SALE",
                            "PEPE", "ACETO", "TONNO",  "MAIS",   "PISELLI", "FAGIOLI", "CECI",   "LENTICCHIE",
                            "MELE", "PERE",  "ARANCE", "BANANE", "LIMONI",  "YOGURT",  "GELATO", "BISCOTTI"};
const char* const qualita[] = {"EXTRA", "BIO",         "INTEGRALE", "DI MONTAGNA", "FRESCO", "CLASSICO",
                               "light", "àrtigianale", "Scelto",    "DOP",         "IGP"};

void variaDescrizioni(const QSqlDatabase& dati)
{
    // One transaction spans the whole loop; otherwise SQLite would commit after every single
    // UPDATE.
    db::Transazione transazione(dati);
    QSqlQuery aggiorna(dati);
    aggiorna.prepare(QStringLiteral("UPDATE codean SET desart = ? WHERE rowid = ?"));
    constexpr int quantiNomi = sizeof(nomi) / sizeof(*nomi);
    constexpr int quanteQualita = sizeof(qualita) / sizeof(*qualita);
    for (int i = 1; i <= articoli; ++i) {
        // Multiplying modulo a prime scatters neighbouring rowids while giving each a different
        // number. For i = 1 it is 7919: 7919 % 32 = 15 picks SALE, 247 % 11 = 5 picks CLASSICO,
        // and the remainder 919 completes "SALE CLASSICO 919G".
        const qint64 mescolato = qint64(i) * 7919 % 1'000'003;
        aggiorna.addBindValue(QStringLiteral("%1 %2 %3G")
                                  .arg(QString::fromUtf8(nomi[mescolato % quantiNomi]),
                                       QString::fromUtf8(qualita[mescolato / quantiNomi % quanteQualita]))
                                  .arg(mescolato % 1000));
        // Values bind by position, so the rowid must follow the description. This relies on the
        // articles having rowids 1 to articoli.
        aggiorna.addBindValue(i);
        aggiorna.exec();
    }
    transazione.conferma();
}

const QString sqlConteggio =
    QStringLiteral("SELECT count(*) FROM codean LEFT JOIN reparti ON codean.codrep = reparti.reparto");
const QString sqlPagina = QStringLiteral(
    "SELECT codean.eanare, codean.desart, codean.ivart, codean.przpub, reparti.descrizione, codean.qtaEntrata, "
    "codean.qtaUscita, codean.giacenza, codean.numpro, codean.codpro, codean.escludopunti, codean.desart COLLATE "
    "TESTI, codean.rowid FROM codean LEFT JOIN reparti ON codean.codrep = reparti.reparto");
// The rowid settles the order of equal descriptions, so the page is the same on every run.
const QString ordinePagina = QStringLiteral(" ORDER BY codean.desart COLLATE TESTI, codean.rowid LIMIT 13");
const QString simile = QStringLiteral(" WHERE codean.desart LIKE ? ESCAPE '\\'");

void leggiNudo(const QString& sql, const QVariantList& valori, benchmark::State& stato)
{
    QSqlQuery query = db::esegui(base->dati(), sql, valori);
    int righe = 0;
    while (query.next()) {
        // Reading every column makes the bare side pay for fetching the values too, not just for
        // stepping through rows.
        for (int i = 0; i < query.record().count(); ++i) benchmark::DoNotOptimize(query.value(i));
        ++righe;
    }
    // A count yields one row even when it counts zero, so this check can only catch an empty page.
    if (righe == 0) stato.SkipWithError("nothing read");
}

// The list form opened on the whole catalogue: its count and first page shown.
void BM_aperturaElenco(benchmark::State& stato)
{
    int righe = 0;
    for (auto _ : stato) {
        // Built inside the loop, so each pass pays for constructing and destroying the form as
        // well as for its queries.
        art06 elenco({});
        righe = elenco.modello().numeroRecord();
    }
    if (righe != articoli) stato.SkipWithError("wrong count");
}

void BM_aperturaNuda(benchmark::State& stato)
{
    for (auto _ : stato) {
        leggiNudo(sqlConteggio, {}, stato);
        leggiNudo(sqlPagina + ordinePagina, {}, stato);
    }
}

void BM_ricercaDescrizione(benchmark::State& stato)
{
    ModelloElenco modello;
    for (auto _ : stato)
        modello.esegui(base->dati(),
                       queryElencoArticoli(ElencoArticoli::gestione, {},
                                           {RicercaArticoli::Campo::descrizione, QStringLiteral("miele")}));
    if (modello.numeroRecord() == 0) stato.SkipWithError("nothing found");
}

void BM_ricercaNuda(benchmark::State& stato)
{
    // SQLite's LIKE ignores ASCII case by default, so this finds the upper-case MIELE.
    const QVariantList motivo{QStringLiteral("%miele%")};
    for (auto _ : stato) {
        leggiNudo(sqlConteggio + simile, motivo, stato);
        leggiNudo(sqlPagina + simile + ordinePagina, motivo, stato);
    }
}

// One row down and back up, at the start and at the end of the whole catalogue.
void BM_scorriAllInizio(benchmark::State& stato)
{
    ModelloElenco modello;
    modello.esegui(base->dati(), queryElencoArticoli(ElencoArticoli::gestione, {}, {}));
    for (auto _ : stato)
        if (!modello.scorriGiu() || !modello.scorriSu()) stato.SkipWithError("did not move");
}

void BM_scorriAllaFine(benchmark::State& stato)
{
    ModelloElenco modello;
    modello.esegui(base->dati(), queryElencoArticoli(ElencoArticoli::gestione, {}, {}));
    modello.mostraUltimaPagina();
    // Up comes first because no row lies below the last one; the move down then restores the
    // position for the next pass.
    for (auto _ : stato)
        if (!modello.scorriSu() || !modello.scorriGiu()) stato.SkipWithError("did not move");
}

void BM_ultimaPagina(benchmark::State& stato)
{
    ModelloElenco modello;
    modello.esegui(base->dati(), queryElencoArticoli(ElencoArticoli::gestione, {}, {}));
    for (auto _ : stato) modello.mostraUltimaPagina();
    // Rows count from 1: with 200,000 articles a full last page of 13 starts at 199,988.
    if (modello.rigaIniziale() != articoli - 12) stato.SkipWithError("not the last page");
}

BENCHMARK(BM_aperturaElenco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_aperturaNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ricercaDescrizione)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ricercaNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scorriAllInizio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scorriAllaFine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ultimaPagina)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BaseTemporanea cartella;
    base = &cartella;
    riempiArticoli(cartella.dati());
    variaDescrizioni(cartella.dati());
    StatoCondiviso& c = statoCondiviso();
    // The reset comes first, or it would wipe the path and operator set below.
    c = StatoCondiviso{};
    c.percorsoDati = cartella.percorsoDati();
    c.codOperatore = 1;
    creaOperatoreMaster(cartella.dati(), [] { return QStringLiteral("x"); });
    SostituzioneMsgBox risposte([](const RichiestaMsgBox&) { return 1; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
