/*
 * Checks special offers from their rules up to their windows, on the database of a test till. The
 * first part runs tables of cases through tipoOfferta and controllaOfferta without touching a
 * database. The Offerte0 tests then store offers, work the list off01 and the editor off02 through
 * their buttons, and read the rows back with SQL. Their fixture holds the till and a clock fixed
 * on 10 May 2024, so dates taken from the clock can be predicted. An answer to a confirmation has
 * to be queued with rispondi before the click or call that asks for it.
 */
#include "masterdata/archivioOfferte.h"
#include "masterdata/art06b.h"
#include "masterdata/off01.h"
#include "masterdata/off02.h"
#include "masterdata/regoleOfferta.h"
#include "negozioArticoli.h"
#include "platform/orologio.h"
#include "sale/offerte.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// --- the kinds and the checks ---

struct CasoTipo {
    // Doubles as the name of the generated test, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* nome;
    ImportiOfferta importi;
    TipoOfferta tipo;
};

class TipiOfferta : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(TipiOfferta, primaRegolaCheVale) { EXPECT_EQ(tipoOfferta(GetParam().importi), GetParam().tipo); }

// The amounts stand in the order threshold, gift, percentage, value, points. Together the cases
// fix which rule wins: in {3, 1, 5, 2, 10} threshold and gift beat the rest, in {2, 0, {}, {}, 10}
// points beat the bare threshold, in {3, 0, 5, 0, 0} the threshold beats the percentage, and in
// {0, 0, 5, 2, 0} the percentage beats the value. Points of -50 still count as points, while a
// threshold of -1 counts as none, which leaves the price cut.
INSTANTIATE_TEST_SUITE_P(Regole, TipiOfferta,
                         ::testing::Values(CasoTipo{"sogliaOmaggio", {3, 1, {}, {}, {}}, TipoOfferta::sogliaOmaggio},
                                           CasoTipo{"tuttiSopraZero", {3, 1, 5, 2, 10}, TipoOfferta::sogliaOmaggio},
                                           CasoTipo{"puntiConSoglia", {2, 0, {}, {}, 10}, TipoOfferta::puntiFedelta},
                                           CasoTipo{"puntiSpesi", {2, 0, {}, {}, -50}, TipoOfferta::puntiFedelta},
                                           CasoTipo{
                                               "puntiSenzaSogliaETaglio", {0, {}, 0, 0, 10}, TipoOfferta::taglioPrezzo},
                                           CasoTipo{"sogliaSola", {3, 0, 5, 0, 0}, TipoOfferta::sogliaSenzaOmaggio},
                                           CasoTipo{"percentuale", {0, 0, 5, 2, 0}, TipoOfferta::scontoPercentuale},
                                           CasoTipo{"valore", {{}, {}, {}, 2, {}}, TipoOfferta::scontoValore},
                                           CasoTipo{"nessunoSopraZero", {-1, 2, 0, -3, 0}, TipoOfferta::taglioPrezzo}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Builds the text of a form that passes the checks as a price cut, so a case has to spoil just
// what it is about. With another kind the form is not valid yet: that kind's own amounts are still
// empty and the caller must fill them.
CaselleOffertaTesto caselleValide(TipoOfferta tipo = TipoOfferta::taglioPrezzo)
{
    CaselleOffertaTesto c;
    c.descrizione = QStringLiteral("PANE");
    c.dataInizio = QStringLiteral("10/05/2024");
    c.oraInizio = QStringLiteral("00:00:00");
    c.dataFine = QStringLiteral("20/05/2024");
    c.oraFine = QStringLiteral("23:59:59");
    // The first box is the price, written with a decimal comma as a user types it; the other five
    // start empty.
    c.importi = {QStringLiteral("1,50"), {}, {}, {}, {}, {}};
    c.tipo = tipo;
    return c;
}

struct CasoControllo {
    const char* nome;
    // Changes the valid form in place before it is checked.
    std::function<void(CaselleOffertaTesto&)> cambia;
    std::optional<CasellaOfferta> casella;  // none: accepted
    // Compared only when casella holds a box; accepted cases leave it empty.
    const char* messaggio;
};

class ControlliOfferta : public ::testing::TestWithParam<CasoControllo> {};

TEST_P(ControlliOfferta, primoControlloCheFallisce)
{
    CaselleOffertaTesto c = caselleValide();
    GetParam().cambia(c);
    const EsitoControlloOfferta esito = controllaOfferta(c);
    // An ASSERT, so a mismatch leaves the test here. Past the next line both optionals hold a
    // value and can be dereferenced.
    ASSERT_EQ(esito.errore.has_value(), GetParam().casella.has_value());
    if (!esito.errore) return;
    EXPECT_EQ(esito.errore->casella, *GetParam().casella);
    EXPECT_EQ(esito.errore->messaggio, QString::fromUtf8(GetParam().messaggio));
}

using C = CaselleOffertaTesto;
using I = CasellaImporto;
// The enumerator's value is the index into importi, so the order of CasellaImporto and that of the
// array must stay the same.
void importo(C& c, I i, const char* testo) { c.importi[size_t(i)] = QString::fromUtf8(testo); }

// Each case starts from a fresh valid form and names the box that must be reported. The time cases
// mark the limits of the format: 24:00:00 is refused, 23:59 passes without seconds, and a letter
// among the digits fails. A price of 0 is accepted, but a blank price box is not.
INSTANTIATE_TEST_SUITE_P(
    InOrdine, ControlliOfferta,
    ::testing::Values(CasoControllo{"descrizioneVuotaPrimaDellaData",
                                    [](C& c) {
                                        // Two faults at once: the description must be reported,
                                        // not the date, which fixes the order of the checks. Two
                                        // spaces count as empty.
                                        c.descrizione = QStringLiteral("  ");
                                        c.dataInizio.clear();
                                    },
                                    CasellaOfferta::descw, "Devi inserire una descrizione..."},
                      CasoControllo{"inizioInesistente", [](C& c) { c.dataInizio = QStringLiteral("31/02/2024"); },
                                    CasellaOfferta::dat1w, "Devi inserire una data di inizio valida..."},
                      CasoControllo{"fineVuota", [](C& c) { c.dataFine.clear(); }, CasellaOfferta::dat2w,
                                    "Devi inserire una data di fine valida..."},
                      CasoControllo{"ventiquattro", [](C& c) { c.oraInizio = QStringLiteral("24:00:00"); },
                                    CasellaOfferta::h1w, "Devi inserire un'ora di inizio valida..."},
                      CasoControllo{"oraFineVuota", [](C& c) { c.oraFine.clear(); }, CasellaOfferta::h2w,
                                    "Devi inserire un'ora di fine valida..."},
                      CasoControllo{"oraSenzaSecondi", [](C& c) { c.oraFine = QStringLiteral("23:59"); }, std::nullopt,
                                    ""},
                      CasoControllo{"oraNonOra", [](C& c) { c.oraFine = QStringLiteral("23:5a"); }, CasellaOfferta::h2w,
                                    "Devi inserire un'ora di fine valida..."},
                      CasoControllo{"fineSenzaPrezzo", [](C& c) { importo(c, I::przw, " "); }, CasellaOfferta::przw,
                                    "Devi indicare il prezzo per l'offerta..."},
                      CasoControllo{"prezzoZero", [](C& c) { importo(c, I::przw, "0"); }, std::nullopt, ""},
                      CasoControllo{"prezzoTesto", [](C& c) { importo(c, I::przw, "uno"); }, CasellaOfferta::przw,
                                    "Devi indicare il prezzo per l'offerta..."},
                      CasoControllo{"sogliaMancante", [](C& c) { c.tipo = TipoOfferta::sogliaSenzaOmaggio; },
                                    CasellaOfferta::sogliaw, "Devi indicare la soglia dell'offerta..."},
                      CasoControllo{"omaggioMancante",
                                    [](C& c) {
                                        // This kind needs two amounts. With the threshold filled
                                        // in, the check has to move on and stop at the empty gift
                                        // box.
                                        c.tipo = TipoOfferta::sogliaOmaggio;
                                        importo(c, I::sogliaw, "3");
                                    },
                                    CasellaOfferta::omaggiow, "Devi indicare o l'omaggio dell'offerta..."},
                      CasoControllo{"percentualeTesto",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::scontoPercentuale;
                                        // The box takes a bare number; a percent sign makes it
                                        // text.
                                        importo(c, I::percw, "10%");
                                    },
                                    CasellaOfferta::percw, "Devi indicare la percentuale di sconto..."},
                      // A percent lies between 0 and 100; a price takes no sign and no third decimal.
                      CasoControllo{"percentuale150",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::scontoPercentuale;
                                        importo(c, I::percw, "150");
                                    },
                                    CasellaOfferta::percw, "Devi indicare la percentuale di sconto..."},
                      CasoControllo{"percentualeNegativa",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::scontoPercentuale;
                                        importo(c, I::percw, "-5");
                                    },
                                    CasellaOfferta::percw, "Devi indicare la percentuale di sconto..."},
                      CasoControllo{"percentuale1234",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::scontoPercentuale;
                                        // The dot groups thousands, as in 1.234,50, so this reads
                                        // as 1234 and not as 1,234. It is refused for being above
                                        // 100.
                                        importo(c, I::percw, "1.234");
                                    },
                                    CasellaOfferta::percw, "Devi indicare la percentuale di sconto..."},
                      CasoControllo{"prezzoNegativo", [](C& c) { importo(c, I::przw, "-5"); }, CasellaOfferta::przw,
                                    "Devi indicare il prezzo per l'offerta..."},
                      CasoControllo{"prezzoTreDecimali", [](C& c) { importo(c, I::przw, "1,115"); },
                                    CasellaOfferta::przw, "Devi indicare il prezzo per l'offerta..."},
                      CasoControllo{"valoreMancante", [](C& c) { c.tipo = TipoOfferta::scontoValore; },
                                    CasellaOfferta::valw, "Devi indicare il valore dello sconto..."},
                      CasoControllo{"puntiMancanti",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::puntiFedelta;
                                        // The threshold is filled in because a points offer
                                        // without one is refused at that box, and this case is
                                        // about the missing points.
                                        importo(c, I::sogliaw, "1");
                                    },
                                    CasellaOfferta::puntifw, "Devi indicare il numero di punti Fidelity..."},
                      // A negative number of points spends the card's points; only a box without a number
                      // is refused.
                      CasoControllo{"puntiSpesi",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::puntiFedelta;
                                        importo(c, I::sogliaw, "1");
                                        importo(c, I::puntifw, "-50");
                                    },
                                    std::nullopt, ""},
                      CasoControllo{"puntiNonNumero",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::puntiFedelta;
                                        importo(c, I::sogliaw, "1");
                                        // The last character is the letter O, not a zero, so the
                                        // text is not a number although it looks like -50.
                                        importo(c, I::puntifw, "-5O");
                                    },
                                    CasellaOfferta::puntifw, "Devi indicare il numero di punti Fidelity..."},
                      // A points offer without a threshold would reopen as a price cut and lose its points.
                      CasoControllo{"puntiSenzaSoglia",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::puntiFedelta;
                                        importo(c, I::puntifw, "10");
                                    },
                                    CasellaOfferta::sogliaw, "Devi indicare la soglia dell'offerta..."},
                      CasoControllo{"puntiConSogliaZero",
                                    [](C& c) {
                                        c.tipo = TipoOfferta::puntiFedelta;
                                        // Zero counts as a missing threshold, unlike a price of
                                        // zero, which the table above accepts.
                                        importo(c, I::sogliaw, "0");
                                        importo(c, I::puntifw, "10");
                                    },
                                    CasellaOfferta::sogliaw, "Devi indicare la soglia dell'offerta..."},
                      // An offer ending before it starts would never apply.
                      CasoControllo{"fineGiornoPrima", [](C& c) { c.dataFine = QStringLiteral("09/05/2024"); },
                                    CasellaOfferta::dat2w, "Devi inserire una data di fine valida..."},
                      CasoControllo{"fineOraPrima",
                                    [](C& c) {
                                        // On one shared day the times decide: 12:00 to 11:59:59
                                        // ends one second too early. The error still belongs to
                                        // the end date box, not to the time box.
                                        c.dataFine = c.dataInizio;
                                        c.oraInizio = QStringLiteral("12:00");
                                        c.oraFine = QStringLiteral("11:59:59");
                                    },
                                    CasellaOfferta::dat2w, "Devi inserire una data di fine valida..."},
                      CasoControllo{"unSoloIstante",
                                    [](C& c) {
                                        // Start and end are both 10/05/2024 at 00:00:00. Equal
                                        // moments are accepted, so the end is refused only when it
                                        // is strictly earlier.
                                        c.dataFine = c.dataInizio;
                                        c.oraFine = c.oraInizio;
                                    },
                                    std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Checks the values behind an accepted form: how the typed text is read, and that a box the chosen
// kind does not use gives zero.
TEST(ControlliOfferta0, ImportiChiusiValgonoZeroEIDatiSonoLetti)
{
    CaselleOffertaTesto c = caselleValide(TipoOfferta::puntiFedelta);
    // Day first and a two-digit year: this must become 5 March 2024, not 3 May and not 1924.
    c.dataInizio = QStringLiteral("05/03/24");
    // The dot groups thousands and the comma starts the decimals, giving 1234,50 or 123450 cents.
    // A points offer keeps its price box open, so the amount is stored.
    importo(c, I::przw, "1.234,50");
    importo(c, I::sogliaw, "2");
    importo(c, I::puntifw, "15");
    importo(c, I::percw, "50");  // a closed box is not stored
    c.soloFidelity = true;
    const EsitoControlloOfferta esito = controllaOfferta(c);
    // Stops here on an error, so the checks below read a form that was accepted.
    ASSERT_FALSE(esito.errore);
    const DatiOfferta& o = esito.offerta;
    EXPECT_EQ(o.dataInizio, QDate(2024, 3, 5));
    EXPECT_EQ(o.oraFine, QTime(23, 59, 59));
    EXPECT_EQ(o.prezzo, Valuta::daCentesimi(123450));
    EXPECT_EQ(o.soglia, 2);
    EXPECT_EQ(o.puntif, 15);
    EXPECT_EQ(o.sconto, 0);
    EXPECT_TRUE(o.soloClienti);
}

// --- storing ---

class Offerte0 : public ::testing::Test {
protected:
    // Gives -1 when the count cannot be read, a value that no expected count can equal.
    int contaOfferte() const
    {
        QSqlQuery q = db::esegui(n.dati(), QStringLiteral("SELECT count(*) FROM offerte"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads one offer's values in the order of elenco, which is put into the SELECT as text and
    // may therefore hold expressions such as "bdator IS NULL". Without a matching row the list is
    // empty, so a comparison with expected values fails.
    QVariantList colonne(int offerta, const char* elenco) const
    {
        QSqlQuery q =
            db::esegui(n.dati(), QStringLiteral("SELECT %1 FROM offerte WHERE offerta = ?").arg(elenco), {offerta});
        QVariantList valori;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) valori << q.value(i);
        return valori;
    }
    // Inserts an offer without amounts, valid by default through May 2024 and so on the fixed
    // clock's day. Day and hour are stored in separate columns: the dates carry midnight, and the
    // hours carry the day 1899-12-30. The hours are fixed at 08:00 to 20:00.
    void offerta(int numero, const char* descrizione, const char* inizio = "2024-05-01 00:00:00",
                 const char* fine = "2024-05-31 00:00:00") const
    {
        db::esegui(n.dati(),
                   QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                                  "ora_fine) VALUES (?, ?, ?, ?, '1899-12-30 08:00:00', '1899-12-30 20:00:00')"),
                   {numero, QString::fromUtf8(descrizione), QString::fromLatin1(inizio), QString::fromLatin1(fine)});
    }
    // Lets a test compare columns of mixed types with one list of strings, whatever type the
    // database driver returns.
    static QStringList testi(const QVariantList& valori)
    {
        QStringList t;
        for (const QVariant& v : valori) t << v.toString();
        return t;
    }
    // Finds a visible window by its class, not by its object name. With several open it returns
    // the first in Qt's list, which need not be the newest, so tests with two editors search by
    // offer number instead.
    template <typename T>
    static T* aperta()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) return f;
        return nullptr;
    }

    // Declared first and so destroyed last: the till and its database outlive both clock members.
    NegozioArticoli n;
    // Must stand before impostazioneOrologio, which is built from it and has to be destroyed
    // before it.
    OrologioFisso orologioFisso{QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
};

TEST_F(Offerte0, NuovaOffertaColonneFisseTenuteDalSecondoSalvataggio)
{
    CaselleOffertaTesto c = caselleValide(TipoOfferta::scontoPercentuale);
    // The price box keeps its 1,50 beside the percentage, and both amounts are expected in the
    // stored row.
    importo(c, I::percw, "10");
    c.oraInizio = QStringLiteral("08:00");
    c.oraFine = QStringLiteral("20:00:00");
    // The flag true creates the row. The last argument is the fixed clock's time, which comes back
    // in bdat_lett as 2024-05-10 09:30:15.
    salvaOfferta(n.dati(), 4, true, controllaOfferta(c).offerta, orologio().adesso());
    // Asking for "bdator IS NULL" turns a null into a plain 1, which could not be told from empty
    // text once converted to a string.
    const char* fisse = "offerta, progressivo, tipo, operazione, bdator IS NULL, bdat_lett, pezzi_app, valore_app";
    EXPECT_EQ(testi(colonne(4, fisse)), (QStringList{"4", "4", "1", "I", "1", "2024-05-10 09:30:15", "0", "0"}));
    // The window is split over four columns: midnight completes each date and 1899-12-30 completes
    // each hour, even for 08:00 typed without seconds.
    EXPECT_EQ(testi(colonne(4, "data_inizio, ora_inizio, data_fine, ora_fine, sconto, soloclienti")),
              (QStringList{"2024-05-10 00:00:00", "1899-12-30 08:00:00", "2024-05-20 00:00:00", "1899-12-30 20:00:00",
                           "10", "0"}));

    // The sale's own reading, at the edges of the window.
    const std::optional<Offerta> letta = leggiOfferta(n.dati(), 4);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->sconto, 10);
    EXPECT_EQ(letta->prezzo, Valuta::daCentesimi(150));
    // Both ends belong to the window: 08:00:00 on the first day and 20:00:00 on the last are
    // valid, while one second before or after is not.
    EXPECT_TRUE(offertaValida(*letta, QDateTime(QDate(2024, 5, 10), QTime(8, 0))));
    EXPECT_FALSE(offertaValida(*letta, QDateTime(QDate(2024, 5, 10), QTime(7, 59, 59))));
    EXPECT_TRUE(offertaValida(*letta, QDateTime(QDate(2024, 5, 20), QTime(20, 0))));
    EXPECT_FALSE(offertaValida(*letta, QDateTime(QDate(2024, 5, 20), QTime(20, 0, 1))));

    // A second save edits the row and keeps what the sale and the creation wrote.
    db::esegui(n.dati(), QStringLiteral("UPDATE offerte SET pezzi_app = 2, sommavaloresoglia = 3, sogliav = 7"));
    // The clock moves on so that a second save writing bdat_lett again would show up as a June
    // date.
    orologioFisso.imposta(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    // The blanks around the text must be gone from the stored description.
    c.descrizione = QStringLiteral("  PANE NUOVO ");
    // The flag false edits the existing row, so the count below stays at one.
    salvaOfferta(n.dati(), 4, false, controllaOfferta(c).offerta, orologio().adesso());
    EXPECT_EQ(contaOfferte(), 1);
    EXPECT_EQ(testi(colonne(4, "bdat_lett, pezzi_app, sommavaloresoglia, sogliav, descrizione")),
              (QStringList{"2024-05-10 09:30:15", "2", "3", "7", "PANE NUOVO"}));
}

// --- the list ---

TEST_F(Offerte0, NuovoPrendeIlNumeroSeguente)
{
    struct Caso {
        QList<int> numeri;
        std::optional<int> atteso;
    };
    // An empty table starts at 1. With 1, 2 and 7 the next number is 8, the highest plus one, and
    // the gap from 3 to 6 is not filled. At 32767 no number is left, so a message appears in place
    // of the editor.
    for (const Caso& caso : {Caso{{}, 1}, Caso{{1, 2, 7}, 8}, Caso{{32767}, std::nullopt}}) {
        db::esegui(n.dati(), QStringLiteral("DELETE FROM offerte"));
        for (int numero : caso.numeri) offerta(numero, "X");
        auto* elenco = new off01;
        elenco->Command1()->click();
        off02* editor = aperta<off02>();
        if (caso.atteso) {
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->codw()->text(), QString::number(*caso.atteso));
            // The list already takes the new number as its current offer, although nothing has
            // been saved yet.
            EXPECT_EQ(elenco->offertaCorrente(), *caso.atteso);
            editor->Command2()->click();
        } else {
            EXPECT_EQ(editor, nullptr);
            EXPECT_EQ(n.cassa.messaggi.testi().last(),
                      QStringLiteral("ATTENZIONE!!! Raggiunto il numero massimo di offerte (32767)..."));
        }
        // The list is deleted in each round so that the next one starts from a new window and
        // newly inserted rows.
        delete elenco;
        // No event loop runs between the rounds, so pending deferred deletions are delivered by
        // hand. Otherwise an editor waiting for deletion could outlive its round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Offerte0, VediSenzaOffertaSceltaNonApreLEditor)
{
    offerta(3, "PANE");
    off01 elenco;
    elenco.Command4()->click();
    elenco.scegliRiga(0);
    elenco.scegliRiga(-1);  // a touch outside the rows forgets the choice
    EXPECT_EQ(elenco.offertaCorrente(), 0);
    elenco.Command4()->click();
    EXPECT_EQ(n.cassa.messaggi.testi(), QStringList(3, QStringLiteral("Selezionare l'offerta desiderata...")));
    EXPECT_EQ(aperta<off02>(), nullptr);
    // After the choice was forgotten, touching the row again is enough for the same button to open
    // the editor.
    elenco.scegliRiga(0);
    elenco.Command4()->click();
    ASSERT_NE(aperta<off02>(), nullptr);
    EXPECT_EQ(aperta<off02>()->descw()->text(), QStringLiteral("PANE"));
}

// One editor per offer: VEDI twice brings the same editor forward, and NUOVO twice does not start a
// second new offer under the same number.
TEST_F(Offerte0, UnEditorPerOfferta)
{
    // Counts the visible editors by adding a 0 or 1 for each top-level window. The local n hides
    // the fixture's n inside this lambda.
    const auto editori = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<off02*>(w) && w->isVisible();
        return n;
    };
    offerta(7, "PANE");
    off01 elenco;
    elenco.scegliRiga(0);
    elenco.Command4()->click();
    off02* primo = aperta<off02>();
    ASSERT_NE(primo, nullptr);
    // This text is not saved, which makes it a marker: an editor loaded again from the row would
    // show PANE.
    primo->descw()->setText(QStringLiteral("PANE FRESCO"));
    elenco.Command4()->click();
    EXPECT_EQ(editori(), 1);
    EXPECT_EQ(primo->descw()->text(), QStringLiteral("PANE FRESCO"));  // the same editor, not reloaded

    // Offer 7 is the highest, so the new one is 8. The second click must find that editor open,
    // since the unsaved 8 is not in the table and the next number would again be 8.
    elenco.Command1()->click();
    EXPECT_EQ(editori(), 2);
    elenco.Command1()->click();
    EXPECT_EQ(editori(), 2);
    // Two visible editors alone could also mean two for offer 7, so those for number 8 are counted
    // separately.
    int ottava = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<off02*>(w); e && e->isVisible()) ottava += e->offerta() == 8;
    EXPECT_EQ(ottava, 1);
    // Closes the editors while the list is still alive. topLevelWidgets returns a list of its own,
    // so closing windows does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<off02*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Opening, reopening and closing must raise no message; if one appears, the failure prints its
    // text.
    EXPECT_TRUE(n.cassa.messaggi.testi().isEmpty()) << n.cassa.messaggi.testi().join(u'\n').toStdString();
}

