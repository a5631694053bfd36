// The invoice editor over an archive of 50,000 invoices (500,000 rows): storing one row of a 10-row
// invoice (checks, row, header, stock, totals and the grid page) and opening an invoice (header,
// type, customer, totals and the grid page), each against the bare statements that do the same work.
#include "documents/editorFattura.h"
#include "documents/righeFattura.h"
#include "documents/totaliFattura.h"
#include "fattureDiProva.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int anno = 2025;
constexpr int numero = 2500;
// The same rule that the opening case uses to find an invoice's customer: 2500 % 10,000 + 1 =
// 2501.
constexpr int cliente = numero % 10'000 + 1;
const QString ean = QStringLiteral("8001234567890");

BaseTemporanea* base = nullptr;

// Builds the shared base on the first call and returns at once on later ones, so the cases can run
// in any selection and the filling stays outside their loops. What one case writes is still there
// for the next.
void prepara()
{
    if (base) return;
    base = new BaseTemporanea;
    const QSqlDatabase dati = base->dati();
    fattureDiProva::riempiFatture(dati);
    // The codes are text, so "04" keeps its zero while the rate is the number 4. OR REPLACE
    // accepts a code that is already in the table.
    for (const auto& [codice, perce] : {std::pair{"22", 22}, {"10", 10}, {"04", 4}})
        db::esegui(dati, QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, perce) VALUES (?, ?)"),
                   {QLatin1String(codice), perce});
    db::esegui(dati, QStringLiteral("INSERT INTO clienti (codcliente, cognome, stato) VALUES (?, 'ROSSI', 'A')"),
               {cliente});
    db::esegui(dati, QStringLiteral("INSERT INTO tipodoc (coddoc, dscdoc, maga) VALUES ('MAGA', 'Magazzino', 'SI')"));
    // Gives the one invoice that the row cases write to a document type with `maga` set to SI,
    // where the stock takes part; the article below starts with zero stock.
    db::esegui(dati, QStringLiteral("UPDATE fatte SET tipodoc = 'MAGA', regis = '' WHERE anno = ? AND numero = ?"),
               {anno, numero});
    db::esegui(dati,
               QStringLiteral("INSERT INTO codean (eanare, codare, desart, egia, even) VALUES (?, 101, 'PASTA', 0, 0)"),
               {ean});
}

ChiaveFattura chiave() { return {1, anno, numero, QStringLiteral("FA"), {}}; }

// The fields hold text as typed by the operator. The date is the same day that the bare header
// UPDATE writes as 2025-03-14.
TestataDigitata testata()
{
    TestataDigitata t;
    t.numero = QString::number(numero);
    t.data = QStringLiteral("14/03/2025");
    return t;
}

// The document is loaded once and its row 5 is stored again and again, so the invoice keeps its
// ten rows however many iterations run. Storing, totals and the reading of the page are all timed.
void BM_RigaMemorizzata(benchmark::State& state)
{
    prepara();
    const QSqlDatabase dati = base->dati();
    DocumentoEditor documento;
    documento.chiave = chiave();
    ArchivioFattura(dati).carica(documento);
    RigheFattura righe(dati);
    CalcoloTotaliFattura totali(dati);
    int n = 0;
    for (auto _ : state) {
        RigaEditor riga;
        riga.codiceCorrente = ean;
        riga.descrw = QStringLiteral("PASTA");
        // The quantity runs 2, 3, 4, 5, 1 and round again, so each store differs from the one
        // before and never writes an unchanged row.
        riga.quanw = QString::number(++n % 5 + 1);
        riga.prezzow = QStringLiteral("1,5");
        riga.ivaw = QStringLiteral("10");
        riga.umw = QStringLiteral("PZ");
        riga.rigaSelezionata = 5;
        const RigheFattura::Esito esito = righe.carica(documento, riga, testata(), QString::number(cliente), 1);
        // A refused row would skip the writes and look fast, so it fails the run with the editor's
        // own message.
        if (esito.rifiuto) state.SkipWithError(esito.rifiuto->messaggio.toStdString().c_str());
        benchmark::DoNotOptimize(totali.caltot(documento.chiave, QString()));
        benchmark::DoNotOptimize(righe.leggiPagina(documento.chiave, paginaDellaRiga(esito.numeroRiga)));
    }
}
BENCHMARK(BM_RigaMemorizzata)->Unit(benchmark::kMicrosecond);

// Shares its name with the filling function above but only prepares a statement, to be run many
// times through `esegui`.
QSqlQuery prepara(const QSqlDatabase& dati, const char* sql)
{
    QSqlQuery q(dati);
    q.prepare(QString::fromLatin1(sql));
    return q;
}

// Binds by position, so a prepared statement can be run again with new values. The rows are read
// to the end, as SQLite produces them on demand; a write has none and the loop ends at once.
void esegui(QSqlQuery& q, const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i) q.bindValue(i, valori.at(i));
    q.exec();
    while (q.next()) benchmark::DoNotOptimize(q.value(0));
}

