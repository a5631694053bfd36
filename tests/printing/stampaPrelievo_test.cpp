/*
 * Compares withdrawal printouts with the exact command strings expected, first from the functions
 * that only build the commands, then through a simulated printer or device that records what
 * reaches it. The two helpers below build a withdrawal line and the document around it, so a case
 * states just its own lines. For the Custom printer the data goes from the document and the shop
 * row of a temporary base to port 5, which an environment variable maps to a pty. For Orvi it goes
 * to a simulator over UDP, whose received commands are read back.
 */
#include "db/database.h"
#include "printing/cambioTurno.h"
#include "printing/controlloOrvi.h"
#include "printing/stampaPrelievo.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/orviSuUdp.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

// Stays outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// which searches the global namespace where QString lives. Without it a failed comparison would
// not show the string as readable text.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// The line total is derived rather than passed in: 50 at quantity 3 gives the 150,00 that the
// printouts expect. The description is read as UTF-8 since the literals hold the euro sign.
RigaMovimento riga(const char* descrizione, double prezzo, double quantita)
{
    RigaMovimento r;
    r.descrizione = QString::fromUtf8(descrizione);
    r.prezzo = Valuta::daDouble(prezzo);
    r.quantita = quantita;
    r.totrig = r.prezzo.perQuantita(quantita);
    return r;
}

