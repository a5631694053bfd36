/*
 * Fills one receipt with payment and till movement lines in many states, then checks how the till
 * balance turns them into takings, movements and two closing balances. The same fixture rows feed
 * the direct calls and the totals panel, so both must reach the same figures, and changing one
 * amount shifts expectations in several tests. The calculation also stores its result in `totali`,
 * which is read back with SQL. A last test checks that an index alone can answer the sum over
 * `movimenti`.
 */
#include "pagamentoSchermo.h"

#include "till/saldoCassa.h"

namespace {

// Operator 1's lines of the period in every state, with a fixed float of 100,00.
class SaldoCassaProva : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        // Must run first: the UPDATE below adds no row, so user 1 has to be in `utenti` already.
        PagamentoSchermo::SetUp();
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET fondocassa = 100 WHERE codutente = 1"));
        // For operator 1, the lines of 99,00 and 77,00 must count in no total, so one let in by
        // mistake shifts a figure visibly. Rows that omit `operatore` belong to operator 1.
        const struct {
            int tipo;
            double totrig;
            const char* bflag1;  // null: Null
            int operatore = 1;
        } righe[] = {
            {13, 30.00, "F"}, {17, 50.00, "F"},    {18, 20.00, "F"}, {16, 12.34, "F"},     {15, 7.66, "F"},
            {14, 5.00, "F"},  {13, 10.00, "N"},    {17, 10.00, "N"}, {13, 8.00, "P"},      {17, 8.00, "P"},
            {17, 99.00, "A"}, {16, 99.00, "G"},    {13, 99.00, "G"}, {17, 99.00, nullptr}, {19, 40.00, "N"},
            {19, 77.00, "F"}, {20, 15.00, "N"},    {21, 50.00, "N"}, {22, 25.00, "N"},     {19, 99.00, "A"},
            {23, 99.00, "F"}, {17, 99.00, "F", 2}, {18, 35.00, "F"}, {20, 4.00, "G"},
        };
        // Incremented before each insert, so the lines of receipt 30 are numbered from 1 in table
        // order.
        int bns = 0;
        for (const auto& r : righe)
            db::esegui(base.dati(),
                       QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, totrig, bflag1, "
                                      "operatore, bflag3) VALUES (2024, 30, ?, ?, ?, ?, ?, 'S')"),
                       {++bns, r.tipo, r.totrig, r.bflag1 ? QVariant(QString::fromLatin1(r.bflag1)) : QVariant(),
                        r.operatore});
        // A line without an amount counts nowhere.
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, bflag1, "
                                  "operatore) VALUES (2024, 31, 1, 17, 'F', 1)"));
    }
};

