/*
 * Exercises VAT rates and departments from the typed text to the stored row and the command sent
 * to the device. The first tests hand strings to plain reading functions, which answer with a
 * variant holding a record or a refusal. The Archivi tests drive list and editor forms on the
 * shop's database. An editor learns which record to open from statoCondiviso(), so that state is
 * filled before the form is constructed; a cleared rate code or department 0 means a new record.
 * Results are read back from the tables and the recorded messages, and a reply is queued before
 * the call that asks for it.
 */
#include "masterdata/ali04.h"
#include "masterdata/ali04a.h"
#include "masterdata/controlloAliquota.h"
#include "masterdata/controlloReparto.h"
#include "masterdata/impostazioniGenerali.h"
#include "masterdata/iva01.h"
#include "masterdata/iva02.h"
#include "masterdata/salvataggioArticolo.h"
#include "negozioArticoli.h"
#include "support/orviDellaBuild.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/modelloElenco.h"
#include "till/tabellaReparti.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastieraNum.h"
#include "widgets/tastiere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// GoogleTest finds this through argument-dependent lookup, so it has to stay in QString's own
// namespace, outside the anonymous one below. With it a failed comparison prints quoted text.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

TEST(ControlloAliquota, Caselle)
{
    // One row per typed pair of code and percentage. The description stays "IVA" for the whole
    // table, so a refusal can come from nothing but the two varied boxes.
    struct Caso {
        const char* codice;
        const char* percentuale;
        std::optional<double> perce;  // none: refused
        const char* messaggio;
    };
    // The message tells which box was refused: the first text belongs to the code, the second to
    // the percentage. Accepted rows carry nullptr instead, which is never read because the message
    // is compared in the refusal branch alone.
    const char* const codice = "ATTENZIONE!!! Il codice deve essere numerico ...";
    const char* const percento = "ATTENZIONE!!! La percentuale deve essere inserita ...";
    // A code needs exactly two digits here: "05" and "00" pass, while "5", "5 " and "a1" do not.
    // The percentage runs from 0 to 100 with both ends included, so "100" is accepted and "1000"
    // and "-1" are refused.
    const Caso casi[] = {
        {"5", "4", std::nullopt, codice},     {"5 ", "4", std::nullopt, codice},
        {"a1", "4", std::nullopt, codice},    {"", "4", std::nullopt, codice},
        {"05", "10.5", 10.5, nullptr},        {"00", "0", 0.0, nullptr},
        {"22", "-1", std::nullopt, percento}, {"22", "abc", std::nullopt, percento},
        {"22", " ", std::nullopt, percento},  {"22", "1000", std::nullopt, percento},
        {"22", "100", 100.0, nullptr},
    };
    for (const Caso& caso : casi) {
        const auto letta = leggiCaselleAliquota(
            {QString::fromUtf8(caso.codice), QStringLiteral("IVA"), QString(), QString::fromUtf8(caso.percentuale)});
        // The ASSERT on the variant comes before std::get, which would throw
        // std::bad_variant_access if the reading had gone the other way; the failure then names
        // the pair that caused it.
        if (caso.perce) {
            ASSERT_TRUE(std::holds_alternative<Aliquota>(letta)) << caso.codice << " " << caso.percentuale;
            EXPECT_EQ(std::get<Aliquota>(letta).perce, caso.perce);
        } else {
            ASSERT_TRUE(std::holds_alternative<RifiutoAliquota>(letta)) << caso.codice << " " << caso.percentuale;
            EXPECT_EQ(std::get<RifiutoAliquota>(letta).messaggio, QString::fromUtf8(caso.messaggio));
        }
    }
    // Code 04 and percentage 4 are both valid, so the refusal comes from the blank description: a
    // single space does not count as text.
    EXPECT_TRUE(std::holds_alternative<RifiutoAliquota>(leggiCaselleAliquota({"04", " ", "", "4"})));
}

