/*
 * Drives the till's settings and operator forms through their own widgets and checks the outcome
 * in three places: the messages shown, the rows in the database and the shared state. The fixture
 * owns a test till and registers how some of the forms are opened, so a test can either click its
 * way in from the menus or build a form directly. A form built directly as ute01 is loaded with
 * carica() before it is used, and its Command2 button saves. Closed forms are destroyed through
 * deferred deletes, so the tests flush those events before they rely on a form being gone.
 */
#include "db/database.h"
#include "masterdata/info01.h"
#include "masterdata/ope01.h"
#include "masterdata/ope02.h"
#include "masterdata/ute01.h"
#include "sale/bancoVendita.h"
#include "sale/controlloImporto.h"
#include "shell/com02.h"
#include "shell/formNonDisponibili.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "shell/mainA.h"
#include "support/cassaDiProva.h"
#include "support/variabileAmbiente.h"
#include "till/modelloElenco.h"
#include "till/configurazioneCassa.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiera.h"
#include "widgets/tastiere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Looks a widget up by object name among all descendants of the form. A missing name, or one of
// another type, records a failure that names it but does not stop the test: the caller still
// receives null.
template <typename T>
T* figlio(QWidget* form, const char* nome)
{
    T* trovato = form->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(trovato, nullptr) << nome;
    return trovato;
}

// Returns the first top-level window of type T that is visible, or null. Visibility is part of the
// test because a closed form stays in the list of top-level widgets, hidden, until its deferred
// delete has run.
template <typename T>
T* finestraAperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<T*>(w); form && form->isVisible()) return form;
    return nullptr;
}

// Prepares a till with one logged-in operator who may manage the settings. A fresh fixture object
// is built for each test, so rows and state changed by one test do not come from another.
class FormImpostazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatoCondiviso& stato = cassa.stato();
        // The state's operator code has to match the commessi row inserted below, since the forms
        // take the operator's rights from that table: setting società_gestione to 0 there is
        // enough to disable the save in senzaDirittoNonSiSalva.
        stato.codOperatore = 1;
        stato.nomeOperatore = QStringLiteral("MASTER");
        db::esegui(cassa.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, dati, \"società\", "
                                  "\"società_gestione\") VALUES (1, 'MASTER', 1, 1, 1)"));
        // NEGOZIO is the name that the first test expects to find in the ragsocw box, which proves
        // that the form was filled from this row.
        db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET dscutente = 'NEGOZIO', tipoporta = '2'"));
        // The menus open forms through these functions, so they must be registered before a menu
        // button is clicked. ute01 has to be loaded before it is shown, while info01 is shown
        // straight after construction and ope01 is placed over the menu that opened it.
        registraForm(FormCassa::ute01, [](QWidget*) {
            auto* form = new ute01;
            form->carica();
            form->show();
        });
        registraForm(FormCassa::info01, [](QWidget*) { (new info01)->show(); });
        registraForm(FormCassa::ope01, [](QWidget* menu) { mostraSopra(new ope01, menu); });
    }

    void TearDown() override
    {
        // Forms already closed are destroyed first, so that the list below holds just the ones a
        // test left open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The forms are collected before any is deleted, because deleting changes the set of
        // top-level widgets. QPointer turns null if one form's destruction takes another with it,
        // and deleting null does nothing.
        QList<QPointer<QWidget>> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ute01*>(w) || qobject_cast<info01*>(w) || qobject_cast<ope01*>(w)) forms.append(w);
        for (const QPointer<QWidget>& form : forms) delete form.data();
    }

    // Opens the main menu, then the archives menu from it, and returns the latter. The result is
    // null if the shell holds no mainA, so callers assert on it before clicking its buttons.
    mainA* menuAmministrazione()
    {
        mostraMenuPrincipale();
        auto* menu = qobject_cast<frmMain*>(formShell().formMain.data());
        EXPECT_NE(menu, nullptr);
        menu->apriArchivi();
        return qobject_cast<mainA*>(formShell().formMainA.data());
    }

    // Outlives TearDown, so the forms deleted there still find their databases, state and
    // messages.
    CassaDiProva cassa;
};

