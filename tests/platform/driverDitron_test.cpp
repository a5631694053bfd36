/*
 * Runs the serial driver against a pseudo-terminal in the printer's place and compares the bytes
 * that arrive with the commands given. A command file is sent line by line while a log records
 * each outcome; righeInviate and corsaNelLog later read that log to tell how far a run got. The
 * port must be opened before ecrEsegui, and the port number is turned into a device through a
 * VESK_COM variable set by the fixture.
 */
#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "support/coppiaPty.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Must agree with the VESK_COM7 variable below and with the literal "PORT = 7" used in one test.
constexpr int numeroPorta = 7;

class DriverDitronTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("VESK_COM7", stampante.percorso().toLocal8Bit()); }
    void TearDown() override { qunsetenv("VESK_COM7"); }

    // Creates missing parent folders and replaces earlier content. The file is closed on return,
    // so the driver sees all of it.
    QString scriviFile(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = cartella.filePath(nome);
        QDir().mkpath(QFileInfo(percorso).path());
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
        return percorso;
    }

    // A file that cannot be opened reads as empty, so a missing log fails a comparison instead of
    // stopping the test.
    static QByteArray leggiFile(const QString& percorso)
    {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the driver and therefore destroyed after it: the terminal outlives the
    // driver's open port.
    CoppiaPty stampante;
    QTemporaryDir cartella;
    DriverDitronSeriale driver;
};

TEST_F(DriverDitronTest, FileComandiInviatoRigaPerRigaConLog)
{
    // A folder with a comma in its name: the driver must still find the command file.
    const QByteArray contenuto = "NOFIS APRI\r\nNOFIS RIGA='CAFF\xC8 D''ORO'\r\nNOFIS CHIUDI\r\n";
    const QString comandi = scriviFile(QStringLiteral("a,b/comandi.txt"), contenuto);
    const QString log = cartella.filePath(QStringLiteral("a,b/log_ditron.txt"));

    ASSERT_EQ(driver.ecrApriPorta(DriverDitron::testoPorta(numeroPorta)), ditronOk);
    QString risposta;
    EXPECT_EQ(driver.ecrEsegui(DriverDitron::comandoFile(comandi, log), risposta), ditronOk);
    driver.ecrChiudiPorta();

    // The bytes pass unchanged: \xC8, È in Windows-1252, is not converted a second time.
    EXPECT_EQ(stampante.leggi(), contenuto);
    // A log line is the command, a tab, the outcome and CR LF.
    EXPECT_EQ(leggiFile(log), QByteArray("NOFIS APRI\tOK\r\nNOFIS RIGA='CAFF\xC8 D''ORO'\tOK\r\nNOFIS CHIUDI\tOK\r\n"));
    EXPECT_EQ(DriverDitron::righeInviate(log), 3);
}

