/*
 * Follows the article list from filter to grid: filter boxes become criteria, criteria become a
 * query, and a ModelloElenco run on that query gives the page whose codes are compared with the
 * expected ones. The tests share a fixture of four articles, apart from the paging test, which
 * fills a shop of its own. Where a button asks for confirmation, the answer must be queued before
 * the click; the effect is then read back from the tables or from the recorded messages.
 */
#include "masterdata/art06.h"
#include "masterdata/art06b.h"
#include "masterdata/filtroArticoli.h"
#include "masterdata/lis01.h"
#include "negozioArticoli.h"
#include "till/formAperti.h"
#include "widgets/pulsanteTouch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Runs the query in a fresh model with room for 100 rows, so the few articles of a test fit on one
// page. The size check fails if the record count and the rows on the page disagree.
QStringList codiciElencati(const QSqlDatabase& dati, const QueryElenco& query)
{
    ModelloElenco modello;
    modello.impostaRighePerPagina(100);
    modello.esegui(dati, query);
    const QStringList codici = codiciDellaPagina(modello);
    EXPECT_EQ(modello.numeroRecord(), codici.size());
    return codici;
}

class ElencoArticoli0 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields are code, description, department, article type, date and offer number, 0
        // meaning no offer. Each row is a probe: B has 8001 in the middle of its code, B and C
        // hold the characters % and _, and D has no date.
        n.aggiungi({"8001234567890", "PANE", 1, 1, "2025-03-01 00:00:00", 0});
        n.aggiungi({"1238001000005", "L'OLIO 100% EXTRA", 2, 4, "2025-03-05 00:00:00", 7});
        n.aggiungi({"2000000000001", "LATTE_INTERO", 2, 2, "2025-03-10 00:00:00", 0});
        n.aggiungi({"3000000000002", "OLIO SEMI", 1, 4, QVariant(), 3});
    }
    NegozioArticoli n;
};

const char* const A = "8001234567890";
const char* const B = "1238001000005";
const char* const C = "2000000000001";
const char* const D = "3000000000002";

TEST_F(ElencoArticoli0, CondizioniDelFiltro)
{
    struct Caso {
        const char* nome;
        CaselleFiltro caselle;
        QStringList attesi;  // in description order
    };
    // Starts from untouched boxes and changes only what a case is about, so every other box stays
    // neutral.
    auto f = [](auto modifica) {
        CaselleFiltro c;
        modifica(c);
        return c;
    };
    // If % or _ acted as a wildcard, those cases would list every article instead of B or C alone.
    // D has no date, so it drops out as soon as a first day is given, even with no upper bound.
    const Caso casi[] = {
        {"nothing: every article", {}, {B, C, D, A}},
        {"8001 anywhere in the code", f([](auto& c) { c.codice = "8001"; }), {B, A}},
        {"blanks around the code", f([](auto& c) { c.codice = " 8001 "; }), {B, A}},
        {"apostrophe", f([](auto& c) { c.descrizione = "l'olio"; }), {B}},
        {"percent sign is a character", f([](auto& c) { c.descrizione = "%"; }), {B}},
        {"underscore is a character", f([](auto& c) { c.descrizione = "_"; }), {C}},
        {"department with PLU",
         f([](auto& c) {
             c.reparto = 1;
             c.tipoArticolo = 4;
         }),
         {D}},
        {"only Al: no date criterion", f([](auto& c) { c.al = "05/03/2025"; }), {B, C, D, A}},
        {"a range of days",
         f([](auto& c) {
             // Both ends count: A is dated 1 March and B 5 March. C, on the 10th, is out.
             c.dal = "01/03/2025";
             c.al = "05/03/2025";
         }),
         {B, A}},
        {"one day",
         f([](auto& c) {
             // A day and month of one digit read the same as padded ones, and equal ends cover
             // that whole day.
             c.dal = "5/3/2025";
             c.al = "05/03/2025";
         }),
         {B}},
        {"first after last",
         f([](auto& c) {
             // A reversed range is still valid input: the criteria are read and simply match
             // nothing.
             c.dal = "06/03/2025";
             c.al = "01/03/2025";
         }),
         {}},
        {"empty Al: no upper bound", f([](auto& c) { c.dal = "01/03/2025"; }), {B, C, A}},
        {"in offer", f([](auto& c) { c.soloInOfferta = true; }), {B, D}},
        {"in offer with a code",
         f([](auto& c) {
             // Conditions add up: B and D are in an offer, A and B contain 8001, so only B meets
             // both.
             c.soloInOfferta = true;
             c.codice = "8001";
         }),
         {B}},
    };
    for (const Caso& caso : casi) {
        // The assertion has to stop the test here, because the next line dereferences the
        // optional.
        const std::optional<CriteriArticoli> criteri = leggiCriteri(caso.caselle);
        ASSERT_TRUE(criteri) << caso.nome;
        EXPECT_EQ(codiciElencati(n.dati(), queryElencoArticoli(ElencoArticoli::gestione, *criteri, {})), caso.attesi)
            << caso.nome;
        // The quick existence check must agree with the list for the same criteria, or a form
        // could open an empty list or refuse a full one.
        EXPECT_EQ(esistonoArticoli(n.dati(), *criteri), !caso.attesi.isEmpty()) << caso.nome;
    }
    // A day that does not exist, a word and a date without a year each make the whole filter
    // unreadable, not just the date ignored.
    for (const char* errata : {"31/02/2025", "ieri", "1/2"}) {
        CaselleFiltro c;
        c.dal = QString::fromLatin1(errata);
        EXPECT_FALSE(leggiCriteri(c)) << errata;
    }
}

