/*
 * Checks the shift-change report on each kind of printer: XON/XOFF commands on a serial port,
 * lines run by the Ditron driver, and Orvi commands, either written to the driver's file or built
 * for the control. turno() supplies one set of figures, and the tests spell out the expected
 * output in full because each printer gets its own selection, order and labels. The printing
 * functions run end to end against simulated devices; the functions that only build the commands
 * are called directly for the header, the declared amount and narrow widths.
 */
#include "db/database.h"
#include "printing/cambioTurno.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/programmaOrviSimulato.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Readable texts in the failure reports.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

const QString trattini32(32, QLatin1Char('-'));

// The Totali panel of an operator "MASTER" at till 2 on a receipt of 32 characters.
CambioTurno turno(int larghezza = 32, const QString& nome = QStringLiteral("MASTER"))
{
    CambioTurno t;
    // The name comes padded to 30 characters. The XON/XOFF and Ditron reports cut it to the width
    // less the 11 characters of "OPERATORE: ", which leaves 21 at width 32.
    t.nomeOperatore = nome.leftJustified(30);
    t.numeroCassa = 2;
    t.larghezzaScontrino = larghezza;
    // Thirteen different amounts, so a figure printed beside another's label makes a test fail.
    // They are given by position: a field added or moved in FigureTotali shifts the ones after it.
    t.figure = FigureTotali{QStringLiteral("100,00"),   QStringLiteral("1.234,50"), QStringLiteral("20,00"),
                            QStringLiteral("30,00"),    QStringLiteral("5,00"),     QStringLiteral("10,00"),
                            QStringLiteral("50,00"),    QStringLiteral("40,00"),    QStringLiteral("120,00"),
                            QStringLiteral("1.289,50"), QStringLiteral("12,00"),    QStringLiteral("1.301,50"),
                            QStringLiteral("1.306,50")};
    return t;
}

QString spazi(int quanti) { return QString(quanti, QLatin1Char(' ')); }

// Only the name varies; the street, 10 characters, and the town line, 11, give the centring tests
// fixed lengths.
IntestazioneNegozio negozio(const QString& nome)
{
    return IntestazioneNegozio{nome, QStringLiteral("VIA ROMA 1"), QStringLiteral("MILANO"), QStringLiteral("MI"),
                               QStringLiteral("01234567890")};
}

TEST(CambioTurno, CustomSullaPortaDellaStampante)
{
    StampanteXonXoffSimulata stampante;
    // Has to name the same port as portaStampante below: COM5 leads to the simulated printer
    // through this variable.
    const VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 5;

    ASSERT_TRUE(stampaCambioTurnoXONXOFFc(configurazione, turno()));

    // arg() fills all six %1 at once with the separator. The whole byte stream is compared, from
    // the opening j to the closing J, so an extra or missing command fails as surely as a wrong
    // amount.
    const QString atteso =
        QStringLiteral("j\"## CAMBIO TURNO ##\"@\"%1\"@"
                       "\"OPERATORE: MASTER               \"@\"CASSA NUM. 2\"@\"%1\"@"
                       "\"FONDO CASSA:  100,00\"@\"CONTANTI   :  1.234,50\"@"
                       "\"CARTE CRED.:  20,00\"@\"BANCOMAT   :  30,00\"@\"TICKETS    :  5,00\"@\"%1\"@"
                       "\"FISCALE    :  1.289,50\"@\"NO FISCALE :  12,00\"@\"%1\"@"
                       "\"TOTALE V.  :  1.301,50\"@\"%1\"@"
                       "\"PRELIEVI   :  40,00\"@\"SALDO CASSA:  120,00\"@"
                       "\"SALDO CONT.:  1.306,50\"@\"%1\"@J")
            .arg(trattini32);
    EXPECT_EQ(stampante.leggi(20), atteso.toLatin1());
}

