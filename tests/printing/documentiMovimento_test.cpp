/*
 * Checks how cash movements (deposit, advance, withdrawal and float) become printer commands, and
 * how those commands reach the device. Builder functions turn one DocumentoMovimento into the
 * commands of the Custom, Dravenol, Ditron or Orvi printer, and their text is compared with
 * literals. The printing functions are then run against a pseudo-terminal, a recording driver, a
 * file or a simulated device on UDP, and what arrived there is checked. A result tells a document
 * that was printed from one that was not and from one stopped halfway, whose remaining commands
 * can be sent later.
 */
#include "platform/codificaWindows.h"
#include "printing/aperturaCassetto.h"
#include "printing/controlloOrvi.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/movimentoDitron.h"
#include "printing/movimentoOrvi.h"
#include "printing/movimentoXonXoff.h"
#include "support/programmaOrviSimulato.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/orviDellaBuild.h"
#include "support/variabileAmbiente.h"
#include "till/statoCondiviso.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Lets GoogleTest show a QString as readable text when a comparison fails. It is found through the
// namespace of its argument, so it has to stay at global scope; inside the unnamed namespace below
// that lookup would miss it.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

constexpr int silenzio = 20;
// The advance code, 13 characters long; the expected widths of the code line count on that length.
const QString codice = QStringLiteral("X324031514306");

// The price is given in euros here, so 12.5 means 12,50. The code is needed for an advance alone
// and stays empty otherwise.
RigaMovimento rigaMovimento(int tiporecord, double prezzo, const QString& eanrig = {})
{
    RigaMovimento r;
    r.tiporecord = tiporecord;
    r.prezzo = Valuta::daDouble(prezzo);
    r.eanrig = eanrig;
    return r;
}

// Fills in the data common to the documents. The operator name is left unpadded, so the blanks
// after MASTER in the expected lines come from the code under test.
DocumentoMovimento documento(TipoMovimento tipo, QList<RigaMovimento> righe, int larghezza = 32)
{
    DocumentoMovimento d;
    d.tipo = tipo;
    d.righe = std::move(righe);
    d.larghezzaScontrino = larghezza;
    d.nomeOperatore = QStringLiteral("MASTER");
    d.numeroCassa = 3;
    d.numeroDocumento = 42;
    return d;
}

// The two movements used by most tests. The record kind has to go with the document type: 20 for a
// deposit, 21 for an advance, and elsewhere 19 for a withdrawal and 22 for the float.
DocumentoMovimento versamento25() { return documento(TipoMovimento::versamento, {rigaMovimento(20, 25)}); }
DocumentoMovimento acconto50() { return documento(TipoMovimento::acconto, {rigaMovimento(21, 50, codice)}); }

// One printed line as the Custom printer receives it: the text in double quotes, closed by the
// print command @. It adds 3 characters to the text.
QString riga(const QString& testo) { return QLatin1Char('"') + testo + QStringLiteral("\"@"); }

// The till's printer port is a pty; the shop row is missing, so the header is its dashes.
class DocumentoXonXoff : public ::testing::Test {
protected:
    DocumentoXonXoff()
    {
        configurazione.percorsoDati = base.percorsoDati();
        // Port 5 goes with the variable VESK_COM5 set below; changing one without the other would
        // lead the output away from the simulated printer.
        configurazione.portaStampante = 5;
        configurazione.codiceAzienda = 99;
    }

    // Built by the same function as the header in print, with no shop row and the 32 columns of
    // documento().
    QString intestazione() const { return comandiIntestazioneXONXOFFc(std::nullopt, 32).join(QString()); }

    // Members are initialised in this order, and com reads the path of stampante, so it has to
    // stay after it.
    BaseTemporanea base;
    StampanteXonXoffSimulata stampante;
    VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    StatoCondiviso configurazione;
};

}  // namespace