// How far a run got, as its log tells: the lines before the first one not reported sent.
TEST_F(DriverDitronTest, RigheInviateSecondoIlLog)
{
    // Counting stops at the first line without an OK outcome. The outcome is what follows the tab,
    // so 'OK' inside a command's own text does not count, while a final OK without a line end
    // does.
    const struct {
        const char* nome;
        QByteArray log;
        int inviate;
    } casi[] = {
        {"all sent", DriverDitron::rigaLog("RESPRN", true) + DriverDitron::rigaLog("CLEAR", true), 2},
        {"stopped at the second line",
         DriverDitron::rigaLog("RESPRN", true) + DriverDitron::rigaLog("CLEAR", false, QStringLiteral("time-out")), 1},
        {"refused at the first line", DriverDitron::rigaLog("RESPRN", false, QStringLiteral("Input/output error")), 0},
        {"a line whose text ends like an outcome", "NOFIS RIGA='OK'\tERRORE time-out\r\n", 0},
        {"last line without its line end", "RESPRN\tOK\r\nCLEAR\tOK", 2},
        {"empty log", "", 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(DriverDitron::righeInviate(scriviFile(QStringLiteral("log.txt"), caso.log)), caso.inviate);
    }
    // A log that does not exist counts as nothing sent.
    EXPECT_EQ(DriverDitron::righeInviate(cartella.filePath(QStringLiteral("manca.txt"))), 0);
}

// What a run's log left on disk says of the run of given lines: the lines taken at its start, and
// whether it names the next one not sent; nothing when it is another run's log.
TEST_F(DriverDitronTest, CorsaSecondoIlLogLasciato)
{
    // The È and the trailing blank are deliberate: the log holds the line in Windows-1252 with the
    // blank kept, and must still be recognised as the same line.
    const QStringList righe{QStringLiteral("RESPRN"), QStringLiteral("VEND DES='CAFFÈ', PREZZO=150, REP=1 "),
                            QStringLiteral("CHIUS T=1, IMP=150")};
    const QByteArray vendita = "VEND DES='CAFF\xC8', PREZZO=150, REP=1 ";
    const struct {
        const char* nome;
        QByteArray log;
        // fermo is true only when the log names the next line as not sent. RESPRN OK followed by a
        // failed sale line gives {1, true}; the same log cut off before the outcome gives {1,
        // false}.
        std::optional<DriverDitron::CorsaNelLog> corsa;
    } casi[] = {
        {"empty: nothing logged yet", "", DriverDitron::CorsaNelLog{0, false}},
        {"stopped before a line's outcome", DriverDitron::rigaLog("RESPRN", true), DriverDitron::CorsaNelLog{1, false}},
        {"an outcome cut short names nothing", DriverDitron::rigaLog("RESPRN", true) + vendita + "\tO",
         DriverDitron::CorsaNelLog{1, false}},
        {"a line named not sent",
         DriverDitron::rigaLog("RESPRN", true) + DriverDitron::rigaLog(vendita, false, QStringLiteral("time-out")),
         DriverDitron::CorsaNelLog{1, true}},
        {"all taken", DriverDitron::rigaLog("RESPRN", true) + DriverDitron::rigaLog(vendita, true)
                          + DriverDitron::rigaLog("CHIUS T=1, IMP=150", true),
         DriverDitron::CorsaNelLog{3, false}},
        {"another run's log", DriverDitron::rigaLog("NOFIS APRI", true), std::nullopt},
        {"longer than the run", DriverDitron::rigaLog("RESPRN", true) + DriverDitron::rigaLog(vendita, true)
                                    + DriverDitron::rigaLog("CHIUS T=1, IMP=150", true) + DriverDitron::rigaLog("RESPRN", true),
         std::nullopt},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::optional<DriverDitron::CorsaNelLog> corsa =
            DriverDitron::corsaNelLog(scriviFile(QStringLiteral("log.txt"), caso.log), righe);
        // Must stop the case here, since the lines below dereference caso.corsa whenever corsa has
        // a value.
        ASSERT_EQ(corsa.has_value(), caso.corsa.has_value());
        if (!corsa) continue;
        EXPECT_EQ(corsa->inviate, caso.corsa->inviate);
        EXPECT_EQ(corsa->fermo, caso.corsa->fermo);
    }
    // No log at all gives no value, unlike an empty log, which means a run with 0 lines taken.
    EXPECT_FALSE(DriverDitron::corsaNelLog(cartella.filePath(QStringLiteral("manca.txt")), righe));
}

TEST_F(DriverDitronTest, FileScrittoDaRigheELettoDalDriver)
{
    const QString comandi = cartella.filePath(QStringLiteral("comandi.txt"));
    // The earlier content is longer than the new one, so a write that did not truncate would leave
    // its tail behind as extra commands.
    scriviFile(QStringLiteral("comandi.txt"), "RIGA DI UN DOCUMENTO PRECEDENTE PIU LUNGA\r\n");
    ASSERT_TRUE(scriviFileComandi(comandi, {QStringLiteral("NOFIS APRI"), QStringLiteral("NOFIS RIGA='€'")}));
    EXPECT_EQ(leggiFile(comandi), QByteArray("NOFIS APRI\r\nNOFIS RIGA='\x80'\r\n"));
    // Unlike scriviFile above, scriviFileComandi does not create the parent folder and reports
    // failure.
    EXPECT_FALSE(scriviFileComandi(cartella.filePath(QStringLiteral("manca/comandi.txt")), {}));
}

TEST_F(DriverDitronTest, RigheSenzaCrLfFinaleERigaSingola)
{
    // Bare LF and a missing final line end are both accepted; each command still reaches the
    // printer ended by CR LF.
    const QString comandi = scriviFile(QStringLiteral("comandi.txt"), "RESPRN\nCLEAR");
    const QString log = cartella.filePath(QStringLiteral("log.txt"));
    ASSERT_EQ(driver.ecrApriPorta(QStringLiteral("PORT = 7")), ditronOk);
    QString risposta;
    EXPECT_EQ(driver.ecrEsegui(DriverDitron::comandoFile(comandi, log), risposta), ditronOk);
    // A single command goes straight to the printer without file or log, and its text is converted
    // too: € arrives as \x80.
    EXPECT_EQ(driver.ecrEsegui(QStringLiteral("VIS OPE1='PANE €'"), risposta), ditronOk);
    EXPECT_EQ(stampante.leggi(), QByteArray("RESPRN\r\nCLEAR\r\nVIS OPE1='PANE \x80'\r\n"));
}

TEST_F(DriverDitronTest, FallimentiRestituisconoEsitoDiversoDaZero)
{
    const QString comandi = scriviFile(QStringLiteral("comandi.txt"), "NOFIS APRI\r\n");
    const QString log = cartella.filePath(QStringLiteral("log.txt"));
    QString risposta;

    // No port open yet.
    EXPECT_NE(driver.ecrEsegui(DriverDitron::comandoFile(comandi, log), risposta), ditronOk);
    // Port text not understood, port number 0, port that does not exist.
    EXPECT_NE(driver.ecrApriPorta(QStringLiteral("PORTA 7")), ditronOk);
    EXPECT_NE(driver.ecrApriPorta(DriverDitron::testoPorta(0)), ditronOk);
    // The variable is set but leads to a path that does not exist, so it is the opening of the
    // device that fails.
    qputenv("VESK_COM8", cartella.filePath(QStringLiteral("nessuna-porta")).toLocal8Bit());
    EXPECT_NE(driver.ecrApriPorta(DriverDitron::testoPorta(8)), ditronOk);
    qunsetenv("VESK_COM8");

    ASSERT_EQ(driver.ecrApriPorta(DriverDitron::testoPorta(numeroPorta)), ditronOk);
    // Missing command file; log in a missing folder: nothing reaches the printer.
    EXPECT_NE(
        driver.ecrEsegui(DriverDitron::comandoFile(cartella.filePath(QStringLiteral("manca.txt")), log), risposta),
        ditronOk);
    // The command file is valid here. An unwritable log alone must stop the run before its first
    // line, because afterwards nothing could tell how far it got.
    EXPECT_NE(
        driver.ecrEsegui(DriverDitron::comandoFile(comandi, cartella.filePath(QStringLiteral("no/log.txt"))), risposta),
        ditronOk);
    EXPECT_TRUE(stampante.leggi(50).isEmpty());

    // Closed again: commands fail.
    driver.ecrChiudiPorta();
    EXPECT_NE(driver.ecrEsegui(QStringLiteral("RESPRN"), risposta), ditronOk);
}

}  // namespace