TEST(CambioTurno, CustomSenzaStampanteNonStampa)
{
    QTemporaryDir cartella;
    // The folder exists but holds no such device, so the port cannot be opened and the report must
    // return false.
    const VariabileAmbiente com{"VESK_COM5", cartella.filePath(QStringLiteral("nessuna")).toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 5;
    EXPECT_FALSE(stampaCambioTurnoXONXOFFc(configurazione, turno()));
}

TEST(CambioTurno, FileDitronConApiceRaddoppiato)
{
    QTemporaryDir cartella;
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("comandi.txt"));
    configurazione.fileLogDitron = cartella.filePath(QStringLiteral("log_ditron.txt"));
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;

    ASSERT_TRUE(stampaCambioTurnoDITRON(driver, configurazione, turno(32, QStringLiteral("D'ANGELO")), nullptr));

    const QString riga = QStringLiteral("NOFIS RIGA='%1'");
    const QString separatore = riga.arg(trattini32);
    // The name is cut to 21 characters first and its apostrophe doubled afterwards: D'ANGELO and
    // 13 blanks make 21 on paper, though the command holds 22. Doubled before the cut, the name
    // would lose a column and the pair could be split. Unlike the XON/XOFF report, this one has no
    // FONDO CASSA line.
    const QStringList attese{
        QStringLiteral("RESPRN"),
        QStringLiteral("NOFIS  APRI"),
        riga.arg(QStringLiteral("## CAMBIO TURNO ##")),
        separatore,
        QStringLiteral("NOFIS RIGA='OPERATORE: D''ANGELO             '"),
        riga.arg(QStringLiteral("CASSA NUM. 2")),
        separatore,
        riga.arg(QStringLiteral("CONTANTI   :  1.234,50")),
        riga.arg(QStringLiteral("CARTE CRED.:  20,00")),
        riga.arg(QStringLiteral("BANCOMAT   :  30,00")),
        riga.arg(QStringLiteral("TICKETS    :  5,00")),
        separatore,
        riga.arg(QStringLiteral("FISCALE    :  1.289,50")),
        riga.arg(QStringLiteral("NO FISCALE :  12,00")),
        separatore,
        riga.arg(QStringLiteral("TOTALE V.  :  1.301,50")),
        separatore,
        riga.arg(QStringLiteral("PRELIEVI   :  40,00")),
        riga.arg(QStringLiteral("SALDO CASSA:  120,00")),
        riga.arg(QStringLiteral("SALDO CONT.:  1.306,50")),
        separatore,
        QStringLiteral("NOFIS CHIUDI"),
        QStringLiteral("RESPRN"),
    };
    EXPECT_EQ(driver.righeEseguite, attese);
    EXPECT_TRUE(msgBox.testi().isEmpty());
    // No command file may remain on disk once the driver has run the lines.
    EXPECT_FALSE(QFile::exists(configurazione.fileComandiDitron));
}

