/*
 * Rings up articles and discounts on the sale screen, then reads the lines back from movimenti and
 * compares them with the total box, the state of the keys and the messages. A discount is a line
 * of its own with a negative amount, and a second press of its key takes that line away. The
 * fixture provides the rights, two articles and the article discount rules; a case stores further
 * rules with regola() or scaglioni() before apri(). Two parameterised suites cover the choice of
 * the percent and the rules whose values are out of range.
 */
#include "datiOfferte.h"
#include "schermoVendita.h"

#include "db/numeriItaliani.h"
#include "support/msgBoxScriptata.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace datiVendita;

namespace {

// Given for an amount equal to the line's total too, not only for a greater one.
const QString oltreArticolo =
    QStringLiteral("ATTENZIONE!!! Non puoi inserire uno sconto superiore al totale dell'articolo ...");
const QString oltreVendita =
    QStringLiteral("ATTENZIONE!!! Non puoi inserire uno Buono sconto superiore al totale della vendita ...");

// The sale screen of an operator with both discount rights; PANE at 2,00 and LATTE at 5,00; the
// article discount rules 4 and 5 valid with typed values unless a test says otherwise.
class ScontiSchermo : public SchermoVendita {
protected:
    // The base set-up has to run first, since the inserts need its database. The rules are emptied
    // and only 4 and 5 put back, so a test that needs rule 2, 3 or 7 must store it itself.
    void SetUp() override
    {
        SchermoVendita::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, sconto_articoli, "
                                  "sconto_totale) VALUES (1, 'MASTER', 1, 1)"));
        preparaArticoloPane();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart) "
                                  "VALUES ('8001111111113', 'LATTE', 5, 1, 22)"));
        db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
        regola(4);
        regola(5);
    }

    // Replaces a rule: without the delete, a second call for the same code would add to the first
    // row instead of taking its place. In rules 4 and 5 a soglia of 0 leaves the value to the
    // operator and another number is the fixed value. `altre` lists extra columns separated by
    // commas, and `valori` must hold one value for each, in the same order.
    void regola(int codice, double soglia = 0, const QString& altre = {}, const QVariantList& valori = {})
    {
        db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni WHERE codice = ?"), {codice});
        QString colonne = QStringLiteral("codice, data_in, data_fi, soglia");
        QString segni = QStringLiteral("?, '2024-05-01 00:00:00', '2024-05-31 00:00:00', ?");
        if (!altre.isEmpty()) {
            colonne += QStringLiteral(", ") + altre;
            // One mark for each value: two values add `, ?, ?`. Column names go into the text,
            // while the values are bound.
            segni += QStringLiteral(", ?").repeated(int(valori.size()));
        }
        db::esegui(base.dati(), QStringLiteral("INSERT INTO funzioni (%1) VALUES (%2)").arg(colonne, segni),
                   QVariantList{codice, soglia} + valori);
    }

    // Stores rule 7 with its tiers in the order given, without sorting them. The list {{50, 5},
    // {100, 10}} fills soglia1 = 50, sconto1 = 5, soglia2 = 100 and sconto2 = 10; an empty list
    // stores a rule with no tiers.
    void scaglioni(const QList<std::pair<double, double>>& soglie, int automatico = 0, int escluse = 0)
    {
        QString colonne = QStringLiteral("scontoautomatico, esclusoofferte");
        QVariantList valori{automatico, escluse};
        for (int k = 0; k < soglie.size(); ++k) {
            // arg() replaces both marks with the same number, counted from 1. The values must be
            // appended in the same order as the columns, after the two flags.
            colonne += QStringLiteral(", soglia%1, sconto%1").arg(k + 1);
            valori << soglie[k].first << soglie[k].second;
        }
        regola(7, 0, colonne, valori);
    }

    void digita(const QString& testo) const { controllo<QLineEdit>("eanw")->setText(testo); }
    // Return in the box sells what was typed, and digits before an `X` are the quantity: `3X` and
    // a code sell three pieces.
    void vendi(const QString& testo) const
    {
        digita(testo);
        QTest::keyClick(controllo<QLineEdit>("eanw"), Qt::Key_Return);
    }
    // Without Return, so the text is not sold as an article: the key pressed next finds it in the
    // box as its amount or percent.
    void premiCon(const char* tasto, const QString& testo) const
    {
        digita(testo);
        premi(tasto);
    }

    struct Letta {
        int tiporecord;
        QString tiposconto;
        QString descrizione;
        QString eanrig;
        double quantita;
        double totrig;
        double valorenom;
    };
    // Sorting by bns gives the lines in receipt order, so after one article righe()[1] is the
    // first discount. The structure is filled by position: the SELECT, the value() numbers and the
    // fields of Letta must keep the same order. Each call reads the table again, so a result kept
    // from before a key press would be out of date.
    QList<Letta> righe() const
    {
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT tiporecord, tiposconto, descrizione, eanrig, "
                                                "quantita, totrig, valorenom FROM movimenti ORDER BY bns"));
        QList<Letta> lette;
        while (q.next())
            lette.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()});
        return lette;
    }
    double sommaRighe() const
    {
        QSqlQuery q =
            db::esegui(base.dati(), QStringLiteral("SELECT SUM(totrig) FROM movimenti WHERE tiporecord < 13"));
        return q.next() ? q.value(0).toDouble() : 0;
    }
    QString totale() const { return controllo<QLabel>("totcow")->text(); }
    QString pezzi() const { return controllo<QLabel>("quantiw")->text(); }
};