TEST(ControlloReparto, Prezzi)
{
    // The two optionals mean different things. An empty outer one is a refused text; a filled
    // outer one around an empty inner one is an accepted box without a price. Writing std::nullopt
    // gives the first, std::optional<Valuta>() the second, so the two cannot be swapped.
    const std::pair<const char*, std::optional<std::optional<Valuta>>> casi[] = {
        {"1.234,50", Valuta::daCentesimi(123450)},
        {"12,5", Valuta::daCentesimi(1250)},
        {"12.5", Valuta::daCentesimi(1250)},
        {"1000", Valuta::daUnita(1000)},
        {"1.000,00", Valuta::daUnita(1000)},
        {"", std::optional<Valuta>()},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        // The device prints whole cents: a price beyond them is refused where it is typed.
        {"12,345", std::nullopt},
        {"1,115", std::nullopt},
        {"0,005", std::nullopt},
        {"-5", std::nullopt},
        {"0.500", std::nullopt},
    };
    // Valuta values are compared, not doubles, so the expectation is exact: "12,5" and "12.5" must
    // both give 1250 cents, and "1.234,50" must give 123450.
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(leggiPrezzoReparto(QString::fromUtf8(testo)), atteso) << testo;
}

// Every box that reads a number reads it one way: a comma is the decimal mark, a point is one before
// one or two final digits and groups thousands before three.
TEST(NumeriDigitati, UnaLetturaInOgniCasella)
{
    // The shop is here for its database, which the article and settings checks further down take
    // as an argument; the rate and department readings need the text alone.
    NegozioArticoli n;
    struct Caso {
        const char* testo;
        std::optional<double> valore;  // none: refused
    } casi[] = {
        {"2.00", 2}, {"1.234,50", 1234.5}, {"1,5", 1.5}, {"12.5", 12.5}, {"1.2.3", std::nullopt},
        {"0.500", std::nullopt}, {"1e3", std::nullopt}, {"12.", std::nullopt}, {"0,0005", std::nullopt},
    };
    // Raised for each case so that no two cases compose an article under the same EAN, and a
    // refusal can be put down to the number being tested.
    int ean = 100;
    for (const Caso& caso : casi) {
        const QString testo = QString::fromUtf8(caso.testo);
        // Collects what each box made of the same text, keyed by box. A box that refused the text
        // leaves no entry, and the loop at the end takes a missing entry as a refusal.
        std::map<std::string, std::optional<double>> letti;

        const auto aliquota = leggiCaselleAliquota({QStringLiteral("10"), QStringLiteral("IVA"), QString(), testo});
        if (const auto* a = std::get_if<Aliquota>(&aliquota)) letti["percentuale"] = a->perce;

        CaselleReparto reparto;
        reparto.codice = QStringLiteral("3");
        reparto.iva = QStringLiteral("22");
        reparto.prezzo = testo;
        const auto conPrezzo = leggiCaselleReparto(reparto);
        // Dereferencing the price is sound because the text is never blank in this table: an
        // accepted department therefore has a price.
        if (const auto* r = std::get_if<Reparto>(&conPrezzo)) letti["prezzo reparto"] = r->prezzo->toDouble();
        // The price is emptied before the margin is filled, so the second reading of the same
        // struct depends on the margin alone. Left in place, a refused price would also hide the
        // margin's result.
        reparto.prezzo.clear();
        reparto.marg = testo;
        const auto conMargine = leggiCaselleReparto(reparto);
        if (const auto* r = std::get_if<Reparto>(&conMargine)) letti["margine"] = r->marg;

        CampiArticolo articolo;
        articolo.ean = QString::number(ean++);
        articolo.descrizione = QStringLiteral("ACQUA");
        // Price and stock-in get the same text and are judged in one call. A refusal by either one
        // leaves both entries out of the map, so an accepted case proves both boxes and a refused
        // one proves that at least one objected.
        articolo.prezzo = testo;
        articolo.entrata = testo;
        articolo.reparto = 1;
        articolo.codiceIva = QStringLiteral("22");
        const auto scheda = componiSchedaArticolo(n.dati(), articolo, true, {}, QDate(2025, 3, 5));
        if (const auto* a = std::get_if<SchedaArticolo>(&scheda)) {
            letti["prezzo articolo"] = a->przpub.toDouble();
            letti["entrata"] = a->qtaEntrata;
        }

        PannelloImpostazioni generali;
        // These two boxes get a valid number so that the outcome depends on importoMaxw, the one
        // that receives the text under test.
        generali.dimDisplayw = generali.dimScontrw = QStringLiteral("20");
        generali.importoMaxw = testo;
        ConfigurazioneCassa condivisa;
        // The call returns something that tests true when it refuses. The shared configuration is
        // read only after a confirmation that went through, otherwise it would show its initial
        // value as if it had been typed.
        if (!confermaImpostazioniGenerali(n.dati(), 1, 2025, generali, condivisa))
            letti["importo massimo"] = condivisa.importoMassimo.toDouble();

        for (const char* casella :
             {"percentuale", "prezzo reparto", "margine", "prezzo articolo", "entrata", "importo massimo"}) {
            const auto letto = letti.find(casella);
            const std::optional<double> valore = letto == letti.end() ? std::nullopt : letto->second;
            // A percent lies between 0 and 100.
            const bool fuoriPercento = std::string(casella) == "percentuale" && caso.valore && *caso.valore > 100;
            // Example: "1.234,50" must read as 1234.5 in five boxes, but as a refusal in the
            // percentage, because 1234.5 is above 100. "12.5" is expected as 12.5 in all six.
            EXPECT_EQ(valore, fuoriPercento ? std::nullopt : caso.valore) << caso.testo << " " << casella;
        }
    }
}

