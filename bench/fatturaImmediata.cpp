// Storing the invoice of a 20-line receipt over an archive of 50,000 invoices, with the invoice in
// the till's own database and on the server share (marks then committed locally), against the bare
// statements that do the same work: reading the receipt, reserving the number under the write lock,
// the rows, the header, the counter and the marks. The print is not part of it.
#include "documents/fatturaImmediata.h"
#include "fattureDiProva.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// The test archive ends with 2025 (2016 plus ten years), so 2026 starts without invoices and
// without an "FA" counter row. The first invoice stored by the bare statements in a database that
// has none for 2026 gets number 1.
constexpr int anno = 2026;
// Twenty lines spread over the three rates by `bns % 3`: six at "22" (3, 6 .. 18), seven at "10"
// and seven at "04".
constexpr int righeScontrino = 20;

// Shared by the four benchmarks. prepara() creates it on first use and main deletes it.
BaseTemporanea* base = nullptr;
// Never reset, so the receipt numbers stay unique across the benchmarks and across the repeated
// calls the library makes to settle the iteration count.
int scontrino = 0;

// The invoice code and the bare query both look rates up here by their text code. OR REPLACE lets
// the codes be written even when the database already holds them.
void aliquote(const QSqlDatabase& dati)
{
    // Only the first element names std::pair. The list type is deduced from it and the bare braces
    // after it are converted to the same pair.
    for (const auto& [codice, perce] : {std::pair{"22", 22}, {"10", 10}, {"04", 4}})
        db::esegui(dati, QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, perce) VALUES (?, ?)"),
                   {QLatin1String(codice), perce});
}

void prepara()
{
    // The library may call a benchmark function several times, and filling two archives takes far
    // longer than the work measured, so it happens once, before any timing loop.
    if (base) return;
    base = new BaseTemporanea;
    // Both databases get the full archive, so the local and the server variants insert into tables
    // of the same size.
    for (const QSqlDatabase& dati : {base->dati(), base->server()}) {
        fattureDiProva::riempiFatture(dati);
        aliquote(dati);
    }
}

// A new receipt of 20 lines, not yet invoiced.
int nuovoScontrino()
{
    ++scontrino;
    TabellaMovimenti movimenti;
    db::Transazione transazione(base->dati());
    for (int bns = 1; bns <= righeScontrino; ++bns) {
        RigaMovimento r;
        r.bannoc = anno;
        r.bnumer = scontrino;
        r.bns = bns;
        // Any type below 10 would pass the `tiporecord < 10` filter that the bare read and the
        // marks use.
        r.tiporecord = 3;
        r.descrizione = QStringLiteral("ARTICOLO %1").arg(bns);
        r.quantita = bns % 3 + 1;
        r.prezzo = Valuta::daCentesimi(100 + bns * 37);
        r.totrig = r.prezzo.perQuantita(r.quantita);
        r.iva = QLatin1String(fattureDiProva::codiciIva[bns % 3]);
        r.eanrig = QStringLiteral("80000000%1").arg(bns, 5, 10, QLatin1Char('0'));
        r.momento = QDateTime(QDate(anno, 3, 14), QTime(10, 0));
        movimenti.inserisci(base->dati(), r);
    }
    // The receipt is committed before its number is handed back, so these twenty inserts belong to
    // the setup and not to the measured transaction.
    transazione.conferma();
    return scontrino;
}

// Customer and date match the values nudo() binds, which keeps the two headers comparable. Each
// request proposes number 1, even when earlier runs have already stored invoices for the year.
RichiestaFattura richiesta(int numeroScontrino)
{
    RichiestaFattura r;
    r.numeroProposto = 1;
    r.anno = anno;
    r.intestatario = {7,
                      QStringLiteral("ROSSI"),
                      QStringLiteral("MARIO"),
                      QStringLiteral("VIA ROMA 1"),
                      QStringLiteral("00100"),
                      QStringLiteral("ROMA"),
                      QStringLiteral("RM"),
                      QStringLiteral("01234567890")};
    r.numeroScontrino = numeroScontrino;
    r.annoScontrino = anno;
    r.commesso = 1;
    r.momento = QDateTime(QDate(anno, 3, 14), QTime(11, 0));
    return r;
}

