/*
 * Checks how departments are loaded into an Orvi device and how their totals are printed on
 * Custom, Ditron and Orvi printers, by comparing the exact commands or bytes sent. The Orvi load
 * and its type 7 report run through a ControlloOrvi against a simulated device, over UDP or a pty,
 * and the link must be closed again afterwards. The other reports share one list of totals: Custom
 * text is read back from a simulated serial printer, Ditron lines from a recording driver, and
 * Orvi lines from the file written for its program. Environment variables and temporary folders
 * stand in for the till's ports and paths.
 */
#include "db/database.h"
#include "platform/codificaWindows.h"
#include "printing/caricamentoRepartiOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/stampaTotaliReparti.h"
#include "printing/totaliRepartiOrvi.h"
#include "support/programmaOrviSimulato.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/orviDellaBuild.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/percorsi.h"
#include "till/tabellaReparti.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// GoogleTest finds this by argument lookup, so it has to sit in QString's own namespace, the
// global one, and not in the unnamed namespace below. With it a failed comparison shows the text
// itself in quotes.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// The price is optional because a department without one and a department priced at zero give
// different commands.
Reparto reparto(int codice, const QString& nome, const QString& iva, std::optional<Valuta> prezzo)
{
    Reparto r;
    r.reparto = codice;
    r.descrizione = nome;
    r.iva = iva;
    r.prezzo = prezzo;
    r.prezzomax = Valuta::daUnita(50);  // never sent: the device's maximum is always 1000
    return r;
}

// A VAT code with no index on the device yields no command at all, so the function returns an
// optional and callers have to deal with nullopt.
TEST(ComandoRepartoOrvi, Campi)
{
    struct Caso {
        Reparto reparto;
        std::optional<QString> atteso;
    };
    // 35 characters, five more than the 30 the command carries: the name expected below ends at
    // 0123.
    const QString nome35 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678");
    // VAT codes 04, 10 and 22 become the indexes 1, 2 and 3, while 05 and 00 have none. A missing
    // price leaves its field empty, a zero price is written 0.00, and 187550 cents become 1875.50
    // with no thousands separator. The slash parts the fields of a command, so one inside a name
    // is dropped, as is a line break.
    const Caso casi[] = {
        {reparto(7, QStringLiteral("FRUTTA"), QStringLiteral("04"), Valuta::daCentesimi(250)),
         QStringLiteral("D/7/FRUTTA/1/2.50/1000.00/1011000/1/000.00")},
        {reparto(12, QStringLiteral("CARNI"), QStringLiteral("10"), Valuta::daCentesimi(187550)),
         QStringLiteral("D/12/CARNI/2/1875.50/1000.00/1011000/1/000.00")},
        {reparto(3, QStringLiteral("VARIE"), QStringLiteral("22"), std::nullopt),
         QStringLiteral("D/3/VARIE/3//1000.00/1011000/1/000.00")},
        {reparto(4, nome35, QStringLiteral("22"), Valuta()),
         QStringLiteral("D/4/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123/3/0.00/1000.00/1011000/1/000.00")},
        {reparto(5, QStringLiteral("VINI/BIRRE\n"), QStringLiteral("22"), Valuta::daUnita(1)),
         QStringLiteral("D/5/VINIBIRRE/3/1.00/1000.00/1011000/1/000.00")},
        {reparto(6, QStringLiteral("LIBRI"), QStringLiteral("05"), Valuta::daUnita(1)), std::nullopt},
        {reparto(8, QStringLiteral("ESENTE"), QStringLiteral("00"), Valuta::daUnita(1)), std::nullopt},
    };
    for (const Caso& caso : casi) EXPECT_EQ(comandoRepartoOrvi(caso.reparto), caso.atteso) << caso.reparto.reparto;
}