TEST(ControlloReparto, CodiceEIva)
{
    // The values sit just outside the allowed range of 1 to 32767 or are not numbers. The VAT rate
    // is valid in these cases, so the refusal must name the code box.
    for (const char* codice : {"0", "-3", "32768", "abc", ""}) {
        CaselleReparto c;
        c.codice = QString::fromUtf8(codice);
        c.iva = QStringLiteral("22");
        const auto letto = leggiCaselleReparto(c);
        ASSERT_TRUE(std::holds_alternative<RifiutoReparto>(letto)) << codice;
        EXPECT_EQ(std::get<RifiutoReparto>(letto).casella, RifiutoReparto::Casella::codice);
    }
    CaselleReparto c;
    // 32767 is the highest code accepted. With no VAT rate chosen the refusal moves from the code
    // box to the rate box, which shows that the code passed its check.
    c.codice = QStringLiteral("32767");
    EXPECT_EQ(std::get<RifiutoReparto>(leggiCaselleReparto(c)).casella, RifiutoReparto::Casella::iva);
    c.iva = QStringLiteral("04");
    // The fixed margin is ticked while the margin box is still empty. The reading must then yield
    // a margin of 0 and the flag "S", and the untouched price must come out as no price, not as 0.
    c.margineFisso = true;
    const Reparto r = std::get<Reparto>(leggiCaselleReparto(c));
    EXPECT_EQ(r.reparto, 32767);
    EXPECT_EQ(r.marg, 0.0);
    EXPECT_EQ(r.fmarg, QStringLiteral("S"));
    EXPECT_EQ(r.prezzo, std::nullopt);
}

