/*
 * Checks how a stored receipt is turned into printer commands for the Custom, Ditron and Orvi
 * printers, and what the operator is told when printing fails. The helper riga builds receipt
 * rows, the fixtures add a StatoCondiviso with the till settings, and the reprint functions turn
 * both into commands. Output is compared as command lists, as files in a temporary folder, or as
 * bytes and commands received on a pty. A VESK_COMn variable ties the till's port number to that
 * pty, so the number in portaStampante and the one in the variable's name must agree. Message
 * boxes are recorded by MsgBoxScriptata, which also gives the scripted answers.
 */
#include "db/database.h"
#include "platform/driverDitron.h"
#include "printing/controlloOrvi.h"
#include "printing/riemissioneOrvi.h"
#include "printing/ristampaCustom.h"
#include "printing/ristampaDitron.h"
#include "printing/ristampaOrvi.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/orviDellaBuild.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"
#include "till/statoCondiviso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload must stay in the global
// namespace, where QString lives. Moved into the anonymous namespace below, it would no longer be
// found that way, and failed comparisons would lose their readable text.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// Builds one receipt row with fixed document number 12, till 2 and operator 1. Expected texts such
// as "CASSA NUM. 2" and "RIFERIMENTO NUM. 12" agree with these values, so changing them here means
// changing the expectations too.
RigaMovimento riga(int bns, int tiporecord, const QString& descrizione, double quantita, double prezzo,
                   const QString& ean = QString())
{
    RigaMovimento r;
    r.bns = bns;
    r.bannoc = 2024;
    r.bnumer = 12;
    r.numcassa = 2;
    r.operatore = 1;
    r.tiporecord = tiporecord;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    // A quantity of 0 counts as 1 for the row total. A discount row with quantity 0 and price
    // -2.50 therefore gets a total of -2.50 instead of zero.
    r.totrig = Valuta::daDouble(prezzo).perQuantita(quantita == 0 ? 1 : quantita);
    r.eanrig = ean;
    return r;
}

// One article of two pieces, total, contanti and change, stored with the payments before the article
// to show that the goods and the payments each keep their own order.
ScontrinoRistampa esempio(const QString& descrizione = QStringLiteral("PANE COMUNE INTEGRALE BIO"))
{
    ScontrinoRistampa s;
    // RESTO is stored before TOTALE, yet the expected documents print TOTALE, CONTANTI, RESTO. Of
    // the two CONTANTI rows they show the first, 5,00, and neither the 9.00 nor the VERSAMENTO of
    // 7.00 appears in them.
    s.righe = {riga(2, 3, descrizione, 2, 1.50),
               riga(4, 18, QStringLiteral("RESTO"), 1, 2.00),
               riga(3, 13, QStringLiteral("TOTALE"), 1, 3.00),
               riga(5, 17, QStringLiteral("CONTANTI"), 1, 5.00),
               riga(6, 17, QStringLiteral("CONTANTI"), 1, 9.00),
               riga(7, 20, QStringLiteral("VERSAMENTO"), 1, 7.00)};
    s.numeroRiferimento = 12;
    // The blanks around the name must not reach the paper: the Custom document expects "OPERATORE:
    // MARIO ROSSI".
    s.nomeOperatore = QStringLiteral("  MARIO ROSSI  ");
    return s;
}

TEST(Ristampa, PezziArrotondatiAlPariAdOgniSomma)
{
    const struct {
        QList<double> quantita;
        int pezzi;
    } casi[] = {{{0.5, 0.5}, 0}, {{1.5, 1}, 3}, {{0.4, 0.4}, 0}, {{2.5}, 2}, {{3.5}, 4}, {{2, -1}, 1}};
    for (const auto& caso : casi) {
        QList<RigaMovimento> righe;
        for (double q : caso.quantita) righe << riga(righe.size() + 1, 3, QStringLiteral("X"), q, 1);
        righe << riga(99, 23, QStringLiteral("PUNTI"), 40, 0);  // never a piece
        EXPECT_EQ(contaPezziRistampa(righe, 10), caso.pezzi) << caso.quantita.size();
    }
}

// The Custom printer on a pty mapped to the printer's port.
class RistampaCustom : public ::testing::Test {
protected:
    RistampaCustom()
    {
        // Port 5 is the one that VESK_COM5 redirects to the simulated printer.
        cassa.portaStampante = 5;
        cassa.larghezzaScontrino = 32;
    }
    // The printer must be declared before com, because members are built in declaration order and
    // com's initializer asks the printer for its path.
    StampanteXonXoffSimulata stampante;
    VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    StatoCondiviso cassa;
    MsgBoxScriptata msg;
};