TEST_F(ElencoArticoli0, Lis01RifiutaUnaDataENonTrovaNulla)
{
    auto* filtro = new lis01;
    filtro->dat1w()->setText(QStringLiteral("32/01/2025"));
    filtro->Command1()->click();
    // The date is now valid but later than the newest article, dated 10 March 2025, so the second
    // click fails for lack of rows and gives the other message.
    filtro->dat1w()->setText(QStringLiteral("01/01/2030"));
    filtro->dat2w()->clear();
    filtro->Command1()->click();
    EXPECT_EQ(n.cassa.messaggi.testi(),
              (QStringList{QStringLiteral("La data inserita non è corretta !!!"),
                           QStringLiteral("ATTENZIONE!!! Nessun articolo trovato...")}));
    // After a search without results the filter keeps its text and no list window opens, so the
    // user can correct the entry.
    EXPECT_EQ(filtro->dat1w()->text(), QStringLiteral("01/01/2030"));
    EXPECT_EQ(NegozioArticoli::finestra<art06>("art06"), nullptr);
    delete filtro;
}

TEST_F(ElencoArticoli0, Lis01SenzaOperatoreNuovoSpento)
{
    // Set before the form is built, since the buttons are read right after construction, without
    // showing it.
    n.cassa.stato().codOperatore = 99;
    lis01 filtro;
    EXPECT_FALSE(filtro.Command3()->isEnabled());
    EXPECT_TRUE(filtro.Command1()->isEnabled());
}

TEST_F(ElencoArticoli0, Lis01ModaleApreUnElencoModale)
{
    auto* filtro = new lis01;
    // An application-modal window blocks input to the others, so a list opened from it has to be
    // modal too or it could not be used.
    filtro->setWindowModality(Qt::ApplicationModal);
    filtro->show();
    filtro->ricew()->setText(QStringLiteral("olio"));
    filtro->Command1()->click();
    art06* elenco = NegozioArticoli::finestra<art06>("art06");
    ASSERT_NE(elenco, nullptr);
    EXPECT_TRUE(elenco->isModal());
    EXPECT_EQ(elenco->modello().numeroRecord(), 2);
    EXPECT_EQ(n.cassa.stato().modoEditorArticolo, QStringLiteral("L"));
}