// Shared ground for the tests that need forms and tables. GoogleTest builds a new fixture object
// for each test, so the shop is constructed before the test body and destroyed after it. The
// helpers run a query, find an open window by name and imitate a click on a grid row.
class Archivi : public ::testing::Test {
protected:
    QSqlDatabase dati() const { return n.dati(); }
    // Returns the first column of the first row, or an invalid QVariant when the query finds none.
    // That is why the tests write SELECT 1 and check isValid() to learn whether a row still
    // exists.
    QVariant valore(const QString& sql, const QVariantList& valori = {}) const
    {
        QSqlQuery q = db::esegui(dati(), sql, valori);
        return q.next() ? q.value(0) : QVariant();
    }
    // The caller names both the type and the window, and the two have to match. Tests look a form
    // up again after another one has closed or reopened it, instead of trusting a pointer taken
    // earlier.
    template <typename T>
    T* finestra(const char* nome) const
    {
        return NegozioArticoli::finestra<T>(nome);
    }
    // Emits the grid's signals directly, so the form's handlers run without the window being shown
    // or the mouse moved. A double click emits clicked first and then doubleClicked, in the order
    // a real one does.
    static void clicca(QTableView* griglia, int riga, bool doppio = false)
    {
        const QModelIndex indice = griglia->model()->index(riga, 1);
        emit griglia->clicked(indice);
        if (doppio) emit griglia->doubleClicked(indice);
    }

    NegozioArticoli n;
};

// The keypad neither opens on a locked code nor types into it when its slot is selected, and the
// editor saves the record it opened, never a new one under another code.
TEST_F(Archivi, IlTastierinoNonScriveNelCodiceBloccato)
{
    // The department needs a VAT rate before it can be confirmed: without one the editor refuses
    // the save, and this test could not see whether the code was kept.
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '22' WHERE reparto = 1"));
    // The shared state selects the record while the form is being built, so each assignment has to
    // stand before the matching constructor.
    statoCondiviso().codiceIvaCorrente = QStringLiteral("04");
    auto* aliquota = new iva02;
    statoCondiviso().repartoCorrente = 1;
    auto* reparto = new ali04a;
    struct Caso {
        QWidget* editor;
        QLineEdit* codice;
        int slot;
        std::function<void()> conferma;
        const char* altri;  // rows other than the opened one and the fixture's
    };
    // Each editor comes with its own keypad slot and with a query that counts rows that should not
    // exist. The fixture's rows are excluded: rates 04 and 22, departments 1 and 2.
    const Caso casi[] = {
        {aliquota, aliquota->codw(), 38, [aliquota] { aliquota->conferma(); },
         "SELECT COUNT(*) FROM aliquote WHERE codali NOT IN ('04', '22')"},
        {reparto, reparto->codw(), 8, [reparto] { reparto->conferma(); },
         "SELECT COUNT(*) FROM reparti WHERE reparto > 2"},
    };
    for (const Caso& caso : casi) {
        const char* nome = caso.slot == 38 ? "iva02" : "ali04a";
        caso.editor->show();
        ASSERT_TRUE(caso.codice->isReadOnly()) << nome;
        const QString prima = caso.codice->text();
        // A real mouse event is sent here, because the point is the code box's own reaction to the
        // click: on a locked box no keypad may be loaded.
        QTest::mouseClick(caso.codice, Qt::LeftButton);
        EXPECT_EQ(tastieraNumCaricata(), nullptr) << nome;

        // The slot is now selected by hand, past the click that refused to open the keypad. This
        // checks the second barrier: keys pressed on a keypad that is already up must leave the
        // locked text as it was.
        impostaTastieraNum(caso.slot, 0, 0, caso.editor);
        tastieraNum* tastierino = mostraTastieraNum();
        for (int tasto : {13, 1, 9}) tastierino->tasto(tasto)->click();
        EXPECT_EQ(caso.codice->text(), prima) << nome;
        // The keypad must go before the next case, whose first check expects that none is loaded.
        chiudiTastiereCaricate();

        caso.codice->setText(QStringLiteral("19"));  // a code that got in some other way counts neither
        caso.conferma();
        EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo...")) << nome;
        // A record saved under 19 would be counted by both queries, since 19 is neither 04 nor 22
        // and is above 2. Zero means the text forced into the box was ignored.
        EXPECT_EQ(valore(QString::fromUtf8(caso.altri)).toInt(), 0) << nome;
    }
}