// Compares the whole byte stream for a 32-column receipt. Amount rows fill exactly 32 characters:
// the 25-character description is cut to 20, then 8 blanks and "3,00" follow.
TEST_F(RistampaCustom, EsempioSuW32)
{
    const QString stelle(32, QLatin1Char('*'));
    const QString trattini(32, QLatin1Char('-'));
    // Wraps a text as the printer command expects it: between double quotes and closed by "@". The
    // expected stream also has an "@" with no quoted text before it in two places.
    auto r = [](const QString& testo) { return u'"' + testo + QStringLiteral("\"@"); };
    const QString atteso = QStringLiteral("j") + r(stelle) + r(QStringLiteral("Scontrino non fiscale"))
        + r(QStringLiteral("ai sensi dell'art.1 comma 429")) + r(QStringLiteral("della legge N. 311 del 2004"))
        + r(stelle) + QStringLiteral("@") + r(spazi(28) + QStringLiteral("EURO")) + QStringLiteral("@")
        + r(QStringLiteral("2  X      1,50"))
        + r(QStringLiteral("PANE COMUNE INTEGRAL") + spazi(8) + QStringLiteral("3,00")) + r(trattini)
        + r(QStringLiteral("OPERATORE: MARIO ROSSI")) + r(QStringLiteral("CASSA NUM. 2"))
        + r(QStringLiteral("RIFERIMENTO NUM. 12")) + r(trattini)
        + r(QStringLiteral("T O T A L E") + spazi(17) + QStringLiteral("3,00"))
        + r(QStringLiteral("CONTANTI") + spazi(20) + QStringLiteral("5,00"))
        + r(QStringLiteral("RESTO") + spazi(23) + QStringLiteral("2,00")) + r(QStringLiteral("N. PEZZI 2"))
        + QStringLiteral("J");
    // Twice from the same receipt: the same document twice.
    ASSERT_TRUE(ristampaCUSTOM(cassa, esempio(), nullptr));
    ASSERT_TRUE(ristampaCUSTOM(cassa, esempio(), nullptr));
    // Both documents are read as one stream, so a stray byte between them, or anything carried
    // over from the first reprint into the second, breaks the comparison.
    EXPECT_EQ(QString::fromLatin1(stampante.leggi(50)), atteso + atteso);
    EXPECT_TRUE(msg.mostrati().isEmpty());
}

// Double quotes delimit the text inside a Custom command, so those in a description must be
// dropped. They go before the padding is worked out: VINO DOC has 8 characters and gets 20 blanks
// before "3,00", while the 10 characters with quotes would have got 18. An operator who is no
// longer known is printed as eight dashes.
TEST_F(RistampaCustom, OperatoreScomparsoEVirgoletteTolte)
{
    ScontrinoRistampa s = esempio(QStringLiteral("VINO \"DOC\""));
    s.nomeOperatore.reset();
    const QStringList comandi = comandiRistampaCUSTOM(s, 32);
    EXPECT_TRUE(comandi.contains(QStringLiteral("\"VINO DOC") + spazi(20) + QStringLiteral("3,00\"@")));
    EXPECT_TRUE(comandi.contains(QStringLiteral("\"OPERATORE: --------\"@")));
}