TEST_F(DocumentoXonXoff, VersamentoCustomSulLaPorta)
{
    // Document and header are both sent in one call; the port must then have received the exact
    // bytes, from the opening j to the closing J.
    ASSERT_TRUE(stampaMovimentoXONXOFFc(configurazione, base.dati(), versamento25()).stampato());
    const QString trattini = riga(QString(32, QLatin1Char('-')));
    // Amount lines fill the 32 columns: CONTANTI 8, 19 blanks and 5 for 25,00. The operator line
    // is the exception: its name is padded to 30, which with the label makes 41 characters, and
    // the deposit does not cut it.
    const QString atteso = QStringLiteral("j") + intestazione() + riga(QStringLiteral("VERSAMENTO CONTANTI"))
        + riga(QStringLiteral("CONTANTI") + QString(19, QLatin1Char(' ')) + QStringLiteral("25,00")) + trattini
        + riga(QStringLiteral("OPERATORE: MASTER                        ")) + riga(QStringLiteral("CASSA NUM. 3"))
        + riga(QStringLiteral("RIFERIMENTO NUM. 42")) + trattini
        + riga(QStringLiteral("T O T A L E") + QString(16, QLatin1Char(' ')) + QStringLiteral("25,00"))
        + QStringLiteral("J");
    EXPECT_EQ(stampante.leggi(silenzio), atteso.toLatin1());
}