// The proposal is 1 for an empty table, otherwise one more than the highest code. Gaps are not
// filled: with 3 and 7 stored the next code is 8, not 1 or 4.
TEST_F(Archivi, CodiceProposto)
{
    db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
    EXPECT_EQ(prossimoCodiceReparto(dati()), 1);
    db::esegui(dati(), QStringLiteral("INSERT INTO reparti (reparto) VALUES (3), (7)"));
    EXPECT_EQ(prossimoCodiceReparto(dati()), 8);
}

TEST_F(Archivi, PosizioniMancanti)
{
    struct Caso {
        QList<QVariant> posizioni;  // departments 1, 2, ... in order
        QList<int> attese;
    };
    // NULL and 0 both count as missing. Missing positions continue from the highest one in use,
    // following the department codes: after 1, 2 and 5 come 6, 7 and 8. Positions already set
    // stay, even when repeated (3, 3) or out of order (4, 2).
    const Caso casi[] = {
        {{1, 2, 5, QVariant(), QVariant(), 0}, {1, 2, 5, 6, 7, 8}},
        {{3, 3, 9, QVariant(), QVariant()}, {3, 3, 9, 10, 11}},
        {{4, 2}, {4, 2}},
    };
    for (const Caso& caso : casi) {
        db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
        for (int i = 0; i < caso.posizioni.size(); ++i)
            db::esegui(dati(), QStringLiteral("INSERT INTO reparti (reparto, posizione) VALUES (?, ?)"),
                       {i + 1, caso.posizioni.at(i)});
        assegnaPosizioniMancanti(dati());
        QList<int> posizioni;
        // Sorting by department makes the list line up with the expected one, whose n-th entry
        // belongs to department n.
        QSqlQuery q = db::esegui(dati(), QStringLiteral("SELECT posizione FROM reparti ORDER BY reparto"));
        while (q.next()) posizioni << q.value(0).toInt();
        EXPECT_EQ(posizioni, caso.attese);
    }
}

TEST_F(Archivi, ColoriDueVolte)
{
    db::esegui(dati(), QStringLiteral("DELETE FROM colori"));
    // One row has a code from the standard set with a description of its own, the other a code of
    // the shop's. Two rows at the start and ten after both calls mean that eight were added in
    // total, without duplicates and without overwriting "Rosso vivo".
    db::esegui(dati(), QStringLiteral("INSERT INTO colori VALUES ('&H000000FF', 'Rosso vivo'), ('&H00123456', 'Mio')"));
    inseriscoColori(dati());
    const QList<ColoreTasto> colori = inseriscoColori(dati());
    EXPECT_EQ(colori.size(), 10);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM colori")).toInt(), 10);
    EXPECT_EQ(valore(QStringLiteral("SELECT descrizione FROM colori WHERE codice = '&H000000FF'")).toString(),
              QStringLiteral("Rosso vivo"));
}

// A rate coded 00 is a rate like any other: it is opened and deleted.
TEST_F(Archivi, AliquotaZeroZeroSiApreESiCancella)
{
    db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('00', 'ESENTE', 0)"));
    auto* elenco = new iva01;
    elenco->show();
    clicca(elenco->flex1(), 0);
    // The selection is an optional string, so "00" is told apart from no selection. Nothing here
    // may turn the code into a number, where it would be zero.
    ASSERT_EQ(elenco->selezionata(), QStringLiteral("00"));
    elenco->vedi();
    iva02* editor = finestra<iva02>("iva02");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->nuova());
    EXPECT_EQ(editor->descw()->text(), QStringLiteral("ESENTE"));
    editor->annulla();
    // The list is looked up again by name after the editor is cancelled, and the deletion works on
    // the window found now, not on the earlier pointer.
    iva01* lista = finestra<iva01>("iva01");
    ASSERT_NE(lista, nullptr);
    clicca(lista->flex1(), 0);
    // The reply has to be queued first, because cancella() asks its question and goes on within
    // the same call.
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    lista->cancella();
    EXPECT_FALSE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '00'")).isValid());
    EXPECT_EQ(lista->selezionata(), std::nullopt);
}