// Measures the real class. With `server` false, receipt and invoice share one database; with true,
// only the receipt stays in the till's own.
void registra(benchmark::State& stato, bool server)
{
    prepara();
    const QSqlDatabase fattura = server ? base->server() : base->dati();
    FatturaImmediata fatture({base->dati(), fattura, fattura});
    for (auto _ : stato) {
        // Each pass needs a receipt that has no invoice yet. Creating it is kept out of the
        // measured time.
        stato.PauseTiming();
        const int numero = nuovoScontrino();
        stato.ResumeTiming();
        const FatturaRegistrata esito = fatture.registra(richiesta(numero));
        // A pass that stored nothing would look very fast, so it is reported as an error instead
        // of a time.
        if (esito.esito != FatturaRegistrata::Esito::registrata) stato.SkipWithError("not stored");
    }
}

void BM_fatturaLocale(benchmark::State& stato) { registra(stato, false); }
void BM_fatturaServer(benchmark::State& stato) { registra(stato, true); }

// The same work in bare statements, each prepared once.
void nudo(benchmark::State& stato, bool server)
{
    prepara();
    const QSqlDatabase locale = base->dati();
    const QSqlDatabase fattura = server ? base->server() : locale;
    // The receipt lines and their marks are always local; the rate, counter, number check, rows,
    // header and new counter go to the database of the invoice. All are prepared before the loop,
    // so preparing them costs the measure nothing.
    QSqlQuery righe(locale), aliquota(fattura), contatore(fattura), esiste(fattura), riga(fattura), testata(fattura),
        numeri(fattura), segni(locale);
    // The loop below reads these columns by position: 0 is the line, 2 the rate code, 3 the price,
    // 4 the quantity, 5 the total. Changing the order here means changing the indexes there.
    righe.prepare(QStringLiteral("SELECT bns, tiporecord, iva, prezzo, quantita, totrig, descrizione, eanrig, bdator, "
                                 "operatore, codrep FROM movimenti WHERE bannoc = ? AND bnumer = ? AND tiporecord < 10 "
                                 "ORDER BY bns"));
    aliquota.prepare(QStringLiteral("SELECT perce FROM aliquote WHERE codali = ?"));
    contatore.prepare(QStringLiteral("SELECT ultnum FROM numeri WHERE codutente = 1 AND anno = ? AND tipo = 'FA'"));
    esiste.prepare(QStringLiteral("SELECT 1 FROM fatte WHERE codutente = 1 AND anno = ? AND numero = ? AND "
                                  "codtipdoc = 'FA'"));
    riga.prepare(QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, bns, bdator, articoli, prezzo, quantita, "
                                "bflag1, tipmov, descrizione, iva, totrig, totaleivato, eanrig, colli, codrep, "
                                "commesso, codtipdoc) VALUES (1, ?, ?, ?, ?, 0, ?, ?, 'V', 'AR', ?, ?, ?, ?, ?, ?, ?, "
                                "?, 'FA')"));
    testata.prepare(QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, dataor, cliente, "
                                   "dsccliente, totale, totimp, totiva, imp01, iva01, ims01, imp02, iva02, ims02, "
                                   "imp03, iva03, ims03, tipodoc, scontrino) VALUES (1, ?, ?, 'FA', ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, 'FATTIMM', ?)"));
    // The first invoice of the year finds no counter row and creates it; the later ones replace
    // it.
    numeri.prepare(QStringLiteral("INSERT OR REPLACE INTO numeri (codutente, anno, tipo, descrizione, ultnum) "
                                  "VALUES (1, ?, 'FA', 'Fattura immediata di vendita', ?)"));
    segni.prepare(QStringLiteral("UPDATE movimenti SET bflag1 = 'G', bflag3 = 'S' WHERE bannoc = ? AND bnumer = ? "
                                 "AND tiporecord < 10"));
    for (auto _ : stato) {
        stato.PauseTiming();
        const int numeroScontrino = nuovoScontrino();
        stato.ResumeTiming();
        // IMMEDIATE takes SQLite's write lock at once, so no other writer can change the counter
        // between reading it and storing the new number.
        db::esegui(fattura, QStringLiteral("BEGIN IMMEDIATE"));
        // Only for two databases: in the local case both names are the same connection, and SQLite
        // does not accept a BEGIN inside an open transaction.
        if (server) db::esegui(locale, QStringLiteral("BEGIN"));
        righe.addBindValue(anno);
        righe.addBindValue(numeroScontrino);
        righe.exec();
        contatore.addBindValue(anno);
        contatore.exec();
        // No row counts as 0, so the first number is 1; a counter at 12 gives 13.
        const int numero = (contatore.next() ? contatore.value(0).toInt() : 0) + 1;
        contatore.finish();
        esiste.addBindValue(anno);
        esiste.addBindValue(numero);
        esiste.exec();
        // Stepping makes SQLite run the search. Only its cost matters here, so the answer is not
        // used.
        esiste.next();
        esiste.finish();
        double lordi[3] = {0, 0, 0};
        while (righe.next()) {
            aliquota.addBindValue(righe.value(2));
            aliquota.exec();
            aliquota.next();
            const int indice = righe.value(0).toInt() % 3;
            lordi[indice] += righe.value(5).toDouble();
            aliquota.finish();
            const QVariantList valori{anno,           numero,         righe.value(0),  righe.value(8), righe.value(3),
                                      righe.value(4), righe.value(6), righe.value(2),  righe.value(5), righe.value(5),
                                      righe.value(7), righe.value(4), righe.value(10), righe.value(9)};
            for (int i = 0; i < valori.size(); ++i) riga.bindValue(i, valori.at(i));
            riga.exec();
        }
        righe.finish();
        // The net amount is the gross divided by one plus the rate: 12.20 at 22% gives 12.20 /
        // 1.22 = 10.00. The values follow the order of the placeholders in `testata`.
        const QVariantList valori{anno,
                                  numero,
                                  QStringLiteral("2026-03-14 00:00:00"),
                                  7,
                                  QStringLiteral("ROSSI MARIO"),
                                  lordi[0] + lordi[1] + lordi[2],
                                  0.0,
                                  0.0,
                                  lordi[0] / 1.22,
                                  QStringLiteral("22"),
                                  0.0,
                                  lordi[1] / 1.1,
                                  QStringLiteral("10"),
                                  0.0,
                                  lordi[2] / 1.04,
                                  QStringLiteral("04"),
                                  0.0,
                                  numeroScontrino};
        for (int i = 0; i < valori.size(); ++i) testata.bindValue(i, valori.at(i));
        testata.exec();
        numeri.addBindValue(anno);
        numeri.addBindValue(numero);
        numeri.exec();
        // With one database the marks join the invoice's transaction, and a single COMMIT stores
        // both.
        if (!server) {
            segni.addBindValue(anno);
            segni.addBindValue(numeroScontrino);
            segni.exec();
        }
        db::esegui(fattura, QStringLiteral("COMMIT"));
        // With two databases the invoice is committed first. If the work stops in between, no
        // receipt is left marked for an invoice that was not stored.
        if (server) {
            segni.addBindValue(anno);
            segni.addBindValue(numeroScontrino);
            segni.exec();
            db::esegui(locale, QStringLiteral("COMMIT"));
        }
    }
}

void BM_nudoLocale(benchmark::State& stato) { nudo(stato, false); }
void BM_nudoServer(benchmark::State& stato) { nudo(stato, true); }

}  // namespace

// Each variant is followed by its bare counterpart. The two of a pair write to the same tables, so
// the second continues from the counter the first left.
BENCHMARK(BM_fatturaLocale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_nudoLocale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fatturaServer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_nudoServer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins and need an application object before the first database is
    // opened.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleted while `app` still exists. If a filter ran no benchmark the pointer is null and
    // delete does nothing.
    delete base;
    return 0;
}