// The line is worth 3 x 2,00 = 6,00. Digits without a comma are cents, so 600 takes off the whole
// line and is refused, while 599 passes and leaves 0,01.
TEST_F(ScontiSchermo, scontoInValoreSullArticolo)
{
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("3X") + codicePane);
    ASSERT_TRUE(controllo("scontoVal1")->isEnabled());

    premiCon("scontoVal1", QStringLiteral("600"));  // equal to the line: refused
    EXPECT_EQ(messaggi, QStringList{oltreArticolo});
    EXPECT_EQ(righe().size(), 1);
    EXPECT_FALSE(controllo("scontoVal1")->premuto());

    premiCon("scontoVal1", QStringLiteral("599"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -5.99);
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("SCONTO IN VALORE ART."));
    EXPECT_EQ(righe()[1].tiposconto, QStringLiteral("AV"));
    EXPECT_EQ(righe()[1].eanrig, QStringLiteral("Sconto €"));
    EXPECT_EQ(righe()[1].quantita, 0);
    EXPECT_TRUE(controllo("scontoVal1")->premuto());
    // With one article discount in force the other key is off, so the two cannot be put on the
    // same line together.
    EXPECT_FALSE(controllo("scontoPerc1")->isEnabled());
    EXPECT_EQ(totale(), QStringLiteral("0,01"));

    // The second press takes it away; cents and a comma give the same amount.
    premi("scontoVal1");
    EXPECT_EQ(righe().size(), 1);
    EXPECT_EQ(totale(), QStringLiteral("6,00"));
    EXPECT_FALSE(controllo("scontoVal1")->premuto());
    for (const QString& immesso : {QStringLiteral("250"), QStringLiteral("2,5")}) {
        premiCon("scontoVal1", immesso);
        ASSERT_EQ(righe().size(), 2) << immesso.toStdString();
        EXPECT_EQ(righe()[1].totrig, -2.5);
        premi("scontoVal1");
    }
    // Still the one refusal from the start: no later press has given a message.
    EXPECT_EQ(messaggi.size(), 1);
}

// A value fixed by the rule is not held against the line as a typed one is: 10,00 come off an
// article of 2,00. The fixed 50 % then gives 1,00 on the same article, with nothing typed.
TEST_F(ScontiSchermo, valoriFissiSenzaImmissioneNeControllo)
{
    regola(5, 10);
    regola(4, 50);
    ASSERT_TRUE(apri());
    vendi(codicePane);
    premiCon("scontoVal1", QStringLiteral("1"));  // ignored: the rule's value
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -10);
    // The value discount has to go first, because while it is in force the percent key is
    // disabled.
    premi("scontoVal1");
    premi("scontoPerc1");
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("SCONTO 50,00 % ART."));
    EXPECT_EQ(righe()[1].totrig, -1);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

