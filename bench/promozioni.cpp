// The head office's promotions over a large shop of 200,000 articles: a joined file of 50,000 lines
// (50 promotions, half of the codes known) read, checked and imported in one transaction, against
// the bare lookups and inserts of the same values in one transaction; then 5,000 marked lines of one
// promotion confirmed into offers and articles, against the bare statements of the same work.
#include "db/database.h"
#include "exchange/confermaOfferte.h"
#include "exchange/importazioneOfferte.h"
#include "exchange/rigaOffertaSede.h"
#include "exchange/variazioniArticoli.h"
#include "negozioDiProva.h"
#include "platform/fileComandi.h"
#include "support/baseTemporanea.h"
#include "till/tabellaArticoli.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

using namespace negozioDiProva;

constexpr int righeImport = 50'000;
constexpr int righeConferma = 5'000;
// Lies inside the period of the test promotions, 1 to 31 May 2024.
const QDate oggi(2024, 5, 10);

// Points to the object that main owns; it is null until main sets it, so nothing may use it during
// static initialisation.
BaseTemporanea* base = nullptr;
// Both paths are set, and the files written, by main before the benchmarks start.
QString fileGrande;
QString fileConferma;

// Line i of promotion i / 1000; the odd lines bring codes the till does not know.
QString riga(int i, int perPromozione)
{
    // The position is the meaning of a field in the joined line. Fields 9 and 16 to 18 stay empty
    // but keep their separators.
    QStringList campi(21);
    campi[0] = QStringLiteral("2024");
    campi[1] = QString::number(1 + i / perPromozione);
    campi[2] = QStringLiteral("20/04/2024");
    campi[3] = QStringLiteral("F%1").arg(i);
    campi[4] = codiceArticolo(i % 2 == 0 ? i : articoli + i);
    campi[5] = QStringLiteral("ARTICOLO IN PROMOZIONE %1").arg(i);
    campi[6] = QStringLiteral("6");
    campi[7] = QStringLiteral("PZ");
    campi[8] = QStringLiteral("22");
    campi[10] = QString::number(200 + i % 700);
    campi[11] = QString::number(1000 + i % 500);
    campi[12] = QStringLiteral("01/05/2024");
    campi[13] = QStringLiteral("31/05/2024");
    campi[14] = QStringLiteral("V");
    campi[15] = QString::number(1500 + i % 900);
    campi[19] = QStringLiteral("PROMOZIONE DI MAGGIO");
    campi[20] = QString::number(1 + i % 9);
    return campi.join(QLatin1Char(';'));
}

// An unreadable file gives an empty list. Each line must parse into an offer, as those built by
// riga() are expected to; the result is unpacked without a check.
std::vector<RigaOffertaSede> leggiTutte(const QString& file)
{
    std::vector<RigaOffertaSede> righe;
    const QStringList testi = leggiRigheFile(file).value_or(QStringList());
    for (const QString& testo : testi) righe.push_back(std::get<RigaOffertaSede>(*leggiRigaOffertaSede(testo)));
    return righe;
}

// The same file is imported in each pass, and reading and parsing it are part of the time. The
// count is checked so that a partial import does not pass for a fast one.
void BM_importaOfferte(benchmark::State& stato)
{
    TabellaArticoli tabella;
    ImportazioneOfferte importazione(base->dati(), tabella);
    for (auto _ : stato) {
        const EsitoImportazione esito = importazione.importa(fileGrande);
        if (esito.righe != righeImport) stato.SkipWithError("not imported");
    }
    stato.SetItemsProcessed(stato.iterations() * righeImport);
}