// The build's Orvi control in front of the simulator, on UDP or on a pty (COM 3).
class CaricamentoOrvi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When registra() returns false the data path and the port number stay unset.
        if (!dispositivo.registra()) return;
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.portaStampante = 3;
    }

    void suUdp(const lumera::TempiOrvi& tempi = {})
    {
        // The simulator starts first, since the control below is built with the port it reports.
        ASSERT_TRUE(dispositivo.avviaSuUdp());
        configurazione.interfacciaStampante = QStringLiteral("ETH");
        configurazione.ipStampante = QStringLiteral("127.0.0.2");
        orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempi);
    }

    void suPty()
    {
        ASSERT_TRUE(dispositivo.avviaSuPty());
        configurazione.interfacciaStampante = QStringLiteral("SERIALE");
        // No port is handed over here: on the serial link the COM number comes from
        // portaStampante, set to 3 in SetUp.
        orvi = std::make_unique<ControlloOrvi>();
    }

    // A reply carrying an error code. A default RispostaComando, by contrast, stands for an
    // accepted command.
    static SimulatoreOrvi::RispostaComando rifiuto()
    {
        SimulatoreOrvi::RispostaComando r;
        r.errore = "05";
        return r;
    }

    // The order of these members matters: drive reads base.unita() while it is being built, so
    // base must come before it. Destruction runs in reverse, so the control goes before the device
    // it talks to, and drive before base.
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    std::unique_ptr<ControlloOrvi> orvi;
    ConfigurazioneCassa configurazione;
};

// Department 2 carries VAT code 05, for which comandoRepartoOrvi gives no command, and department
// 3 has no price. Tests that need other values change a copy.
const QList<Reparto> treReparti{reparto(1, QStringLiteral("PANE"), QStringLiteral("04"), Valuta::daUnita(2)),
                                reparto(2, QStringLiteral("LIBRI"), QStringLiteral("05"), Valuta::daUnita(3)),
                                reparto(3, QStringLiteral("VINI"), QStringLiteral("22"), std::nullopt)};

// Department 2 is reported through the callback and in rifiutati without anything being sent for
// it, and the load still goes on to department 3. The commands as the device records them end with
// a slash that comandoRepartoOrvi's text does not have.
TEST_F(CaricamentoOrvi, SuUdpIlRepartoSenzaIndiceIvaNonVaEIlLinkSiChiude)
{
    suUdp();
    QList<int> detti;
    const EsitoCaricamentoReparti esito =
        caricaRepartiOrvi(*orvi, configurazione, treReparti, [&](int r) { detti << r; });
    // Tells only that the link opened; it stays true when a department is refused.
    EXPECT_TRUE(esito.collegato);
    EXPECT_EQ(detti, QList<int>{2});
    EXPECT_EQ(esito.rifiutati, QList<int>{2});
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("D/1/PANE/1/2.00/1000.00/1011000/1/000.00/"),
                           QStringLiteral("D/3/VINI/3//1000.00/1011000/1/000.00/")}));
    EXPECT_FALSE(orvi->aperto());
}

// Here the refusal comes from the device. It is reported once, the command is not sent again, and
// the third department still follows, hence three commands in all.
TEST_F(CaricamentoOrvi, SuPtyIlSecondoRifiutatoUnMessaggioEIlTerzoVa)
{
    suPty();
    QList<Reparto> reparti = treReparti;
    // With code 10 the second department has a command, so it reaches the device instead of being
    // stopped before sending.
    reparti[1].iva = QStringLiteral("10");
    // Replies are used in order: the first department is accepted, the second refused, and the
    // third gets the simulator's default reply.
    dispositivo.accodaComando(SimulatoreOrvi::RispostaComando{});
    dispositivo.accodaComando(rifiuto());
    QList<int> detti;
    const EsitoCaricamentoReparti esito = caricaRepartiOrvi(*orvi, configurazione, reparti, [&](int r) { detti << r; });
    EXPECT_TRUE(esito.collegato);
    EXPECT_EQ(detti, QList<int>{2});
    ASSERT_EQ(dispositivo.comandi().size(), 3);
    EXPECT_TRUE(dispositivo.comandi().at(2).startsWith(QStringLiteral("D/3/VINI/")));
    EXPECT_FALSE(orvi->aperto());
}