TEST_F(Offerte0, EliminaInUnaVolta)
{
    offerta(1, "A");
    offerta(2, "B");
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 2});
    // The article without an offer (numpro 0) is the control: the deletion must leave its codpro
    // alone.
    n.aggiungi({"8001234567891", "OLIO", 1, 1, QVariant(), 0});
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET codpro = 5"));
    off01 elenco;
    // The first round answers no and must leave both offers in place; the second repeats the same
    // click with yes.
    n.cassa.messaggi.rispondi(rispostaMsg::no);
    elenco.Command6()->click();
    EXPECT_EQ(contaOfferte(), 2);
    EXPECT_EQ(n.cassa.messaggi.mostrati().last().stile, stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante);

    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco.Command6()->click();
    EXPECT_EQ(contaOfferte(), 0);
    EXPECT_EQ(elenco.modello().numeroRecord(), 0);
    // PANE belonged to offer 2, so both numpro and codpro go back to 0. OLIO had no offer and
    // keeps the 5 that the UPDATE gave to both articles.
    EXPECT_EQ(n.colonna(QStringLiteral("8001234567890"), "numpro").toInt(), 0);
    EXPECT_EQ(n.colonna(QStringLiteral("8001234567890"), "codpro").toInt(), 0);
    EXPECT_EQ(n.colonna(QStringLiteral("8001234567891"), "codpro").toInt(), 5);
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("Cancellazione offerte terminata. Controlla in gestione Articoli"));
}