// 100 is already too much; the percent must be below it. On 6,00 a 10 % discount is 0,60, and the
// piece count stays 3 because the discount line adds none.
TEST_F(ScontiSchermo, percentualeSullaRigaELaSecondaPressioneRipristina)
{
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("3X") + codicePane);
    premiCon("scontoPerc1", QStringLiteral("100"));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("La percentuale dello sconto deve essere inferiore al 100%...")});
    premiCon("scontoPerc1", QStringLiteral("10"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -0.6);
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("SCONTO 10,00 % ART."));
    EXPECT_EQ(righe()[1].tiposconto, QStringLiteral("AP"));
    EXPECT_EQ(totale(), QStringLiteral("5,40"));
    EXPECT_EQ(pezzi(), QStringLiteral("3"));

    // A voucher written meanwhile is not the line the key takes back.
    premiCon("buonosco", QStringLiteral("100"));
    ASSERT_EQ(righe().size(), 3);
    // The key removes its own line from the middle of the receipt, and the voucher moves up to
    // index 1: 6,00 - 1,00 = 5,00.
    premi("scontoPerc1");
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("BUONO SCONTO IN VALORE "));
    EXPECT_EQ(totale(), QStringLiteral("5,00"));
    EXPECT_EQ(pezzi(), QStringLiteral("3"));
    EXPECT_FALSE(controllo("scontoPerc1")->premuto());
}

// A percent of three decimals is named in the line as it is applied; a percent that takes off less
// than a cent writes no line (it could never be sent to the device) and says so.
TEST_F(ScontiSchermo, percentualeATreDecimaliDescrittaComeApplicata)
{
    // Rule 2 at 0 and no tiers stored: the percent on the total is then the one typed.
    regola(2, 0);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("3X") + codicePane);
    premiCon("scontoPerc1", QStringLiteral("0,005"));
    EXPECT_EQ(righe().size(), 1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().startsWith(QStringLiteral("ATTENZIONE!!!"))) << messaggi.last().toStdString();

    // 12,345 % of 6,00 is 0,7407, stored as 0,74; the description keeps all three decimals.
    premiCon("scontoPerc1", QStringLiteral("12,345"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("SCONTO 12,345 % ART."));
    EXPECT_EQ(righe()[1].totrig, -0.74);

    schermo->mostraPagamento();
    premiCon("scontoPerc2", QStringLiteral("12,345"));
    ASSERT_EQ(righe().size(), 3) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(righe()[2].descrizione, QStringLiteral("SCONTO 12,345 %"));
    EXPECT_LT(righe()[2].totrig, 0);
}

// An empty receipt has a total of zero, so any voucher is over it. After PANE at 2,00 the limit is
// 200 cents, and 201 is refused with the same message.
TEST_F(ScontiSchermo, buonoRifiutatoSenzaRigheEOltreIlTotale)
{
    ASSERT_TRUE(apri());
    premiCon("buonosco", QStringLiteral("100"));
    EXPECT_EQ(messaggi, QStringList{oltreVendita});
    EXPECT_TRUE(righe().isEmpty());
    vendi(codicePane);
    premiCon("buonosco", QStringLiteral("201"));
    EXPECT_EQ(messaggi, (QStringList{oltreVendita, oltreVendita}));
    EXPECT_EQ(righe().size(), 1);
    // The refusal empties the box, so the wrong amount is not left there for the next key.
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->text().isEmpty());
    // A voucher may bring the receipt down to exactly zero, while an article discount must leave
    // at least a cent.
    premiCon("buonosco", QStringLiteral("200"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(totale(), QStringLiteral("0,00"));
}

// The percent on the total: rule 2's fixed percent over the tiers, else the last tier reached.
struct CasoScaglioni {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* nome;
    double fisso;                             // rule 2's `soglia`
    QList<std::pair<double, double>> soglie;  // rule 7
    int pezzi;                                // of LATTE at 5,00
    QString descrizione;                      // empty: nothing written, the percent is asked
};

class ScaglioniSchermo : public ScontiSchermo, public ::testing::WithParamInterface<CasoScaglioni> {};

// The receipt is worth `pezzi` times 5,00, and nothing is typed before the key, so the percent can
// only come from the stored rules.
TEST_P(ScaglioniSchermo, percentualeDelTotale)
{
    const CasoScaglioni& caso = GetParam();
    regola(2, caso.fisso);
    scaglioni(caso.soglie);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("%1X8001111111113").arg(caso.pezzi));
    schermo->mostraPagamento();
    premi("scontoPerc2");
    // No fixed percent and no tier reached: the key asks for the percent, writes nothing and does
    // not stay pressed. The return skips the checks on a discount line that does not exist here.
    if (caso.descrizione.isEmpty()) {
        EXPECT_EQ(messaggi,
                  QStringList{QStringLiteral("Prima devi inserire la percentuale di sconto da applicare...")});
        EXPECT_EQ(righe().size(), 1);
        EXPECT_FALSE(controllo("scontoPerc2")->premuto());
        return;
    }
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].descrizione, caso.descrizione);
    EXPECT_EQ(righe()[1].tiporecord, 4);
    EXPECT_EQ(righe()[1].tiposconto, QStringLiteral("TP"));
    EXPECT_TRUE(controllo("scontoPerc2")->premuto());
}