// A failed opening is told through collegato and the text in risposta. The callback is not used,
// since no department was tried.
TEST_F(CaricamentoOrvi, LinkCheNonSiApreNonMandaNulla)
{
    QTemporaryDir cartella;
    // Port 3 is pointed at a path that does not exist in a new, empty folder, so opening it must
    // fail.
    const VariabileAmbiente com{"VESK_COM3", cartella.filePath(QStringLiteral("nessuna")).toLocal8Bit()};
    configurazione.interfacciaStampante = QStringLiteral("SERIALE");
    ControlloOrvi controllo;
    int detti = 0;
    const EsitoCaricamentoReparti esito =
        caricaRepartiOrvi(controllo, configurazione, treReparti, [&](int) { ++detti; });
    EXPECT_FALSE(esito.collegato);
    EXPECT_EQ(esito.risposta, QStringLiteral("Inizializzazione Seriale fallita"));
    EXPECT_EQ(detti, 0);
    EXPECT_FALSE(controllo.aperto());
}

// A device that does not answer the enquiry counts as a refusal of the department, and the control
// is still closed. The short timings and the single department keep the waiting brief.
TEST_F(CaricamentoOrvi, DispositivoMuto)
{
    suUdp(tempiOrviBrevi);
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    QList<int> detti;
    const EsitoCaricamentoReparti esito =
        caricaRepartiOrvi(*orvi, configurazione, treReparti.mid(0, 1), [&](int r) { detti << r; });
    EXPECT_EQ(detti, QList<int>{1});
    EXPECT_FALSE(orvi->aperto());
    (void)esito;
}

// Type "7": the departments given, those without takings left out, on the configured link.
TEST_F(CaricamentoOrvi, TotaliSulControlloSenzaIncassiZero)
{
    suUdp();
    // Takings decide, not the article count: department 2 has 3 articles but a zero amount and is
    // left out. 234550 cents print as 2.345,50 and 1500 articles as 1.500.
    const QList<TotaleReparto> reparti{
        {1, QStringLiteral("PANE"), QStringLiteral("04"), Valuta::daCentesimi(234550), 1500},
        {2, QStringLiteral("LIBRI"), QStringLiteral("04"), Valuta(), 3}};
    EXPECT_TRUE(stampaTotaliORVIzir(*orvi, configurazione, reparti));
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("7/1/1/    STAMPA TOTALI REPARTI/"), QStringLiteral("w/1/1/"),
                           QStringLiteral("7/1/1/PANE/"), QStringLiteral("7/1/1/CODICE REPARTO: 1 - IVA: 04/"),
                           QStringLiteral("7/1/1/INCASSO: 2.345,50/"), QStringLiteral("7/1/1/ARTICOLI: 1.500/"),
                           QStringLiteral("w/1/1/"), QStringLiteral("m/")}));
    EXPECT_FALSE(orvi->aperto());
}

// An empty list is no failure: the title, its separator and the closing command still go out, and
// the result is true.
TEST_F(CaricamentoOrvi, TotaliSenzaRepartiStampanoIlTitolo)
{
    suPty();
    EXPECT_TRUE(stampaTotaliORVIzir(*orvi, configurazione, {}));
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("7/1/1/    STAMPA TOTALI REPARTI/"), QStringLiteral("w/1/1/"),
                           QStringLiteral("m/")}));
}

// The first name has outer spaces, an apostrophe and double quotes, which each printer treats in
// its own way. The second department has no takings, yet the Custom and Ditron reports list it,
// unlike the type 7 report above.
const QList<TotaleReparto> totali{{4, QStringLiteral("  L'ORTO \"BIO\" DI STAGIONE E FRUTTA  "), QStringLiteral("04"),
                                   Valuta::daCentesimi(234550), 1500},
                                  {9, QStringLiteral("ZERO"), QStringLiteral("22"), Valuta(), 0}};