TEST_F(SaldoCassaProva, contaOgniStatoComeLeRegoleEScriveLaRigaDellaCassa)
{
    SaldoCassa saldo;
    const TotaliCassa t = saldo.calcolaSaldo(base.dati(), 1, 1, 1);
    // Change of 20 + 35 over contanti of 50: negative cash takings.
    EXPECT_EQ(t.contanti, Valuta::daCentesimi(-500));
    EXPECT_EQ(t.bancomat, Valuta::daCentesimi(1234));
    EXPECT_EQ(t.carte, Valuta::daCentesimi(766));
    EXPECT_EQ(t.tickets, Valuta::daCentesimi(500));
    // Types 13 and 17 both carry 10,00 in state N, yet the total is 10,00: the sale is counted
    // once, not once per line.
    EXPECT_EQ(t.nonFiscale, Valuta::daCentesimi(1000));
    // Only the type 19 line in state N counts; those in F and A stay out.
    EXPECT_EQ(t.prelievi, Valuta::daCentesimi(4000));
    // Type 20 counts in both N and G: 15,00 + 4,00.
    EXPECT_EQ(t.versamenti, Valuta::daCentesimi(1900));
    EXPECT_EQ(t.acconti, Valuta::daCentesimi(5000));
    // The fixed float of 100,00 plus the type 22 line of 25,00.
    EXPECT_EQ(t.apertura, Valuta::daCentesimi(12500));
    // -5,00 + 12,34 + 7,66 + 5,00 = 20,00; the non-fiscal 10,00 joins only in the total below.
    EXPECT_EQ(t.venditeFiscali(), Valuta::daCentesimi(2000));
    EXPECT_EQ(t.totaleVendite(), Valuta::daCentesimi(3000));
    // 20 + 50 + 125 + 19 + 10 - 40; the cash balance leaves out cards, tickets and advances.
    EXPECT_EQ(t.saldo, Valuta::daCentesimi(18400));
    // -5,00 + 125,00 + 19,00 + 10,00 - 40,00 = 109,00.
    EXPECT_FLOAT_EQ(t.saldoc, 109.0f);

    // Values are compared by position, so they must keep the order of the SELECT's columns.
    const QVariantList riga{1, -5.0, 12.34, 7.66, 5.0, 184.0, 40.0, 50.0, 19.0, 125.0, 109.0};
    QSqlQuery q = db::esegui(base.dati(),
                             QStringLiteral("SELECT nrcassa, contanti, bancomat, carte, tickets, saldo, "
                                            "prelievi, acconti, versamenti, apertura, saldoc FROM totali"));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < riga.size(); ++i) EXPECT_NEAR(q.value(i).toDouble(), riga[i].toDouble(), 1e-9) << i;
    EXPECT_FALSE(q.next());

    // Run again: the one row is updated, its closing time left.
    db::esegui(base.dati(), QStringLiteral("UPDATE totali SET dataultimachiusura = '2024-05-09 20:00:00'"));
    // Operator 2 has a single cash line of 99,00, so the stored cash figure must change from -5,00
    // to 99,00 in the same row.
    saldo.calcolaSaldo(base.dati(), 1, 2, 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM totali")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT contanti FROM totali")).toDouble(), 99.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT dataultimachiusura FROM totali")).toString(), "2024-05-09 20:00:00");
}

TEST_F(SaldoCassaProva, senzaRigheRestaIlFondoCassa)
{
    // Operator 9 has no lines, so the empty sums must come out as zero and leave only the float.
    const TotaliCassa t = SaldoCassa().calcolaSaldo(base.dati(), 1, 9, 1);
    EXPECT_EQ(t.apertura, Valuta::daUnita(100));
    EXPECT_EQ(t.saldo, Valuta::daUnita(100));
    EXPECT_FLOAT_EQ(t.saldoc, 100.0f);
    EXPECT_EQ(t.totaleVendite(), Valuta());
}

TEST_F(SaldoCassaProva, ilPannelloTotaliMostraLeTrediciCaselle)
{
    ASSERT_TRUE(apri());
    premi("funz");
    premi("totale");
    const std::pair<const char*, const char*> attese[] = {
        {"cow", "-5,00"},         {"baw", "12,34"},      {"caw", "7,66"},       {"tiw", "5,00"},   {"apw", "125,00"},
        {"versamentow", "19,00"}, {"accontow", "50,00"}, {"prw", "40,00"},      {"saw", "184,00"}, {"tvw", "20,00"},
        {"nofiscaw", "10,00"},    {"ttw", "30,00"},      {"saldocw", "109,00"},
    };
    for (const auto& [nome, testo] : attese) EXPECT_EQ(casella(nome), QString::fromLatin1(testo)) << nome;
}

TEST_F(SaldoCassaProva, lIndiceDellOperatoreRispondeSenzaLeggereLaTabella)
{
    // The query filters on and sums four columns; SQLite reports a covering index only when the
    // index holds all of them and no table row is read.
    QSqlQuery piano = db::esegui(base.dati(),
                                 QStringLiteral("EXPLAIN QUERY PLAN SELECT SUM(totrig) FROM movimenti "
                                                "WHERE operatore = 1 AND tiporecord >= 13 AND totrig "
                                                "IS NOT NULL AND bflag1 IS NOT NULL"));
    // Column 3 of EXPLAIN QUERY PLAN is the readable description of each step.
    QStringList passi;
    while (piano.next()) passi << piano.value(3).toString();
    EXPECT_TRUE(passi.join(' ').contains(QStringLiteral("COVERING INDEX movimenti_operatore")))
        << passi.join(' ').toStdString();
}

}  // namespace