TEST_F(Offerte0, SenzaRigaCommessiSoloConsultazione)
{
    // Set before the windows are built, because the state of their buttons is checked straight
    // after construction.
    n.cassa.stato().codOperatore = 42;
    off01 elenco;
    EXPECT_FALSE(elenco.Command1()->isEnabled());
    EXPECT_FALSE(elenco.Command6()->isEnabled());
    // Viewing stays possible: of the list's three buttons tested here, the two that create and
    // delete are closed.
    EXPECT_TRUE(elenco.Command4()->isEnabled());
    off02 editor(1, {});
    // The three buttons checked are those that change data: saving the offer, adding an article
    // and taking one off.
    EXPECT_FALSE(editor.Command1()->isEnabled());
    EXPECT_FALSE(editor.Command3()->isEnabled());
    EXPECT_FALSE(editor.Command4()->isEnabled());
}

TEST_F(Offerte0, RicercheSiSostituiscono)
{
    // The dates are chosen around the searches below: offer 3 starts one day before 5 March and
    // ends on 3 May, so it drops out or returns as the limit moves by a few days.
    offerta(1, "PANE FRESCO", "2024-03-05 00:00:00", "2024-03-10 00:00:00");
    offerta(2, "PANETTONE", "2024-04-01 00:00:00", "2024-04-30 00:00:00");
    offerta(3, "OLIO", "2024-03-04 00:00:00", "2024-05-03 00:00:00");
    off01 elenco;
    const auto elencati = [&] {
        QList<int> numeri;
        for (int r = 0; r < elenco.modello().rowCount(); ++r) numeri << elenco.modello().valore(r, 0).toInt();
        return numeri;
    };
    // The order follows the start dates 4 March, 5 March and 1 April, not the order of insertion.
    // The descriptions would sort the same way.
    EXPECT_EQ(elencati(), (QList<int>{3, 1, 2}));
    // data() gives the text as displayed: offer 3, in the first row, shows its end day first, and
    // hours are written with dots.
    EXPECT_EQ(elenco.modello().data(elenco.modello().index(0, 4)).toString(), QStringLiteral("03/05/2024"));
    EXPECT_EQ(elenco.modello().data(elenco.modello().index(0, 3)).toString(), QStringLiteral("08.00.00"));

    // Lower case still matches, and the trailing blank counts: "pane " finds PANE FRESCO but not
    // PANETTONE.
    elenco.ricw()->setText(QStringLiteral("pane "));
    elenco.cerca(RicercaOfferte::Campo::descrizione);
    EXPECT_EQ(elencati(), QList<int>{1});
    // Day first: from 5 March, not from 3 May.
    elenco.data1w()->setText(QStringLiteral("05/03/2024"));
    elenco.cerca(RicercaOfferte::Campo::dataInizio);
    // PANETTONE is back although the description box still holds "pane ", so a search replaces the
    // previous one instead of narrowing it.
    EXPECT_EQ(elencati(), (QList<int>{1, 2}));
    // A day and month without leading zeros are accepted. The limit is inclusive, so offer 3,
    // which ends on 3 May, is listed again; with 30 April below it drops out.
    elenco.data2w()->setText(QStringLiteral("3/5/2024"));
    elenco.cerca(RicercaOfferte::Campo::dataFine);
    EXPECT_EQ(elencati(), (QList<int>{3, 1, 2}));
    elenco.data2w()->setText(QStringLiteral("30/04/2024"));
    elenco.cerca(RicercaOfferte::Campo::dataFine);
    EXPECT_EQ(elencati(), (QList<int>{1, 2}));

    // This day does not exist. The search must show the message, empty the box and leave the list
    // as the last valid search made it.
    elenco.data1w()->setText(QStringLiteral("31/02/2024"));
    elenco.cerca(RicercaOfferte::Campo::dataInizio);
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Data inizio non valida..."));
    EXPECT_TRUE(elenco.data1w()->text().isEmpty());
    EXPECT_EQ(elencati(), (QList<int>{1, 2}));
    elenco.cerca(RicercaOfferte::Campo::dataFine);
    // An empty date box is an invalid date, whereas an empty description, further down, brings the
    // whole list back.
    elenco.data2w()->clear();
    elenco.cerca(RicercaOfferte::Campo::dataFine);
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Data fine non valida..."));

    elenco.ricw()->clear();
    elenco.cerca(RicercaOfferte::Campo::descrizione);
    EXPECT_EQ(elencati(), (QList<int>{3, 1, 2}));
}