TEST_F(RistampaCustom, PortaMancanteUnMessaggio)
{
    // Points the same variable at a path that does not exist, after the fixture has already set it
    // to the pty. The open then fails, and the operator must see exactly one message.
    const VariabileAmbiente nessuna{"VESK_COM5", QByteArray("/nessuna/porta/vesk")};
    EXPECT_FALSE(ristampaCUSTOM(cassa, esempio(), nullptr));
    EXPECT_EQ(msg.testi(),
              QStringList{QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante")});
}

// The Ditron reprint over a recording driver; the command file lives in a temporary base folder.
class RistampaDitron : public ::testing::Test {
protected:
    RistampaDitron()
    {
        // Must match the 7 in the expected "ecrApriPorta PORT = 7" and in VESK_COM7 of the serial
        // test.
        cassa.portaStampante = 7;
        cassa.larghezzaScontrino = 32;
        cassa.numeroCassa = 2;
        // The name is padded to 30 characters, and the reprint must trim it and double its
        // apostrophe. It also differs from the MARIO ROSSI inside esempio, which shows that the
        // Ditron document takes the operator from the till and not from the receipt.
        cassa.nomeOperatore = QStringLiteral("MARIO D'ANGELO").leftJustified(30);
        // The fixture does not create the ditron folder inside the temporary one, so the reprint
        // has to make it before it can write the command file.
        cassa.fileComandiDitron = cartella.filePath(QStringLiteral("ditron/comandi.txt"));
        cassa.fileLogDitron = cartella.filePath(QStringLiteral("ditron/log_ditron.txt"));
    }

    // Reads the command file back as lines, or returns an empty list if it cannot be opened.
    // Latin-1 decoding maps each byte to the character with the same code, so the euro byte 0x80
    // can be compared as it stands.
    QStringList fileScritto() const
    {
        QFile file(cassa.fileComandiDitron);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList righe = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        // The file ends with CRLF, so the split leaves an empty last element. If the final CRLF
        // were missing, this would drop a real line and the comparison would fail.
        righe.removeLast();
        return righe;
    }

    QTemporaryDir cartella;
    StatoCondiviso cassa;
    DriverDitronRegistrato driver;
    MsgBoxScriptata msg;
};

// Builds the expected Ditron lines for esempio with descrizioneConApice. The optional card block
// goes between the second dashed line and the total. The euro sign is left as U+20AC, so callers
// that compare file or port bytes must replace it with 0x80 themselves.
QStringList attesoDitron(const QStringList& tessera = {})
{
    const QString stelle(32, QLatin1Char('*'));
    const QString trattini(32, QLatin1Char('-'));
    QStringList righe{
        QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"), QStringLiteral("NOFIS RIGA='") + stelle + u'\'',
        QStringLiteral("NOFIS RIGA='Scontrino non fiscale'"),
        QStringLiteral("NOFIS RIGA='ai sensi dell''art.1 comma 429'"),
        QStringLiteral("NOFIS RIGA='della legge N. 311 del 2004'"), QStringLiteral("NOFIS RIGA='") + stelle + u'\'',
        QStringLiteral("NOFIS RIGA=''"), QStringLiteral("NOFIS RIGA='") + spazi(28) + QStringLiteral("EURO'"),
        QStringLiteral("NOFIS RIGA='2 X 1,50'"),
        // 34 characters, the 21st an apostrophe: 25 of them kept, counted before doubling.
        QStringLiteral("NOFIS RIGA='BISCOTTI AL BURRO DI''ALTA") + spazi(3) + QStringLiteral("3,00'"),
        QStringLiteral("NOFIS RIGA='") + trattini + u'\'', QStringLiteral("NOFIS RIGA='OPERATORE: MARIO D''ANGELO'"),
        QStringLiteral("NOFIS RIGA='CASSA NUM. 2'"), QStringLiteral("NOFIS RIGA='RIFERIMENTO NUM. 12'"),
        QStringLiteral("NOFIS RIGA='") + trattini + u'\''};
    // Texts are inserted as given, so the caller must already have doubled their apostrophes, as
    // in D''ANGELO.
    for (const QString& testo : tessera) righe << QStringLiteral("NOFIS RIGA='") + testo + u'\'';
    // "TOTALE €" takes 8 columns, which with 20 blanks and "3,00" makes 32. The options after the
    // closing apostrophe are not part of the printed width.
    righe << QStringLiteral("NOFIS RIGA='TOTALE \u20AC") + spazi(20) + QStringLiteral("3,00', OPZ=8")
          << QStringLiteral("NOFIS RIGA='CONTANTI") + spazi(20) + QStringLiteral("5,00'")
          << QStringLiteral("NOFIS RIGA='RESTO") + spazi(23) + QStringLiteral("2,00'")
          << QStringLiteral("NOFIS RIGA='N. PEZZI 2'") << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return righe;
}

const QString descrizioneConApice = QStringLiteral("BISCOTTI AL BURRO DI'ALTAMURA BIO1");

// Follows one successful reprint from end to end: open the port, run the command file, close the
// port, in that order and with no message shown.
TEST_F(RistampaDitron, FileEChiamate)
{
    ASSERT_TRUE(ristampaDITRON(driver, cassa, esempio(descrizioneConApice), nullptr));
    EXPECT_EQ(driver.righeEseguite, attesoDitron());
    EXPECT_EQ(driver.chiamate,
              (QStringList{QStringLiteral("ecrApriPorta PORT = 7"),
                           QStringLiteral("ecrEsegui ")
                               + DriverDitron::comandoFile(cassa.fileComandiDitron, cassa.fileLogDitron),
                           QStringLiteral("ecrChiudiPorta")}));
    // The file stays for the technician; the euro sign is the byte 0x80.
    EXPECT_EQ(fileScritto(), attesoDitron().replaceInStrings(QStringLiteral("\u20AC"), QStringLiteral("\x80")));
    EXPECT_TRUE(msg.mostrati().isEmpty());
}

// The card block needs both a card number that is not blank and a known holder. If either is
// missing the document must equal the one without a card, even though the points rows are there.
// The name lines depend separately on stampaNomeCliente.
TEST_F(RistampaDitron, BloccoTessera)
{
    const QString tessera = QStringLiteral("2000000000017");
    const QStringList nome{QStringLiteral("D''ANGELO"), QStringLiteral("MARIA")};
    // The balance of 130 already includes this receipt, so the earlier points are worked back from
    // it: 130 - 10 earned + 2 used = 122.
    const QStringList punti{QStringLiteral("TESSERA: ") + tessera, QStringLiteral("PUNTI AD OGGI: 122"),
                            QStringLiteral("PUNTI SCONTRINO: 10"), QStringLiteral("PUNTI UTILIZZATI: 2"),
                            QStringLiteral("SALDO PUNTI: 130"),    QString(32, QLatin1Char('-'))};
    const struct {
        const char* caso;
        QString tessera;
        bool titolare;
        bool nomeStampato;
        QStringList blocco;
    } casi[] = {
        {"nome stampato", tessera, true, true, nome + punti},
        {"senza nome", tessera, true, false, punti},
        {"tessera senza cliente", tessera, false, true, {}},
        {"tessera vuota", QStringLiteral("             "), true, true, {}},
    };
    for (const auto& caso : casi) {
        ScontrinoRistampa s = esempio(descrizioneConApice);
        // The card number travels on a receipt row, here the first one, while the holder's data
        // sits on the receipt itself.
        s.righe.first().tessera = caso.tessera;
        // Row type 23 carries the points earned and type 24 the points used. Neither may count as
        // goods: the expected "N. PEZZI 2" stays the same with quantities 10 and 2 added.
        s.righe << riga(8, 23, QStringLiteral("PUNTI"), 10, 0) << riga(9, 24, QStringLiteral("PUNTI"), 2, 0);
        if (caso.titolare) s.titolare = TitolareTessera{QStringLiteral(" D'ANGELO "), QStringLiteral("MARIA"), 130};
        s.stampaNomeCliente = caso.nomeStampato;
        EXPECT_EQ(righeRistampaDITRON(s, 32, cassa.nomeOperatore, 2), attesoDitron(caso.blocco)) << caso.caso;
    }
}

// Each block uses its own driver and message recorder, so calls and messages from one failure
// cannot leak into the checks of the next.
TEST_F(RistampaDitron, GuastiUnMessaggioCiascuno)
{
    const QString collegarsi = QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ...");
    const QString domanda = QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?");
    const QString nonEffettuata = QStringLiteral("ATTENZIONE!!! Stampa non effettuata...");
    {  // the port does not open: one warning, no run, the port released all the same
        DriverDitronRegistrato d;
        d.esitoApriPorta = ditronPortaNonAperta;
        MsgBoxScriptata m;
        EXPECT_FALSE(ristampaDITRON(d, cassa, esempio(), nullptr));
        EXPECT_EQ(m.testi(), QStringList{collegarsi});
        // The two calls are the failed open and the close, with no run between them.
        EXPECT_EQ(d.chiamate.size(), 2);
        EXPECT_EQ(d.chiamate.last(), QStringLiteral("ecrChiudiPorta"));
    }
    {  // the run fails twice: one question, one retry, its failure told, the port released
        DriverDitronRegistrato d;
        // This result holds for every run of the driver, so the retry fails as well and the second
        // message is reached.
        d.esitoEsegui = ditronInvioFallito;
        MsgBoxScriptata m;
        m.rispondi(rispostaMsg::si);
        EXPECT_FALSE(ristampaDITRON(d, cassa, esempio(), nullptr));
        EXPECT_EQ(m.testi(), (QStringList{domanda, nonEffettuata}));
        EXPECT_EQ(d.chiamate.filter(QStringLiteral("ecrEsegui")).size(), 2);
        EXPECT_EQ(d.chiamate.last(), QStringLiteral("ecrChiudiPorta"));
    }
    {  // the run fails, the operator gives up; the retry that works prints
        DriverDitronRegistrato no;
        no.esitoEsegui = ditronInvioFallito;
        MsgBoxScriptata m;
        m.rispondi(rispostaMsg::no);
        EXPECT_FALSE(ristampaDITRON(no, cassa, esempio(), nullptr));
        DriverDitronRegistrato riprova;
        // The list supplies the result of the first run alone; the retry after it succeeds, which
        // is why the reprint returns true.
        riprova.esitiEsegui = {ditronInvioFallito};
        m.rispondi(rispostaMsg::si);
        EXPECT_TRUE(ristampaDITRON(riprova, cassa, esempio(), nullptr));
        // One question comes from each reprint. Answering no adds no further message, and neither
        // does a retry that works.
        EXPECT_EQ(m.testi(), (QStringList{domanda, domanda}));
    }
    {  // a file that cannot be written, a width too small: told, nothing run
        StatoCondiviso c = cassa;
        // Folders cannot be created under /proc, even by root, so writing the command file fails
        // whatever rights the tests run with.
        c.fileComandiDitron = QStringLiteral("/proc/vesk/ditron/comandi.txt");
        DriverDitronRegistrato d;
        MsgBoxScriptata m;
        EXPECT_FALSE(ristampaDITRON(d, c, esempio(), nullptr));
        // Restores the valid file path, so the second failure can come from the zero width alone.
        c = cassa;
        c.larghezzaScontrino = 0;
        EXPECT_FALSE(ristampaDITRON(d, c, esempio(), nullptr));
        EXPECT_EQ(m.testi().size(), 2);
        EXPECT_TRUE(d.chiamate.isEmpty());
    }
}

// Sends the document through the serial driver instead of the recording one and checks the bytes
// on the line. They are the lines of the command file, each ended by CRLF. The euro sign is
// replaced before toLatin1 because U+20AC has no Latin-1 equivalent.
TEST_F(RistampaDitron, DriverSerialeSuPty)
{
    CoppiaPty stampante;
    const VariabileAmbiente com{"VESK_COM7", stampante.percorso().toLocal8Bit()};
    DriverDitronSeriale seriale;
    ASSERT_TRUE(ristampaDITRON(seriale, cassa, esempio(descrizioneConApice), nullptr));
    const QByteArray atteso =
        attesoDitron().join(QStringLiteral("\r\n")).replace(QStringLiteral("\u20AC"), QStringLiteral("\x80")).toLatin1()
        + "\r\n";
    EXPECT_EQ(stampante.leggi(50), atteso);
}

// The receipt again as a fiscal one in the Orvi driver's command file.
TEST(RiemissioneOrvi, FileDelloScontrino)
{
    QTemporaryDir cartella;
    StatoCondiviso cassa;
    cassa.fileScontrinoOrvi = cartella.filePath(QStringLiteral("scontrino.tx"));
    cassa.nomeOperatore = QStringLiteral("MARIO/ROSSI").leftJustified(30);
    cassa.numeroCassa = 2;
    ScontrinoRistampa s;
    s.numeroRiferimento = 12;
    // The rows are chosen to take different paths in the file. Slashes are removed from the texts
    // because "/" separates the fields. LATTE, negative with no earlier sale of its code, becomes
    // an R line, while the negative PANE that follows an equal sale becomes a V line; both are
    // written with positive quantities. The type 5 discount moves after the other goods, and a
    // zero-price article becomes a "4/0" line. BANCOMAT is written before CONTANTI although it is
    // stored after it, and TOTALE and the zero RESTO give no line of their own.
    s.righe = {riga(1, 3, QStringLiteral("BISCOTTI/FROLLINI AL CACAO"), 2, 1234.50, QStringLiteral("8001234567890")),
               riga(2, 3, QStringLiteral("LATTE"), -1, 3.00, QStringLiteral("8001234567891")),
               riga(3, 3, QStringLiteral("PANE"), 1.5, 1.50, QStringLiteral("8001234567892")),
               riga(4, 3, QStringLiteral("PANE"), -1.5, 1.50, QStringLiteral("8001234567892")),
               riga(5, 5, QStringLiteral("SCONTO VALORE"), 0, -2.50, QStringLiteral("SCONTO")),
               riga(6, 7, QStringLiteral("  SCONTO ARTICOLO MELE"), 0, -0.50, QStringLiteral("Sconto")),
               riga(7, 3, QStringLiteral("OMAGGIO"), 1, 0, QStringLiteral("8001234567893")),
               riga(8, 13, QStringLiteral("TOTALE"), 1, 1234.00, QStringLiteral("TOTALE")),
               riga(9, 17, QStringLiteral("CONTANTI"), 1, 12.5, QStringLiteral("CONTANTI")),
               riga(10, 16, QStringLiteral("BANCOMAT"), 1, 1221.50, QStringLiteral("BANCOMAT")),
               riga(11, 18, QStringLiteral("RESTO"), 1, 0.00, QStringLiteral("RESTO"))};
    ASSERT_TRUE(ristampa2ORVI(cassa, s));
    QFile file(cassa.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In the "j/" line the operator field keeps its padding and is 30 characters long: 11 for
    // "OPERATORE: ", 10 for MARIOROSSI without its slash, and 9 blanks.
    EXPECT_EQ(QString::fromLatin1(file.readAll()),
              QStringLiteral("3/S/BISCOTTIFROLLINI AL//2/1234.50/1/4\r\n"
                             "3/R/LATTE//1/3.00/1/4\r\n"
                             "3/S/PANE//1.5/1.50/1/4\r\n"
                             "3/V/PANE//1.5/1.50/1/4\r\n"
                             "4/0.5/SCONTO ARTICOL//4/0/1\r\n"
                             "4/0/OMAGGIO//4/0/1\r\n"
                             "4/2.5/SCONTO VALORE//4/1/1\r\n"
                             "j/OPERATORE: MARIOROSSI         /CASSA NUM. 2/RIFERIMENTO NUM. 12////0\r\n"
                             "5/3/1221.5////\r\n"
                             "5/1/12.5////\r\n"));
    // The folder manca does not exist and the function does not create it, so the write fails and
    // the result is false.
    cassa.fileScontrinoOrvi = cartella.filePath(QStringLiteral("manca/scontrino.tx"));
    EXPECT_FALSE(ristampa2ORVI(cassa, s));
}

// Orvi reprints: the build's control in front of the device simulator on a pty (COM 3).
class RistampaOrvi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dispositivo.avviaSuPty()) return;
        cassa.percorsoDati = base.percorsoDati();
        cassa.portaStampante = 3;
        cassa.larghezzaScontrino = 32;
        cassa.interfacciaStampante = QStringLiteral("SERIALE");
        // Gives the shop a known heading. These five values come back as the first four lines of
        // the document, with town and province joined as "PISA (PI)".
        db::esegui(base.dati(),
                   QStringLiteral("UPDATE utenti SET dscutente = ?, indirizzo = ?, \"località\" = ?, pr = ?, piva = ? "
                                  "WHERE codutente = 1"),
                   {QStringLiteral("ALIMENTARI ROSSI"), QStringLiteral("VIA ROMA 1"), QStringLiteral("PISA"),
                    QStringLiteral("PI"), QStringLiteral("01234567890")});
    }

    // What the control makes of a command: trimmed, ended by "/", the euro sign as its Windows-1252
    // byte (which the simulator reads back as Latin-1).
    static QStringList comeInviati(const QStringList& comandi)
    {
        QStringList inviati;
        for (QString c : comandi) {
            // Trimming also removes trailing blanks that belong to the command: "7/1/3/- - - - - -
            // - - " loses its last blank before the slash is added.
            c = c.trimmed().replace(QChar(0x20AC), QChar(0x80));
            // Commands that already end with a slash, such as "m/" or the empty line "7/1/1/",
            // must not get a second one.
            inviati << (c.endsWith(u'/') ? c : c + u'/');
        }
        return inviati;
    }

    // Neither numeroRiferimento nor the till number is set here. The 12 and the 2 expected on
    // paper match bnumer and numcassa, which riga puts on the rows.
    static ScontrinoRistampa scontrino()
    {
        ScontrinoRistampa s;
        s.righe = {riga(1, 3, QStringLiteral("Pane/Latte 1.5l"), 2, 1.50),
                   riga(2, 7, QStringLiteral("Totale spesa"), 1, 2.00), riga(3, 13, QStringLiteral("TOTALE"), 1, 5.00),
                   riga(4, 17, QStringLiteral("CONTANTI"), 1, 10.00), riga(5, 18, QStringLiteral("RESTO"), 1, 5.00)};
        s.nomeOperatore = QStringLiteral("LUCA/BIANCHI");
        return s;
    }

    // Declaration order matters: drive reads the path from base while it is being built, and the
    // device is destroyed before the base.
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    StatoCondiviso cassa;
    MsgBoxScriptata msg;
};