// Thresholds in euros, each with its percent. Reaching a threshold exactly is enough: 200,00
// already gives 15 %.
const QList<std::pair<double, double>> tre{{50, 5}, {100, 10}, {200, 15}};

// In `fisso` 200,00 would reach the 15 % tier, but the 10 of rule 2 wins. In `centocinquanta`
// 150,00 passes 50 and 100 and takes 10 %. In `quaranta` 8 x 5,00 = 40,00 is below the first tier.
// In `fuoriOrdine` 250,00 passes both thresholds, and the later entry, 5 %, is taken although its
// threshold is lower: the position in the rule decides.
INSTANTIATE_TEST_SUITE_P(
    Casi, ScaglioniSchermo,
    ::testing::Values(CasoScaglioni{"fisso", 10, tre, 40, QStringLiteral("SCONTO 10,00 %")},
                      CasoScaglioni{"centocinquanta", 0, tre, 30, QStringLiteral("SCONTO 10,00 %")},
                      CasoScaglioni{"duecento", 0, tre, 40, QStringLiteral("SCONTO 15,00 %")},
                      CasoScaglioni{"quaranta", 0, tre, 8, {}},
                      CasoScaglioni{"fuoriOrdine", 0, {{200, 20}, {50, 5}}, 50, QStringLiteral("SCONTO 5,00 %")}),
    [](const auto& info) { return std::string(info.param.nome); });

// With the automatic flag set, a receipt of 40,00 reaches no tier: nothing is written and, unlike
// with the key, no percent is asked for. At 50,00 the first tier gives 5 %, that is 2,50.
TEST_F(ScontiSchermo, automaticoSenzaScaglioneNonScriveESecondoIngressoTiene)
{
    regola(2, 0);
    scaglioni(tre, 1);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("8X8001111111113"));
    schermo->scontoAutomatico();
    EXPECT_EQ(righe().size(), 1);
    EXPECT_TRUE(messaggi.isEmpty());
    // The key is off while the discount is automatic.
    EXPECT_FALSE(controllo("scontoPerc2")->isEnabled());

    vendi(QStringLiteral("2X8001111111113"));  // 50,00: first tier
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
    schermo->scontoAutomatico();
    // The second call must keep the line written by the first: two sales and one discount make
    // three rows, and 47,50 shows that it was taken off once.
    schermo->scontoAutomatico();
    ASSERT_EQ(righe().size(), 3);
    EXPECT_EQ(righe()[2].totrig, -2.5);
    EXPECT_EQ(totale(), QStringLiteral("47,50"));
}