// The article picker over the editor keeps a list of its own: the offer list's query stays.
TEST_F(Offerte0, LaSceltaDiUnArticoloLasciaLaQueryDellElenco)
{
    // Twenty rows are meant to exceed one page, so that the scrolling at the end has something to
    // count.
    for (int i = 1; i <= 20; ++i) offerta(i, "OFFERTA");
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 0});
    off01 elenco;
    elenco.data1w()->setText(QStringLiteral("01/05/2024"));
    // The offers start on 1 May itself, so the condition is set but keeps all twenty.
    elenco.cerca(RicercaOfferte::Campo::dataInizio);
    // A copy taken before the editor and the picker open, to compare with the list's query once
    // they have done their work.
    const QueryElenco prima = elenco.modello().query();
    elenco.scegliRiga(0);
    elenco.vedi();
    off02* editor = aperta<off02>();
    ASSERT_NE(editor, nullptr);
    editor->Command3()->click();
    art06b* picker = aperta<art06b>();
    ASSERT_NE(picker, nullptr);
    picker->scegliRiga(0);
    picker->inserisci();
    // Inserting from the picker ties the article to the offer whose editor opened it, and that
    // editor's own list shows it at once.
    EXPECT_EQ(n.colonna(QStringLiteral("8001234567890"), "numpro").toInt(), elenco.offertaCorrente());
    EXPECT_EQ(editor->modello().numeroRecord(), 1);

    EXPECT_EQ(elenco.modello().query().condizione, prima.condizione);
    EXPECT_EQ(elenco.modello().query().valori, prima.valori);
    EXPECT_EQ(elenco.modello().numeroRecord(), 20);
    // Scrolling moves one row at a time until the last row is visible. With a page of 12 rows, for
    // example, that would take 20 - 12 = 8 steps, and fewer would mean the list had lost rows.
    int giu = 0;
    while (elenco.modello().scorriGiu()) ++giu;
    EXPECT_EQ(giu, 20 - elenco.modello().righePerPagina());
}

