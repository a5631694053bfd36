/*
 * Tests the main menu, the administration menu and the second display against a real database,
 * with small shell scripts in place of outside programs. caricaMenu sets the operator and shows
 * the menu; the tests then press buttons or call the menu's methods and read back the utenti row,
 * the captured messages and the windows held by formShell(). Forms outside these tests are
 * replaced through registraForm by functions that count their openings. Scripts are observed
 * through a file they create or through their entry in /proc.
 */
#include "db/database.h"
#include "platform/controlloProcessi.h"
#include "shell/Svideo.h"
#include "shell/chiusuraFiscale.h"
#include "shell/main.h"
#include "shell/mainA.h"
#include "shell/pannelloStato.h"
#include "support/cassaDiProva.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/variabileAmbiente.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include "shell/formShell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The column name cannot be a bound value, so it is put into the text, in quotes to allow names
// such as "località". With no row the result is an invalid variant, which reads as an empty string
// or 0.
QVariant valoreUtenti(const QSqlDatabase& dati, const char* colonna)
{
    QSqlQuery query =
        db::esegui(dati, QStringLiteral("SELECT \"%1\" FROM utenti WHERE codutente = 1").arg(QLatin1String(colonna)));
    return query.next() ? query.value(0) : QVariant();
}

// The assignments are SQL text for the SET clause. With an empty text the row is still inserted,
// and its rights keep their defaults.
void aggiungiOperatore(const QSqlDatabase& dati, int codice, const QString& assegnazioni)
{
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (?, 'PROVA')"), {codice});
    if (!assegnazioni.isEmpty())
        db::esegui(dati, QStringLiteral("UPDATE commessi SET %1 WHERE codcommesso = ?").arg(assegnazioni), {codice});
}

frmMain* caricaMenu(CassaDiProva& cassa, int codOperatore)
{
    // The operator has to be in the shared state before the menu is shown, because the load reads
    // the operator's rights and writes the code to utenti. The caller does not own the returned
    // menu, and gets null if the form held there is of another type.
    cassa.stato().codOperatore = codOperatore;
    cassa.stato().nomeOperatore = QStringLiteral("PROVA");
    mostraMenuPrincipale();
    return qobject_cast<frmMain*>(formShell().formMain.data());
}

// The result maps each name to its state, so one comparison covers the whole menu. Each name must
// belong to a button of the menu, since the lookup is used without a check.
std::map<QString, bool> abilitati(QWidget* menu, const QStringList& nomi)
{
    std::map<QString, bool> stati;
    for (const QString& nome : nomi) stati[nome] = menu->findChild<PulsanteTouch*>(nome)->isEnabled();
    return stati;
}

// A stand-in for a companion program: it runs until it is told to end.
void scriviProgrammaCompagno(const QString& percorso)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shell runs the trap once the current sleep has ended, so a TERM takes effect within
    // about a tenth of a second.
    file.write("#!/bin/sh\ntrap 'exit 0' TERM\nwhile :; do sleep 0.1; done\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Counts processes by the name the kernel gives them in comm, which holds at most 15 characters
// and ends with a newline, hence the trim. Folders without a comm file, and processes that end
// during the scan, fail to open and are passed over.
int processiDiNome(const QString& nome)
{
    int trovati = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == nome) ++trovati;
    }
    return trovati;
}

// Starting and stopping a process takes time, so the condition is tried every 20 ms for up to five
// seconds. The last try after the deadline catches a change that came during the final sleep.
bool attendi(const std::function<bool()>& condizione)
{
    const QDeadlineTimer scadenza(5000);
    while (!scadenza.hasExpired()) {
        if (condizione()) return true;
        QThread::msleep(20);
    }
    return condizione();
}

// The two menus share some button names, such as MyButton1 and uscita, so each has its own list to
// be looked up in its own window.
const QStringList pulsantiPrincipali = {
    QStringLiteral("archivi"),   QStringLiteral("chiusfisc"), QStringLiteral("vendita"), QStringLiteral("test"),
    QStringLiteral("MyButton1"), QStringLiteral("MyButton2"), QStringLiteral("uscita")};