// A note begun earlier goes on from the commands the printer did not take; a port that does not open
// takes nothing more of it.
TEST_F(DocumentoXonXoff, VersamentoCustomRipresoDalPrimoNonPreso)
{
    const QStringList comandi = comandiMovimentoXONXOFFc(versamento25(), comandiIntestazioneXONXOFFc(std::nullopt, 32));
    // The printer took the first four commands before it stopped.
    stampante.haGiaRicevuto(comandi.mid(0, 4).join(QString()).toLatin1());
    const EsitoStampa ripreso =
        inviaDocumentoXonXoff(configurazione, configurazione.tipoStampante, comandi.mid(4), true);
    EXPECT_TRUE(ripreso.stampato());
    EXPECT_EQ(stampante.leggi(silenzio), comandi.mid(4).join(QString()).toLatin1());
    // One closed document and none open: the two parts were joined into one, not printed as two.
    EXPECT_EQ(stampante.stato().nonFiscaliChiusi().size(), 1);
    EXPECT_FALSE(stampante.stato().aperto());

    // Points the same variable at a path that does not exist, so that from here on the port cannot
    // be opened.
    const VariabileAmbiente assente("VESK_COM5", (base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit());
    const EsitoStampa fermo =
        inviaDocumentoXonXoff(configurazione, configurazione.tipoStampante, comandi.mid(4), true);
    // A continued document is held, with its whole remainder returned so that it can be tried
    // again. A new one, of which nothing is on paper, is reported as not printed instead.
    EXPECT_TRUE(fermo.inSospeso());
    EXPECT_EQ(fermo.resto, comandi.mid(4));
    EXPECT_EQ(stampaMovimentoXONXOFFc(configurazione, base.dati(), versamento25()).stato,
              EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(stampaMovimentoDravenol(configurazione, versamento25()).stato, EsitoStampa::Stato::nonStampato);
}

TEST_F(DocumentoXonXoff, DravenolPerMovimento)
{
    // The amount is sent in cents without a separator: 25 euros become 2500 and 12.5 become 1250.
    // Deposit and advance share the prefix 10, and a withdrawal has 11. The float has no command,
    // which the builder reports as an empty string.
    EXPECT_EQ(comandoMovimentoDravenol(versamento25()), QStringLiteral("10M2500H1T="));
    EXPECT_EQ(comandoMovimentoDravenol(acconto50()), QStringLiteral("10M5000H1T="));
    EXPECT_EQ(comandoMovimentoDravenol(documento(TipoMovimento::prelievo, {rigaMovimento(19, 12.5)})),
              QStringLiteral("11M1250H1T="));
    EXPECT_EQ(comandoMovimentoDravenol(documento(TipoMovimento::fondo, {rigaMovimento(22, 12.5)})), QString());

    ASSERT_TRUE(stampaMovimentoDravenol(configurazione, versamento25()).stampato());
    EXPECT_EQ(stampante.leggi(silenzio), QByteArray("10M2500H1T="));
    // The float sends nothing and counts as printed.
    EXPECT_TRUE(
        stampaMovimentoDravenol(configurazione, documento(TipoMovimento::fondo, {rigaMovimento(22, 1)})).stampato());
    EXPECT_EQ(stampante.leggi(silenzio), QByteArray());
}

TEST_F(DocumentoXonXoff, CassettoCustom)
{
    ASSERT_TRUE(apriCassettoXONXOFFc(configurazione));
    EXPECT_EQ(stampante.leggi(silenzio), QByteArray("a"));
}

// The advance cuts the operator's block to the line; the others print the whole name.
TEST(DocumentoMovimento, AccontoCustomTagliaIlBlocco)
{
    // The marker in place of a header shows where the header goes: after the opening j and before
    // the title, unchanged.
    const QStringList comandi = comandiMovimentoXONXOFFc(acconto50(), {QStringLiteral("<testa>")});
    EXPECT_EQ(
        comandi.mid(0, 6),
        (QStringList{QStringLiteral("j"), QStringLiteral("<testa>"), riga(QStringLiteral("VERSAMENTO CONTANTI")),
                     riga(QStringLiteral("ACCONTO") + QString(20, QLatin1Char(' ')) + QStringLiteral("50,00")),
                     riga(QStringLiteral("Cod.Acconto:   X324031514306 ")), riga(QString(32, QLatin1Char('-')))}));
    // Label and name take 17 characters, and 15 blanks bring them to 32. Below, the withdrawal
    // keeps the name padded to 30, hence 24 blanks and a line of 41.
    EXPECT_EQ(comandi.at(6), riga(QStringLiteral("OPERATORE: MASTER") + QString(15, QLatin1Char(' '))));
    EXPECT_EQ(riga(QStringLiteral("Cod.Acconto:   X324031514306 ")).size(), 29 + 3);

    // With no header and no code line, the positions move up: title at 1, amount at 2, dashes at
    // 3, operator at 4.
    const QStringList prelievo =
        comandiMovimentoXONXOFFc(documento(TipoMovimento::prelievo, {rigaMovimento(19, 5)}), {});
    EXPECT_EQ(prelievo.at(1), riga(QStringLiteral("PRELIEVO CONTANTI")));
    EXPECT_EQ(prelievo.at(4), riga(QStringLiteral("OPERATORE: MASTER") + QString(24, QLatin1Char(' '))));
    // The title depends on the type alone, so a float without rows still gets one.
    EXPECT_EQ(comandiMovimentoXONXOFFc(documento(TipoMovimento::fondo, {}), {}).at(1),
              riga(QStringLiteral("FONDO CASSA")));
}

// A width too narrow for a line gives no blanks and empty cuts: every document still ends.
TEST(DocumentoMovimento, LarghezzaTroppoStretta)
{
    // The amount 1.234,50 has 8 characters, so even at 12 columns ACCONTO with its 7 needs 15.
    // Label and amount must then stand next to each other, both whole.
    for (const int larghezza : {0, 5, 12}) {
        const DocumentoMovimento d = documento(TipoMovimento::acconto, {rigaMovimento(21, 1234.5, codice)}, larghezza);
        const QStringList custom = comandiMovimentoXONXOFFc(d, {});
        ASSERT_FALSE(custom.isEmpty());
        EXPECT_EQ(custom.last(), QStringLiteral("J")) << larghezza;
        EXPECT_TRUE(custom.contains(riga(QStringLiteral("ACCONTO1.234,50")))) << larghezza;
        EXPECT_TRUE(custom.contains(riga(QStringLiteral("T O T A L E1.234,50")))) << larghezza;
        // The label is 11 characters long. At 0 and 5 columns nothing remains for the name, and
        // the label is still printed whole; at 12 there is room for one letter, so this line would
        // differ.
        if (larghezza <= 5) {
            EXPECT_TRUE(custom.contains(riga(QStringLiteral("OPERATORE: ")))) << larghezza;
        }

        // The last two commands close the document and reset the printer. They must be present
        // however narrow the line is, or the printer would be left with a document open.
        const QStringList ditron = righeMovimentoDitron(d);
        EXPECT_EQ(ditron.mid(ditron.size() - 2),
                  (QStringList{QStringLiteral("NOFIS CHIUDI"), QStringLiteral("RESPRN")}));
        EXPECT_TRUE(ditron.contains(QStringLiteral("NOFIS RIGA='ACCONTO1.234,50'"))) << larghezza;
        EXPECT_TRUE(ditron.contains(QStringLiteral("NOFIS RIGA='TOTALE €1.234,50', OPZ=8"))) << larghezza;
    }
}

TEST(DocumentoMovimento, DitronVersamentoEAcconto)
{
    // Amount lines again fill 32 columns: VERSAMENTO 10, 17 blanks, 5 for the amount. The deposit
    // goes from its amount to the total with no operator block, while the advance below has one.
    const QString trattini = QStringLiteral("NOFIS RIGA='") + QString(32, QLatin1Char('-')) + QLatin1Char('\'');
    EXPECT_EQ(
        righeMovimentoDitron(versamento25()),
        (QStringList{
            QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
            QStringLiteral("NOFIS RIGA='") + QString(28, QLatin1Char(' ')) + QStringLiteral("EURO'"),
            QStringLiteral("NOFIS RIGA='VERSAMENTO") + QString(17, QLatin1Char(' ')) + QStringLiteral("25,00'"),
            trattini,
            QStringLiteral("NOFIS RIGA='TOTALE €") + QString(19, QLatin1Char(' ')) + QStringLiteral("25,00', OPZ=8"),
            QStringLiteral("NOFIS CHIUDI"), QStringLiteral("RESPRN")}));
    DocumentoMovimento acconto = acconto50();
    // Blanks are counted on the name as written: 11 for the label, 8 for D'ANGELO and 13 blanks
    // make 32. The apostrophe is doubled afterwards, so the command text is one character longer.
    acconto.nomeOperatore = QStringLiteral("D'ANGELO");
    const QStringList righe = righeMovimentoDitron(acconto);
    // Skips the reset, the opening and the EURO line. The code line has no blank at its end here,
    // unlike the one for the Custom printer.
    EXPECT_EQ(
        righe.mid(3, 7),
        (QStringList{QStringLiteral("NOFIS RIGA='ACCONTO") + QString(20, QLatin1Char(' ')) + QStringLiteral("50,00'"),
                     QStringLiteral("NOFIS RIGA='Cod.Acconto:   X324031514306'"), trattini,
                     QStringLiteral("NOFIS RIGA='OPERATORE: D''ANGELO") + QString(13, QLatin1Char(' '))
                         + QLatin1Char('\''),
                     QStringLiteral("NOFIS RIGA='CASSA NUM. 3'"), QStringLiteral("NOFIS RIGA='RIFERIMENTO NUM. 42'"),
                     trattini}));
}

TEST(DocumentoMovimento, DitronAlDriverECassetto)
{
    BaseTemporanea base;
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = base.cartella() + QStringLiteral("/ditron/comandi.txt");
    configurazione.fileLogDitron = base.cartella() + QStringLiteral("/ditron/log.txt");
    DriverDitronRegistrato driver;
    ASSERT_TRUE(stampaMovimentoDITRON(driver, configurazione, versamento25(), nullptr).stampato());
    // The driver must get the lines of the builder, unchanged and in order; their wording is
    // covered by the test above.
    EXPECT_EQ(driver.righeEseguite, righeMovimentoDitron(versamento25()));

    // A second recorder, so that its list holds the drawer command alone and not the document
    // printed before.
    DriverDitronRegistrato cassetto;
    ASSERT_TRUE(apriCassettoDITRON(cassetto, configurazione, nullptr));
    EXPECT_EQ(cassetto.righeEseguite, QStringList{QStringLiteral("INP TERM=37")});
}

TEST(DocumentoMovimento, OrviRighe)
{
    // Fields are separated by slashes. The first record tells money in from money out: 6/0 for
    // deposit and advance, 6/1 for withdrawal. Amounts have a decimal point and no filling zeros,
    // as in 25 and 12.5, and the last record has amount 0.
    const QStringList versamento{QStringLiteral("6/0"), QStringLiteral("5/1/25////"),
                                 QStringLiteral("j/Operatore: MASTER              /Cassa num. 3/////0"),
                                 QStringLiteral("5/1/0////")};
    EXPECT_EQ(comandiMovimentoOrvi(versamento25()), versamento);
    DocumentoMovimento prelievo = documento(TipoMovimento::prelievo, {rigaMovimento(19, 12.5)});
    // A slash inside the name would be read as a field separator and shift the fields after it.
    // The expected record therefore holds neither the slash nor the part of the name behind it.
    prelievo.nomeOperatore = QStringLiteral("ANNAMARIA DE SANTIS/LOMBARDINI");
    EXPECT_EQ(comandiMovimentoOrvi(prelievo),
              (QStringList{QStringLiteral("6/1"), QStringLiteral("5/1/12.5////"),
                           QStringLiteral("j/Operatore: ANNAMARIA DE SANTIS/Cassa num. 3/////0"),
                           QStringLiteral("5/1/0////")}));
    EXPECT_EQ(comandiMovimentoOrvi(acconto50()).mid(0, 3),
              (QStringList{QStringLiteral("6/0"), QStringLiteral("5/1/50////"),
                           QStringLiteral("7/1/1/Cod.Acconto: X324031514306 ")}));
}

TEST(DocumentoMovimento, OrviFileNonSostituisceUnDocumentoInAttesa)
{
    BaseTemporanea base;
    ConfigurazioneCassa configurazione;
    configurazione.fileScontrinoOrvi = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    // The folder is created beforehand, so the first print has a place to put its file.
    ASSERT_TRUE(QDir().mkpath(base.cartella() + QStringLiteral("/orvi")));
    ASSERT_TRUE(stampaMovimentoORVI(configurazione, versamento25()).stampato());
    QFile file(configurazione.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is text in Windows-1252 with CR LF after each record, including the last.
    EXPECT_EQ(file.readAll(), aWindows1252(comandiMovimentoOrvi(versamento25()).join(QStringLiteral("\r\n")) + "\r\n"));
    // Closed before the second attempt, so that an open handle plays no part in the refusal.
    file.close();
    // The first document has not been collected yet. Writing the advance over it would lose the
    // deposit, so the second call must fail.
    EXPECT_FALSE(stampaMovimentoORVI(configurazione, acconto50()).stampato());
    // The refused attempt must not show up among the rejections listed for this file.
    EXPECT_EQ(rifiutiDelFile(configurazione.fileScontrinoOrvi), QStringList());
}

namespace {

// The Orvi control of the build in front of the device simulator on UDP.
class DocumentoOrviControllo : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dispositivo.avviaSuUdp()) return;
        // The control needs the port number of the simulator, so it can be created just after the
        // device has started.
        orvi = std::make_unique<ControlloOrvi>(dispositivo.porta());
        configurazione.interfacciaStampante = QStringLiteral("ETH");
        configurazione.ipStampante = QStringLiteral("127.0.0.2");
        configurazione.numeroCassetto = 1;
    }

    // The order matters at both ends: drive reads a path from base, and orvi, declared after
    // dispositivo, is destroyed before the device it talks to.
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    std::unique_ptr<ControlloOrvi> orvi;
    ConfigurazioneCassa configurazione;
};

}  // namespace