// Descriptions are cleaned before padding. "Pane/Latte 1.5l" has its slash and point turned into
// blanks, and "Totale spesa" becomes "TOT. SPESA", whose 10 characters get 18 blanks before "2,00"
// to fill 32 columns. The operator's slash is removed instead of replaced. The type 7 row counts
// as a piece, so 2 + 1 gives 3.
TEST_F(RistampaOrvi, Tipo7PulisceLeDescrizioniComeLeRigheFiscali)
{
    const QString separatore = QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --");
    const QString stelle = QStringLiteral("7/1/1/") + QString(32, QLatin1Char('*'));
    const QStringList atteso{
        QStringLiteral("7/1/2/") + spazi(8) + QStringLiteral("ALIMENTARI ROSSI"),
        QStringLiteral("7/1/1/") + spazi(11) + QStringLiteral("VIA ROMA 1"),
        QStringLiteral("7/1/1/") + spazi(12) + QStringLiteral("PISA (PI)"),
        QStringLiteral("7/1/1/    PARTITA IVA 01234567890"),
        QStringLiteral("7/1/1/"),
        stelle,
        QStringLiteral("7/1/1/Scontrino non fiscale"),
        QStringLiteral("7/1/1/ai sensi dell'art.1 comma 429"),
        QStringLiteral("7/1/1/della legge N. 311 del 2004"),
        stelle,
        separatore,
        QStringLiteral("7/1/1/") + spazi(28) + QStringLiteral("EURO"),
        QStringLiteral("7/1/1/ 2  X      1,50"),
        QStringLiteral("7/1/1/Pane Latte 1 5l") + spazi(13) + QStringLiteral("3,00"),
        QStringLiteral("7/1/1/TOT. SPESA") + spazi(18) + QStringLiteral("2,00"),
        separatore,
        QStringLiteral("7/1/2/T O T A L E") + spazi(15) + QStringLiteral("\u20AC 5,00"),
        QStringLiteral("7/1/1/CONTANTI") + spazi(19) + QStringLiteral("10,00"),
        QStringLiteral("7/1/1/RESTO") + spazi(23) + QStringLiteral("5,00"),
        QStringLiteral("7/1/1/NUMERO PEZZI 3"),
        QStringLiteral("7/1/3/- - - - - - - - "),
        QStringLiteral("7/1/1/ANNOTAZIONE RICEVUTA"),
        QStringLiteral("7/1/1/OPERATORE: LUCABIANCHI"),
        QStringLiteral("7/1/1/CASSA NUM. 2"),
        QStringLiteral("7/1/1/RIFERIMENTO NUM. 12"),
        QStringLiteral("7/1/3/- - - - - - - - "),
        QStringLiteral("m/"),
    };
    ControlloOrvi orvi;
    ASSERT_TRUE(ristampaORVIZIR(orvi, cassa, scontrino(), nullptr));
    EXPECT_EQ(dispositivo.comandi(), comeInviati(atteso));
    EXPECT_TRUE(msg.mostrati().isEmpty());
    // The reprint must leave the control closed, even though the caller owns it.
    EXPECT_FALSE(orvi.aperto());
}