// Follows one printer choice from the form to the shared state. The radio buttons change the
// form's own configuration, a refused save leaves the form open, and only the accepted save hands
// the new printer to the till and brings the main menu back.
TEST_F(FormImpostazioni, societaStampanteOrviSuEthSalvataERicaricata)
{
    mainA* amministrazione = menuAmministrazione();
    ASSERT_NE(amministrazione, nullptr);
    amministrazione->pulsante(QStringLiteral("societa"))->click();
    EXPECT_FALSE(formShell().formMain);  // the menus are unloaded under the settings form
    auto* form = finestraAperta<ute01>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(figlio<QLineEdit>(form, "ragsocw")->text(), QStringLiteral("NEGOZIO"));

    figlio<QRadioButton>(form, "orvizir")->click();
    EXPECT_TRUE(figlio<QWidget>(form, "tipoorvif")->isEnabled());
    figlio<QRadioButton>(form, "Option13")->click();
    // An address box with nothing filled in reads as dots and blanks, not as an empty text, so the
    // save has to recognise this form of "no address" too.
    EXPECT_EQ(figlio<QLineEdit>(form, "ipportaw")->text(), QStringLiteral(" . . . "));
    // The working copy changes, the till's configuration not yet.
    EXPECT_EQ(form->configurazione().tipoStampante, TipoStampante::orviControllo);
    EXPECT_NE(cassa.stato().tipoStampante, TipoStampante::orviControllo);

    // Saved with the blank address: refused, the focus on the address.
    figlio<PulsanteTouch>(form, "Command2")->click();
    ASSERT_FALSE(cassa.messaggi.testi().isEmpty());
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Indirizzo IP stampante non valido ..."));
    ASSERT_TRUE(finestraAperta<ute01>());

    figlio<QLineEdit>(form, "ipportaw")->setText(QStringLiteral("127.0.0.1"));
    figlio<PulsanteTouch>(form, "Command2")->click();
    EXPECT_TRUE(cassa.messaggi.testi().contains(QStringLiteral("Aggiornamento dati Utente eseguita con successo...")));
    // The saved form has asked for its own deletion; this carries it out before the window list
    // and the shell are examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(finestraAperta<ute01>());
    ASSERT_TRUE(formShell().formMain);  // the reloaded main menu
    EXPECT_EQ(cassa.stato().tipoStampante, TipoStampante::orviControllo);
    EXPECT_EQ(cassa.stato().interfacciaStampante, QStringLiteral("ETH"));
    EXPECT_EQ(cassa.stato().ipStampante, QStringLiteral("127.0.0.1"));
}