// The driver's command file of type "3", with the shop's row of the till's database.
TEST(CambioTurno, FileOrvi)
{
    BaseTemporanea base;
    // The name is stored with outer blanks and the VAT number as NULL: the blanks must not count
    // in the centring, and the NULL must leave the bare label, not the dashes used when the row
    // itself is missing.
    db::esegui(base.dati(),
               QStringLiteral("UPDATE utenti SET dscutente = ?, indirizzo = ?, \"località\" = ?, pr = ?, piva = NULL "
                              "WHERE codutente = 1"),
               {QStringLiteral("  ALIMENTARI ROSSI   "), QStringLiteral("VIA ROMA 1"), QStringLiteral("MILANO"),
                QStringLiteral("MI")});
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.fileScontrinoOrvi = base.cartella() + QStringLiteral("/scontrino.tx");

    ASSERT_TRUE(stampaCambioTurnoORVI(configurazione, turno()));

    QFile file(configurazione.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 16 characters of the name get (32 - 16) / 2 = 8 blanks; the 11 of the town line give
    // 10.5, which goes to the even 10. This is the only one of the reports with VERSAMENTI and
    // ACCONTI, and it has no FISCALE, NO FISCALE or sales total. The closing m/ ends the text made
    // of the 7/ lines.
    const QString atteso = QStringLiteral("7/1/2/        ALIMENTARI ROSSI\r\n"
                                          "7/1/1/           VIA ROMA 1\r\n"
                                          "7/1/1/          MILANO (MI)\r\n"
                                          "7/1/1/    PARTITA IVA \r\n"
                                          "7/1/1/\r\n"
                                          "7/1/1/## CAMBIO TURNO ##\r\n"
                                          "7/1/1/%1\r\n"
                                          "7/1/1/OPERATORE: MASTER              \r\n"
                                          "7/1/1/CASSA NUM. 2\r\n"
                                          "7/1/1/FONDO CASSA:  100,00\r\n"
                                          "7/1/1/VERSAMENTI :  10,00\r\n"
                                          "7/1/1/CARTE CRED.:  20,00\r\n"
                                          "7/1/1/CONTANTI   :  1.234,50\r\n"
                                          "7/1/1/ACCONTI    :  50,00\r\n"
                                          "7/1/1/PRELIEVI   :  40,00\r\n"
                                          "7/1/1/BANCOMAT   :  30,00\r\n"
                                          "7/1/1/TICKETS    :  5,00\r\n"
                                          "7/1/1/SALDO CASSA:  120,00\r\n"
                                          "7/1/1/%1\r\n"
                                          "m/\r\n")
                               .arg(trattini32);
    EXPECT_EQ(QString::fromLatin1(file.readAll()), atteso);
}

// Run by the driver program on a device that refuses what a real one refuses, the report of type "3"
// leaves nothing open: the receipt after it is taken.
TEST(CambioTurno, FileOrviNonLasciaIlTestoAperto)
{
    BaseTemporanea base;
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.fileScontrinoOrvi = base.cartella() + QStringLiteral("/scontrino.tx");
    ProgrammaOrviSimulato programma(configurazione.fileScontrinoOrvi);

    ASSERT_TRUE(stampaCambioTurnoORVI(configurazione, turno()));
    // The report reaches the simulated device only when the program takes the file, so this step
    // comes before the checks on the document.
    ASSERT_TRUE(programma.prendi());
    EXPECT_FALSE(programma.documento().aperto());
    EXPECT_EQ(programma.documento().testiChiusi(), 1);
    EXPECT_TRUE(programma.rifiutiNuovi().isEmpty());
}

// The shop header of both Orvi reports: names of 21 and 19 characters both get 6 blanks (5.5 and 6.5
// go to the even 6); without the shop's row, dashes.
TEST(CambioTurno, IntestazioneOrvi)
{
    // At width 40 the 8 dashes get 16 blanks. The VAT line works differently: its label keeps 4
    // blanks at widths 32 and 40, and the 11 dashes are centred by themselves behind it, 14.5
    // going to the even 14. A name wider than the line gets no blanks and is not cut.
    const struct {
        const char* nome;
        std::optional<IntestazioneNegozio> negozio;
        int larghezza;
        // Holds only the first commands of the report; what follows them is not compared here.
        QStringList attese;
    } casi[] = {
        {"21 characters",
         negozio(QStringLiteral("ALIMENTARI DA MARIO 1")),
         32,
         {QStringLiteral("7/1/2/") + spazi(6) + QStringLiteral("ALIMENTARI DA MARIO 1"),
          QStringLiteral("7/1/1/") + spazi(11) + QStringLiteral("VIA ROMA 1"),
          QStringLiteral("7/1/1/") + spazi(10) + QStringLiteral("MILANO (MI)"),
          QStringLiteral("7/1/1/    PARTITA IVA 01234567890")}},
        {"19 characters",
         negozio(QStringLiteral("  ALIMENTARI DA MARIO ")),
         32,
         {QStringLiteral("7/1/2/") + spazi(6) + QStringLiteral("ALIMENTARI DA MARIO")}},
        {"name wider than the line",
         negozio(QStringLiteral("IL GRANDE SUPERMERCATO DI QUARTIERE")),
         32,
         {QStringLiteral("7/1/2/IL GRANDE SUPERMERCATO DI QUARTIERE")}},
        {"no shop row",
         std::nullopt,
         40,
         {QStringLiteral("7/1/2/") + spazi(16) + QStringLiteral("--------"),
          QStringLiteral("7/1/1/") + spazi(16) + QStringLiteral("--------"),
          QStringLiteral("7/1/1/") + spazi(16) + QStringLiteral("--------"),
          QStringLiteral("7/1/1/    PARTITA IVA ") + spazi(14) + QStringLiteral("-----------")}},
        {"no shop row, narrow", std::nullopt, 8, {QStringLiteral("7/1/2/--------")}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // false builds the report for the driver's file, true the one for the control; both must
        // open with the same header.
        for (const bool controllo : {false, true}) {
            const QStringList comandi = controllo ? comandiCambioTurnoORVIZIR(turno(caso.larghezza), caso.negozio)
                                                  : comandiCambioTurnoORVI(turno(caso.larghezza), caso.negozio);
            // mid() returns what there is when the list is shorter, so a missing line shows up as
            // a difference and not as a read past the end.
            EXPECT_EQ(comandi.mid(0, caso.attese.size()), caso.attese);
        }
    }
}

// The report through the control: the blocks, the row of section signs, and the declared amount
// against "Saldo Cassa" only when it reads as a number other than 0.
TEST(CambioTurno, ComandiOrviControlloEDichiarato)
{
    const QString paragrafi(32, QChar(0x00A7));
    CambioTurno t = turno();
    // Starts at the blank line after the four header commands, which is why the comparison below
    // uses mid(4). The sales total is labelled TOT.VENDITE here and TOTALE V. in the XON/XOFF and
    // Ditron reports, and SALDO CONTANTI is written out in full.
    const QStringList corpo{
        QStringLiteral("7/1/1/"),
        QStringLiteral("7/1/1/## CAMBIO TURNO ##"),
        QStringLiteral("7/1/1/") + trattini32,
        QStringLiteral("7/1/1/OPERATORE: MASTER              "),
        QStringLiteral("7/1/1/CASSA NUM. 2"),
        QStringLiteral("7/1/1/") + trattini32,
        QStringLiteral("7/1/1/CONTANTI   :  1.234,50"),
        QStringLiteral("7/1/1/CARTE CRED.:  20,00"),
        QStringLiteral("7/1/1/BANCOMAT   :  30,00"),
        QStringLiteral("7/1/1/TICKETS    :  5,00"),
        QStringLiteral("7/1/1/") + trattini32,
        QStringLiteral("7/1/1/FISCALE    :  1.289,50"),
        QStringLiteral("7/1/1/NO FISCALE :  12,00"),
        QStringLiteral("7/1/1/") + trattini32,
        QStringLiteral("7/1/1/TOT.VENDITE:  1.301,50"),
        QStringLiteral("7/1/1/") + trattini32,
        QStringLiteral("7/1/1/FONDO CASSA:  100,00"),
        QStringLiteral("7/1/1/PRELIEVI   :  40,00"),
        QStringLiteral("7/1/1/SALDO CASSA:  120,00"),
        QStringLiteral("7/1/1/SALDO CONTANTI:  1.306,50"),
        QStringLiteral("7/1/1/") + paragrafi,
    };
    // The declared amount as the panel's check read it (texts that are none never get here).
    const struct {
        double dichiarato;
        // DIFFERENZA is the declared amount less the 120,00 of SALDO CASSA: 100 gives -20,00, 1500
        // gives 1.380,00 and 120.5 gives 0,50. With 0 both lines are left out.
        QStringList coda;
    } casi[] = {
        {0, {}},
        {100, {QStringLiteral("7/1/1/DICHIARATO:  100,00"), QStringLiteral("7/1/1/DIFFERENZA:  -20,00")}},
        {1500, {QStringLiteral("7/1/1/DICHIARATO:  1.500,00"), QStringLiteral("7/1/1/DIFFERENZA:  1.380,00")}},
        {120.5, {QStringLiteral("7/1/1/DICHIARATO:  120,50"), QStringLiteral("7/1/1/DIFFERENZA:  0,50")}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.dichiarato);
        t.dichiarato = Valuta::daDouble(caso.dichiarato);
        const QStringList comandi = comandiCambioTurnoORVIZIR(t, negozio(QStringLiteral("NEGOZIO")));
        // m/ stays last with or without the two optional lines, so these belong inside the text it
        // closes.
        EXPECT_EQ(comandi.mid(4), corpo + caso.coda + QStringList{QStringLiteral("m/")});
    }
}

// Printers narrower than the labels: the cuts and separators are empty, nothing fails.
TEST(CambioTurno, LarghezzeStrette)
{
    // 11 is the length of "OPERATORE: " itself, so nothing is left for the name; 5 and 0 make the
    // count negative, which must also mean an empty text. QString::left() would return the whole
    // name for a negative length.
    for (const int larghezza : {0, 5, 11}) {
        SCOPED_TRACE(larghezza);
        const CambioTurno t = turno(larghezza);
        EXPECT_EQ(comandiCambioTurnoXONXOFFc(t).at(2), QStringLiteral("\"OPERATORE: \"@"));
        EXPECT_EQ(righeCambioTurnoDITRON(t).at(4), QStringLiteral("NOFIS RIGA='OPERATORE: '"));
        // The Orvi report for the control keeps the same name field here as at width 32: the
        // receipt's width does not cut it.
        EXPECT_EQ(comandiCambioTurnoORVIZIR(t, std::nullopt).at(7),
                  QStringLiteral("7/1/1/OPERATORE: MASTER              "));
    }
    // A separator of no dashes is still sent as an empty text line, so the commands after it keep
    // their positions.
    EXPECT_EQ(comandiCambioTurnoXONXOFFc(turno(0)).at(1), QStringLiteral("\"\"@"));
}

}  // namespace