// The Custom report on the printer's port, with the shop header of the till's row.
TEST(RepartiStampa, CustomByteDallaPorta)
{
    BaseTemporanea base;
    // The table is emptied first, so the row inserted below, whose code matches codiceAzienda, is
    // the only one the header can come from.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO utenti (codutente, dscutente, indirizzo, telefono1, \"località\", pr, piva) "
                              "VALUES (1, 'BAR S.PORT', 'VIA ROMA 1', '02 123', 'MILANO', 'MI', '01234567890')"));
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.codiceAzienda = 1;
    configurazione.portaStampante = 5;
    configurazione.larghezzaScontrino = 40;

    ASSERT_TRUE(stampaRepartiXONXOFFc(configurazione, totali));

    // Each quoted text ends with @, and a lone @ is an empty line. The dot in the shop's name
    // turns into a space, and the department's name loses its double quotes, which would end the
    // text early. Header lines are centred on 40 columns: 10 characters get 15 spaces in front.
    const QString atteso =
        QStringLiteral("j\"               BAR S PORT\"@\"               VIA ROMA 1\"@\"              TEL. 02 123\"@"
                       "\"              MILANO (MI)\"@\"           P. IVA 01234567890\"@@"
                       "\"    STAMPA TOTALI REPARTI\"@@"
                       "\"L'ORTO BIO DI STAGIONE E FRUTT\"@\"Cod.Rep.: 4 - IVA: 04\"@\"Tot.Incasso: 2.345,50\"@"
                       "\"Tot.Quantità: 1.500\"@@"
                       "\"ZERO\"@\"Cod.Rep.: 9 - IVA: 22\"@\"Tot.Incasso: 0,00\"@\"Tot.Quantità: 0\"@@J");
    // The accented letter travels as a single Windows-1252 byte, so the bytes are decoded before
    // comparing.
    EXPECT_EQ(daWindows1252(stampante.leggi(20)), atteso);
}

// A half space of margin goes to the even number: the 18 characters of the VAT line on 33 columns
// leave 7.5, printed as 8, while the 39 of the name on 40 leave 0.5, printed as none. A name wider
// than the paper is sent whole. Without shop data, dashes take the place of the values.
TEST(RepartiStampa, IntestazioneCustomPerLarghezza)
{
    const DatiNegozio negozio{QStringLiteral("PANIFICIO ALIMENTARI DI ROSSI MARIO SNC"),
                              QStringLiteral("VIA ROMA 1"),
                              QStringLiteral("02 123"),
                              QStringLiteral("MILANO"),
                              QStringLiteral("MI"),
                              QStringLiteral("01234567890")};
    struct Caso {
        int larghezza;
        std::optional<DatiNegozio> negozio;
        QString primaRiga;
        QString quintaRiga;
    };
    const Caso casi[] = {
        {32, negozio, QStringLiteral("PANIFICIO ALIMENTARI DI ROSSI MARIO SNC"),
         QStringLiteral("       P. IVA 01234567890")},
        {33, negozio, QStringLiteral("PANIFICIO ALIMENTARI DI ROSSI MARIO SNC"),
         QStringLiteral("        P. IVA 01234567890")},
        {40, negozio, QStringLiteral("PANIFICIO ALIMENTARI DI ROSSI MARIO SNC"),
         QStringLiteral("           P. IVA 01234567890")},
        {40, std::nullopt, QStringLiteral("                --------"), QStringLiteral("           P. IVA -----------")},
    };
    for (const Caso& caso : casi) {
        // Entry 0 is the opening j, so the shop's name is entry 1 and the VAT number entry 5.
        const QStringList righe = comandiRepartiXONXOFFc(comandiIntestazioneXONXOFFc(caso.negozio, caso.larghezza), {});
        ASSERT_GE(righe.size(), 6);
        EXPECT_EQ(righe.at(1), QLatin1Char('"') + caso.primaRiga + QStringLiteral("\"@")) << caso.larghezza;
        EXPECT_EQ(righe.at(5), QLatin1Char('"') + caso.quintaRiga + QStringLiteral("\"@")) << caso.larghezza;
        EXPECT_EQ(righe.last(), QStringLiteral("J"));
    }
}