// A port typed into a port combo is saved as typed, confirmed with Enter or left by a focus change; a
// text that is no port is refused with the form's message and nothing is saved.
TEST_F(FormImpostazioni, portaDigitataSalvataComeDigitata)
{
    // One typed port. codCom is the comunicazioni row where the combo's port is stored: 1 for
    // porta1w, 3 for porta2w.
    struct Caso {
        const char* nome;
        const char* combo;
        const char* testo;
        bool invio;
        int codCom;
        QVariant atteso;  // the port stored; invalid: refused
    };
    // A default-built QVariant is invalid, which sets a refusal apart from every port number;
    // isValid() picks the branch of checks below.
    const QVariant rifiutata;
    const Caso casi[] = {
        {"7 con Invio", "porta1w", "7", true, 1, 7},
        {"COM7 con Invio", "porta1w", "COM7", true, 1, 7},
        {"com12 con Invio", "porta1w", "com12", true, 1, 12},
        {"7 senza Invio", "porta1w", "7", false, 1, 7},
        {"COM7 senza Invio", "porta1w", "COM7", false, 1, 7},
        {"x con Invio", "porta1w", "x", true, 1, rifiutata},
        {"x senza Invio", "porta1w", "x", false, 1, rifiutata},
        {"scanner 5 con Invio", "porta2w", "5", true, 3, 5},
        {"scanner COM5 senza Invio", "porta2w", "COM5", false, 3, 5},
        {"scanner x con Invio", "porta2w", "x", true, 3, rifiutata},
    };
    // Reads the stored port back from the database. A missing row gives an invalid value, which
    // toInt() turns into 0; no case expects 0, so that fails as well.
    const auto porta = [this](int codCom) {
        QSqlQuery q =
            db::esegui(cassa.dati(), QStringLiteral("SELECT param2 FROM comunicazioni WHERE codCom = ?"), {codCom});
        return q.next() ? q.value(0) : QVariant();
    };
    for (const Caso& c : casi) {
        // Both rows restart from 2, a port that no case types. Finding 2 after the save therefore
        // means that nothing was written, and a value left by the previous case cannot pass for a
        // new one.
        db::esegui(cassa.dati(), QStringLiteral("UPDATE comunicazioni SET param2 = 2 WHERE codCom IN (1, 3)"));
        // Messages pile up over the whole loop. Remembering the count lets mid(prima) return just
        // those of this case: with 3 messages before it, the list starts at the fourth.
        const qsizetype prima = cassa.messaggi.testi().size();
        // An accepted save closes the form and a refused one leaves it open. The QPointer covers
        // both, since it becomes null if the form is destroyed before the end of the loop.
        QPointer<ute01> form = new ute01;
        form->carica();
        form->show();
        figlio<QRadioButton>(form, "Option2")->click();  // a serial scanner: its port is stored
        auto* combo = figlio<QComboBox>(form, c.combo);
        // The present text is selected so that the typed keys replace it instead of being added to
        // it.
        combo->lineEdit()->selectAll();
        combo->lineEdit()->setFocus();
        QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(c.testo));
        // With Enter the combo confirms the text itself. Without it the focus is moved to another
        // box first, so that the port box has lost it by the time the save is clicked.
        if (c.invio)
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        else
            figlio<QLineEdit>(form, "ragsocw")->setFocus();
        figlio<PulsanteTouch>(form, "Command2")->click();
        if (c.atteso.isValid()) {
            EXPECT_EQ(porta(c.codCom).toInt(), c.atteso.toInt()) << c.nome;
            // The whole list is compared, so a warning shown besides the success message would
            // fail the case.
            EXPECT_EQ(cassa.messaggi.testi().mid(prima),
                      QStringList{QStringLiteral("Aggiornamento dati Utente eseguita con successo...")})
                << c.nome;
        } else {
            EXPECT_EQ(porta(c.codCom).toInt(), 2) << c.nome;
            const QStringList mostrati = cassa.messaggi.testi().mid(prima);
            // This must stop the test rather than just record a failure, because last() below
            // needs a list that is not empty.
            ASSERT_EQ(mostrati.size(), 1) << c.nome;
            EXPECT_TRUE(mostrati.last().startsWith(QStringLiteral("ATTENZIONE!!! Porta "))) << c.nome;
            EXPECT_TRUE(form && form->isVisible()) << c.nome;
        }
        // A refused form is still open here and would remain among the windows of the next case.
        // Deleting a form that is already waiting for its deferred delete also removes that
        // pending event.
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Covers two things that work without saving: the year reaches the shared state as soon as it is
// chosen, and the on-screen keyboard writes into a multi-line box.
TEST_F(FormImpostazioni, annoSubitoETastieraNelleNote)
{
    auto* form = new ute01;
    form->carica();
    form->show();
    auto* anno = figlio<QComboBox>(form, "DBCombo3");
    anno->setCurrentIndex(anno->findText(QStringLiteral("2023")));
    // Setting the index from code does not emit textActivated, which Qt reserves for a choice made
    // by the user, so the signal is emitted by hand.
    emit anno->textActivated(QStringLiteral("2023"));
    EXPECT_EQ(cassa.stato().annoLavoro, 2023);

    // The multi-line notes take the on-screen keyboard's keys.
    auto* note = figlio<QPlainTextEdit>(form, "notew");
    note->setPlainText(QStringLiteral("AB"));
    // Ties the on-screen keyboard to this form; the next check shows that the notes are then the
    // one target of the alphanumeric keys.
    impostaTastiera(23, 70, 1200, form);
    ASSERT_EQ(caselleBersaglio(TipoTastiera::alfanumerica), QList<QWidget*>{note});
    tastiera* tasti = mostraTastiera();
    ASSERT_NE(tasti, nullptr);
    QString scritto;
    // Clicks the first key whose caption is a single letter and then stops, because scritto is no
    // longer empty. Positions without a key and captions of several characters are skipped. If
    // that key is Q, the notes must read ABQ.
    for (int i = 0; i < tasti->numeroTasti() && scritto.isEmpty(); ++i)
        if (tasti->tasto(i) && tasti->tasto(i)->caption().size() == 1 && tasti->tasto(i)->caption().at(0).isLetter()) {
            scritto = tasti->tasto(i)->caption();
            tasti->tasto(i)->click();
        }
    ASSERT_FALSE(scritto.isEmpty());
    EXPECT_EQ(note->toPlainText(), QStringLiteral("AB") + scritto);
    form->esci();
}

// The till number and the working year are typed in combos: a text that is no till number or no year
// is refused with its message and neither stored nor applied; blanks around one are ignored.
TEST_F(FormImpostazioni, numeroCassaEAnnoDigitatiNeiCombo)
{
    // No case below types 3, so a 3 read back after the save shows that the refused text left the
    // row alone.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET nrcassa = 3"));
    const auto nrcassa = [this] {
        QSqlQuery q = db::esegui(cassa.dati(), QStringLiteral("SELECT nrcassa FROM utenti WHERE codutente = 1"));
        return q.next() ? q.value(0) : QVariant();
    };
    const QString successo = QStringLiteral("Aggiornamento dati Utente eseguita con successo...");
    // An expected value of 0 stands for a refusal. "2,5" and "1e3" are there because a looser
    // number check could take them for 2.5 and 1000, while " 7 " must be stored as 7.
    for (const auto& [testo, atteso] : {std::pair{"abc", 0}, std::pair{"2,5", 0}, std::pair{"1e3", 0},
                                        std::pair{"-5", 0}, std::pair{" 7 ", 7}}) {
        const qsizetype prima = cassa.messaggi.testi().size();
        QPointer<ute01> form = new ute01;
        form->carica();
        form->show();
        auto* combo = figlio<QComboBox>(form, "nrcassaw");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(testo));
        // Neither Enter nor a focus change comes before this click, so the save itself has to take
        // up and judge the text still in the box.
        figlio<PulsanteTouch>(form, "Command2")->click();
        const QStringList mostrati = cassa.messaggi.testi().mid(prima);
        ASSERT_EQ(mostrati.size(), 1) << testo;
        if (atteso) {
            EXPECT_EQ(mostrati.last(), successo) << testo;
            EXPECT_EQ(nrcassa().toInt(), atteso) << testo;
        } else {
            EXPECT_TRUE(mostrati.last().startsWith(QStringLiteral("ATTENZIONE!!!"))) << testo;
            EXPECT_EQ(nrcassa(), QVariant(3)) << testo;
        }
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* form = new ute01;
    form->carica();
    form->show();
    // One form serves all the year cases, so each starts from the year the previous one left. "
    // 2025" sets 2025, "-5" and "20x5" keep it with one message each, "2024 " moves to 2024, and
    // the two blank texts keep that.
    auto* anno = figlio<QComboBox>(form, "DBCombo3");
    // A blank line, which the combo does not activate, has the year's message too.
    for (const auto& [testo, atteso, messaggi] :
         {std::tuple{" 2025", 2025, 0}, {"-5", 2025, 1}, {"20x5", 2025, 1}, {"2024 ", 2024, 0}, {"", 2024, 1},
          {"   ", 2024, 1}}) {
        const qsizetype prima = cassa.messaggi.testi().size();
        anno->lineEdit()->selectAll();
        // Typing an empty text would send no key and leave the selected year in place, so Delete
        // empties the box instead.
        if (*testo) QTest::keyClicks(anno->lineEdit(), QString::fromLatin1(testo));
        else QTest::keyClick(anno->lineEdit(), Qt::Key_Delete);
        QTest::keyClick(anno->lineEdit(), Qt::Key_Return);
        // The year is checked right after Enter, with no click on Command2: it applies on
        // confirmation, not on save.
        EXPECT_EQ(cassa.stato().annoLavoro, atteso) << testo;
        EXPECT_EQ(cassa.messaggi.testi().size(), prima + messaggi) << "'" << testo << "' "
            << cassa.messaggi.testi().mid(prima).join(u'|').toStdString();
    }
    form->esci();
}

// "Valori di default" place the second screen at -100: saved, and saved again unchanged.
TEST_F(FormImpostazioni, valoriDiDefaultSalvatiESalvatiDiNuovo)
{
    const QString successo = QStringLiteral("Aggiornamento dati Utente eseguita con successo...");
    // Joins top, left, height and width into one text, so a single comparison covers all four:
    // -100, 10000, 15000 and 22000.
    const QString posizione = QStringLiteral("SELECT Ytop || ' ' || Xleft || ' ' || altezza || ' ' || larghezza "
                                             "FROM utenti WHERE codutente = 1");
    // The first pass fills in the default values and saves them. The second only loads and saves,
    // which proves that the negative top passes the form's checks again when it comes from the
    // database.
    for (bool predefiniti : {true, false}) {
        auto* form = new ute01;
        form->carica();
        form->show();
        if (predefiniti) figlio<PulsanteTouch>(form, "Command1")->click();
        figlio<PulsanteTouch>(form, "Command2")->click();
        ASSERT_FALSE(cassa.messaggi.testi().isEmpty());
        EXPECT_EQ(cassa.messaggi.testi().last(), successo) << predefiniti;
        QSqlQuery q = db::esegui(cassa.dati(), posizione);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("-100 10000 15000 22000")) << predefiniti;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After a refused save the form would still be open; removing it keeps it out of the next
        // pass.
        if (QWidget* aperto = finestraAperta<ute01>()) delete aperto;
    }
}

