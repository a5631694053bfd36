/*
 * Recomputes one invoice's totals with CalcoloTotaliFattura over a temporary database, then checks
 * both the returned TotaliFattura and the columns left in fatte. The fixture loads the rates,
 * testata and righe insert the header and its rows, caltot runs the computation and colonna reads
 * the header back. These steps share one key (till 1, year 2024, number 7, type FA), so the header
 * and rows must be in place before caltot for the header to receive totals. The tests cover rates
 * and gifts, kept totals, refused input, rows without a slot, and missing rows or header.
 */
#include "db/database.h"
#include "documents/totaliFattura.h"
#include "support/baseTemporanea.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A row as stored in fatmo. The total is the whole row's amount, with VAT included on a V row, and
// the quantity does not multiply it: 0,99 with quantity 3 adds 0,99 to the invoice.
struct RigaFattura {
    double totale;
    const char* tipo;  // nullptr: no kind
    const char* iva;
    double quantita = 1;
};

// One invoice of till 1 with its rows and header as a test puts them, over the rates 04, 10, 22 and
// the five more that an eight-rate invoice needs.
class TotaliFatturaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rates already in the base go first, so a code not inserted below, such as 99, has no
        // rate.
        db::esegui(base.dati(), QStringLiteral("DELETE FROM aliquote"));
        // The first pair must keep its spelled-out type: the bare braces after it have none of
        // their own and take it from there.
        for (const auto& [codice, perce] :
             {std::pair{"04", 4}, {"10", 10}, {"22", 22}, {"05", 5}, {"06", 6}, {"07", 7}, {"08", 8}, {"09", 9}})
            db::esegui(base.dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES (?, ?, ?)"),
                       {QLatin1String(codice), QStringLiteral("IVA %1%").arg(perce), perce});
    }

    // An argument left as {} is stored as NULL. The summary columns are not named here, so they
    // stay NULL until a computation writes them, which lets a test see that nothing was written.
    void testata(const QVariant& regis, const QVariant& totale, const QVariant& fl1ts = QStringLiteral("F"),
                 const QVariant& spese = {}, const QVariant& imspes = {})
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, regis, totale, fl1ts, "
                                  "spese, imspes) VALUES (1, 2024, 7, 'FA', ?, ?, ?, ?, ?)"),
                   {regis, totale, fl1ts, spese, imspes});
    }

    void righe(const QList<RigaFattura>& righe)
    {
        // Row numbers start again from 1 at each call, so a second call for the same invoice needs
        // fatmo emptied first. These numbers are the ones found again in righeFuoriRiepilogo and
        // prossimaRiga.
        int bns = 0;
        for (const RigaFattura& r : righe)
            db::esegui(base.dati(),
                       QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, bflag1, quantita, "
                                      "totrig, iva) VALUES (1, 2024, 7, 'FA', ?, ?, ?, ?, ?)"),
                       {++bns, r.tipo ? QVariant(QString::fromLatin1(r.tipo)) : QVariant(), r.quantita, r.totale,
                        QString::fromLatin1(r.iva)});
    }

    // The key is read at the moment of the call, so a test can point the next run at another
    // document by changing `chiave`. An empty result means the stamp duty text was refused.
    std::optional<TotaliFattura> caltot(const QString& bolli = {})
    {
        return CalcoloTotaliFattura(base.dati()).caltot(chiave, bolli);
    }

    QVariant colonna(const char* nome) const
    {
        // A column name cannot be a bound parameter, so it goes into the statement's text.
        QSqlQuery q = db::esegui(
            base.dati(), QStringLiteral("SELECT %1 FROM fatte WHERE numero = 7").arg(QString::fromLatin1(nome)));
        // A missing header gives a text of its own, so that it cannot pass for a header whose
        // column is NULL.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no header>"));
    }

    BaseTemporanea base;
    // The same values are written as literals in testata, righe and colonna, and must change
    // together. With the last field empty, the rows are looked up under the header's own document
    // type.
    ChiaveFattura chiave{1, 2024, 7, QStringLiteral("FA"), {}};
};

// Comparing through Valuta drops the residue that a double read from the database can carry.
Valuta euro(double valore) { return Valuta::daDouble(valore); }