// 15 x 2,00 = 30,00 gives a discount of 3,00. The next sale brings the base to 35,00, and the same
// row is rewritten to 3,50 instead of a second one being added: 35,00 - 3,50 = 31,50.
TEST_F(ScontiSchermo, rigaVivaSeguitaDalleVenditeNonDaiPagamenti)
{
    regola(2, 0);
    scaglioni({});
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("15X") + codicePane);
    schermo->mostraPagamento();
    premiCon("scontoPerc2", QStringLiteral("10"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -3);
    schermo->mostraHome();
    vendi(QStringLiteral("8001111111113"));
    EXPECT_EQ(righe()[1].totrig, -3.5);
    EXPECT_EQ(totale(), QStringLiteral("31,50"));

    // The payment is put together by hand in the current line and stored with movim(), so no
    // payment key takes part. The fields must be filled before the call, which writes what it
    // finds in them.
    RigaCorrente& riga = schermo->stato().riga;
    riga.tipoRecordCorrente = 17;
    riga.codiceCorrente = QStringLiteral("CONTANTI");
    riga.descrizioneCorrente = QStringLiteral("== CONTANTI ==");
    riga.importoCorrente = Valuta::daUnita(50);
    riga.quantitaCorrente = 1;
    schermo->movim();
    // The payment stays: a payment line changes nothing of the discount's base.
    ASSERT_EQ(righe().size(), 4);
    EXPECT_EQ(righe()[3].tiporecord, 17);
    EXPECT_EQ(righe()[1].totrig, -3.5);
    EXPECT_EQ(totale(), QStringLiteral("31,50"));

    // The second press takes it away; the total is what the sales make.
    schermo->mostraPagamento();
    premi("scontoPerc2");
    EXPECT_EQ(totale(), QStringLiteral("35,00"));
    EXPECT_FALSE(controllo("scontoPerc2")->premuto());
    // The percent has to be cleared with the line, since a percent in force is applied again at
    // each sale.
    EXPECT_EQ(schermo->stato().percentualeSconto, 0);
}

// A receipt left open with its discounts on the total (the screen closed by a crash or by the menu)
// goes on as it was left: the typed percent follows the next sale, the keys show both discounts in
// force and take them away.
TEST_F(ScontiSchermo, scontiSulTotaleDopoLaRiapertura)
{
    regola(2, 0);
    regola(3, 0);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("15X") + codicePane);
    schermo->mostraPagamento();
    premiCon("scontoPerc2", QStringLiteral("10"));
    // The value discount does not lower the base of the percent: after the next sale 10 % is taken
    // on the full 35,00, so the total is 35,00 - 3,50 - 1,00 = 30,50.
    premiCon("scontoVal2", QStringLiteral("100"));
    ASSERT_EQ(righe().size(), 3);
    ASSERT_EQ(righe()[1].totrig, -3);
    ASSERT_EQ(righe()[2].totrig, -1);

    // Destroys the screen without passing through its exit, which would refuse while the receipt
    // is open. What the second screen knows of the discounts must then come from what was stored.
    delete schermo.data();
    ASSERT_TRUE(apri());
    EXPECT_EQ(totale(), QStringLiteral("26,00"));
    vendi(QStringLiteral("8001111111113"));
    EXPECT_EQ(righe()[1].totrig, -3.5);
    EXPECT_EQ(totale(), QStringLiteral("30,50"));
    EXPECT_TRUE(controllo("scontoPerc2")->premuto());
    EXPECT_TRUE(controllo("scontoVal2")->premuto());

    schermo->mostraPagamento();
    premi("scontoPerc2");
    premi("scontoVal2");
    EXPECT_EQ(righe().size(), 2);
    EXPECT_EQ(totale(), QStringLiteral("35,00"));
    EXPECT_FALSE(controllo("scontoPerc2")->premuto());
    EXPECT_FALSE(controllo("scontoVal2")->premuto());
}

// A typed percent with three decimals comes back exactly after a restart, not as the two decimals of
// the line's description.
TEST_F(ScontiSchermo, percentualeDigitataTenutaDopoLaRiapertura)
{
    regola(2, 0);
    // On a high price the third decimal shows in the cents: 7,555 % of 1005,00 is 75,93, while
    // 7,56 % would be 75,98.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart) "
                              "VALUES ('8001234567897', 'TELEVISORE', 1005, 1, 22)"));
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("8001234567897"));
    schermo->mostraPagamento();
    premiCon("scontoPerc2", QStringLiteral("7,555"));
    ASSERT_EQ(righe().size(), 2) << messaggi.join(u'|').toStdString();
    ASSERT_EQ(righe()[1].totrig, -75.93);

    delete schermo.data();
    ASSERT_TRUE(apri());
    EXPECT_EQ(totale(), QStringLiteral("929,07"));
    vendi(QStringLiteral("8001111111113"));
    EXPECT_EQ(righe()[1].totrig, -76.31);  // 7,555 % of 1010,00; 7,56 % would give 76,36
    EXPECT_EQ(totale(), QStringLiteral("933,69"));
}