// --- the editor ---

TEST_F(Offerte0, EditorNuovaOffertaEScelteDiTipo)
{
    // The article already carries number 6 although no such offer is stored, so the new editor's
    // list must start with one row.
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 6});
    // Without a row for offer 6 the editor fills in defaults: the clock's day for both dates, the
    // whole day as hours, and a price cut, which leaves the price box open and the threshold box
    // closed.
    off02 editor(6, {});
    EXPECT_EQ(editor.codw()->text(), QStringLiteral("6"));
    EXPECT_EQ(editor.dat1w()->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(editor.dat2w()->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(editor.h1w()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(editor.h2w()->text(), QStringLiteral("23:59:59"));
    EXPECT_EQ(editor.tipo(), TipoOfferta::taglioPrezzo);
    EXPECT_FALSE(editor.chkfid()->isChecked());
    EXPECT_EQ(editor.modello().numeroRecord(), 1);
    EXPECT_FALSE(editor.importo(I::przw)->isReadOnly());
    EXPECT_TRUE(editor.importo(I::sogliaw)->isReadOnly());

    // Changing the kind empties the price even though a points offer uses that box too, so an
    // amount typed for one kind is not carried into another.
    editor.importo(I::przw)->setText(QStringLiteral("3"));
    editor.opzione(TipoOfferta::puntiFedelta)->click();
    EXPECT_TRUE(editor.importo(I::przw)->text().isEmpty());
    for (I i : {I::przw, I::sogliaw, I::puntifw}) EXPECT_FALSE(editor.importo(i)->isReadOnly());
    for (I i : {I::omaggiow, I::percw, I::valw}) EXPECT_TRUE(editor.importo(i)->isReadOnly());
}

TEST_F(Offerte0, EditorRiapreIlTipoEOgniSalvataggioScriveSeiImporti)
{
    // The row holds threshold, gift, points and discount at once, more than one kind uses.
    // Threshold 3 with gift 1 decides the kind, so the 20 points are not shown.
    db::esegui(n.dati(),
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, "
                              "ora_inizio, ora_fine, prezzo, soglia, omaggio, puntif, sconto, soloclienti) "
                              "VALUES (5, 'TRE PER DUE', '2024-05-01 00:00:00', '2024-05-31 00:00:00', "
                              "'1899-12-30 08:30:00', '1899-12-30 19:00:00', 1234.5, 3, 1, 20, 4, '1')"));
    auto* editor = new off02(5, {});
    EXPECT_EQ(editor->tipo(), TipoOfferta::sogliaOmaggio);
    EXPECT_EQ(editor->h1w()->text(), QStringLiteral("08:30:00"));
    EXPECT_EQ(editor->importo(I::przw)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(editor->importo(I::sogliaw)->text(), QStringLiteral("3"));
    EXPECT_TRUE(editor->importo(I::puntifw)->text().isEmpty());
    EXPECT_TRUE(editor->chkfid()->isChecked());

    n.cassa.messaggi.rispondi(rispostaMsg::si);
    editor->Command1()->click();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo..."));
    // The save writes zero for the amounts the kind does not use: the 20 points and the discount
    // of 4 are gone, while price, threshold and gift remain.
    EXPECT_EQ(testi(colonne(5, "prezzo, soglia, omaggio, puntif, sconto, scoval, soloclienti")),
              (QStringList{"1234.5", "3", "1", "0", "0", "0", "1"}));
    // After the save the closed box shows the stored 0, where it was empty on opening.
    EXPECT_EQ(editor->importo(I::puntifw)->text(), QStringLiteral("0"));

    // Points reopen with their threshold and save again untouched.
    db::esegui(n.dati(), QStringLiteral("UPDATE offerte SET omaggio = 0, puntif = 20, sogliav = 9"));
    // With the gift at 0, threshold 3 and 20 points reopen as a points offer. The box for sogliav
    // stays empty for this kind, and the save must still leave the stored 9 as it is.
    off02 punti(5, {});
    EXPECT_EQ(punti.tipo(), TipoOfferta::puntiFedelta);
    EXPECT_EQ(punti.importo(I::puntifw)->text(), QStringLiteral("20"));
    EXPECT_TRUE(punti.sogliavw()->text().isEmpty());
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    punti.conferma();
    EXPECT_EQ(testi(colonne(5, "soglia, puntif, sogliav")), (QStringList{"3", "20", "9"}));

    // Points spent reopen as points too, and a save keeps them.
    db::esegui(n.dati(), QStringLiteral("UPDATE offerte SET puntif = -50"));
    off02 spesi(5, {});
    EXPECT_EQ(spesi.tipo(), TipoOfferta::puntiFedelta);
    EXPECT_EQ(spesi.importo(I::puntifw)->text(), QStringLiteral("-50"));
    // An edited price beside untouched points: the new price must be stored without losing the
    // threshold or the sign of -50.
    spesi.importo(I::przw)->setText(QStringLiteral("1,00"));
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    spesi.conferma();
    EXPECT_EQ(testi(colonne(5, "prezzo, soglia, puntif")), (QStringList{"1", "3", "-50"}));

    db::esegui(n.dati(), QStringLiteral("UPDATE offerte SET puntif = 0"));
    // With the points at 0 as well, threshold 3 stands alone. This kind does show sogliav, so the
    // 9 that survived the earlier saves appears.
    off02 soglia(5, {});
    EXPECT_EQ(soglia.tipo(), TipoOfferta::sogliaSenzaOmaggio);
    EXPECT_EQ(soglia.sogliavw()->text(), QStringLiteral("9"));
}

TEST_F(Offerte0, EditorControlloFallitoNonScriveETogliArticolo)
{
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 6});
    n.aggiungi({"8001234567891", "OLIO", 1, 1, QVariant(), 6});
    int aggiornamenti = 0;
    // The callback counts how often the editor reports a change, which must not happen when the
    // check fails.
    off02 editor(6, [&] { ++aggiornamenti; });
    editor.descw()->setText(QStringLiteral("PROVA"));
    // The time is the fault under test, so the description is filled in first; left empty, it
    // would be reported before the time.
    editor.h1w()->setText(QStringLiteral("24:00:00"));
    editor.Command1()->click();
    // The whole list of messages is compared: one complaint, with no question and no report of
    // success after it.
    EXPECT_EQ(n.cassa.messaggi.testi(), QStringList{QStringLiteral("Devi inserire un'ora di inizio valida...")});
    EXPECT_EQ(contaOfferte(), 0);
    EXPECT_EQ(aggiornamenti, 0);

    // No row has been chosen yet, so the button asks for an article instead of asking for
    // confirmation.
    editor.Command4()->click();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Selezionare prima l'articolo..."));
    editor.scegliRiga(0);  // OLIO, first by description
    // Answering no keeps both articles. The row stays chosen, so the second click needs no new
    // touch.
    n.cassa.messaggi.rispondi(rispostaMsg::no);
    editor.Command4()->click();
    EXPECT_EQ(editor.modello().numeroRecord(), 2);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    editor.Command4()->click();
    // The article is only untied from the offer: its row stays in codean with numpro back at 0.
    EXPECT_EQ(n.colonna(QStringLiteral("8001234567891"), "numpro").toInt(), 0);
    EXPECT_EQ(editor.modello().numeroRecord(), 1);
}

}  // namespace