// Three drivers are used in turn: one that works, one whose port does not open and one whose
// sending fails.
TEST(RepartiStampa, FileDitronEDriverCheNonSiCollega)
{
    QTemporaryDir cartella;
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.larghezzaScontrino = 24;
    configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("comandi.txt"));
    configurazione.fileLogDitron = cartella.filePath(QStringLiteral("log_ditron.txt"));
    DriverDitronRegistrato driver;

    ASSERT_TRUE(stampaRepartiDITRON(driver, configurazione, totali, nullptr));
    // Texts stand between single quotes, so an apostrophe inside is doubled. The name is cut to
    // the 24 columns before that, which is why its line holds 25 characters. The accented letter
    // becomes a plain one plus an apostrophe, doubled in turn.
    const QStringList attese{QStringLiteral("RESPRN"),
                             QStringLiteral("NOFIS APRI"),
                             QStringLiteral("NOFIS RIGA='   STAMPA TOTALI REPARTI'"),
                             QStringLiteral("NOFIS RIGA=''"),
                             QStringLiteral("NOFIS RIGA='L''ORTO \"BIO\" DI STAGIONE'"),
                             QStringLiteral("NOFIS RIGA='Cod.Rep.: 4 - IVA: 04'"),
                             QStringLiteral("NOFIS RIGA='Tot.Incasso: 2.345,50'"),
                             QStringLiteral("NOFIS RIGA='Tot.Quantita'': 1.500'"),
                             QStringLiteral("NOFIS RIGA=''"),
                             QStringLiteral("NOFIS RIGA='ZERO'"),
                             QStringLiteral("NOFIS RIGA='Cod.Rep.: 9 - IVA: 22'"),
                             QStringLiteral("NOFIS RIGA='Tot.Incasso: 0,00'"),
                             QStringLiteral("NOFIS RIGA='Tot.Quantita'': 0'"),
                             QStringLiteral("NOFIS RIGA=''"),
                             QStringLiteral("NOFIS CHIUDI"),
                             QStringLiteral("RESPRN")};
    EXPECT_EQ(driver.righeEseguite, attese);
    // The list's own port, released last; the command file stays.
    EXPECT_EQ(driver.chiamate.first(), QStringLiteral("ecrApriPorta PORT = 4"));
    EXPECT_EQ(driver.chiamate.last(), QStringLiteral("ecrChiudiPorta"));
    EXPECT_TRUE(QFile::exists(configurazione.fileComandiDitron));

    MsgBoxScriptata msgBox;
    DriverDitronRegistrato scollegato;
    // No line is run when the port fails to open, yet the port is still closed.
    scollegato.esitoApriPorta = ditronPortaNonAperta;
    EXPECT_FALSE(stampaRepartiDITRON(scollegato, configurazione, totali, nullptr));
    EXPECT_TRUE(scollegato.righeEseguite.isEmpty());
    EXPECT_EQ(scollegato.chiamate,
              (QStringList{QStringLiteral("ecrApriPorta PORT = 4"), QStringLiteral("ecrChiudiPorta")}));

    DriverDitronRegistrato fallito;
    fallito.esitoEsegui = ditronInvioFallito;
    // Answering yes gives one more attempt. When that fails too there is no second question:
    // ecrEsegui is called twice, the message appears once, and the port is closed.
    msgBox.rispondi(rispostaMsg::si);
    EXPECT_FALSE(stampaRepartiDITRON(fallito, configurazione, totali, nullptr));
    EXPECT_EQ(fallito.chiamate.filter(QStringLiteral("ecrEsegui")).size(), 2);
    EXPECT_EQ(fallito.chiamate.last(), QStringLiteral("ecrChiudiPorta"));
    EXPECT_EQ(msgBox.testi(),
              (QStringList{QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."),
                           QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?")}));
}

// Nothing collects the file during this test, so the one written by the first call is still there
// when the second call is refused. Unlike on the Custom printer, double quotes stay in the name,
// and lines end with CR LF.
TEST(RepartiStampa, FileScontrinoOrvi)
{
    QTemporaryDir cartella;
    ConfigurazioneCassa configurazione;
    configurazione.fileScontrinoOrvi = cartella.filePath(QStringLiteral("scontrino.tx"));
    ASSERT_TRUE(stampaRepartiORVI(configurazione, totali.mid(0, 1)));
    QFile file(configurazione.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString atteso = QStringLiteral(
        "7/1/1/    STAMPA TOTALI REPARTI\r\nw/1/1/\r\n7/1/1/L'ORTO \"BIO\" DI STAGIONE E FRUTT\r\n"
        "7/1/1/Cod.Rep.: 4 - IVA: 04\r\n7/1/1/Tot.Incasso: 2.345,50\r\n7/1/1/Tot.Quantità: 1.500\r\nw/1/1/\r\nm/\r\n");
    EXPECT_EQ(daWindows1252(file.readAll()), atteso);
    // A document the driver has not taken yet is not overwritten.
    EXPECT_FALSE(stampaRepartiORVI(configurazione, totali));
    EXPECT_EQ(rifiutiDelFile(configurazione.fileScontrinoOrvi), QStringList());
}

// nullopt means the printer type has no such report, which is distinct from false, a report that
// was tried and failed.
TEST(RepartiStampa, TipiSenzaQuestoRapporto)
{
    ConfigurazioneCassa configurazione;
    ControlloOrvi orvi;
    for (TipoStampante tipo : {TipoStampante::senzaStampa, TipoStampante::xonXoffDravenol, TipoStampante::nessuna}) {
        configurazione.tipoStampante = tipo;
        EXPECT_EQ(stampaTotaliReparti(configurazione, totali, orvi, nullptr, nullptr), std::nullopt);
    }
}

}  // namespace

// A department whose totals hold no value prints them as empty texts, not as zero.
TEST(RepartiStampa, TotaliNulliStampatiVuoti)
{
    const BaseTemporanea base;
    // The two rows differ only in NULL against 0, so the output shows that the difference survives
    // from the database to the print.
    const QString reparti = QStringLiteral("INSERT INTO reparti (reparto, descrizione, iva, incasso, \"quantità\") "
                                           "VALUES (9005, 'VUOTO', '22', NULL, NULL), (9006, 'PIENO', '22', 0, 0)");
    db::esegui(base.dati(), reparti);
    const QStringList righe = comandiRepartiXONXOFFc({}, totaliElencati(base.dati(), queryRepartiDaCodice(9005)));
    // With an empty header the first three entries are the opening j, the title and an empty line.
    // Each department then takes five, the last one empty, so ten entries cover both.
    EXPECT_EQ(righe.mid(3, 10),
              (QStringList{QStringLiteral("\"VUOTO\"@"), QStringLiteral("\"Cod.Rep.: 9005 - IVA: 22\"@"),
                           QStringLiteral("\"Tot.Incasso: \"@"), QStringLiteral("\"Tot.Quantità: \"@"),
                           QStringLiteral("@"), QStringLiteral("\"PIENO\"@"),
                           QStringLiteral("\"Cod.Rep.: 9006 - IVA: 22\"@"), QStringLiteral("\"Tot.Incasso: 0,00\"@"),
                           QStringLiteral("\"Tot.Quantità: 0\"@"), QStringLiteral("@")}));
}