const QStringList pulsantiAmministrazione = {
    QStringLiteral("articoli"), QStringLiteral("offerte"),   QStringLiteral("reparti"),   QStringLiteral("iva"),
    QStringLiteral("clienti"),  QStringLiteral("MyButton1"), QStringLiteral("MyButton2"), QStringLiteral("operatori"),
    QStringLiteral("ristampa"), QStringLiteral("societa"),   QStringLiteral("MyButton3"), QStringLiteral("aggiorna"),
    QStringLiteral("uscita")};

}  // namespace

TEST(MenuPrincipale, LoadMarksTheTillOpenAndUnloadMarksItClosed)
{
    CassaDiProva cassa;
    // The printer's port (COM 1) is the test's own, never a serial device of the machine.
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente porta("VESK_COM1", stampante.percorso().toLocal8Bit());
    // The values here come back on the status panel: nrcassa 3 as "CASSA  3", the name and town on
    // their labels, and the Null tipoporta as "XON/XOFF".
    db::esegui(cassa.dati(),
               QStringLiteral("UPDATE utenti SET dscutente = 'BOTTEGA', indirizzo = 'VIA ROMA 1', "
                              "cap = '00100', \"località\" = 'ROMA', piva = '01234567890', "
                              "escludid = '1', tipoporta = NULL, nrcassa = 3"));
    aggiungiOperatore(cassa.dati(), 2, QStringLiteral("vendita = 1"));
    frmMain* menu = caricaMenu(cassa, 2);
    ASSERT_NE(menu, nullptr);

    // The load writes A and the operator's code to the till's row; the unload below turns them
    // into C and 0.
    EXPECT_EQ(valoreUtenti(cassa.dati(), "statocassa").toString(), QStringLiteral("A"));
    EXPECT_EQ(valoreUtenti(cassa.dati(), "codcommesso").toInt(), 2);
    EXPECT_EQ(cassa.stato().statoApertura, QStringLiteral("A"));
    EXPECT_EQ(cassa.stato().annoLavoro, QDate::currentDate().year());
    PannelloStato* pannello = menu->pannello();
    EXPECT_EQ(pannello->pvo()->caption(), QStringLiteral("CASSA APERTA"));
    EXPECT_EQ(pannello->pv()->caption(), QStringLiteral("CASSA  3"));
    EXPECT_EQ(pannello->pvc()->caption(), QStringLiteral("NON COLLEGATA"));
    EXPECT_EQ(pannello->etichetta(QStringLiteral("Label3"))->text(), QStringLiteral("XON/XOFF"));
    EXPECT_EQ(pannello->etichetta(QStringLiteral("Label4"))->text(), QStringLiteral("BOTTEGA"));
    EXPECT_EQ(pannello->etichetta(QStringLiteral("Label7"))->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(pannello->etichetta(QStringLiteral("Label8"))->text(), QStringLiteral("P.Iva : 01234567890"));
    EXPECT_EQ(pannello->etichetta(QStringLiteral("commessow"))->text(), QStringLiteral("PROVA"));
    EXPECT_EQ(pannello->coloreDisplay(), QColor(255, 0, 0));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("GESTIONALE VESK - BOTTEGA - %1").arg(QDate::currentDate().year()));

    menu->close();
    // The row is read from the database because the menu may be gone once it is closed.
    EXPECT_EQ(valoreUtenti(cassa.dati(), "statocassa").toString(), QStringLiteral("C"));
    EXPECT_EQ(valoreUtenti(cassa.dati(), "codcommesso").toInt(), 0);
    EXPECT_TRUE(cassa.messaggi.mostrati().isEmpty()) << cassa.messaggi.testi().join(u'|').toStdString();
}