TEST_F(ElencoArticoli0, RicercheDellElencoSiSostituisconoETengonoIlFiltro)
{
    CriteriArticoli criteri;
    // Department 2 holds B and C; every search below must stay inside it.
    criteri.reparto = 2;
    art06 elenco(criteri);
    EXPECT_EQ(elenco.nrartw()->text(), QStringLiteral("2"));
    elenco.ricw()->setText(QStringLiteral("OLIO"));
    elenco.cerca(RicercaArticoli::Campo::descrizione);
    EXPECT_EQ(codiciElencati(n.dati(), elenco.modello().query()), QStringList{B});
    // C has no OLIO in its description, so finding it proves that this search replaced the
    // previous one instead of narrowing it.
    elenco.eanw()->setText(QStringLiteral("2000"));
    elenco.cerca(RicercaArticoli::Campo::codice);
    EXPECT_EQ(codiciElencati(n.dati(), elenco.modello().query()), QStringList{C});
    // Code 3000 belongs to D in department 1, which the opening filter still shuts out.
    elenco.eanw()->setText(QStringLiteral("3000"));
    elenco.cerca(RicercaArticoli::Campo::codice);
    EXPECT_EQ(elenco.nrartw()->text(), QStringLiteral("0"));
    elenco.gruw()->setText(QStringLiteral("condi"));
    elenco.cerca(RicercaArticoli::Campo::reparto);
    EXPECT_EQ(codiciElencati(n.dati(), elenco.modello().query()).size(), 2);
    // Articles in an offer come in bold blue, code and description only.
    ModelloElenco& m = elenco.modello();
    // Takes the row of B from the page rather than assuming an order; with two rows, 1 - rigaB is
    // then C, which is in no offer.
    const int rigaB = m.valore(0, 0).toString() == QLatin1String(B) ? 0 : 1;
    EXPECT_TRUE(m.data(m.index(rigaB, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.data(m.index(rigaB, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_FALSE(m.data(m.index(rigaB, 2), Qt::FontRole).isValid());
    EXPECT_FALSE(m.data(m.index(1 - rigaB, 1), Qt::FontRole).isValid());
    EXPECT_EQ(m.data(m.index(rigaB, 3)).toString(), QStringLiteral("1,50"));
}

TEST_F(ElencoArticoli0, EscludoIncludoInverteRigaPerRiga)
{
    db::esegui(n.dati(), QStringLiteral("DELETE FROM codean"));
    // NULL and 0 both count as not excluded and become 1; 1 and -1 both count as excluded and
    // become 0.
    const QVariant valori[] = {QVariant(), 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        n.aggiungi({"", "X", 1, 1, QVariant(), 0});
        // Renames the row just added and sets its flag in one step. This must happen before the
        // next insert, or one update would hit two rows.
        db::esegui(n.dati(), QStringLiteral("UPDATE codean SET eanare = ?, escludopunti = ? WHERE eanare = ''"),
                   {QString::number(i), valori[i]});
    }
    // Department 2 is outside the list's filter, so this article must keep its value.
    n.aggiungi({"9", "FUORI", 2, 1, QVariant(), 0});
    CriteriArticoli criteri;
    criteri.reparto = 1;
    auto* elenco = new art06(criteri);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->Command4()->click();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.colonna(QString::number(i), "escludopunti").toInt(), i < 2 ? 1 : 0) << i;
    EXPECT_EQ(n.colonna("9", "escludopunti").toInt(), 0);
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione Terminata con successo"));
}

TEST_F(ElencoArticoli0, EliminaOfferteLiberaIlNumeroDellOfferta)
{
    db::esegui(n.dati(), QStringLiteral("INSERT INTO offerte (offerta, descrizione) VALUES (5, 'CINQUE'), (6, 'SEI')"));
    n.aggiungi({"51", "ELENCATO UNO", 1, 1, QVariant(), 5});
    n.aggiungi({"52", "ELENCATO DUE", 1, 1, QVariant(), 5});
    n.aggiungi({"53", "FUORI ELENCO", 2, 1, QVariant(), 5});
    n.aggiungi({"61", "ALTRA OFFERTA", 2, 1, QVariant(), 6});
    // A nonzero codpro on every article in an offer makes the later reset visible.
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET codpro = 11 WHERE numpro > 0"));
    CriteriArticoli criteri;
    // Lists 51 and 52 only: FUORI ELENCO does not contain ELENCATO. Article 53 is still released
    // below, because offer 5 is removed as a whole, while offer 6 keeps its article and its row.
    criteri.descrizione = QStringLiteral("ELENCATO");
    auto* elenco = new art06(criteri);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->Command6()->click();
    for (const char* codice : {"51", "52", "53"}) {
        EXPECT_EQ(n.colonna(codice, "numpro").toInt(), 0) << codice;
        EXPECT_EQ(n.colonna(codice, "codpro").toInt(), 0) << codice;
    }
    EXPECT_EQ(n.colonna("61", "numpro").toInt(), 6);
    EXPECT_EQ(n.colonna("61", "codpro").toInt(), 11);
    QSqlQuery offerte = db::esegui(n.dati(), QStringLiteral("SELECT offerta FROM offerte"));
    ASSERT_TRUE(offerte.next());
    EXPECT_EQ(offerte.value(0).toInt(), 6);
    EXPECT_FALSE(offerte.next());
}

TEST(ModelloElenco0, PaginaPerChiaveEntroILimiti)
{
    NegozioArticoli n;
    // 30 articles, some without description, some with the same one.
    for (int i = 0; i < 30; ++i) {
        // Rows 0, 7, 14, 21 and 28 get no description, and numbers repeat, as with 1, 12 and 23,
        // which are all ART 1. Paging by description alone would skip or repeat such rows.
        n.aggiungi({"", i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("ART %1").arg(i % 11)), 1, 1, QVariant(), 0});
        db::esegui(n.dati(), QStringLiteral("UPDATE codean SET eanare = printf('%013d', rowid) WHERE eanare = ''"));
    }
    // The rowid settles ties between equal descriptions, which gives one fixed order to compare
    // the pages with.
    QSqlQuery tutti =
        db::esegui(n.dati(), QStringLiteral("SELECT eanare FROM codean ORDER BY desart COLLATE TESTI, rowid"));
    QStringList attesi;
    while (tutti.next()) attesi << tutti.value(0).toString();

    ModelloElenco m;
    m.impostaRighePerPagina(20);
    m.esegui(n.dati(), queryElencoArticoli(ElencoArticoli::gestione, {}, {}));
    QStringList primi{m.valore(0, 0).toString()};
    int passi = 0;
    // After p steps the page shows entries p to p + 19 of the expected order. With 30 rows and 20
    // per page that allows 10 steps, hence 11 different first rows.
    while (m.scorriGiu()) {
        ++passi;
        primi << m.valore(0, 0).toString();
        EXPECT_EQ(m.valore(19, 0).toString(), attesi.at(passi + 19));
    }
    EXPECT_EQ(passi, 10);
    EXPECT_EQ(primi, attesi.mid(0, 11));
    while (m.scorriSu()) --passi;
    EXPECT_EQ(passi, 0);
    EXPECT_EQ(m.rigaIniziale(), 1);
    EXPECT_EQ(m.valore(0, 0).toString(), attesi.first());
    m.mostraUltimaPagina();
    // Rows count from 1: the last full page starts at 30 - 20 + 1 = 11.
    EXPECT_EQ(m.rigaIniziale(), 11);
    EXPECT_EQ(m.valore(19, 0).toString(), attesi.last());
    EXPECT_FALSE(m.scorriGiu());
}

TEST_F(ElencoArticoli0, Art06bSpostaLArticoloEScriveSoloNumpro)
{
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET codpro = 11 WHERE eanare = ?"), {QString::fromLatin1(B)});
    int aggiornamenti = 0;
    auto* picker = new art06b(4, [&] { ++aggiornamenti; });
    picker->Command1()->click();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Devi prima selezionare un articolo..."));
    const ModelloElenco& m = picker->modello();
    // The loop ends only because B is among the rows of the first page.
    int rigaB = 0;
    while (m.valore(rigaB, 0).toString() != QLatin1String(B)) ++rigaB;
    picker->scegliRiga(rigaB);
    picker->scegliRiga(-1);  // the header keeps the pick
    picker->Command1()->click();
    EXPECT_EQ(n.colonna(B, "numpro").toInt(), 4);
    // B moves from offer 7 to 4 while codpro and the description stay as they were, so the form
    // writes numpro alone.
    EXPECT_EQ(n.colonna(B, "codpro").toInt(), 11);
    EXPECT_EQ(n.colonna(B, "desart").toString(), QStringLiteral("L'OLIO 100% EXTRA"));
    EXPECT_EQ(aggiornamenti, 2);  // after the attachment and at the close

    // A pick the last search no longer lists is not attached.
    auto* secondo = new art06b(8, {});
    secondo->scegliRiga(0);
    // The code is kept before the search, so the last check can still look up the article that was
    // picked.
    const QString scelto = secondo->codiceScelto();
    secondo->eanw()->setText(QStringLiteral("999999"));
    secondo->cerca(RicercaArticoli::Campo::codice);
    secondo->inserisci();
    EXPECT_NE(n.colonna(scelto, "numpro").toInt(), 8);
}

}  // namespace