TEST_F(Archivi, AliquotaUsataNonSiCancella)
{
    // A department that refers to rate 04 is enough to block its deletion. The user answers yes,
    // so it is the check on use that keeps the row, not a declined question.
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '04' WHERE reparto = 1"));
    auto* elenco = new iva01;
    clicca(elenco->flex1(), 0);  // 04, used by a department
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    EXPECT_TRUE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '04'")).isValid());
    EXPECT_TRUE(
        n.cassa.messaggi.testi().last().startsWith(QStringLiteral("ATTENZIONE!!! L'aliquota è usata da 1 reparti")));
    // Rate 22 is used by an article (ivart 22).
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 0});
    // Rate 22 is on the second row, after 04. By now an article uses it, which covers the other
    // kind of reference, even if no department had this rate.
    clicca(elenco->flex1(), 1);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    EXPECT_TRUE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '22'")).isValid());
    delete elenco;
}

TEST_F(Archivi, PercentualeDecimaleSalvataIntatta)
{
    db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('07', 'RIDOTTA', 7.5)"));
    statoCondiviso().codiceIvaCorrente = QStringLiteral("07");
    auto* editor = new iva02;
    // The stored 7.5 is shown with a comma, and confirming without a change must read "7,5" back
    // as 7.5. A box that showed one notation and read another would alter or refuse the rate here.
    EXPECT_EQ(editor->percw()->text(), QStringLiteral("7,5"));
    EXPECT_TRUE(editor->codw()->isReadOnly());
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT perce FROM aliquote WHERE codali = '07'")).toDouble(), 7.5);
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo..."));
}

TEST_F(Archivi, NuovaAliquotaConCodiceEsistenteRifiutata)
{
    statoCondiviso().codiceIvaCorrente.clear();
    auto* editor = new iva02;
    ASSERT_TRUE(editor->nuova());
    editor->codw()->setText(QStringLiteral("22"));
    editor->descw()->setText(QStringLiteral("ALTRA"));
    editor->percw()->setText(QStringLiteral("10,5"));
    editor->conferma();
    // A refused save leaves the typed values in the form and the existing row as it was. The same
    // editor is then used again with just the code changed to 10, and stores 10,5 as 10.5.
    EXPECT_EQ(editor->percw()->text(), QStringLiteral("10,5"));
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Codice aliquota già presente in archivio..."));
    EXPECT_EQ(valore(QStringLiteral("SELECT dscaliquo FROM aliquote WHERE codali = '22'")).toString(),
              QStringLiteral("IVA 22"));
    editor->codw()->setText(QStringLiteral("10"));
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT perce FROM aliquote WHERE codali = '10'")).toDouble(), 10.5);
}