TEST_F(TotaliFatturaTest, CasiDelRiepilogo)
{
    using Colonne = std::map<const char*, QVariant>;
    struct Caso {
        const char* nome;
        QList<RigaFattura> righe;
        // Decides whether the stored total is kept: with R or NULL it is, with `vuoto` the
        // computed one replaces it.
        QVariant regis;
        QVariant totaleMemorizzato;
        QString bolli;
        Colonne attese;  // header columns after the run
        std::function<void(const TotaliFattura&)> verifica;
    };
    const QString vuoto = QStringLiteral("");
    // The two rows of 10,00 at 22 % show where rounding happens: each holds 8,1967 of taxable,
    // 16,3934 together, stored as 16,39. Rounding row by row would give 8,20 twice, 16,40. In the
    // last case the VAT is instead summed from each rate's rounded figure: 0,54 + 0,13 + 1,15 =
    // 1,82.
    const Caso casi[] = {
        {"122,00 at 22 %",
         {{122, "V", "22"}},
         vuoto,
         {},
         {},
         {{"imp01", 100.0},
          {"ims01", 22.0},
          {"iva01", "22"},
          {"totimp", 100.0},
          {"totiva", 22.0},
          {"totale", 122.0},
          {"imp02", 0.0},
          {"iva02", "  "},
          {"bolli", 0.0},
          {"imsbol", 0.0},
          {"ivabol", QVariant()}},
         [](const TotaliFattura& t) {
             // The assertion guards the dereference below. When it fails it leaves this lambda
             // only, and the loop goes on to the next case.
             ASSERT_TRUE(t.righeSchermo[0]);
             // The text comes from the dscaliquo that SetUp wrote, and its trailing blanks are
             // part of what is expected.
             EXPECT_EQ(t.righeSchermo[0]->descrizione, QStringLiteral("IVA 22%        "));
             EXPECT_FALSE(t.righeSchermo[1]);
             EXPECT_EQ(t.bolli, QStringLiteral("0"));
         }},
        {"VAT on the unrounded taxable",
         {{10, "V", "22"}, {10, "V", "22"}},
         vuoto,
         {},
         {},
         {{"imp01", 16.39}, {"ims01", 3.61}, {"totimp", 16.39}, {"totiva", 3.61}, {"totale", 20.0}},
         {}},
        {"sale and gift of one rate",
         {{122, "V", "22"}, {61, "O", "22"}},
         vuoto,
         {},
         {},
         {{"imp01", 39.0},
          {"ims01", 8.58},
          {"impom1", 61.0},
          {"imsm1", 13.42},
          {"ivam1", "22"},
          {"totiva", 22.0},
          {"totale", 183.0}},
         [](const TotaliFattura& t) {
             // The gift counts at its full 61,00 as taxable, with 13,42 of VAT on top. Both leave
             // the rate's slot (100 - 61 = 39, 22 - 13,42 = 8,58) and go to the gift columns,
             // while the total adds the two rows: 122 + 61 = 183.
             EXPECT_EQ(t.omaggi, euro(61));
             // The gift shows in the first row left empty by the sale rates.
             ASSERT_TRUE(t.righeSchermo[1]);
             EXPECT_EQ(t.righeSchermo[1]->descrizione, QStringLiteral(" Omaggio "));
             EXPECT_EQ(t.righeSchermo[1]->imponibile, euro(61));
         }},
        {"gifts only: the rate's own slot goes below zero",
         {{50, "O", "22"}},
         vuoto,
         {},
         {},
         {{"imp01", -50.0},
          {"iva01", "22"},
          {"ims01", -11.0},
          {"totimp", -50.0},
          {"totiva", 0.0},
          {"totale", 50.0},
          {"impom1", 50.0},
          {"imsm1", 11.0}},
         {}},
        {"a gift at 10 % leaves the 22 % sale whole",
         {{61, "O", "10"}, {122, "V", "22"}},
         vuoto,
         {},
         {},
         {{"imp01", 100.0},
          {"iva01", "22"},
          {"ims01", 22.0},
          {"imp02", -61.0},
          {"iva02", "10"},
          {"ims02", -6.1},
          {"imsm1", 6.1},
          {"totimp", 39.0},
          {"totiva", 22.0},
          {"totale", 183.0}},
         {}},
        {"stamp duty 2,00 carries no VAT",
         {{122, "V", "22"}},
         vuoto,
         {},
         QStringLiteral("2,00"),
         {{"totale", 124.0}, {"totiva", 22.0}, {"imsbol", 0.0}, {"bolli", 2.0}},
         {}},
        {"stamp duty typed with a decimal point",
         {{122, "V", "22"}},
         vuoto,
         {},
         QStringLiteral("2.00"),
         {{"totale", 124.0}, {"bolli", 2.0}},
         {}},
        {"kept total of an invoice from a receipt",
         {{100, "V", "22"}},
         QStringLiteral("R"),
         101.0,
         {},
         {{"imp01", 82.97}, {"totimp", 82.97}, {"ims01", 18.03}, {"totiva", 18.03}, {"totale", 101.0}},
         [](const TotaliFattura& t) {
             // The rows give 81,97 taxable and 18,03 VAT, 100,00 in all, against a stored 101,00.
             // The missing 1,00 goes into the first rate's taxable, 82,97, and the VAT does not
             // move. imponibileCalcolato keeps the figure from before the shift.
             EXPECT_EQ(t.totale, euro(101));
             EXPECT_EQ(t.imponibile, euro(82.97));
             EXPECT_EQ(t.imponibileCalcolato, euro(81.97));
             EXPECT_EQ(t.righeSchermo[0]->imponibile, euro(82.97));
         }},
        {"kept total without regis, nothing to move",
         {{100, "V", "22"}},
         {},
         100.0,
         {},
         {{"imp01", 81.97}, {"totimp", 81.97}, {"totiva", 18.03}, {"totale", 100.0}},
         {}},
        {"the editor's own invoice takes the computed total",
         {{100, "V", "22"}},
         vuoto,
         101.0,
         {},
         {{"imp01", 81.97}, {"totale", 100.0}},
         {}},
        {"an invoice from a sale keeps its total to the cent",
         {{1.99, "V", "22"}, {3.49, "V", "04"}, {12.7, "V", "10"}, {0.99, "V", "22", 3}},
         {},
         19.17,
         {},
         {{"totale", 19.17}, {"imp01", 2.44}, {"ims01", 0.54}, {"totiva", 1.82}},
         // Rows stored with VAT included reach the stored total with nothing moved into the first rate.
         [](const TotaliFattura& t) { EXPECT_EQ(t.imponibile, t.imponibileCalcolato); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The cases share one database and one invoice key, so each must start without the
        // previous header and rows.
        db::esegui(base.dati(), QStringLiteral("DELETE FROM fatte"));
        db::esegui(base.dati(), QStringLiteral("DELETE FROM fatmo"));
        testata(caso.regis, caso.totaleMemorizzato);
        righe(caso.righe);
        const std::optional<TotaliFattura> t = caltot(caso.bolli);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->testataScritta);
        EXPECT_TRUE(t->righeFuoriRiepilogo.isEmpty());
        // The map is ordered by the addresses of its names, not by their letters. That is enough
        // for visiting the columns one by one, but not for looking a name up.
        for (const auto& [nome, atteso] : caso.attese) {
            const QVariant letto = colonna(nome);
            // An invalid expected value stands for NULL. Numeric columns must be expected as
            // doubles (100.0, not 100) to be compared as money; the rest is compared exactly,
            // blanks included.
            if (!atteso.isValid())
                EXPECT_TRUE(letto.isNull()) << nome;
            else if (atteso.typeId() == QMetaType::Double)
                EXPECT_EQ(euro(letto.toDouble()), euro(atteso.toDouble()))
                    << nome << " " << letto.toString().toStdString();
            else
                EXPECT_EQ(letto, atteso) << nome << " " << letto.toString().toStdString();
        }
        // Cases without further checks hold an empty function, and calling one would throw.
        if (caso.verifica) caso.verifica(*t);
    }
}

// The stamp duty is read as its box's rule reads it: a text the box refuses (a sign, a third decimal)
// writes nothing, and the header keeps its totals.
TEST_F(TotaliFatturaTest, BolliRifiutatiDallaCasellaNonScrivonoNulla)
{
    testata(QStringLiteral(""), {});
    righe({{100, "V", "22"}});
    ASSERT_TRUE(caltot(QStringLiteral("2")));
    // The accepted run leaves 100 + 2 = 102,00 in the header, the figure that each refused text
    // below must leave alone.
    const QVariant totale = colonna("totale");
    for (const char* bolli : {"-5", " -8 ", "2,345", "abc"}) {
        SCOPED_TRACE(bolli);
        EXPECT_FALSE(caltot(QString::fromUtf8(bolli)));
        EXPECT_EQ(colonna("bolli").toDouble(), 2.0);
        EXPECT_EQ(colonna("totale"), totale);
    }
}

// A stored rate outside its kind (a percent from 0 to 100) is never applied: the totals are not
// computed and the header keeps what it held, whatever kind of row uses the rate.
TEST_F(TotaliFatturaTest, AliquotaFuoriDalSuoTipoNonScriveNulla)
{
    testata(QStringLiteral(""), {});
    for (const char* tipo : {"V", "O"}) {
        db::esegui(base.dati(), QStringLiteral("DELETE FROM fatmo"));
        righe({{100, "V", "22"}, {10, tipo, "07"}});
        ASSERT_TRUE(caltot());
        // This run with the valid 7 % gives the total to compare with: 110,00 for both kinds,
        // since a gift adds its amount to the total as a sale does.
        const QVariant totale = colonna("totale");
        // Above the range, below it, and the value that would make the divisor 1 + perce / 100
        // zero.
        for (const double perce : {150.0, -5.0, -100.0}) {
            SCOPED_TRACE(std::string(tipo) + " " + std::to_string(perce));
            db::esegui(base.dati(), QStringLiteral("UPDATE aliquote SET perce = ? WHERE codali = '07'"), {perce});
            const std::optional<TotaliFattura> t = caltot();
            ASSERT_TRUE(t);
            // Unlike a refused stamp duty, a refused rate still returns a result, which names the
            // rate's code.
            EXPECT_EQ(t->aliquotaRifiutata, std::optional(QStringLiteral("07")));
            EXPECT_FALSE(t->testataScritta);
            EXPECT_EQ(colonna("totale"), totale);
        }
        // The next kind's first run needs a valid rate again.
        db::esegui(base.dati(), QStringLiteral("UPDATE aliquote SET perce = 7 WHERE codali = '07'"));
    }
}

TEST_F(TotaliFatturaTest, RigheFuoriDaOgniSlotRestanoNelTotale)
{
    testata(QStringLiteral(""), {});
    // Eight rates: the eighth reaches no slot; a rate deleted since the row was written neither.
    righe({{10, "V", "04"},
           {10, "V", "05"},
           {10, "V", "06"},
           {10, "V", "07"},
           {10, "V", "08"},
           {10, "V", "09"},
           {10, "V", "10"},
           {10, "V", "22"},
           {5, "V", "99"},
           {3, "S", "22"}});
    const std::optional<TotaliFattura> t = caltot();
    ASSERT_TRUE(t);
    // These are row numbers, not list positions: 8 is the row at 22 %, 9 the one with the deleted
    // rate. Row 10, of kind S, is not listed although its rate has no slot.
    EXPECT_EQ(t->righeFuoriRiepilogo, (QList<int>{8, 9}));
    // Eight rows of 10, the 5 without a rate and the 3 of kind S: 80 + 5 + 3.
    EXPECT_EQ(t->totale, euro(88));
    EXPECT_EQ(colonna("iva07"), QVariant(QStringLiteral("10")));
    EXPECT_EQ(euro(colonna("totale").toDouble()), euro(88));
    EXPECT_EQ(t->prossimaRiga, 11);
}

// The header follows its rows to the last one, for the editor's invoices and for those made from a
// receipt alike: no kept total outlives the rows it was kept for.
TEST_F(TotaliFatturaTest, UltimaRigaToltaLasciaTotaliAZero)
{
    const struct {
        const char* nome;
        QVariant regis;
    } casi[] = {{"editor's invoice", QStringLiteral("")}, {"made from a receipt", QVariant()}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        db::esegui(base.dati(), QStringLiteral("DELETE FROM fatte"));
        testata(caso.regis, 3.0);
        righe({{3, "V", "10"}});
        ASSERT_TRUE(caltot());
        // The first run must store 3,00, so that the second one finds a total it could wrongly
        // keep.
        ASSERT_EQ(colonna("totale").toDouble(), 3.0);

        // Only the rows go; the header stays with the figures of the first run.
        db::esegui(base.dati(), QStringLiteral("DELETE FROM fatmo"));
        const std::optional<TotaliFattura> t = caltot(QStringLiteral("2,00"));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->testataScritta);
        EXPECT_EQ(t->totale, euro(2));
        EXPECT_EQ(colonna("totale").toDouble(), 2.0);  // the stamp duty alone
        for (const char* nome : {"imp01", "ims01", "totimp", "totiva"})
            EXPECT_EQ(colonna(nome).toDouble(), 0.0) << nome;
        // The slot's code is cleared too, instead of keeping the 10 of the row that is gone.
        EXPECT_EQ(colonna("iva01"), QVariant(RiepilogoIva::codiceLibero));
    }
}