// Rule 2 gives a fixed 10 % with the offers left out. Of the 30,00 on the receipt 20,00 belong to
// an offer, so the base is 10,00 and the discount 1,00; the whole receipt would give 3,00.
TEST_F(ScontiSchermo, offerteEscluseDallaBase)
{
    regola(2, 10, QStringLiteral("esclusoofferte"), {1});
    Riga offerta;
    offerta.numero = 42;
    offerta.prezzo = offerta.totrig = 20;
    offerta.codofferta = 3;
    inserisciRiga(base.dati(), offerta);
    // A copy keeps the receipt number; bns must change, so that the two lines do not share a
    // position, and the offer code goes back to 0 to make it an ordinary sale.
    Riga vendita = offerta;
    vendita.bns = 2;
    vendita.codofferta = 0;
    vendita.totrig = vendita.prezzo = 10;
    inserisciRiga(base.dati(), vendita);
    ASSERT_TRUE(apri());
    schermo->mostraPagamento();
    premi("scontoPerc2");
    ASSERT_EQ(righe().size(), 3);
    EXPECT_EQ(righe()[2].totrig, -1);
}

// Unlike a voucher, this amount is not held against the total: 5,00 off 2,00 is accepted and the
// receipt goes to -3,00.
TEST_F(ScontiSchermo, valoreSulTotaleComeDigitato)
{
    regola(3, 0);
    ASSERT_TRUE(apri());
    vendi(codicePane);
    schermo->mostraPagamento();
    premiCon("scontoVal2", QStringLiteral("500"));
    ASSERT_EQ(righe().size(), 2);
    // A value discount on the total is type 5 with `TV`, where the percent has type 4 with `TP`;
    // the pair for a single article is `AV` and `AP`.
    EXPECT_EQ(righe()[1].tiporecord, 5);
    EXPECT_EQ(righe()[1].tiposconto, QStringLiteral("TV"));
    EXPECT_EQ(righe()[1].descrizione, QStringLiteral("SCONTO IN VALORE"));
    EXPECT_EQ(righe()[1].totrig, -5);
    EXPECT_EQ(righe()[1].valorenom, 2);
    EXPECT_EQ(totale(), QStringLiteral("-3,00"));
    premi("scontoVal2");
    EXPECT_EQ(righe().size(), 1);
    EXPECT_EQ(totale(), QStringLiteral("2,00"));
}

// The value discount reads its box as every amount box does: "1.234.567" is that many euros, "1.2.3"
// is refused with its message and writes no line.
TEST_F(ScontiSchermo, valoreSulTotaleConPuntiLettoConLaRegola)
{
    regola(3, 0);
    ASSERT_TRUE(apri());
    vendi(codicePane);
    schermo->mostraPagamento();
    premiCon("scontoVal2", QStringLiteral("1.2.3"));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...")});
    EXPECT_EQ(righe().size(), 1);
    premiCon("scontoVal2", QStringLiteral("1.234.567"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -1234567);
    premi("scontoVal2");
    // A single point before one digit is read as a decimal one, so this is 2,50 and neither 25 nor
    // a refusal.
    premiCon("scontoVal2", QStringLiteral("2.5"));
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1].totrig, -2.5);
}

// Offer, article discount, voucher and total discount rung up by keys: the stored lines make the
// receipt total, and the offers' total counts the offer's lines in and out alike.
TEST_F(ScontiSchermo, scontrinoCompletoTornaConLeRighe)
{
    regola(2, 0);
    scaglioni({});
    datiOfferte::OffertaProva o;
    // Offer 3 sets a price of 1,50, so the four pieces of PASTA count 6,00 in the sum expected
    // below.
    o.offerta = 3;
    o.prezzo = 1.5;
    datiOfferte::inserisciOfferta(base.dati(), o);
    datiOfferte::inserisciArticolo(base.dati(), QStringLiteral("8002222222224"), QStringLiteral("PASTA"), 2, 3);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("4X8002222222224"));
    premiCon("scontoPerc1", QStringLiteral("15"));
    vendi(QStringLiteral("2X") + codicePane);
    premiCon("scontoVal1", QStringLiteral("33"));
    premiCon("buonosco", QStringLiteral("150"));
    schermo->mostraPagamento();
    premiCon("scontoPerc2", QStringLiteral("7,5"));
    schermo->mostraHome();
    // Sold after the percent on the total, whose stored line must therefore be worked out again
    // with these 5,00 in the base.
    vendi(QStringLiteral("8001111111113"));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();

    // Three sales, two article discounts, the voucher and the percent on the total.
    ASSERT_EQ(righe().size(), 7);
    EXPECT_EQ(totale(), formattaImporto(sommaRighe()));
    // The percent is taken on the goods before the other discounts: 600 + 400 + 500 = 1500 cents,
    // of which 7,5 % is 112,5, rounded to 113. On the net amount of 1227 it would be 92.
    EXPECT_EQ(Valuta::daDouble(sommaRighe()), Valuta::daCentesimi(600 - 90 + 400 - 33 - 150 + 500 - 113));
    const QString promozioni = controllo<QLabel>("tpromow")->text();
    // The article discount on the offer's line is taken off here too: 6,00 - 0,90 = 5,10.
    EXPECT_EQ(promozioni, QStringLiteral("5,10"));
}

}  // namespace