// Even with the interface set to ETH the commands must arrive on the pty. Unlike the previous
// test, the point and the word "Totale" stay in the descriptions and the slash is dropped, so
// "PaneLatte 1.5l" has 14 characters and 14 blanks.
TEST_F(RistampaOrvi, Tipo3SempreSerialeTogliendoSoloLaBarra)
{
    cassa.interfacciaStampante = QStringLiteral("ETH");
    // Without a width the asterisk rows become empty, but goods rows are still laid out on 32
    // columns.
    cassa.larghezzaScontrino = 0;
    ControlloOrvi orvi;
    ASSERT_TRUE(ristampaORVI(orvi, cassa, scontrino(), nullptr));
    const QStringList comandi = dispositivo.comandi();
    ASSERT_EQ(comandi.size(), 27);
    EXPECT_EQ(comandi.at(5), QStringLiteral("7/1/1/"));  // no asterisks without a width
    EXPECT_EQ(comandi.at(13), QStringLiteral("7/1/1/PaneLatte 1.5l") + spazi(14) + QStringLiteral("3,00/"));
    EXPECT_EQ(comandi.at(14), QStringLiteral("7/1/1/Totale spesa") + spazi(16) + QStringLiteral("2,00/"));
}

// The left margin is half the free space, rounded half to even. With 32 columns, 7 letters leave
// 12.5, which gives 12, and 5 letters leave 13.5, which gives 14. Blanks around the name are
// trimmed before measuring, and a name of 33 letters gets no margin and is not cut.
TEST_F(RistampaOrvi, CentraturaAlPari)
{
    const struct {
        QString nome;
        int spazi;
    } casi[] = {{QStringLiteral("ABCDEFGH"), 12},
                {QStringLiteral("ABCDEFG"), 12},
                {QStringLiteral("ABCDE"), 14},
                {QStringLiteral("  ABCDE  "), 14},
                {QString(33, QLatin1Char('A')), 0}};
    for (const auto& caso : casi) {
        const IntestazioneNegozio negozio{caso.nome, {}, {}, {}, {}};
        EXPECT_EQ(comandiRistampaOrvi(ScontrinoRistampa(), negozio, 32, true).first(),
                  QStringLiteral("7/1/2/") + spazi(caso.spazi) + caso.nome.trimmed());
    }
    // Without a shop record, dashes take the place of the data: eight for the name, centred like a
    // real one, and eleven for the VAT number.
    const QStringList senzaNegozio = comandiRistampaOrvi(ScontrinoRistampa(), std::nullopt, 32, true);
    EXPECT_EQ(senzaNegozio.first(), QStringLiteral("7/1/2/") + spazi(12) + QStringLiteral("--------"));
    EXPECT_EQ(senzaNegozio.at(3), QStringLiteral("7/1/1/    PARTITA IVA -----------"));
    EXPECT_TRUE(senzaNegozio.contains(QStringLiteral("7/1/1/OPERATORE: --------")));
}