// The start-up test print reports a printer it cannot reach on the main menu, like every other
// message of the menu.
TEST(MenuPrincipale, StartUpPrintMessagesBelongToTheMenu)
{
    CassaDiProva cassa;
    // The path lies inside the temporary folder and nothing exists there, so opening the port
    // fails on any machine.
    const VariabileAmbiente porta("VESK_COM7", cassa.base.cartella().toLocal8Bit() + "/nessuna-porta");
    db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET tipoporta = '6'"));
    db::esegui(cassa.dati(), QStringLiteral("DELETE FROM comunicazioni WHERE codCom = 1"));
    // The port is found in steps: tipoporta 6 takes its number from param2 of this row, and number
    // 7 leads to VESK_COM7. The old row goes first so that only this one can be read.
    db::esegui(cassa.dati(), QStringLiteral("INSERT INTO comunicazioni (codCom, param2) VALUES (1, '7')"));
    frmMain* menu = caricaMenu(cassa, 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(cassa.messaggi.mostrati().size(), 1) << cassa.messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(cassa.messaggi.mostrati()[0].prompt,
              QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."));
    EXPECT_EQ(cassa.messaggi.mostrati()[0].proprietario, menu);
}

TEST(MenuPrincipale, MissingTillRowLeavesTheStatusEmptyAndWritesNothing)
{
    CassaDiProva cassa;
    db::esegui(cassa.dati(), QStringLiteral("DELETE FROM utenti"));
    frmMain* menu = caricaMenu(cassa, 1);
    ASSERT_NE(menu, nullptr);
    // With no till row the label stays empty, unlike a row with a Null tipoporta, which reads
    // "XON/XOFF".
    EXPECT_EQ(menu->pannello()->etichetta(QStringLiteral("Label3"))->text(), QString());
    EXPECT_EQ(menu->pannello()->pvo()->caption(), QStringLiteral("CASSA APERTA"));
    menu->close();
    EXPECT_EQ(db::esegui(cassa.dati(), QStringLiteral("SELECT COUNT(*) FROM utenti")).next(), true);
    EXPECT_TRUE(cassa.messaggi.mostrati().isEmpty());
}

TEST(MenuPrincipale, RightsEnableTheButtonsAndAMissingRightIsNotGranted)
{
    struct Caso {
        const char* descrizione;
        int operatore;  // 0: no `commessi` row
        // A null pointer means that no operator row is inserted, while an empty text inserts a row
        // whose rights are left Null. Both refuse the buttons that need a right.
        const char* diritti;
        std::map<QString, bool> principale;
    };
    const bool tutti = true;
    // A right is granted by 1, as a number or as text. 0, '0', Null, the text 'x' and a missing
    // row all refuse it. MyButton1, MyButton2 and uscita stay enabled in each case, so an operator
    // without rights can still leave the menu.
    const Caso casi[] = {
        {"sale right 0",
         2,
         "archivi = 1, chiusura_fiscale = 1, vendita = 0, test_cassa = 1",
         {{"archivi", tutti},
          {"chiusfisc", true},
          {"vendita", false},
          {"test", true},
          {"MyButton1", true},
          {"MyButton2", true},
          {"uscita", true}}},
        {"Null rights",
         2,
         "",
         {{"archivi", false},
          {"chiusfisc", false},
          {"vendita", false},
          {"test", false},
          {"MyButton1", true},
          {"MyButton2", true},
          {"uscita", true}}},
        {"text rights",
         2,
         "archivi = '1', chiusura_fiscale = '0', vendita = '1', test_cassa = 'x'",
         {{"archivi", true},
          {"chiusfisc", false},
          {"vendita", true},
          {"test", false},
          {"MyButton1", true},
          {"MyButton2", true},
          {"uscita", true}}},
        {"no operator row",
         7,
         nullptr,
         {{"archivi", false},
          {"chiusfisc", false},
          {"vendita", false},
          {"test", false},
          {"MyButton1", true},
          {"MyButton2", true},
          {"uscita", true}}},
    };
    for (const Caso& caso : casi) {
        CassaDiProva cassa;
        // The test is on the pointer and not on the text, so the case with empty rights still gets
        // its row.
        if (caso.diritti) aggiungiOperatore(cassa.dati(), caso.operatore, QString::fromLatin1(caso.diritti));
        frmMain* menu = caricaMenu(cassa, caso.operatore);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(abilitati(menu, pulsantiPrincipali), caso.principale) << caso.descrizione;
    }
}

TEST(MenuAmministrazione, RightsEnableTheMasterDataButtons)
{
    struct Caso {
        const char* descrizione;
        int operatore;
        const char* diritti;
        // Only the exceptions are listed: each button of the administration menu not named here
        // must be enabled, including those that no right governs.
        QStringList disabilitati;
    };
    const Caso casi[] = {
        {"articles 0, the rest 1",
         2,
         "articoli = 0, offerte = 1, reparti = 1, iva = 1, clienti = 1, operatori = 1, dati = 1, \"società\" = 1",
         {QStringLiteral("articoli")}},
        {"VAT Null",
         2,
         "articoli = 1, offerte = 1, reparti = 1, iva = NULL, clienti = 1, operatori = 1, dati = 1, \"società\" = 1",
         {QStringLiteral("iva")}},
        {"settings and general data 0",
         2,
         "articoli = 1, offerte = 1, reparti = 1, iva = 1, clienti = 1, operatori = 1, dati = 0, \"società\" = 0",
         {QStringLiteral("ristampa"), QStringLiteral("societa")}},
        {"no operator row",
         9,
         nullptr,
         {QStringLiteral("articoli"), QStringLiteral("offerte"), QStringLiteral("reparti"), QStringLiteral("iva"),
          QStringLiteral("clienti"), QStringLiteral("operatori"), QStringLiteral("ristampa"),
          QStringLiteral("societa")}},
    };
    for (const Caso& caso : casi) {
        CassaDiProva cassa;
        // The text is read as UTF-8 because of the accented column "società"; read as Latin-1 it
        // would name a column that does not exist.
        if (caso.diritti) aggiungiOperatore(cassa.dati(), caso.operatore, QString::fromUtf8(caso.diritti));
        frmMain* menu = caricaMenu(cassa, caso.operatore);
        ASSERT_NE(menu, nullptr);
        // The method is called directly, as these operators have no right to archivi and the
        // button would be disabled.
        menu->apriArchivi();
        auto* amministrazione = qobject_cast<mainA*>(formShell().formMainA.data());
        ASSERT_NE(amministrazione, nullptr);
        for (const QString& nome : pulsantiAmministrazione)
            EXPECT_EQ(amministrazione->pulsante(nome)->isEnabled(), !caso.disabilitati.contains(nome))
                << caso.descrizione << ": " << nome.toStdString();
        EXPECT_EQ(amministrazione->windowTitle(), menu->windowTitle());
        EXPECT_EQ(amministrazione->pannello()->pvo()->caption(), QStringLiteral("CASSA APERTA"));
    }
}

TEST(MenuAmministrazione, FormsNotBuiltYetAnswerWithAMessageAndSettingsUnloadBothMenus)
{
    CassaDiProva cassa;
    creaOperatoreMaster(cassa.dati(), [] { return QString(); });
    frmMain* menu = caricaMenu(cassa, 1);
    ASSERT_NE(menu, nullptr);
    menu->apriArchivi();
    auto* amministrazione = qobject_cast<mainA*>(formShell().formMainA.data());
    ASSERT_NE(amministrazione, nullptr);

    amministrazione->pulsante(QStringLiteral("articoli"))->click();
    // No form has been registered for the articles button at this point, so the click ends in a
    // message instead of a window.
    EXPECT_EQ(cassa.messaggi.testi(), QStringList{QStringLiteral("Funzione non ancora disponibile.")});

    int aperture = 0;
    registraForm(FormCassa::ute01, [&](QWidget*) { ++aperture; });
    // The settings form opens only with both menus unloaded. The unload also marks the till
    // closed, which is why statocassa reads C. Neither menu pointer may be used after this click.
    amministrazione->pulsante(QStringLiteral("societa"))->click();
    EXPECT_TRUE(formShell().formMainA.isNull());
    EXPECT_TRUE(formShell().formMain.isNull());
    EXPECT_EQ(valoreUtenti(cassa.dati(), "statocassa").toString(), QStringLiteral("C"));
    EXPECT_EQ(aperture, 1);
}

TEST(MenuPrincipale, SaleMarksTheTillInUseAndOpensTheSaleScreen)
{
    CassaDiProva cassa;
    int aperture = 0;
    registraForm(FormCassa::ven02a, [&](QWidget*) { ++aperture; });
    frmMain* menu = caricaMenu(cassa, 0);
    ASSERT_NE(menu, nullptr);
    // Leftovers of an earlier sale: the number and the article must be cleared at the start of
    // each attempt, even one that is refused.
    cassa.stato().numeroDocumento = 12;
    cassa.stato().articoloDaVendita = QStringLiteral("8001234567890");

    // The operator code is 0, which counts as nobody selected, so the sale stops at the message.
    menu->eseguiVendita();
    EXPECT_EQ(cassa.messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Nessun operatore selezionato ...")});
    EXPECT_EQ(cassa.stato().numeroDocumento, 0);
    EXPECT_TRUE(cassa.stato().articoloDaVendita.isEmpty());
    EXPECT_EQ(aperture, 0);

    cassa.stato().codOperatore = 1;
    menu->eseguiVendita();
    EXPECT_EQ(aperture, 1);
    // The mark is set when the sale opens, so the row shows that the till is in use.
    EXPECT_EQ(valoreUtenti(cassa.dati(), "chius").toString(), QStringLiteral("1"));
    // The second display is not in use in this till, so opening the sale does not create it.
    EXPECT_TRUE(formShell().formSvideo.isNull());

    db::esegui(cassa.dati(), QStringLiteral("DELETE FROM utenti"));
    menu->eseguiVendita();
    // Without a till row the mark cannot be set and the sale does not open, so the count stays at
    // one.
    EXPECT_EQ(aperture, 1);
}

TEST(MenuPrincipale, ServerCheckClosesTheSaleMarksAndBacksUp)
{
    CassaDiProva cassa;
    frmMain* menu = caricaMenu(cassa, 1);
    ASSERT_NE(menu, nullptr);
    // The row is left as an interrupted sale would leave it: till in use and receipt open. The
    // check has to bring both marks back to 0 and C.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET chius = '1', statoscontrino = 'A'"));
    menu->eseguiControlloServer();
    EXPECT_EQ(valoreUtenti(cassa.dati(), "chius").toString(), QStringLiteral("0"));
    EXPECT_EQ(valoreUtenti(cassa.dati(), "statoscontrino").toString(), QStringLiteral("C"));
    EXPECT_TRUE(QFile::exists(cassa.base.cartella() + QStringLiteral("/bck/Backup di dati.mdb")))
        << cassa.messaggi.testi().join(u'|').toStdString();
}

TEST(MenuPrincipale, FiscalClosingReportsSuccessOnlyOnExitStatusZero)
{
    struct Caso {
        const char* descrizione;
        const char* programma;  // nullptr: no program at the path
        // The answer given to the question: 6 is Yes and 7 is No.
        int risposta;
        QStringList messaggi;
    };
    const QString domanda = QStringLiteral("ATTENZIONE!!! Sei sicuro di voler procedere con la chiusura fiscale?");
    const Caso casi[] = {
        {"answered No", "exit 0", 7, {domanda}},
        {"closing done", "exit 0", 6, {domanda, QStringLiteral("Chiusura fiscale effettuata con successo ...")}},
        {"closing failed",
         "exit 1",
         6,
         {domanda, QStringLiteral("ATTENZIONE!!! La chiusura fiscale non è stata completata...")}},
        {"no closing program",
         nullptr,
         6,
         {domanda, QStringLiteral("ATTENZIONE!!! Impossibile avviare il programma di chiusura fiscale...")}},
    };
    for (const Caso& caso : casi) {
        CassaDiProva cassa;
        frmMain* menu = caricaMenu(cassa, 1);
        ASSERT_NE(menu, nullptr);
        const QString programma = cassa.base.unita() + QStringLiteral("/chiusura");
        // The path is set in each case, even when no file is written there, so that the last case
        // meets a program that cannot be started.
        cassa.stato().percorsoChiusura = programma;
        if (caso.programma) {
            QFile file(programma);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The closing works on the till's base folder: it is told the same drive.
            file.write(QByteArray("#!/bin/sh\ntouch \"$VESK_DRIVE/vesk/chiusura-eseguita\"\n") + caso.programma + "\n");
            file.close();
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        // The answer must be waiting before the call, which asks the question and does not return
        // until the closing is over.
        cassa.messaggi.rispondi(caso.risposta);
        menu->eseguiChiusuraFiscale();
        EXPECT_EQ(cassa.messaggi.testi(), caso.messaggi) << caso.descrizione;
        // This checks that the program ran, not that it succeeded: the mark is expected after
        // "exit 1" as well, but not after a No or with no program.
        EXPECT_EQ(QFile::exists(cassa.base.cartella() + QStringLiteral("/chiusura-eseguita")),
                  caso.programma && caso.risposta == 6)
            << caso.descrizione;
    }
}

TEST(MenuPrincipale, CompanionProgramIsStartedByTheLoadAndEndedByTheUnload)
{
    CassaDiProva cassa;
    // A name no other process on the machine holds (a neighbour's run of this test included), short
    // enough to be the kernel's name of the script.
    const QString nome = QStringLiteral("Qb") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Name and path are both set before the menu is loaded, since the load starts the program.
    cassa.stato().nomeQuilbet = nome;
    cassa.stato().percorsoQuilbet = cassa.base.cartella() + QLatin1Char('/') + nome;
    scriviProgrammaCompagno(cassa.stato().percorsoQuilbet);
    frmMain* menu = caricaMenu(cassa, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(attendi([&] { return processiDiNome(nome) == 1; }));
    menu->close();
    EXPECT_TRUE(attendi([&] { return processiDiNome(nome) == 0; }));
}

TEST(SecondoVideo, ShownOnlyWhenInUseAndEmptyAfterAReload)
{
    CassaDiProva cassa;
    mostraSecondoVideo();
    // secondoVideoAttivo is not set yet, so the call creates no window.
    EXPECT_TRUE(formShell().formSvideo.isNull());

    cassa.stato().secondoVideoAttivo = 1;
    cassa.stato().secondoVideoLeft = 1500;
    cassa.stato().secondoVideoTop = 300;
    cassa.stato().secondoVideoLarghezza = 15000;
    cassa.stato().secondoVideoAltezza = 9000;
    mostraSecondoVideo();
    auto* video = static_cast<Svideo*>(formShell().formSvideo.data());
    ASSERT_NE(video, nullptr);
    // The stored measures are divided by 15 to get pixels: 1500 and 300 give the position 100, 20,
    // and 15000 by 9000 gives a size of 1000 by 600.
    EXPECT_EQ(video->geometry(), QRect(100, 20, 1000, 600));
    EXPECT_EQ(video->totalew(), QStringLiteral("0"));
    video->impostaArticolo(QStringLiteral("PANE"));
    video->impostaPrezzo(QStringLiteral("1,20"));
    video->impostaTotale(QStringLiteral("1,20"));

    ricaricaSecondoVideo();
    // The window is fetched again, as the pointer taken before the reload may no longer be the
    // display.
    video = static_cast<Svideo*>(formShell().formSvideo.data());
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(video->articolow(), QString());
    EXPECT_EQ(video->prezzow(), QString());
    // An empty display still shows a total of "0", while article and price are blank.
    EXPECT_EQ(video->totalew(), QStringLiteral("0"));
}

// While the sale screen is up the day is worked through it alone: the menu's keys only bring it
// forward, and the fiscal closing refuses while a receipt is being rung up, whichever way it is asked.
TEST(MenuPrincipale, WithTheSaleScreenUpTheKeysOnlyBringItForward)
{
    CassaDiProva cassa;
    // All four rights are given so that each key is enabled. A key that then does nothing was held
    // back by the open sale and not by a missing right.
    aggiungiOperatore(cassa.dati(), 2, QStringLiteral("archivi = 1, chiusura_fiscale = 1, vendita = 1, test_cassa = 1"));
    frmMain* menu = caricaMenu(cassa, 2);
    ASSERT_NE(menu, nullptr);
    for (const QString& nome : pulsantiPrincipali) ASSERT_TRUE(menu->pulsante(nome)->isEnabled()) << nome.toStdString();
    // The closing script creates this file, so its absence proves that the closing never started.
    const QString segno = cassa.base.cartella() + QStringLiteral("/chiusura-eseguita");
    const QString programma = cassa.base.unita() + QStringLiteral("/chiusura");
    cassa.stato().percorsoChiusura = programma;
    {
        QFile file(programma);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch \"$VESK_DRIVE/vesk/chiusura-eseguita\"\nexit 0\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    int aperture = 0;
    int prelievi = 0;
    QPointer<QWidget> vendita;
    registraForm(FormCassa::ven02a, [&](QWidget* proprietario) {
        ++aperture;
        vendita = new QWidget(proprietario, Qt::Window);
        vendita->show();
        formShell().formVen02a = vendita;
    });
    registraForm(FormCassa::ristampa05, [&](QWidget*) { ++prelievi; });

    menu->pulsante(QStringLiteral("vendita"))->click();
    ASSERT_EQ(aperture, 1);
    // A line rung up on receipt 42.
    const auto righeAperte = [&cassa] {
        QSqlQuery q = db::esegui(cassa.dati(), QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'P'"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    db::esegui(cassa.dati(),
               QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, codutente, tiporecord, totrig, bflag3) "
                              "VALUES (?, 42, 1, 1, 3, 2.5, 'P')"),
               {cassa.stato().annoLavoro});
    // A Yes stands ready, so if the closing asked its question instead of refusing, it would run
    // and leave the mark.
    cassa.messaggi.rispondi(rispostaMsg::si);
    menu->pulsante(QStringLiteral("chiusfisc"))->click();
    // The refusal names the receipt and where to end it.
    const QString rifiuto = messaggioScontrinoAperto
        + QStringLiteral("\nScontrino n. 42 del %1 aperto: chiuderlo o annullarlo in VENDITA.")
              .arg(cassa.stato().annoLavoro);
    EXPECT_EQ(cassa.messaggi.testi(), QStringList{rifiuto});
    EXPECT_FALSE(QFile::exists(segno));
    // The refusal must leave the receipt as it was, with its line still open.
    EXPECT_EQ(righeAperte(), 1);

    // All the other keys except uscita. None may open a second sale, the ristampa05 form or the
    // administration menu, make a backup or add a message.
    for (const char* tasto : {"vendita", "MyButton2", "MyButton1", "archivi", "test"})
        menu->pulsante(QString::fromLatin1(tasto))->click();
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(prelievi, 0);
    EXPECT_TRUE(formShell().formMainA.isNull());
    EXPECT_FALSE(QFile::exists(cassa.base.cartella() + QStringLiteral("/bck/Backup di dati.mdb")));
    EXPECT_EQ(cassa.messaggi.testi().size(), 1) << cassa.messaggi.testi().join(u'|').toStdString();

    // Minimised, the screen comes back at the touch of any key of the menu.
    for (const char* tasto : {"vendita", "archivi"}) {
        // The window is minimised again for each key, so that each one has to bring it back by
        // itself.
        vendita->showMinimized();
        ASSERT_TRUE(vendita->isMinimized());
        menu->pulsante(QString::fromLatin1(tasto))->click();
        EXPECT_FALSE(vendita->isMinimized()) << tasto;
        EXPECT_TRUE(vendita->isVisible()) << tasto;
    }
    EXPECT_EQ(aperture, 1);

    // The screen gone (a crash): the receipt's open lines still hold the closing back.
    delete vendita.data();
    menu->eseguiChiusuraFiscale();
    EXPECT_EQ(cassa.messaggi.testi(), (QStringList{rifiuto, rifiuto}));
    EXPECT_FALSE(QFile::exists(segno));

    // Suspended, the receipt was not printed either: the closing refuses with the sale screen's words.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE movimenti SET bflag2 = 'S'"));
    menu->pulsante(QStringLiteral("chiusfisc"))->click();
    EXPECT_EQ(cassa.messaggi.testi().last(),
              messaggioScontrinoSospeso
                  + QStringLiteral("\nScontrino n. 42 del %1 sospeso: riprenderlo in VENDITA con SOSPENDI SCONTRINO, "
                                   "poi chiuderlo o annullarlo.")
                        .arg(cassa.stato().annoLavoro));
    EXPECT_FALSE(QFile::exists(segno));
    EXPECT_EQ(righeAperte(), 1);

    // Once it is closed, the closing goes ahead.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE movimenti SET bflag3 = 'S'"));
    cassa.messaggi.rispondi(rispostaMsg::si);
    menu->eseguiChiusuraFiscale();
    // The mark that was absent after each refusal is there at last, which also shows that the
    // script worked and that the earlier checks meant something.
    EXPECT_TRUE(QFile::exists(segno));
}