// An offer confirmed as shown stores its amounts again exactly: a head-office price in thousandths
// stays 2,555, an older discount of 150 % is not refused for what the database holds.
TEST_F(Offerte0, ConfermataComeMostrataTieneGliImportiCaricati)
{
    db::esegui(n.dati(),
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                              "ora_fine, prezzo, sconto) VALUES (5, 'SEDE', '2024-05-01 00:00:00', "
                              "'2024-05-31 00:00:00', '1899-12-30 08:30:00', '1899-12-30 19:00:00', 2.555, 0), "
                              "(6, 'VECCHIA', '2024-05-01 00:00:00', '2024-05-31 00:00:00', '1899-12-30 08:30:00', "
                              "'1899-12-30 19:00:00', 2, 150)"));
    // Nothing is typed in either round. Entered by hand, both amounts would break the rules tested
    // above: 2,555 has a third decimal and 150 lies above 100.
    for (int numero : {5, 6}) {
        off02 editor(numero, {});
        editor.show();
        n.cassa.messaggi.rispondi(rispostaMsg::si);
        editor.conferma();
        EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo..."))
            << numero;
    }
    // The exact 2.555 is expected back; a price taken from a text with two decimals would have
    // lost the last digit.
    EXPECT_EQ(testi(colonne(5, "prezzo, sconto")), (QStringList{"2.555", "0"}));
    EXPECT_EQ(testi(colonne(6, "prezzo, sconto")), (QStringList{"2", "150"}));
}

// The offer's price moved by another path while the editor is open (the head office's offers confirmed on
// this till, or another till's editor): a save that changed only the description writes the description
// and leaves the price as the row holds it.
TEST_F(Offerte0, SalvataggioDellaDescrizioneNonRiportaIlPrezzoCaricato)
{
    db::esegui(n.dati(),
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                              "ora_fine, prezzo, sconto) VALUES (5, 'SEDE', '2024-05-01 00:00:00', "
                              "'2024-05-31 00:00:00', '1899-12-30 08:30:00', '1899-12-30 19:00:00', 2.5, 0)"));
    off02 editor(5, {});
    editor.show();
    // The editor has already loaded 2.5, so from here on its price differs from the row's. Run
    // before the editor was built, this update would prove nothing.
    db::esegui(n.dati(), QStringLiteral("UPDATE offerte SET prezzo = 1.8 WHERE offerta = 5"));
    editor.descw()->setText(QStringLiteral("SEDE NUOVA"));
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    editor.conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo..."));
    // The price box was not touched, so writing 2.5 back would undo the 1.8 stored in the
    // meantime.
    EXPECT_EQ(testi(colonne(5, "descrizione, prezzo")), (QStringList{"SEDE NUOVA", "1.8"}));
}
