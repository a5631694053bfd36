/*
 * Runs the operators' totals report against each kind of printer and compares the exact output.
 * The fixture's `SetUp` prepares the configuration and the company name; `stampa` then sets the
 * printer type and calls the report with one operator. From there the data goes as bytes to a
 * simulated serial line, as commands to a recorded driver, or as lines to a file. Configuration,
 * driver and message box last for one test, so repeated calls of `stampa` within a test add to the
 * same records.
 */
#include "db/database.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/totaliOperatori.h"
#include "support/programmaOrviSimulato.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

// GoogleTest finds this through the argument's namespace, so it stays outside the unnamed one.
// `inline` lets another test file of the same program define it too.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

const QString nome40 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ");

// The values are code, name, takings, receipts and cancelled receipts: 12.5 is expected as
// `Tot.Incasso: 12,50`.
std::vector<TotaliOperatore> operatori(const QString& nome) { return {{5, nome, 12.5, 3, 0}}; }

// The printer's line held off: nothing the program writes leaves until `riprendiDopo` has passed.
class LineaFerma {
public:
    LineaFerma(const QString& percorso, std::chrono::milliseconds riprendiDopo)
        : linea_(::open(percorso.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        // On failure no thread starts, which is how `ferma` tells that the line was never held.
        if (linea_ < 0 || ::tcflow(linea_, TCOOFF) != 0) return;
        riavvio_ = std::thread([this, riprendiDopo] {
            std::this_thread::sleep_for(riprendiDopo);
            ::tcflow(linea_, TCOON);
        });
    }
    ~LineaFerma()
    {
        // The join comes first: the thread still uses `linea_`, and destroying a joinable
        // `std::thread` would end the program. The wait also means that the thread has done its
        // restart once the object is gone.
        if (riavvio_.joinable()) riavvio_.join();
        if (linea_ >= 0) ::close(linea_);
    }
    // The thread keeps `this` and the descriptor must be closed once, so the object can be neither
    // copied nor moved.
    LineaFerma(const LineaFerma&) = delete;
    LineaFerma& operator=(const LineaFerma&) = delete;

    bool ferma() const { return riavvio_.joinable(); }

private:
    int linea_;
    std::thread riavvio_;
};

class TotaliOperatori0 : public ::testing::Test {
protected:
    void SetUp() override
    {
        configurazione.codiceAzienda = 1;
        configurazione.larghezzaScontrino = 24;
        configurazione.portaStampante = 5;
        configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("comandi.txt"));
        configurazione.fileLogDitron = cartella.filePath(QStringLiteral("log_ditron.txt"));
        configurazione.fileScontrinoOrvi = cartella.filePath(QStringLiteral("scontrino.tx"));
        // The update adds no row, so the base must already hold user 1, the same number as
        // `codiceAzienda`.
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET dscutente = 'BAR SPORT' WHERE codutente = 1"));
    }

    EsitoStampaOperatori stampa(TipoStampante tipo, const QString& nome, const TempiXonXoff& tempi = {})
    {
        configurazione.tipoStampante = tipo;
        return stampaTotaliOperatori(base.dati(), configurazione, driver, operatori(nome), nullptr, tempi);
    }

    BaseTemporanea base;
    QTemporaryDir cartella;
    ConfigurazioneCassa configurazione;
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
};

}  // namespace

TEST_F(TotaliOperatori0, XonXoffSullaPortaConIntestazione)
{
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    // The name arrives as `ROSSI`: the outer blanks go, and so does the quote, since quotes
    // delimit each text in the stream.
    ASSERT_EQ(stampa(TipoStampante::xonXoffCustom, QStringLiteral(" RO\"SSI ")), EsitoStampaOperatori::stampato);

    const QStringList intestazione = stampaIntestazioneXONXOFFc(base.dati(), 1, 24);
    // The rest of the expected header comes from the header function itself, so its first line is
    // pinned here: 8 blanks and 9 letters on 24 columns.
    ASSERT_EQ(intestazione.value(0), QStringLiteral("\"%1BAR SPORT\"@").arg(QString(8, u' ')));
    const QString atteso = QStringLiteral("j") + intestazione.join(QString())
        + QStringLiteral("\"   STAMPA MOVIMENTI OPERATORI\"@@\"ROSSI\"@\"Cod.Operatore: 5\"@"
                         "\"Tot.Incasso: 12,50\"@\"Tot.Scontrini: 3\"@\"Tot.Scontr.Annull.: 0\"@@J");
    EXPECT_EQ(stampante.leggi(20), atteso.toLatin1());
}

// The first write times out (here after 1 s) while the line is held; the line comes back during the
// closing write, which still goes out: the printer is not left inside the document.
TEST_F(TotaliOperatori0, XonXoffFallitoChiudeComunqueIlDocumento)
{
    using namespace std::chrono_literals;
    const TempiXonXoff tempi{1000ms};
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    {
        // 1000 ms * 3 / 2 gives 1500 ms, after the first write has given up. The order matters, as
        // 3 / 2 alone would be 1 in integers. Leaving the inner block joins the thread, so the
        // output is read only after the restart.
        const LineaFerma linea(stampante.percorso(), tempi.scrittura * 3 / 2);
        ASSERT_TRUE(linea.ferma());
        EXPECT_EQ(stampa(TipoStampante::xonXoffCustom, QStringLiteral("ROSSI"), tempi),
                  EsitoStampaOperatori::nonStampato);
    }
    // What was queued when the write failed leaves with the closing command.
    EXPECT_EQ(stampante.leggi(), QByteArray("jJ"));
}