TEST_F(TotaliFatturaTest, FatturaTrasmessaNonVieneScritta)
{
    testata(QStringLiteral(""), 50.0, QStringLiteral("T"));
    righe({{122, "V", "22"}});
    const std::optional<TotaliFattura> t = caltot();
    ASSERT_TRUE(t);
    // The totals are still computed and returned for a header marked T. Only the writing is
    // skipped, so imp01 stays NULL and the total stays at 50,00.
    EXPECT_FALSE(t->testataScritta);
    EXPECT_EQ(t->totale, euro(122));
    EXPECT_EQ(t->imponibile, euro(100));
    EXPECT_TRUE(colonna("imp01").isNull());
    EXPECT_EQ(colonna("totale").toDouble(), 50.0);

    // A header that never had the mark is not a transmitted one: it gets its totals.
    db::esegui(base.dati(), QStringLiteral("UPDATE fatte SET fl1ts = NULL"));
    ASSERT_TRUE(caltot());
    EXPECT_EQ(colonna("totale").toDouble(), 122.0);
}

TEST_F(TotaliFatturaTest, SpeseESenzaRigheOTestata)
{
    // Expenses and their VAT reach the total; the VAT of the expenses the VAT total.
    testata(QStringLiteral(""), {}, QStringLiteral("F"), 10.0, 2.2);
    righe({{122, "V", "22", 2.5}, {0, "V", "22", 1}});
    std::optional<TotaliFattura> t = caltot();
    ASSERT_TRUE(t);
    // 122 of goods, 10 of expenses and their 2,20 of VAT; the VAT total is 22 + 2,20.
    EXPECT_EQ(t->totale, euro(134.2));
    EXPECT_EQ(t->iva, euro(24.2));
    // A row with a zero total still counts with its quantity: 2,5 + 1.
    EXPECT_EQ(t->quantita, 3.5);
    EXPECT_EQ(t->prossimaRiga, 3);

    // Without a header the rows are counted and nothing is written.
    chiave.codtipdoc = QStringLiteral("NC");
    // The header is now sought under NC, which was not inserted, and the rows under FA, where they
    // are.
    chiave.codtipdocRighe = QStringLiteral("FA");
    t = caltot();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->righePresenti);
    EXPECT_FALSE(t->testataTrovata);
    EXPECT_EQ(t->quantita, 3.5);
    // The rows are worth 122,00, but without a header the total stays at zero.
    EXPECT_EQ(t->totale, Valuta());

    // Without rows nothing is computed; a stamp duty that is not a number is refused.
    chiave = ChiaveFattura{1, 2024, 8, QStringLiteral("FA"), {}};
    t = caltot();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->righePresenti);
    EXPECT_FALSE(t->prossimaRiga);
    // The text is refused even for an invoice that has no rows to compute.
    EXPECT_FALSE(caltot(QStringLiteral("due")));
}

}  // namespace