TEST_F(Archivi, MargineNoEPrezziRestanoAlSalvataggio)
{
    // The row mixes values the editor shows in another form (1234.5 as "1.234,50"), one it locks
    // (the margin while FMarg is "N") and one it fills in (position 0 is shown as 2). An untouched
    // save must keep the first two and store the third.
    db::esegui(dati(),
               QStringLiteral("UPDATE reparti SET iva = '22', FMarg = 'N', Marg = 4, prezzo = 1234.5, "
                              "prezzomax = 1000, posizione = 0, icone = 1 WHERE reparto = 2"));
    statoCondiviso().repartoCorrente = 2;
    auto* editor = new ali04a;
    EXPECT_TRUE(editor->now()->isChecked());
    EXPECT_EQ(editor->margw()->text(), QStringLiteral("4"));
    EXPECT_FALSE(editor->margw()->isEnabled());
    EXPECT_EQ(editor->przw()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(editor->posizionew()->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(editor->attivow()->isChecked());
    editor->conferma();
    QSqlQuery q = db::esegui(dati(),
                             QStringLiteral("SELECT FMarg, Marg, prezzo, prezzomax, posizione, icone, flagAttiv "
                                            "FROM reparti WHERE reparto = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("N"));
    // The margin box is disabled, yet its 4 has to reach the table again. Treating a disabled box
    // as empty would lose the value.
    EXPECT_EQ(q.value(1).toDouble(), 4);
    EXPECT_EQ(q.value(2).toDouble(), 1234.5);
    EXPECT_EQ(q.value(3).toDouble(), 1000);
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("N"));
}

// A margin of three decimals stored before the margin box kept to two never blocks the department's
// save, whether its box is disabled ("NO") or open: saved unchanged, it is stored again as it was.
TEST_F(Archivi, MargineVecchioATreDecimaliRisalvatoComEra)
{
    // "N" is the case of the disabled box and "S" that of the open one; both must get 12.345 back
    // although a typed margin could not have three decimals.
    for (const char* fisso : {"N", "S"}) {
        db::esegui(dati(),
                   QStringLiteral("UPDATE reparti SET iva = '22', FMarg = ?, Marg = 12.345 WHERE reparto = 2"),
                   {QString::fromLatin1(fisso)});
        statoCondiviso().repartoCorrente = 2;
        auto* editor = new ali04a;
        editor->conferma();
        EXPECT_EQ(valore(QStringLiteral("SELECT Marg FROM reparti WHERE reparto = 2")).toDouble(), 12.345) << fisso;
        EXPECT_EQ(valore(QStringLiteral("SELECT FMarg FROM reparti WHERE reparto = 2")).toString(),
                  QString::fromLatin1(fisso));
        // Goes through the recorded messages instead of looking at the last one alone, so a
        // warning followed by another message is still noticed.
        for (const QString& testo : n.cassa.messaggi.testi())
            EXPECT_FALSE(testo.startsWith(QStringLiteral("ATTENZIONE"))) << testo.toStdString();
        delete editor;
    }
}

// Only a Null or "N" hides the department's key; the list shows rate codes with two digits.
TEST_F(Archivi, RepartoAttivoECodiceAliquota)
{
    const std::pair<QVariant, bool> casi[] = {
        {QVariant(), false},
        {QStringLiteral("N"), false},
        {QStringLiteral(""), true},
        {QStringLiteral("S"), true},
    };
    for (const auto& [flag, attivo] : casi) {
        // The flag is bound as a parameter, so an invalid QVariant reaches the column as NULL and
        // not as some text.
        db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '22', flagAttiv = ? WHERE reparto = 1"), {flag});
        statoCondiviso().repartoCorrente = 1;
        auto* editor = new ali04a;
        EXPECT_EQ(editor->attivow()->isChecked(), attivo) << flag.toString().toStdString();
        editor->close();
    }

    db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('5', 'CINQUE', 5)"));
    iva01 elenco;
    QStringList codici;
    for (int riga = 0; riga < elenco.modello().rowCount(); ++riga)
        codici << elenco.modello().data(elenco.modello().index(riga, 0)).toString();
    // The rate is stored as "5" and shown as "05", yet it comes last. The order follows the stored
    // text, where "5" sorts after "22"; the padding is applied for display.
    EXPECT_EQ(codici, QStringList({QStringLiteral("04"), QStringLiteral("22"), QStringLiteral("05")}));
}

TEST_F(Archivi, PosizioneFuoriElencoResta)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '22', posizione = 55 WHERE reparto = 1"));
    statoCondiviso().repartoCorrente = 1;
    auto* editor = new ali04a;
    // A position that the box does not normally offer is still shown as the current one. If the
    // box fell back to another entry, a plain confirmation would silently move the department away
    // from 55.
    EXPECT_EQ(editor->posizionew()->currentText(), QStringLiteral("55"));
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT posizione FROM reparti WHERE reparto = 1")).toInt(), 55);
}

TEST_F(Archivi, NuovoRepartoConCodiceEsistenteOSenzaIvaRifiutato)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET incasso = 12 WHERE reparto = 1"));
    statoCondiviso().repartoCorrente = 0;
    auto* editor = new ali04a;
    // The fixture has departments 1 and 2, so a new one is proposed as 3. The test then types 1 on
    // purpose to run into an existing code.
    EXPECT_EQ(editor->codw()->text(), QStringLiteral("3"));
    editor->codw()->setText(QStringLiteral("1"));
    editor->descw()->setText(QStringLiteral("NUOVO"));
    editor->conferma();
    // Two things are wrong at this point, the missing rate and the code in use, and the rate is
    // reported first. Once 22 is chosen, the second confirmation gets as far as the duplicate
    // code.
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Scegliere l'aliquota IVA del reparto..."));
    editor->ivaw()->setCurrentIndex(editor->ivaw()->findData(QStringLiteral("22")));
    editor->conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Codice reparto già presente in archivio..."));
    EXPECT_EQ(valore(QStringLiteral("SELECT descrizione FROM reparti WHERE reparto = 1")).toString(),
              QStringLiteral("ALIMENTARI"));
}

TEST_F(Archivi, CancellaRepartoDiceGliArticoliEPulisceLaSelezione)
{
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 0});
    auto* elenco = new ali04;
    clicca(elenco->flex1(), 0);
    ASSERT_EQ(elenco->selezionato(), 1);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    // Unlike a rate, a department in use can be deleted: the text mentions the one article that
    // uses it, and the queued yes lets the deletion go ahead. Afterwards the selection must be 0,
    // so no later action refers to the removed row.
    EXPECT_TRUE(n.cassa.messaggi.testi().last().contains(QStringLiteral("usato da 1 articoli")));
    EXPECT_FALSE(valore(QStringLiteral("SELECT 1 FROM reparti WHERE reparto = 1")).isValid());
    EXPECT_EQ(elenco->selezionato(), 0);
    delete elenco;
}