TEST_F(DocumentoOrviControllo, VersamentoEAccontoInOrdine)
{
    ASSERT_TRUE(stampaMovimentoORVIZIR(*orvi, configurazione, versamento25()).stampato());
    // The device receives the records of the builder with a closing slash where they did not end
    // in one: 6/0 arrives as 6/0/, while 5/1/25//// is unchanged.
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("6/0/"), QStringLiteral("5/1/25////"),
                           QStringLiteral("j/Operatore: MASTER              /Cassa num. 3/////0/"),
                           QStringLiteral("5/1/0////")}));
    // Clears what the deposit left, so that position 2 below counts from the start of the advance.
    dispositivo.azzeraRegistrazioni();
    ASSERT_TRUE(stampaMovimentoORVIZIR(*orvi, configurazione, acconto50()).stampato());
    // The builder ends this record with a blank after the code; at the device the blank is gone
    // and the slash follows the code directly.
    EXPECT_EQ(dispositivo.comandi().at(2), QStringLiteral("7/1/1/Cod.Acconto: X324031514306/"));
    // The control must be closed again once the documents are printed.
    EXPECT_FALSE(orvi->aperto());
}

// The two functions treat the configured drawer differently. apriCassettoORVIZIR sends its number,
// so 1 gives q/1/ and 2 gives q/2/; apriCassettoORVI sends q/2/ in both cases.
TEST_F(DocumentoOrviControllo, CassettoPerTipo)
{
    for (const int cassetto : {1, 2}) {
        configurazione.numeroCassetto = cassetto;
        dispositivo.azzeraRegistrazioni();
        ASSERT_TRUE(apriCassettoORVIZIR(*orvi, configurazione));
        EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("q/%1/").arg(cassetto)});
        // Cleared between the two calls as well, so that each comparison sees one command.
        dispositivo.azzeraRegistrazioni();
        ASSERT_TRUE(apriCassettoORVI(*orvi, configurazione));
        EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("q/2/")});
    }
}