// A cash float and second-screen numbers other paths stored are kept by a save that did not touch
// them, a position longer than its box shows included (a second screen 1024 pixels left of the first).
TEST_F(FormImpostazioni, numeriDelSecondoVideoSalvatiSenzaModificheRestanoComErano)
{
    const QString successo = QStringLiteral("Aggiornamento dati Utente eseguita con successo...");
    // quote() returns each value as an SQL literal, so a number that came back as text would show
    // as a difference, as would a null turned into an empty text.
    const QString numeri = QStringLiteral("SELECT quote(Ytop), quote(Xleft), quote(altezza), quote(larghezza), "
                                          "quote(fondocassa) FROM utenti WHERE codutente = 1");
    // Positions and sizes are stored at 15 units per pixel: -15360 is 1024 pixels to the left and
    // a width of 28800 is 1920 pixels. The float of 150.555 has more decimals than cents, so any
    // rounding on the way through the form would change it.
    const char* const righe[] = {
        "Ytop = -100, Xleft = 10000, altezza = 15000, larghezza = 22000, fondocassa = 150.555",
        "Ytop = -100, Xleft = -15360, altezza = 15000, larghezza = 28800, fondocassa = -100",
        "Ytop = 0, Xleft = 153600, altezza = 100000, larghezza = 288000, fondocassa = 1000",
    };
    for (const char* riga : righe) {
        db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET %1 WHERE codutente = 1").arg(QLatin1String(riga)));
        QSqlQuery q = db::esegui(cassa.dati(), numeri);
        ASSERT_TRUE(q.next());
        // Taken from the database after the update rather than from the text above, so that both
        // sides of the comparison went through the same quote().
        const QStringList prima = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toString()};
        auto* form = new ute01;
        form->carica();
        form->show();
        figlio<PulsanteTouch>(form, "Command2")->click();
        ASSERT_FALSE(cassa.messaggi.testi().isEmpty());
        EXPECT_EQ(cassa.messaggi.testi().last(), successo) << riga;
        // Runs the same query again, now on the row the save has written.
        q = db::esegui(cassa.dati(), numeri);
        ASSERT_TRUE(q.next());
        const QStringList dopo = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()};
        EXPECT_EQ(dopo.join(u' ').toStdString(), prima.join(u' ').toStdString()) << riga;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QWidget* aperto = finestraAperta<ute01>()) delete aperto;
    }
}