TEST_F(Archivi, StampaTipiSenzaRapportoEFallimento)
{
    auto* elenco = new ali04;
    statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->stampa();
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! La stampante configurata non stampa i totali reparti..."));
    // A Custom printer on a port that does not exist: no success is claimed.
    QTemporaryDir cartella;
    // Port 9 is mapped to a path inside a new temporary folder where nothing has been created, so
    // opening it fails. The port number set below must match the number in the variable's name.
    const VariabileAmbiente com{"VESK_COM9", cartella.filePath(QStringLiteral("nessuna")).toLocal8Bit()};
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    statoCondiviso().portaStampante = 9;
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->stampa();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Stampa non effettuata..."));
    delete elenco;
}

// By clicks: REPARTI's list, NUOVO, a department with VAT 22 and a price, CONFERMA, then the upload
// to the device simulator on the printer's serial port.
TEST_F(Archivi, NuovoRepartoCaricatoNelDispositivo)
{
    OrviDellaBuild dispositivo;
    // When the simulator cannot be started on a pseudo-terminal the test ends here, before it
    // changes any state.
    if (!dispositivo.avviaSuPty()) return;
    StatoCondiviso& stato = statoCondiviso();
    stato.interfacciaStampante = QStringLiteral("SERIALE");
    stato.portaStampante = 3;
    // With the table empty the new department is proposed as 1, the code expected in the command
    // at the end, and the upload has one department to send.
    db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));

    ali04::apri(nullptr);
    finestra<ali04>("ali04")->Command1()->click();
    ali04a* editor = finestra<ali04a>("ali04a");
    ASSERT_NE(editor, nullptr);
    editor->descw()->setText(QStringLiteral("FRUTTA"));
    editor->ivaw()->setCurrentIndex(editor->ivaw()->findData(QStringLiteral("22")));
    editor->przw()->setText(QStringLiteral("2,5"));
    editor->Command1()->click();
    // The list is fetched again after the editor's confirmation, since the upload is started from
    // the window that is open now.
    ali04* elenco = finestra<ali04>("ali04");
    ASSERT_NE(elenco, nullptr);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->MyButton1()->click();
    // Exactly one command is expected. It carries the department's code and description, and the
    // price typed as "2,5" appears as 2.50, with a point and two decimals.
    EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("D/1/FRUTTA/3/2.50/1000.00/1011000/1/000.00/")});
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Elaborazione terminata "));
}

}  // namespace