TEST_F(RistampaOrvi, CollegamentoCheNonSiApreUnMessaggio)
{
    // Redirects COM 3 to a path that does not exist, while the simulator keeps listening on its
    // pty and can show that no command reached it.
    const VariabileAmbiente nessuna{"VESK_COM3", base.cartella().toLocal8Bit() + "/nessunaPorta"};
    ControlloOrvi orvi;
    EXPECT_FALSE(ristampaORVIZIR(orvi, cassa, scontrino(), nullptr));
    EXPECT_EQ(msg.testi(),
              QStringList{QStringLiteral("Stampante Fiscale non collegata,controllare cavo di collegamento")});
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
}

TEST_F(RistampaOrvi, RigaRifiutataDettaUnaVoltaAFineDocumento)
{
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "05";
    // The default reply is used up by the first command, so the refusal falls on the second. The
    // remaining commands must still be sent, 27 in total, and the failure is reported once at the
    // end.
    dispositivo.accodaComando({});
    dispositivo.accodaComando(rifiuto);
    ControlloOrvi orvi;
    EXPECT_FALSE(ristampaORVIZIR(orvi, cassa, scontrino(), nullptr));
    EXPECT_EQ(dispositivo.comandi().size(), 27);
    ASSERT_EQ(msg.testi().size(), 1);
    // Only the start of the message is compared, so the text after it may vary.
    EXPECT_TRUE(msg.testi().first().startsWith(QStringLiteral("ATTENZIONE!!! Stampa non effettuata...")));
}

// A silent device, unlike a refused line, must stop the document: after the first command fails
// the others are not attempted, and the operator gets a single message.
TEST_F(RistampaOrvi, DispositivoSilenziosoUnCicloSolo)
{
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    // The short timings keep the link layer's waits for a reply brief in this test.
    ControlloOrvi orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    EXPECT_FALSE(ristampaORVIZIR(orvi, cassa, scontrino(), nullptr));
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral(" Stampante Fiscale spenta,controllare tasto accensione")});
    // The first command's retries of the link layer, none for the 26 others.
    EXPECT_LE(dispositivo.enqRicevuti(), 10);
    EXPECT_FALSE(orvi.aperto());
}

}  // namespace