// The right is withdrawn before the form is loaded, and loading alone must leave the save button
// disabled; the form is not even shown.
TEST_F(FormImpostazioni, senzaDirittoNonSiSalva)
{
    db::esegui(cassa.dati(), QStringLiteral("UPDATE commessi SET \"società_gestione\" = 0"));
    ute01 form;
    // The form is a local variable, so it must not delete itself when closed: its destructor runs
    // anyway at the end of the test.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.carica();
    EXPECT_FALSE(figlio<PulsanteTouch>(&form, "Command2")->isEnabled());
}

// Follows a new maximum amount from the form into the shared state and from there into the check
// made during a sale, without restarting anything in between.
TEST_F(FormImpostazioni, datiGeneraliImportoMassimoRifiutatoDallaVendita)
{
    mainA* amministrazione = menuAmministrazione();
    ASSERT_NE(amministrazione, nullptr);
    amministrazione->pulsante(QStringLiteral("ristampa"))->click();
    auto* form = finestraAperta<info01>();
    ASSERT_NE(form, nullptr);
    figlio<PulsanteTouch>(form, "varie")->click();
    EXPECT_TRUE(form->pannello(info01::Pannello::impost)->isVisible());
    // Typed without decimals on purpose: after the confirmation the box must show 100,00, and the
    // state must hold the same amount as 100 whole units.
    figlio<QLineEdit>(form, "importoMaxw")->setText(QStringLiteral("100"));
    figlio<PulsanteTouch>(form, "confImp")->click();
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("Aggiornamento eseguito con successo ..."));
    EXPECT_EQ(figlio<QLineEdit>(form, "importoMaxw")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(cassa.stato().importoMassimo, Valuta::daUnita(100));

    // The sale's amount check takes the new limit at once.
    VistaRegistrata vista;
    // 15000 is over the limit of 100,00 even when read as cents, that is 150,00. The check must
    // then empty the text and show a message that quotes the limit.
    vista.testo = QStringLiteral("15000");
    controllaImporto(vista, true, cassa.stato().importoMassimo);
    EXPECT_EQ(vista.testo, QString());
    EXPECT_EQ(cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! L'importo massimo consentito è di 100,00 ..."));
}

TEST_F(FormImpostazioni, pannelliDelleInformazioni)
{
    // The row has to go before the form is built, because no separate carica() call follows: what
    // the form shows about row 2 is settled by the time it is visible.
    db::esegui(cassa.dati(), QStringLiteral("DELETE FROM info WHERE codInfo = 2"));
    info01 form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    // Row 1 as shipped has no date: empty boxes. Row 2 is missing: now, and its button.
    EXPECT_EQ(figlio<QLineEdit>(&form, "chiusGw")->text(), QString());
    EXPECT_FALSE(figlio<QWidget>(&form, "aggInfo1")->isVisible());
    EXPECT_FALSE(figlio<QLineEdit>(&form, "veskGw")->text().isEmpty());
    ASSERT_TRUE(figlio<QWidget>(&form, "aggInfo2")->isVisible());
    // The click must insert the missing row with its description and a date that can be parsed,
    // and then hide the button, since the row now exists.
    figlio<PulsanteTouch>(&form, "aggInfo2")->click();
    EXPECT_FALSE(figlio<QWidget>(&form, "aggInfo2")->isVisible());
    QSqlQuery riga =
        db::esegui(cassa.dati(), QStringLiteral("SELECT descrizione, dataOra FROM info WHERE codInfo = 2"));
    ASSERT_TRUE(riga.next());
    EXPECT_EQ(riga.value(0).toString(), QStringLiteral("AGGIORN. VESK"));
    EXPECT_TRUE(db::dataDaTesto(riga.value(1).toString()).isValid());
    EXPECT_TRUE(figlio<QLabel>(&form, "etichettaProgramma")->text().contains(QCoreApplication::applicationName()));

    // These rows go into the caselle() database, not into dati(). The waiting box must then show
    // 2, one for each flagged row.
    db::esegui(cassa.base.caselle(), QStringLiteral("INSERT INTO reparti (flag) VALUES (1), (1)"));
    figlio<PulsanteTouch>(&form, "server")->click();
    figlio<PulsanteTouch>(&form, "aggiornaQUILBET")->click();
    EXPECT_EQ(figlio<QLineEdit>(&form, "attesaRepartiw")->text(), QStringLiteral("2"));

    // The queue: "No" keeps it, "Sì" clears the rows listed.
    db::esegui(cassa.base.caselle(), QStringLiteral("INSERT INTO comandi VALUES (1, 'A', 'uno', 0)"));
    figlio<PulsanteTouch>(&form, "MyButton2")->click();
    // The answer is set before the click because the question is asked while the click is being
    // handled. Here 7 answers "No" and 6, further down, "Sì".
    cassa.messaggi.rispondi(7);
    figlio<PulsanteTouch>(&form, "confComand")->click();
    EXPECT_EQ(figlio<QTableWidget>(&form, "flex1")->rowCount(), 1);
    cassa.messaggi.rispondi(6);
    figlio<PulsanteTouch>(&form, "confComand")->click();
    EXPECT_EQ(figlio<QTableWidget>(&form, "flex1")->rowCount(), 0);

    // A refused rule puts the focus on its box.
    figlio<PulsanteTouch>(&form, "articolo")->click();
    // 100 is already refused as a discount percentage, so the limit lies below a full discount.
    figlio<QLineEdit>(&form, "artpercw")->setText(QStringLiteral("100"));
    figlio<PulsanteTouch>(&form, "artConf")->click();
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Perentuale sconto non valida ..."));
    EXPECT_EQ(cassa.messaggi.mostrati().last().stile, 16);
}

// An operator made from the menus logs in with his password and finds only his rights' buttons.
TEST_F(FormImpostazioni, operatoreNuovoDaiMenuEntraConLaSuaPassword)
{
    // Adds the rights to the archives and to managing the operators, which SetUp does not set,
    // before the menus are opened.
    db::esegui(cassa.dati(),
               QStringLiteral("UPDATE commessi SET archivi = 1, operatori = 1, operatori_gestione = 1 "
                              "WHERE codcommesso = 1"));
    mainA* amministrazione = menuAmministrazione();
    ASSERT_NE(amministrazione, nullptr);
    amministrazione->pulsante(QStringLiteral("operatori"))->click();
    auto* lista = finestraAperta<ope01>();
    ASSERT_NE(lista, nullptr);
    lista->Command1()->click();
    // The editor is looked up as a child of the list that opened it, not among the top-level
    // windows.
    auto* editor = lista->findChild<ope02*>();
    ASSERT_NE(editor, nullptr);
    editor->codw()->setText(QStringLiteral("6"));
    editor->descw()->setText(QStringLiteral("BIANCHI"));
    editor->passwordw()->setText(QStringLiteral("bia2024"));
    // Three rights are ticked. Two of them, venditaw and testw, correspond to the vendita and test
    // buttons checked at the end; archives and fiscal closing are left out so that their buttons
    // must be disabled.
    for (const char* diritto : {"venditaw", "stornow", "testw"}) editor->casella(QString::fromLatin1(diritto))->click();
    // Prepared in advance, since the save asks for confirmation before it returns.
    cassa.messaggi.rispondi(rispostaMsg::si);
    editor->Command1()->click();
    EXPECT_EQ(cassa.messaggi.testi().constLast(), QStringLiteral("Operazione eseguita con successo..."));
    // The operator inserted by SetUp plus the new one; the list was refreshed without being
    // reopened.
    EXPECT_EQ(lista->modello().numeroRecord(), 2);

    // Back to the login: the menus go, the new operator chooses himself and types his password.
    lista->esci();
    // Either menu may be missing at this point, hence the null check.
    for (QWidget* menu : {formShell().formMainA.data(), formShell().formMain.data()})
        if (menu) menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old main menu has to be gone, or the check after the login would pass on it without a
    // new one having been opened.
    ASSERT_FALSE(formShell().formMain);
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    // The operator is found by the code kept as item data, so his position in the list does not
    // matter.
    avvio.DBCombo1()->setCurrentIndex(avvio.DBCombo1()->findData(6));
    avvio.passw()->setText(QStringLiteral("bia2024"));
    avvio.login();
    EXPECT_EQ(cassa.stato().codOperatore, 6);
    ASSERT_TRUE(formShell().formMain);
    // Collecting the states in a map allows one comparison, and a failure then prints all the
    // buttons together.
    std::map<QString, bool> abilitati;
    for (const char* nome : {"archivi", "chiusfisc", "vendita", "test"})
        abilitati[QString::fromLatin1(nome)] =
            formShell().formMain->findChild<PulsanteTouch*>(QString::fromLatin1(nome))->isEnabled();
    const std::map<QString, bool> attesi{{QStringLiteral("archivi"), false},
                                         {QStringLiteral("chiusfisc"), false},
                                         {QStringLiteral("vendita"), true},
                                         {QStringLiteral("test"), true}};
    EXPECT_EQ(abilitati, attesi);
}

}  // namespace