// The operator name has 30 characters on purpose: the Orvi printouts below show its first 20, the
// Custom one shows it whole.
DocumentoPrelievo documento(QList<RigaMovimento> righe)
{
    DocumentoPrelievo d;
    d.righe = std::move(righe);
    d.nomeOperatore = QStringLiteral("ANNAMARIA DE SANTIS LOMBARDINI");
    d.numeroCassa = 2;
    d.numeroDocumento = 41;
    d.larghezzaScontrino = 40;
    return d;
}

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// The leading "== " is dropped, and a quantity other than 1 puts a line with quantity and unit
// price before the amount. Text, blanks and amount fill 32 characters after the "7/1/1/" prefix:
// 17 for "BANCONOTE DA € 50", 9 blanks and 6 for "150,00".
TEST(ImportoPrelievoOrvi, RigheDiUnaLinea)
{
    struct Caso {
        RigaMovimento riga;
        QStringList attesi;
    };
    const Caso casi[] = {
        {riga("== BANCONOTE DA € 50", 50, 3),
         {QStringLiteral("7/1/1/ 3  X      50,00"), QStringLiteral("7/1/1/BANCONOTE DA € 50") + spazi(9) + "150,00"}},
        {riga("== BANCONOTE DA € 200", 200, 2),
         {QStringLiteral("7/1/1/ 2  X      200,00"), QStringLiteral("7/1/1/BANCONOTE DA € 200") + spazi(8) + "400,00"}},
        {riga("== MONETE DA € 0,5", 0.5, 1), {QStringLiteral("7/1/1/MONETE DA € 0,5") + spazi(13) + "0,50"}},
        {riga("== ALTRO ", 1234.5, 1), {QStringLiteral("7/1/1/ALTRO ") + spazi(18) + "1.234,50"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(comandiImportoPrelievoOrvi(c.riga), c.attesi) << c.riga.descrizione.toStdString();
}

TEST(StampaPrelievo, SenzaRigheNonStampaNulla)
{
    EXPECT_TRUE(comandiPrelievoORVIZIR(documento({})).isEmpty());
    EXPECT_TRUE(comandiListaPrelieviORVIZIR(documento({})).isEmpty());
    EXPECT_TRUE(comandiPrelievoXONXOFFc(documento({}), {}).isEmpty());
    // No port is even opened.
    ConfigurazioneCassa configurazione;
    // Success is expected although this test maps no device to port 99: a withdrawal without lines
    // counts as done, not as a failed print.
    configurazione.portaStampante = 99;
    EXPECT_TRUE(stampaPrelievoXONXOFFc(configurazione, documento({})));
}

TEST(StampaPrelievo, ListaOrvi)
{
    // These are the commands before sending, so trailing blanks are still there, as after "DE
    // SANTIS ". The UDP test further down sees lines that end in a slash with no blank before it.
    EXPECT_EQ(
        comandiListaPrelieviORVIZIR(documento({riga("== ALTRO ", 15, 1)})),
        (QStringList{QStringLiteral("7/1/3/- - PRELIEVI - - "), QStringLiteral("7/1/1/ALTRO ") + spazi(21) + "15,00",
                     QStringLiteral("7/1/3/- - - - - - - - "), QStringLiteral("7/1/1/Operatore: ANNAMARIA DE SANTIS "),
                     QStringLiteral("7/1/1/Cassa Num.: 2"), QStringLiteral("7/1/3/- - - - - - - - "),
                     QStringLiteral("7/1/3/Firma __________"), QStringLiteral("m/")}));
}

// The shift report of the panel at 40 characters, with 500 declared on a balance of 480,00.
TEST(StampaPrelievo, CambioTurnoDichiarato)
{
    CambioTurno turno;
    turno.nomeOperatore = QStringLiteral("MASTER").leftJustified(30);
    turno.numeroCassa = 2;
    turno.larghezzaScontrino = 40;
    // Balance and declared amount are both texts, so they must be parsed before the subtraction:
    // 500 less 480,00 gives the 20,00 of the difference line.
    turno.figure.saw = QStringLiteral("480,00");
    turno.dichiarato = QStringLiteral("500");
    const QStringList comandi = comandiCambioTurnoORVIZIR(turno, std::nullopt);
    // Stops the test here if the list is too short, because the start index of the tail below
    // would be negative.
    ASSERT_GE(comandi.size(), 4);
    EXPECT_EQ(
        comandi.mid(comandi.size() - 4),
        (QStringList{QStringLiteral("7/1/1/") + QString(40, QChar(0x00A7)), QStringLiteral("7/1/1/DICHIARATO:  500,00"),
                     QStringLiteral("7/1/1/DIFFERENZA:  20,00"), QStringLiteral("m/")}));
    EXPECT_EQ(comandi[6], QStringLiteral("7/1/1/") + QString(40, QLatin1Char('-')));
}

// The Custom printout from a pty at 40 characters: the shop header, one line per withdrawal line and
// the total of the lines printed.
class PrelievoCustom : public ::testing::Test {
protected:
    void SetUp() override
    {
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.codiceAzienda = 1;
        configurazione.portaStampante = 5;
        configurazione.larghezzaScontrino = 40;
    }

    // EXPECT is used because a fatal ASSERT needs a function returning void. Reading after each
    // print also empties the line, so the next printout in the same test starts at its own "j".
    QByteArray stampa(const DocumentoPrelievo& d)
    {
        EXPECT_TRUE(stampaPrelievoXONXOFFc(configurazione, d));
        return stampante.leggi(20);
    }

    BaseTemporanea base;
    StampanteXonXoffSimulata stampante;
    // Must be declared after the printer, since members are initialised in declaration order and
    // this one needs the pty path. The 5 in the name has to match the printer port set in SetUp.
    VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
};

TEST_F(PrelievoCustom, TreBanconoteDa50)
{
    // Row 1 is the shop because the fixture sets the company code to 1.
    db::esegui(base.dati(),
               QStringLiteral("UPDATE utenti SET dscutente = 'BAR ROMA', indirizzo = 'VIA GIUSEPPE GARIBALDI', "
                              "telefono1 = '06 1234567', \"località\" = 'CASTELNUOVO DI PORTO X', pr = 'RM', "
                              "piva = '01234567890' WHERE codutente = 1"));
    const QString trattini(40, QLatin1Char('-'));
    // Header texts are centred on 40: "VIA GIUSEPPE GARIBALDI" has 22 characters and gets 9
    // blanks, while the 15 of the telephone line would give 12,5 and get 12. Amount lines fill the
    // width instead: 8 for "CONTANTI", 26 blanks and 6 for "150,00".
    const QString atteso = QStringLiteral("j\"") + spazi(16) + "BAR ROMA\"@\"" + spazi(9)
        + "VIA GIUSEPPE GARIBALDI\"@\"" + spazi(12) + "TEL. 06 1234567\"@\"" + spazi(6)
        + "CASTELNUOVO DI PORTO X (RM)\"@\"" + spazi(11) + "P. IVA 01234567890\"@@\"PRELIEVO CONTANTI\"@\"CONTANTI"
        + spazi(26) + "150,00\"@\"" + trattini + "\"@\"OPERATORE: ANNAMARIA DE SANTIS LOMBARDINI\"@\"CASSA NUM. 2\"@"
        + "\"RIFERIMENTO NUM. 41\"@\"" + trattini + "\"@\"T O T A L E" + spazi(23) + "150,00\"@J";
    EXPECT_EQ(QString::fromLatin1(stampa(documento({riga("== BANCONOTE DA € 50", 50, 3)}))), atteso);
}

TEST_F(PrelievoCustom, SenzaNegozioITrattini)
{
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    const QString riga16 = QStringLiteral("\"") + spazi(16) + "--------\"@";
    const QByteArray stampato = stampa(documento({riga("== ALTRO ", 12.3, 1), riga("== MONETE DA € 1", 1, 2)}));
    // A missing shop row still gives a full header: four lines of eight dashes, centred by 16
    // blanks, and eleven dashes for the VAT number.
    EXPECT_TRUE(QString::fromLatin1(stampato).startsWith(QStringLiteral("j") + riga16 + riga16 + riga16 + riga16 + "\""
                                                         + spazi(11) + "P. IVA -----------\"@@"));
    // The total sums lines of different quantity: 12,30 and twice 1,00 make 14,30.
    EXPECT_TRUE(stampato.endsWith("\"T O T A L E" + QByteArray(24, ' ') + "14,30\"@J"));
}

TEST_F(PrelievoCustom, NomiDelNegozioCentrati)
{
    // 8, 21 and 23 characters on 40: 16, 10 (9,5 to the even) and 8 (8,5 to the even) blanks.
    for (const auto& [nome, blank] :
         {std::pair{"ABCDEFGH", 16}, {"ABCDEFGHIJKLMNOPQRSTU", 10}, {"ABCDEFGHIJKLMNOPQRSTUVW", 8}}) {
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET dscutente = ? WHERE codutente = 1"),
                   {QString::fromLatin1(nome)});
        const QByteArray stampato = stampa(documento({riga("== ALTRO ", 1, 1)}));
        EXPECT_TRUE(stampato.startsWith("j\"" + QByteArray(blank, ' ') + nome + "\"@")) << nome;
    }
}

// The Orvi printout against the device simulator on UDP.
class PrelievoOrvi : public OrviSuUdp {};

TEST_F(PrelievoOrvi, TreBanconoteDa50)
{
    // The device gets the euro sign as its Windows-1252 byte; the simulator reads bytes as Latin-1.
    const QChar euroDelDispositivo(0x80);
    // Fatal on failure, because the list of received commands means little if the print did not
    // succeed.
    ASSERT_TRUE(stampaPrelievoORVIZIR(*orvi, configurazione, documento({riga("== BANCONOTE DA € 50", 50, 3)})));
    EXPECT_EQ(
        dispositivo.comandi(),
        (QStringList{QStringLiteral("7/1/3/- - PRELIEVO - -/"), QStringLiteral("7/1/3/"),
                     QStringLiteral("7/1/1/ 3  X      50,00/"),
                     QStringLiteral("7/1/1/BANCONOTE DA ") + euroDelDispositivo + " 50" + spazi(9) + "150,00/",
                     QStringLiteral("7/1/3/- - - - - - - -/"), QStringLiteral("7/1/1/Operatore: ANNAMARIA DE SANTIS/"),
                     QStringLiteral("7/1/1/Cassa Num.: 2/"), QStringLiteral("7/1/1/- - - - - - - -/"),
                     QStringLiteral("7/1/3/ Tot. =  150,00/"), QStringLiteral("7/1/3/Firma __________/"),
                     QStringLiteral("m/")}));
}

}  // namespace