namespace {

// A discount rule stored outside its kind (the older general-data form stored a tier of "150.5" as
// 1505 %) is refused where the sale uses it, with a message, and never applied.
struct CasoRegolaFuoriTipo {
    // Names the test; the other fields say which rule gets the bad value and which key has to
    // refuse it.
    const char* nome;
    int codice;
    double soglia;
    const char* tasto;
    QList<std::pair<double, double>> soglie = {};  // rule 7's tiers, with rule 2 at 0
};

class RegolaFuoriTipo : public ScontiSchermo, public ::testing::WithParamInterface<CasoRegolaFuoriTipo> {};

TEST_P(RegolaFuoriTipo, rifiutataConUnMessaggioMaiApplicata)
{
    const CasoRegolaFuoriTipo& caso = GetParam();
    // Rules 4 and 5 from the set-up go as well, so the rule under test is the only source of a
    // discount, apart from the tiers where the case has them.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
    regola(caso.codice, caso.soglia);
    if (!caso.soglie.isEmpty()) scaglioni(caso.soglie);
    ASSERT_TRUE(apri());
    vendi(QStringLiteral("3X") + codicePane);
    ASSERT_EQ(righe().size(), 1);
    // Rules 2 and 3 belong to the discounts on the total, whose keys are used from the payment
    // layout; the article keys are pressed from the layout the screen opens in.
    if (caso.codice == 2 || caso.codice == 3) schermo->mostraPagamento();
    // The typed 1 would be a good percent or amount, so the refusal can only come from the stored
    // value.
    premiCon(caso.tasto, QStringLiteral("1"));
    EXPECT_EQ(righe().size(), 1) << righe().last().descrizione.toStdString();
    // Checked besides the row count, so that a discount worked into the sale's own line would be
    // noticed too.
    EXPECT_EQ(Valuta::daDouble(sommaRighe()), Valuta::daUnita(6));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE!!! Sconto della regola non valido ...")});
}

// Percents over 100, down to 100.01, negative percents and amounts, and a tier whose threshold is
// negative although its 10 % is in range. The receipt of 6,00 is above the thresholds 1 and -5, so
// in each tier case the bad tier is one that the sale reaches.
INSTANTIATE_TEST_SUITE_P(
    Casi, RegolaFuoriTipo,
    ::testing::Values(CasoRegolaFuoriTipo{"scaglione1505", 2, 0, "scontoPerc2", {{1, 1505}}},
                      CasoRegolaFuoriTipo{"scaglioneNegativo", 2, 0, "scontoPerc2", {{-5, 10}}},
                      CasoRegolaFuoriTipo{"scaglioneOltreCento", 2, 0, "scontoPerc2", {{1, 100.01}}},
                      CasoRegolaFuoriTipo{"totale150", 2, 150, "scontoPerc2"},
                      CasoRegolaFuoriTipo{"articolo150", 4, 150, "scontoPerc1"},
                      CasoRegolaFuoriTipo{"articoloMeno10", 4, -10, "scontoPerc1"},
                      CasoRegolaFuoriTipo{"valoreArticoloMeno2", 5, -2, "scontoVal1"},
                      CasoRegolaFuoriTipo{"valoreTotaleMeno2", 3, -2, "scontoVal2"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