// The same lookups and inserts as bare prepared statements on values already parsed.
void BM_importazioneNuda(benchmark::State& stato)
{
    // Parsing happens before the loop, so only lookups and writes are measured here.
    const std::vector<RigaOffertaSede> righe = leggiTutte(fileGrande);
    for (auto _ : stato) {
        db::Transazione transazione(base->dati());
        // Emptying the tables lets each pass insert the same keys again; the deletes are inside
        // the measured time.
        db::esegui(base->dati(), QStringLiteral("DELETE FROM locte"));
        db::esegui(base->dati(), QStringLiteral("DELETE FROM locmo"));
        QSqlQuery cerca(base->dati()), testata(base->dati()), linea(base->dati());
        cerca.prepare(QStringLiteral("SELECT 1 FROM codean WHERE eanare = ?"));
        // Run for every line of the file. OR IGNORE skips a header that is already there instead
        // of failing, so the lines of a promotion need no separate check.
        testata.prepare(QStringLiteral("INSERT OR IGNORE INTO locte (anno, numero, codutente, data1, data2) "
                                       "VALUES (?, ?, 1, ?, ?)"));
        linea.prepare(QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns, eanrig, descrizione, przpub, przpro, "
                                     "costof, cosmp, marg, iva, codrep, dsccolore, sel, data1, data2) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?)"));
        // Counts through the whole file and does not restart with each promotion, so it reaches
        // 50,000.
        int bns = 0;
        for (const RigaOffertaSede& r : righe) {
            cerca.addBindValue(r.eanrig.trimmed());
            cerca.exec();
            const bool noto = cerca.next();
            // Closes the lookup before the statement is bound again for the next line.
            cerca.finish();
            for (const QVariant& v : {QVariant(r.anno), QVariant(r.numero), QVariant(db::testoData(r.data1)),
                                      QVariant(db::testoData(r.data2))})
                testata.addBindValue(v);
            testata.exec();
            // Same order as the placeholders of `linea`. The cost is bound for both `costof` and
            // `cosmp`, the margin is a fixed 12.5 instead of a calculation, and codes not found
            // carry the new-code text.
            for (const QVariant& v :
                 {QVariant(r.numero), QVariant(r.anno), QVariant(++bns), QVariant(r.eanrig), QVariant(r.descrizione),
                  QVariant(r.przpub.toDouble()), QVariant(r.przpro.toDouble()), QVariant(r.costof.toDouble()),
                  QVariant(r.costof.toDouble()), QVariant(12.5), QVariant(r.iva), QVariant(r.codrep),
                  QVariant(noto ? QString() : QStringLiteral("* NUOVO EAN *")), QVariant(db::testoData(r.data1)),
                  QVariant(db::testoData(r.data2))})
                linea.addBindValue(v);
            if (!linea.exec()) stato.SkipWithError("insert failed");
        }
        transazione.conferma();
    }
    stato.SetItemsProcessed(stato.iterations() * righeImport);
}

// Every run starts from the same 5,000 marked lines, no offers and only the shop's own articles.
void preparaConferma()
{
    TabellaArticoli tabella;
    ImportazioneOfferte(base->dati(), tabella).importa(fileConferma);
    db::esegui(base->dati(), QStringLiteral("DELETE FROM offerte"));
    // riempiArticoli() inserted the first 200,000 rows, so higher rowids belong to articles added
    // by a confirmation. Known articles that a confirmation updated are not set back.
    db::esegui(base->dati(), QStringLiteral("DELETE FROM codean WHERE rowid > ?"), {articoli});
}

void BM_confermaOfferte(benchmark::State& stato)
{
    TabellaArticoli tabella;
    for (auto _ : stato) {
        stato.PauseTiming();
        // Rebuilding the lines takes longer than a detail of the measure could bear, so it runs
        // with the clock stopped.
        preparaConferma();
        stato.ResumeTiming();
        // Promotion 1 of 2024 is the only one in the confirmation file, and all of its 5,000 lines
        // must be confirmed.
        if (ConfermaOfferte(base->dati(), tabella).conferma(1, 2024, oggi) != righeConferma)
            stato.SkipWithError("not confirmed");
    }
    stato.SetItemsProcessed(stato.iterations() * righeConferma);
}