namespace {

// Every column of the till's `utenti` row and of the `comunicazioni` rows, as text by column name.
std::map<QString, QString> righeImpostazioni(const QSqlDatabase& dati)
{
    // Keys look like "utenti 1.statocassa": the prefix, the row's first column, a dot and the
    // column name. The first column must therefore tell the rows of a table apart, or a later row
    // would overwrite an earlier one.
    std::map<QString, QString> colonne;
    const auto leggi = [&](const QString& sql, const QString& prefisso) {
        QSqlQuery q = db::esegui(dati, sql);
        while (q.next()) {
            // A null is recorded as the text <null>, which keeps it distinct from an empty string;
            // otherwise a save that turned one into the other would go unnoticed.
            const QSqlRecord riga = q.record();
            for (int i = 0; i < riga.count(); ++i)
                colonne[prefisso + q.value(0).toString() + QLatin1Char('.') + riga.fieldName(i)] =
                    riga.isNull(i) ? QStringLiteral("<null>") : riga.value(i).toString();
        }
    };
    leggi(QStringLiteral("SELECT * FROM utenti"), QStringLiteral("utenti "));
    leggi(QStringLiteral("SELECT * FROM comunicazioni"), QStringLiteral("comunicazioni "));
    return colonne;
}

}  // namespace