TEST_F(TotaliOperatori0, XonXoffSenzaPortaNonStampa)
{
    const VariabileAmbiente com{"VESK_COM5", cartella.filePath(QStringLiteral("nessuna")).toLocal8Bit()};
    EXPECT_EQ(stampa(TipoStampante::xonXoffCustom, QStringLiteral("ROSSI")), EsitoStampaOperatori::nonStampato);
}

TEST_F(TotaliOperatori0, DitronConApiceRaddoppiatoENomeTagliato)
{
    ASSERT_EQ(stampa(TipoStampante::ditron, QStringLiteral("D'ANGELO")), EsitoStampaOperatori::stampato);
    ASSERT_EQ(stampa(TipoStampante::ditron, nome40), EsitoStampaOperatori::stampato);
    const auto riga = [](const QString& testo) { return QStringLiteral("NOFIS RIGA='%1'").arg(testo); };
    QStringList attese;
    // The apostrophe is doubled because the text stands between apostrophes in the command. The
    // name is cut at the receipt's 24 columns, but the 29-character title goes out whole.
    for (const QString& nome : {QStringLiteral("D''ANGELO"), nome40.left(24)})
        attese << QStringLiteral("RESPRN") << QStringLiteral("NOFIS APRI")
               << riga(QStringLiteral("   STAMPA MOVIMENTI OPERATORI")) << riga({}) << riga(nome)
               << riga(QStringLiteral("Cod.Operatore: 5")) << riga(QStringLiteral("Tot.Incasso: 12,50"))
               << riga(QStringLiteral("Tot.Scontrini: 3")) << riga(QStringLiteral("Tot.Scontr.Annull.: 0")) << riga({})
               << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    EXPECT_EQ(driver.righeEseguite, attese);
    EXPECT_TRUE(msgBox.testi().isEmpty());
}

// The list's own driver: its port is opened for the report and released last, whatever happened; a
// failed run asks the report's own question; comandi.txt stays for the next document to replace.
TEST_F(TotaliOperatori0, DitronSullaPortaPropriaConLaSuaDomanda)
{
    const QString apri = QStringLiteral("ecrApriPorta PORT = 5");
    const QString esegui =
        QStringLiteral("ecrEsegui @%1,%2").arg(configurazione.fileComandiDitron, configurazione.fileLogDitron);
    const QString chiudi = QStringLiteral("ecrChiudiPorta");

    // The first execution fails and the second succeeds, so a single yes is enough: the command
    // file runs twice while the port is opened and closed once.
    driver.esitiEsegui = {ditronInvioFallito, ditronOk};
    msgBox.rispondi(rispostaMsg::si);
    EXPECT_EQ(stampa(TipoStampante::ditron, QStringLiteral("ROSSI")), EsitoStampaOperatori::stampato);
    EXPECT_EQ(driver.chiamate, (QStringList{apri, esegui, esegui, chiudi}));
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?")});
    EXPECT_TRUE(QFile::exists(configurazione.fileComandiDitron));

    driver.chiamate.clear();
    // With the port refused nothing is executed, yet the close is still called. The message box
    // keeps the earlier question, hence `last()` below.
    driver.esitoApriPorta = ditronPortaNonAperta;
    EXPECT_EQ(stampa(TipoStampante::ditron, QStringLiteral("ROSSI")), EsitoStampaOperatori::nonStampato);
    EXPECT_EQ(driver.chiamate, (QStringList{apri, chiudi}));
    EXPECT_EQ(msgBox.testi().last(), QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."));
    EXPECT_TRUE(QFile::exists(configurazione.fileComandiDitron));
}

TEST_F(TotaliOperatori0, FileOrviSenzaBarraETagliatoA32)
{
    // The cut to 32 comes before the slash is removed: `ROSSI/BIANCHI ` takes 14 characters and
    // `nome40` gives 18, then the slash goes and 31 remain in the file.
    ASSERT_EQ(stampa(TipoStampante::orviDriver, QStringLiteral("ROSSI/BIANCHI ") + nome40),
              EsitoStampaOperatori::stampato);
    QFile file(configurazione.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString atteso = QStringLiteral("7/1/1/   STAMPA MOVIMENTI OPERATORI\r\nw/1/1/\r\n7/1/1/ROSSIBIANCHI ")
        + nome40.left(18)
        + QStringLiteral("\r\n7/1/1/Cod.Operatore: 5 \r\n7/1/1/Tot.Incasso: 12,50\r\n"
                         "7/1/1/Tot.Scontrini: 3\r\n7/1/1/Tot.Scontr.Annull.: 0\r\nw/1/1/\r\nm/\r\n");
    EXPECT_EQ(QString::fromLatin1(file.readAll()), atteso);
    file.close();
    EXPECT_EQ(rifiutiDelFile(configurazione.fileScontrinoOrvi), QStringList());
}

TEST_F(TotaliOperatori0, AltriTipiSenzaReport)
{
    // `nessunReport` differs from `nonStampato`: it marks a type without this report, not a print
    // that failed.
    for (TipoStampante tipo :
         {TipoStampante::senzaStampa, TipoStampante::xonXoffDravenol, TipoStampante::orviControllo})
        EXPECT_EQ(stampa(tipo, QStringLiteral("ROSSI")), EsitoStampaOperatori::nessunReport);
    EXPECT_TRUE(driver.chiamate.isEmpty());
}