// The same reads and writes as bare prepared statements.
void BM_confermaNuda(benchmark::State& stato)
{
    for (auto _ : stato) {
        stato.PauseTiming();
        preparaConferma();
        stato.ResumeTiming();
        db::Transazione transazione(base->dati());
        QSqlQuery lettura(base->dati());
        // Rows are read once from first to last, so Qt need not keep them in its own cache.
        lettura.setForwardOnly(true);
        // The text order puts "... 10" before "... 2"; offer numbers are given in this order and
        // not in that of the file.
        lettura.exec(
            QStringLiteral("SELECT bns, eanrig, descrizione, iva, codrep, przpro, przpub, taglia, data1, data2 "
                           "FROM locmo WHERE bnumer = 1 AND bannoc = 2024 AND sel = 'X' "
                           "AND eanrig <> '0000000000000' ORDER BY descrizione, bns"));
        // All lines are copied before the writing starts, because the loop below deletes from
        // `locmo`, the table being read.
        std::vector<QVariantList> righe;
        while (lettura.next()) {
            QVariantList r;
            for (int i = 0; i < 10; ++i) r << lettura.value(i);
            righe.push_back(r);
        }
        QSqlQuery esiste(base->dati()), offerta(base->dati()), articolo(base->dati()), cancella(base->dati());
        esiste.prepare(QStringLiteral("SELECT 1 FROM offerte WHERE offerta = ?"));
        offerta.prepare(
            QStringLiteral("INSERT INTO offerte (offerta, progressivo, flag, tipo, descrizione, ora_inizio, "
                           "ora_fine, data_inizio, data_fine, bdator, bdat_lett, prezzo) "
                           "VALUES (?, ?, '0', 1, ?, '00:00:00', '23:59:59', ?, ?, ?, ?, ?)"));
        // One statement serves both cases: half of the codes are new and are inserted, the other
        // half update the existing article. On an update `codpro` and `tipart` keep their old
        // values, as they are missing from the SET list.
        articolo.prepare(QStringLiteral(
            "INSERT INTO codean (eanare, desart, ivart, codrep, numpro, przpub, dataAgg, flagAgg, codpro, tipart) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 1, 1) ON CONFLICT (eanare) DO UPDATE SET desart = excluded.desart, "
            "ivart = excluded.ivart, codrep = excluded.codrep, numpro = excluded.numpro, przpub = excluded.przpub, "
            "dataAgg = excluded.dataAgg, flagAgg = excluded.flagAgg"));
        cancella.prepare(QStringLiteral("DELETE FROM locmo WHERE bnumer = 1 AND bannoc = 2024 AND bns = ?"));
        const QString data = db::testoData(oggi);
        // Numbering can start from 1 because preparaConferma() has emptied `offerte`. The lookup
        // on each number is therefore expected to find nothing and is there for its cost.
        int numero = 0;
        for (const QVariantList& r : righe) {
            ++numero;
            esiste.addBindValue(numero);
            esiste.exec();
            esiste.next();
            esiste.finish();
            // The indexes follow the SELECT above: the offer takes the promotional price, r[5],
            // while the article below takes the public price, r[6].
            for (const QVariant& v :
                 {QVariant(numero), QVariant(numero), r[7], r[8], r[9], QVariant(data), QVariant(data), r[5]})
                offerta.addBindValue(v);
            offerta.exec();
            for (const QVariant& v :
                 {QVariant(r[1].toString().trimmed()), r[2], r[3], r[4], QVariant(numero), r[6], QVariant(data)})
                articolo.addBindValue(v);
            if (!articolo.exec()) stato.SkipWithError("upsert failed");
            // Each line is removed by its own number, and the header only after the loop, in the
            // same transaction as the offers.
            cancella.addBindValue(r[0]);
            cancella.exec();
        }
        db::esegui(base->dati(), QStringLiteral("DELETE FROM locte WHERE numero = 1 AND anno = 2024"));
        transazione.conferma();
    }
    stato.SetItemsProcessed(stato.iterations() * righeConferma);
}

// A fixed count of three keeps the library from running these long benchmarks extra times to find
// one.
BENCHMARK(BM_importaOfferte)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_importazioneNuda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_confermaOfferte)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_confermaNuda)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared after `app`, so it is destroyed first, while Qt is still available; it outlives all
    // the benchmarks that reach it through `base`.
    BaseTemporanea cartella;
    base = &cartella;
    riempiArticoli(cartella.dati());
    QStringList grande, conferma;
    // 50,000 / 50 = 1,000 lines for each promotion.
    for (int i = 0; i < righeImport; ++i) grande.append(riga(i, righeImport / 50));
    for (int i = 0; i < righeConferma; ++i) conferma.append(riga(i, righeConferma));
    fileGrande = QDir(cartella.cartella()).filePath(QStringLiteral("tfile.txt"));
    fileConferma = QDir(cartella.cartella()).filePath(QStringLiteral("conferma.txt"));
    // Without both files the benchmarks have nothing to read, so the program ends with code 1
    // before any of them runs.
    if (!scriviFileComandi(fileGrande, grande) || !scriviFileComandi(fileConferma, conferma)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