// An untouched save gives back every setting as it was stored, port codes that the list of ports does
// not offer included.
TEST_F(FormImpostazioni, salvataggioSenzaModificheRestituisceOgniColonna)
{
    // The values are picked to reveal a conversion on the way through the form: cap 00100 and
    // codlis 02 would lose their zeros as numbers, and the float has a decimal part. The empty
    // texts must come back empty, not null.
    db::esegui(cassa.dati(),
               QStringLiteral(
                   "UPDATE utenti SET dscutente = 'BAR SPORT', ragsoc2 = 'DI ROSSI', codfis = 'RSSMRA80A01H501U', "
                   "piva = '01234567890', indirizzo = 'VIA ROMA 1', cap = '00100', \"località\" = 'ROMA', pr = 'RM', "
                   "telefono1 = '06123', telefono2 = '06456', fax = '06789', \"attività\" = 'bar@sport.it', "
                   "note = 'due righe', codlis = '02', tipo = '', nrcassa = 3, tipoporta = '1', tipoorvi = 'K', "
                   "interfacciaporta = 'SERIALE', ipporta = '', abilitacontrolloscontrino = '1', escludid = '1', "
                   "esenz = 1, ditroniva = '1', doveiva = 'R', cassetto = 2, lscontri = 'M', fondocassa = 150.5, "
                   "tessera = '1234567', prefoff = 'OS', prepv = 12, codpv = 345, gescli = 'S', "
                   "indirizzoserver = '', nomedbrete = '', codneg = 1, esplosione = 'S', modellobilancia = 'DIVA', "
                   "faaa = 1, tipoallarme = 1, tipoMonitor = 1, video2 = 1, Ytop = 10, Xleft = 20, altezza = 300, "
                   "larghezza = 400, auto = '1' WHERE codutente = 1"));
    db::esegui(cassa.dati(), QStringLiteral("UPDATE comunicazioni SET param2 = 20 WHERE codCom = 1"));
    // No serial device of the machine stands behind that port.
    const VariabileAmbiente porta("VESK_COM20", cassa.base.cartella().toLocal8Bit() + "/nessunaPorta");
    db::esegui(cassa.dati(), QStringLiteral("UPDATE comunicazioni SET param1 = 'S', param2 = 2 WHERE codCom = 2"));
    // Rows 3 and 7 get different line settings, 19200, 2, 7, 2 here and 4800, 1, 8, 0 below, so
    // values swapped between the two rows would be noticed.
    db::esegui(cassa.dati(),
               QStringLiteral("UPDATE comunicazioni SET param2 = 17, param6 = 19200, param7 = 2, "
                              "param8 = 7, param9 = 2 WHERE codCom = 3"));
    db::esegui(cassa.dati(),
               QStringLiteral("UPDATE comunicazioni SET param2 = 18, param3 = 2, param6 = 4800, "
                              "param7 = 1, param8 = 8, param9 = 0 WHERE codCom = 7"));
    // Taken after the last update and before the form exists, so any later difference comes from
    // loading, saving or the menu reloaded afterwards.
    const std::map<QString, QString> prima = righeImpostazioni(cassa.dati());
    // The till's configuration as the main menu reads it from that row.
    QSqlQuery riga = db::esegui(cassa.dati(), QStringLiteral("SELECT * FROM utenti WHERE codutente = 1"));
    ASSERT_TRUE(riga.next());
    // The updates above went straight to the database. Without this step the shared state would
    // still hold the earlier settings, and the form could save those over the new row.
    leggiRigaCassa(cassa.stato(), riga.record());

    auto* form = new ute01;
    form->carica();
    form->show();
    figlio<PulsanteTouch>(form, "Command2")->click();
    ASSERT_FALSE(cassa.messaggi.testi().isEmpty());
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("Aggiornamento dati Utente eseguita con successo..."));

    const std::map<QString, QString> dopo = righeImpostazioni(cassa.dati());
    for (const auto& [colonna, valore] : prima) {
        // The reloaded main menu marks the till open for the logged operator.
        if (colonna == u"utenti 1.statocassa" || colonna == u"utenti 1.codcommesso") continue;
        const auto salvato = dopo.find(colonna);
        // Stops the test here, because the iterator must not be read when the column is missing.
        // The value check below only records its failure, so one run lists all the columns that
        // changed.
        ASSERT_NE(salvato, dopo.end()) << colonna.toStdString();
        EXPECT_EQ(salvato->second, valore) << colonna.toStdString();
    }
}