// The totals as plain statements: the rows, the rate of each row (the summary adds a row by its
// rate), the header, the rate of each slot and the header's totals columns written; then the grid page.
struct IstruzioniTotaliEPagina {
    // Each statement is prepared once here, so the loops time execution alone. The temporary text
    // of sqlScrittura lives until its `prepara` call has returned, which is long enough because
    // the text is copied into a QString.
    explicit IstruzioniTotaliEPagina(const QSqlDatabase& dati)
        : righeTotali(prepara(dati,
                              "SELECT bns, quantita, totrig, bflag1, iva FROM fatmo WHERE codute = 1 "
                              "AND bnumer = ? AND bannoc = ? AND codtipdoc = 'FA' ORDER BY bannoc, bnumer, bns"))
        , aliquota(prepara(dati, "SELECT perce, dscaliquo FROM aliquote WHERE codali = ?"))
        , testata(prepara(dati,
                          "SELECT spese, imspes, fl1ts, regis, totale FROM fatte WHERE codutente = 1 "
                          "AND anno = ? AND numero = ? AND codtipdoc = 'FA'"))
        , scrittura(prepara(dati, sqlScrittura().toLatin1().constData()))
        , pagina(prepara(dati,
                         "SELECT * FROM fatmo WHERE codute = 1 AND bnumer = ? AND bannoc = ? "
                         "AND codtipdoc = 'FA' AND bns >= 1 ORDER BY bannoc, bnumer, bns"))
    {}

    // Builds 7 x 3 columns with two-digit numbers (imp01), 3 x 3 with one digit (impom1) and 6
    // totals: 36 values, followed by the year and the number of the WHERE clause.
    static QString sqlScrittura()
    {
        QStringList colonne;
        for (int n = 1; n <= 7; ++n)
            for (const char* c : {"imp", "ims", "iva"})
                colonne << QStringLiteral("%1%2 = ?").arg(QLatin1String(c)).arg(n, 2, 10, QLatin1Char('0'));
        for (int n = 1; n <= 3; ++n)
            for (const char* c : {"impom", "imsm", "ivam"})
                colonne << QStringLiteral("%1%2 = ?").arg(QLatin1String(c)).arg(n);
        for (const char* c : {"totale", "totimp", "totiva", "bolli", "ivabol", "imsbol"})
            colonne << QStringLiteral("%1 = ?").arg(QLatin1String(c));
        return QStringLiteral(
                   "UPDATE fatte SET %1 WHERE codutente = 1 AND anno = ? AND numero = ? AND codtipdoc = 'FA'")
            .arg(colonne.join(QStringLiteral(", ")));
    }

    // Runs the reads and the header write in a fixed order. The amounts written are constants, so
    // the header is left with 1.0 in its totals columns and not with the invoice's real sums.
    void totali(int anno, int numero)
    {
        // Run by hand and not through `esegui`, which would discard the rate codes needed next.
        // This statement takes the number before the year.
        righeTotali.bindValue(0, numero);
        righeTotali.bindValue(1, anno);
        righeTotali.exec();
        QStringList codici;
        while (righeTotali.next()) codici << righeTotali.value(4).toString();
        // One lookup for each row even when the code repeats, so a ten-row invoice makes ten.
        for (const QString& codice : codici) esegui(aliquota, {codice});
        esegui(testata, {anno, numero});
        for (const char* codice : fattureDiProva::codiciIva) esegui(aliquota, {QLatin1String(codice)});
        QVariantList valori;
        // The count must equal the 36 columns of sqlScrittura, since the year and the number are
        // bound right after them.
        for (int n = 0; n < 7 * 3 + 3 * 3 + 6; ++n) valori << 1.0;
        valori << anno << numero;
        esegui(scrittura, valori);
    }

    QSqlQuery righeTotali;
    QSqlQuery aliquota;
    QSqlQuery testata;
    QSqlQuery scrittura;
    // Run by the callers after `totali`; it takes the number first and then the year, the reverse
    // of `testata`.
    QSqlQuery pagina;
};

