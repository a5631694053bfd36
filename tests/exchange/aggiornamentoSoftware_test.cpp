/*
 * Tests the software update form end to end, then the archive check and the install script on
 * their own. The fixture starts an FTP server, makes a new signing key pair, stores the public
 * half in the settings and publishes a signed archive; esegui then clicks the form's button with a
 * scripted answer. A sleep process plays the running till, and its death is what lets the install
 * script go on. The refusal cases each change one thing between SetUp and the click, then check
 * that nothing was staged or started and that the menus are still open.
 */
#include "exchange/aggSW.h"
#include "exchange/aggiornamentoSoftware.h"
#include "exchange/impostazioniSede.h"
#include "shell/formShell.h"
#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "support/serverFtp.h"
#include "till/statoCondiviso.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>

namespace {

// The restarted program of the tests: leaves a mark in its folder.
const QByteArray programmaNuovo = "#!/bin/sh\necho nuovo > riavviato\n";

// A zip archive made by Python's zipfile: each entry is (name, content, Unix mode).
QByteArray archivio(const QList<std::tuple<QString, QByteArray, int>>& voci)
{
    QTemporaryDir cartella;
    // The Python program grows as text, but names and contents reach it as arguments, so odd entry
    // names need no quoting.
    QString script = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
    // With -c, Python puts "-c" itself in sys.argv[0] and skips the script text, so argomenti[k]
    // is sys.argv[k - 1]. The archive path at index 2 is sys.argv[1].
    QStringList argomenti{QStringLiteral("-c"), QString(), cartella.filePath(QStringLiteral("a.zip"))};
    for (const auto& [nome, contenuto, modo] : voci) {
        // The index of this entry's name in argomenti. For the first entry n is 3, so the name is
        // sys.argv[2] and the content file sys.argv[3]; for the second n is 5, giving 4 and 5.
        const int n = static_cast<int>(argomenti.size());
        QFile file(cartella.filePath(QString::number(n)));
        file.open(QIODevice::WriteOnly);
        file.write(contenuto);
        file.close();
        argomenti << nome << file.fileName();
        // create_system 3 marks the entry as made on Unix, where the upper 16 bits of
        // external_attr hold the file mode. This lets a test make an executable or a symbolic
        // link.
        script += QStringLiteral("i = zipfile.ZipInfo(sys.argv[%1]); i.create_system = 3; i.external_attr = %2 << 16\n"
                                 "z.writestr(i, open(sys.argv[%3], 'rb').read())\n")
                      .arg(n - 1)
                      .arg(modo)
                      .arg(n);
    }
    // The slot left empty at the start is filled last, when the lines for the entries are
    // complete.
    argomenti[1] = script + QStringLiteral("z.close()\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), argomenti);
    python.waitForFinished();
    QFile risultato(cartella.filePath(QStringLiteral("a.zip")));
    risultato.open(QIODevice::ReadOnly);
    // The bytes are returned by value because the temporary folder, archive included, is deleted
    // on return.
    return risultato.readAll();
}

// A file that is missing reads like an empty one, so comparing with some expected content also
// proves that the file exists.
QByteArray leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls every 50 ms, testing the condition before the deadline, so a condition already true
// succeeds at once. No Qt events are handled meanwhile: it suits conditions changed by other
// processes, such as a file appearing.
bool attendi(const std::function<bool()>& condizione, int millisecondi = 10000)
{
    QDeadlineTimer scadenza(millisecondi);
    while (!condizione()) {
        if (scadenza.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

// Members are public because the case functions further down are not part of the class, yet change
// its server, settings and program folder.
class Aggiornamento : public ::testing::Test {
public:
    void SetUp() override
    {
        // sodium_init gives 0 the first time and 1 when already done, as happens from the second
        // test on; a negative value alone is a failure.
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(pubblica, segreta);
        statoCondiviso().cartellaBase = base.cartella() + QLatin1Char('/');
        ImpostazioniSede impostazioni;
        impostazioni.hostSede = QStringLiteral("127.0.0.1");
        impostazioni.portaSede = server.porta();
        impostazioni.utenteSede = ServerFtp::utente();
        impostazioni.passwordSede = ServerFtp::password();
        impostazioni.cartellaRadiceSede = QStringLiteral("sede");
        // The key is stored as raw bytes, not as text. sizeof gives the full key length because
        // pubblica is an array, not a pointer.
        impostazioni.chiaveAggiornamento = QByteArray(reinterpret_cast<const char*>(pubblica), sizeof pubblica);
        ASSERT_TRUE(scriviImpostazioniSede(base.cartella(), impostazioni));
        QDir(programma.path()).mkpath(QStringLiteral("dati"));
        // The old program is known by its content, so the tests can tell by reading vesk whether
        // it was replaced.
        QFile vecchio(programma.filePath(QStringLiteral("vesk")));
        vecchio.open(QIODevice::WriteOnly);
        vecchio.write("vecchio");
        vecchio.close();
        pubblicaArchivio(archivio({{QStringLiteral("vesk"), programmaNuovo, 0755},
                                   {QStringLiteral("dati/nota.txt"), QByteArray("nota"), 0644}}));
        // Loops over the addresses of the two pointers so that the members themselves are set.
        // With WA_DeleteOnClose, closing a menu also schedules its deletion, which is how a test
        // sees that the form closed it.
        for (QWidget** menu : {&menuMain, &menuMainA}) {
            *menu = new QWidget;
            (*menu)->setAttribute(Qt::WA_DeleteOnClose);
            (*menu)->show();
        }
        formShell().formMain = menuMain;
        formShell().formMainA = menuMainA;
        standIn.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
        // Waiting here makes processId valid before esegui hands it to the form.
        ASSERT_TRUE(standIn.waitForStarted());
    }

    void TearDown() override
    {
        // Ended by its own pid, as everything the tests start.
        standIn.kill();
        // Collects the ended process. After a test that already killed it, both calls find nothing
        // running and do nothing.
        standIn.waitForFinished();
        // The pointer is null when the menu was closed and deleted during the test; deleting null
        // does nothing.
        delete formShell().formMain.data();
        delete formShell().formMainA.data();
    }

    // Puts the archive and its signature (by the test key) on the server.
    void pubblicaArchivio(const QByteArray& zip)
    {
        server.scrivi(QStringLiteral("sede/download/vesk.zip"), zip);
        unsigned char firma[crypto_sign_BYTES];
        // Signs exactly the bytes put on the server, so changing the archive alone breaks the
        // match. The length pointer may be null because a detached signature has the fixed size of
        // the array.
        crypto_sign_detached(firma, nullptr, reinterpret_cast<const unsigned char*>(zip.constData()),
                             static_cast<unsigned long long>(zip.size()), segreta);

        server.scrivi(QStringLiteral("sede/download/vesk.zip.sig"),
                      QByteArray(reinterpret_cast<const char*>(firma), sizeof firma));
    }

    // Runs one update with the given answer to the message box. Timeouts and install paths must be
    // set before the click, which does the work; the form stays in a member so that the tests can
    // look at its labels and visibility afterwards.
    void esegui(int risposta = rispostaMsg::si)
    {
        MsgBoxScriptata msg;
        msg.rispondi(risposta);
        form = std::make_unique<aggSW>();
        form->ftp().impostaTempiMassimi(5, 5);
        // Program folder, program to restart, install script and the pid to wait for. The pid is
        // that of the sleep process, since the test process itself does not end.
        form->installazione() = {programma.path(), programma.filePath(QStringLiteral("vesk")),
                                 QStringLiteral(VESK_BIN_DIR_BUILD "/aggiorna.sh"), standIn.processId()};
        form->show();
        form->Command1_Click();
    }

    // This folder and the log both lie in the data folder, and their absence is the sign that
    // nothing was extracted and the script did not run.
    QString staging() const { return base.cartella() + QStringLiteral("/aggiornamento"); }
    QString log() const { return base.cartella() + QStringLiteral("/aggiorna.log"); }

    unsigned char pubblica[crypto_sign_PUBLICKEYBYTES];
    unsigned char segreta[crypto_sign_SECRETKEYBYTES];
    BaseTemporanea base;
    ServerFtp server;
    QTemporaryDir programma;
    QProcess standIn;
    // These raw pointers are not cleared when a menu is deleted, so the checks go through
    // formShell() instead.
    QWidget* menuMain = nullptr;
    QWidget* menuMainA = nullptr;
    // Declared last and so destroyed first, while the server, the folders and the process still
    // exist.
    std::unique_ptr<aggSW> form;
};

TEST_F(Aggiornamento, InstallaDopoLaFineDelProgrammaERiavvia_Lento)
{
    esegui();
    // Closing a WA_DeleteOnClose widget only posts its deletion. No event loop runs here, so the
    // event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formShell().formMain.isNull());
    EXPECT_TRUE(formShell().formMainA.isNull());
    EXPECT_FALSE(form->isVisible());
    // The script waits while the till runs: the old program is still in place.
    QThread::msleep(500);
    EXPECT_EQ(leggi(programma.filePath(QStringLiteral("vesk"))), QByteArray("vecchio"));
    // Download and extraction were finished during the click; only the copy waits for the till to
    // end.
    EXPECT_TRUE(QFile::exists(staging() + QStringLiteral("/vesk")));

    standIn.kill();
    // A killed child keeps its pid until its parent collects it, so the wait is needed for the pid
    // to disappear.
    standIn.waitForFinished();
    // The mark is written by the new program in its current folder, so finding it here proves both
    // the restart and the working folder. On failure the script's log is printed.
    ASSERT_TRUE(attendi([&] { return QFile::exists(programma.filePath(QStringLiteral("riavviato"))); }))
        << leggi(log()).toStdString();
    // The mark and the log line are separate writes, so seeing one does not mean that the other is
    // already there.
    ASSERT_TRUE(attendi([&] { return leggi(log()).contains("riavviato"); }));
    EXPECT_EQ(leggi(programma.filePath(QStringLiteral("vesk"))), programmaNuovo);
    EXPECT_EQ(leggi(programma.filePath(QStringLiteral("dati/nota.txt"))), QByteArray("nota"));
    EXPECT_FALSE(QFile::exists(staging()));
    EXPECT_TRUE(leggi(log()).contains("programma aggiornato"));
}

struct CasoRifiutato {
    const char* nome;
    // Runs after SetUp, with a complete valid update in place, and before the form is created.
    std::function<void(Aggiornamento&)> prepara;
    int risposta;
    const char* messaggio;  // in Label2; "" when the form shows nothing
};

// GoogleTest finds this by argument type and prints the case by name; without it the raw bytes of
// the struct would be shown.
void PrintTo(const CasoRifiutato& caso, std::ostream* uscita) { *uscita << caso.nome; }

class AggiornamentoRifiutato : public Aggiornamento, public ::testing::WithParamInterface<CasoRifiutato> {};

TEST_P(AggiornamentoRifiutato, NienteEstrattoNeAvviatoMenuAperti)
{
    GetParam().prepara(*this);
    esegui(GetParam().risposta);
    const QString atteso = QString::fromUtf8(GetParam().messaggio);
    // An empty message needs its own check, since every text contains the empty string.
    if (atteso.isEmpty())
        EXPECT_TRUE(form->Label2()->isHidden());
    else
        EXPECT_TRUE(form->Label2()->text().contains(atteso)) << form->Label2()->text().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(formShell().formMain.isNull());
    EXPECT_FALSE(formShell().formMainA.isNull());
    EXPECT_FALSE(QFile::exists(staging()));
    EXPECT_FALSE(QFile::exists(log()));
    // Where the entry "../fuori.txt" would land if it were extracted from the staging folder: one
    // level up, in the data folder.
    EXPECT_FALSE(QFile::exists(base.cartella() + QStringLiteral("/fuori.txt")));
    // Compares with the new program rather than the old one because one case removes the whole
    // program folder, where leggi gives an empty array.
    EXPECT_NE(leggi(programma.filePath(QStringLiteral("vesk"))), programmaNuovo);
}

// The last argument turns each nome into part of the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, AggiornamentoRifiutato,
    ::testing::Values(
        CasoRifiutato{"RispostaNo", [](Aggiornamento&) {}, rispostaMsg::no, ""},
        CasoRifiutato{"CartellaMancante",
                      [](Aggiornamento& t) {
                          QDir(t.server.radice()).rename(QStringLiteral("sede/download"), QStringLiteral("sede/altro"));
                      },
                      rispostaMsg::si, "Impossibile trovare la cartella Download"},
        CasoRifiutato{"SenzaChiave",
                      [](Aggiornamento& t) {
                          // Reads the settings back and clears the key alone, so the connection
                          // data stay valid and the refusal can come only from the missing key.
                          ImpostazioniSede impostazioni = leggiImpostazioniSede(t.base.cartella());
                          impostazioni.chiaveAggiornamento.clear();
                          scriviImpostazioniSede(t.base.cartella(), impostazioni);
                      },
                      rispostaMsg::si, "Chiave di verifica"},
        CasoRifiutato{
            "SenzaFirma",
            [](Aggiornamento& t) { QFile::remove(t.server.radice() + QStringLiteral("/sede/download/vesk.zip.sig")); },
            rispostaMsg::si, "Firma del programma non trovata"},
        CasoRifiutato{"ArchivioAlterato",
                      [](Aggiornamento& t) {
                          QByteArray zip = t.server.leggi(QStringLiteral("sede/download/vesk.zip"));
                          // Flips the lowest bit of the middle byte: the size stays the same and
                          // the published signature no longer matches.
                          zip[zip.size() / 2] = char(zip[zip.size() / 2] ^ 1);
                          t.server.scrivi(QStringLiteral("sede/download/vesk.zip"), zip);
                      },
                      rispostaMsg::si, "verifica della firma"},
        CasoRifiutato{"VoceFuoriCartella",
                      [](Aggiornamento& t) {
                          // Published with a valid signature, so the refusal comes from the entry
                          // name and not from the signature check.
                          t.pubblicaArchivio(archivio({{QStringLiteral("vesk"), programmaNuovo, 0755},
                                                       {QStringLiteral("../fuori.txt"), QByteArray("x"), 0644}}));
                      },
                      rispostaMsg::si, "../fuori.txt"},
        CasoRifiutato{"Collegamento",
                      [](Aggiornamento& t) {
                          // In mode 0120777 the type bits 0120000 mean a symbolic link, whose
                          // content is its target. The name is an ordinary one, so only the mode
                          // can cause the refusal.
                          t.pubblicaArchivio(archivio({{QStringLiteral("vesk"), QByteArray("/etc/passwd"), 0120777}}));
                      },
                      rispostaMsg::si, "file non ammesso (vesk)"},
        CasoRifiutato{"CartellaProgrammaMancante", [](Aggiornamento& t) { t.programma.remove(); }, rispostaMsg::si,
                      "Impossibile scrivere nella cartella del programma"}),
    [](const ::testing::TestParamInfo<CasoRifiutato>& info) { return std::string(info.param.nome); });

TEST(VociArchivio, NomiAmmessi)
{
    QTemporaryDir cartella;
    // Each call rewrites the same archive with a single entry, so the result depends on that name
    // alone. An empty result means allowed; otherwise the offending name comes back.
    const auto controlla = [&](const QString& nome) {
        QFile file(cartella.filePath(QStringLiteral("a.zip")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(archivio({{nome, QByteArray("x"), 0644}}));
        file.close();
        return voceNonAmmessa(file.fileName());
    };
    // Two dots are refused only as a whole path component: "a..b" is a plain file name, while
    // "a/../../b" below climbs out of the folder.
    for (const char* nome : {"vesk", "dati/a.txt", "a..b"})
        EXPECT_EQ(controlla(QString::fromLatin1(nome)), QString()) << nome;
    // Backslashes and drive letters are refused too, although they have no special meaning in
    // paths on Unix.
    for (const char* nome : {"/etc/x", "a/../../b", "..\\x", "C:/x"})
        EXPECT_EQ(controlla(QString::fromLatin1(nome)), QString::fromLatin1(nome)) << nome;
    // An archive that cannot be opened gives its own file name, so it is not taken for one with
    // every entry allowed.
    EXPECT_EQ(voceNonAmmessa(cartella.filePath(QStringLiteral("manca.zip"))), QStringLiteral("manca.zip"));
}

// The install script alone: a copy that fails half way (a folder of the update where the program
// folder has a file) leaves the program folder as it was and the staged update in place.
TEST(ScriptAggiornamento, CopiaFallitaRipristinaIFilePrecedenti)
{
    QTemporaryDir radice;
    const QString staging = radice.filePath(QStringLiteral("aggiornamento"));
    const QString cartella = radice.filePath(QStringLiteral("programma"));
    const auto scrivi = [](const QString& percorso, const QByteArray& contenuto) {
        QDir().mkpath(QFileInfo(percorso).path());
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    };
    scrivi(cartella + QStringLiteral("/vesk"), "vecchio");
    // Here d is a file, while the update brings d/x and so needs d to be a folder. This clash
    // makes the copy fail.
    scrivi(cartella + QStringLiteral("/d"), "un file");
    scrivi(cartella + QStringLiteral("/dati/nota.txt"), "nota");
    scrivi(staging + QStringLiteral("/vesk"), "nuovo");
    scrivi(staging + QStringLiteral("/d/x"), "x");
    // This file and dati/altro.txt exist only in the update, so going back must also remove added
    // files, not just restore replaced ones.
    scrivi(staging + QStringLiteral("/nuovo.txt"), "n");
    scrivi(staging + QStringLiteral("/dati/nota.txt"), "nota nuova");
    scrivi(staging + QStringLiteral("/dati/altro.txt"), "a");

    QProcess finito;  // its pid stands for a till that has already ended
    finito.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(finito.waitForStarted());
    // Read before the kill, because processId gives 0 once the process has finished.
    const qint64 pidFinito = finito.processId();
    finito.kill();
    ASSERT_TRUE(finito.waitForFinished());
    const QString log = radice.filePath(QStringLiteral("aggiorna.log"));
    QProcess script;
    // The script takes the pid to wait for, the staging folder, the program folder, the program to
    // start and the log, in this order. /bin/true stands for the restarted program.
    script.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral(VESK_BIN_DIR_BUILD "/aggiorna.sh"), QString::number(pidFinito), staging, cartella,
                  QStringLiteral("/bin/true"), log});
    ASSERT_TRUE(script.waitForFinished());

    EXPECT_EQ(leggi(cartella + QStringLiteral("/vesk")), QByteArray("vecchio"));
    EXPECT_EQ(leggi(cartella + QStringLiteral("/d")), QByteArray("un file"));
    EXPECT_EQ(leggi(cartella + QStringLiteral("/dati/nota.txt")), QByteArray("nota"));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/nuovo.txt")));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/dati/altro.txt")));
    EXPECT_EQ(leggi(staging + QStringLiteral("/vesk")), QByteArray("nuovo"));
    // The script's folder beside the staging one must be gone too once the old files are back.
    EXPECT_FALSE(QFile::exists(staging + QStringLiteral(".precedente")));
    EXPECT_TRUE(leggi(log).contains("ripristinati i file precedenti")) << leggi(log).toStdString();
}

}  // namespace