// The same reads and writes as prepared statements, without the editor's checks between them.
void BM_RigaMemorizzataIstruzioni(benchmark::State& state)
{
    prepara();
    QSqlDatabase dati = base->dati();
    // Used twice in each iteration, once before the transaction and once inside it.
    QSqlQuery stato = prepara(dati,
                              "SELECT fl1ts FROM fatte WHERE codutente = 1 AND anno = ? AND numero = ? "
                              "AND codtipdoc = 'FA'");
    QSqlQuery aliquota = prepara(dati, "SELECT 1 FROM aliquote WHERE codali = ?");
    QSqlQuery articolo = prepara(dati, "SELECT eanare, codare FROM codean WHERE eanare = ?");
    QSqlQuery anagrafica = prepara(dati, "SELECT stato, cognome, sconto, codlis FROM clienti WHERE codcliente = ?");
    QSqlQuery precedente = prepara(dati,
                                   "SELECT quantita, eanrig FROM fatmo WHERE codute = 1 AND bannoc = ? "
                                   "AND bnumer = ? AND codtipdoc = 'FA' AND bns = 5");
    // Writes the same row 5 as the editor case, so the two measure an update of equal size.
    QSqlQuery riga = prepara(dati,
                             "UPDATE fatmo SET articoli = 101, eanrig = ?, quantita = ?, colli = ?, prezzo = 1.5, "
                             "totrig = ?, iva = '10' WHERE codute = 1 AND bannoc = ? AND bnumer = ? "
                             "AND codtipdoc = 'FA' AND bns = 5");
    QSqlQuery intestazione = prepara(dati,
                                     "UPDATE fatte SET dataor = '2025-03-14 00:00:00', cliente = ?, commesso = 1 "
                                     "WHERE codutente = 1 AND anno = ? AND numero = ? AND codtipdoc = 'FA'");
    QSqlQuery giacenza = prepara(dati, "UPDATE codean SET even = even + ?, egia = egia - ? WHERE eanare = ?");
    IstruzioniTotaliEPagina comuni(dati);
    int n = 0;
    for (auto _ : state) {
        const int quantita = ++n % 5 + 1;
        esegui(stato, {anno, numero});
        esegui(aliquota, {QStringLiteral("10")});
        esegui(articolo, {ean});
        // The transaction covers the second check, the row, the header and the stock. The totals
        // come after the commit, so their UPDATE is committed on its own.
        dati.transaction();
        esegui(stato, {anno, numero});
        esegui(anagrafica, {cliente});
        esegui(precedente, {anno, numero});
        // The line total follows the price fixed in the statement: a quantity of 2 gives 3.0.
        esegui(riga, {ean, quantita, quantita, 1.5 * quantita, anno, numero});
        esegui(intestazione, {cliente, anno, numero});
        esegui(giacenza, {quantita, quantita, ean});
        dati.commit();
        comuni.totali(anno, numero);
        esegui(comuni.pagina, {numero, anno});
    }
}
BENCHMARK(BM_RigaMemorizzataIstruzioni)->Unit(benchmark::kMicrosecond);

void BM_AperturaFattura(benchmark::State& state)
{
    prepara();
    const QSqlDatabase dati = base->dati();
    int n = 0;
    for (auto _ : state) {
        DocumentoEditor documento;
        documento.chiave = chiave();
        // Walks through 3,000 invoices, from 1001 to 3999 and then 1000, so the same one is opened
        // again only after all the others.
        documento.chiave.numero = 1000 + ++n % 3000;
        // The editor's objects are built anew in each iteration, so their set-up is part of the
        // opening time. The customer is applied after the load, on the document that it filled.
        ArchivioFattura archivio(dati);
        archivio.carica(documento);
        archivio.applicaAnagrafica(documento);
        benchmark::DoNotOptimize(CalcoloTotaliFattura(dati).caltot(documento.chiave, documento.bolli));
        benchmark::DoNotOptimize(RigheFattura(dati).leggiPagina(documento.chiave, 1));
    }
}
BENCHMARK(BM_AperturaFattura)->Unit(benchmark::kMicrosecond);

void BM_AperturaFatturaIstruzioni(benchmark::State& state)
{
    prepara();
    QSqlDatabase dati = base->dati();
    QSqlQuery testata = prepara(dati,
                                "SELECT cliente, codsede, tipodoc, dataor, codlis, bolli, codtra, spese, imspes, "
                                "fl1ts, regis, totale FROM fatte WHERE codutente = 1 AND anno = ? AND numero = ? "
                                "AND codtipdoc = 'FA'");
    QSqlQuery tipo = prepara(dati, "SELECT dscdoc, maga FROM tipodoc WHERE coddoc = 'FATTIMM'");
    QSqlQuery anagrafica = prepara(dati, "SELECT stato, cognome, sconto, codlis FROM clienti WHERE codcliente = ?");
    QSqlQuery sede = prepara(dati, "SELECT desede, indirizzo FROM sedi WHERE codcliente = ? AND codsed = 0");
    IstruzioniTotaliEPagina comuni(dati);
    int n = 0;
    for (auto _ : state) {
        // The same sequence of invoices as in the editor case, so both read the same rows. The
        // customer follows from the number: invoice 1001 belongs to 1002.
        const int numeroAperto = 1000 + ++n % 3000;
        esegui(testata, {anno, numeroAperto});
        esegui(tipo, {});
        esegui(anagrafica, {numeroAperto % 10'000 + 1});
        esegui(sede, {numeroAperto % 10'000 + 1});
        // Writes the header's totals as well, so this case includes one committed UPDATE per
        // opening.
        comuni.totali(anno, numeroAperto);
        esegui(comuni.pagina, {numeroAperto, anno});
    }
}
BENCHMARK(BM_AperturaFatturaIstruzioni)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleted by hand while the application object still exists, which Qt's database connections
    // need. If the filter chose no case, the pointer is null and this does nothing.
    delete base;
    return 0;
}
