/*
 * Takes an invoice from rows in a test database to the command lines a printer receives, and
 * checks each stage. leggiCopiaFattura gathers the data by key and operator, comandiCopiaFattura
 * turns that into lines without needing a device, and CopiaFattura does both and sends the result
 * to the simulator. The fixture seeds one invoice, and tests alter the rows, the key, the
 * configuration or the simulator's answers before they print. Message boxes are captured in a
 * list, so what the operator is told can be compared as well.
 */
#include "db/database.h"
#include "printing/controlloOrvi.h"
#include "printing/copiaFatturaOrvi.h"
#include "printing/stampaCopiaFattura.h"
#include "support/orviSuUdp.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"
#include "till/msgBox.h"

#include <gtest/gtest.h>

// GoogleTest finds this through argument-dependent lookup, and QString lives in the global
// namespace. Moved into the unnamed namespace below it would no longer be found, and failures
// would lose the readable text.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

const QString stelle(32, QLatin1Char('*'));

// Invoice 7 of 2025 of till 1 with two rows, in front of the device simulator on UDP.
class CopiaFatturaTest : public OrviSuUdp {
protected:
    void SetUp() override
    {
        OrviSuUdp::SetUp();
        // A return inside the base SetUp ends only that function, so a skip or a fatal failure
        // there has to be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        configurazione.larghezzaScontrino = 32;
        // Differs from the invoice's codutente 1, so the expected CASSA NUM. 2 cannot have come
        // from the invoice key.
        configurazione.numeroCassa = 2;

        const QSqlDatabase dati = base.dati();
        db::esegui(dati,
                   QStringLiteral("UPDATE utenti SET dscutente = 'BAR CENTRALE', indirizzo = 'VIA ROMA 1', "
                                  "\"località\" = 'MILANO', pr = 'MI', piva = '01234567890' "
                                  "WHERE codutente = 1"));
        // The blanks around the name are deliberate: the copy is expected to print it trimmed.
        db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, ' MARIA ROSSI ')"));
        // The name here is VERDI SRL while the invoice header says VERDI, which shows which of the
        // two the copy prints: the register's, as long as the customer is found there.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, indirizzo, cap, citta, piva) "
                                  "VALUES (5, 'VERDI SRL', 'VIA PO 3', '20100', 'MILANO', '09876543210')"));
        // The amounts add up: 2.46 + 0.54 = 3.00 at 22%, 1187.02 + 47.48 = 1234.50 at 4%, together
        // 1237.50. The 10% slot holds zeros, and the expected copy has no lines for it.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, dataor, cliente, dsccliente, "
                                  "imp01, iva01, ims01, imp02, iva02, ims02, imp03, iva03, ims03, totale) VALUES "
                                  "(1, 2025, 7, 'FA', '2025-03-05 00:00:00', 5, 'VERDI', 2.46, '22', 0.54, 0, '10', "
                                  "0, 1187.02, '04', 47.48, 1237.5)"));
        riga(1, 2, 1.5, QStringLiteral("ACQUA NATURALE"), 3, QStringLiteral("22"));
        // The slash separates the fields of a command, so it has to vanish from the text. What
        // remains is cut to 20 characters, DESCRIZIONEMOLTO LUN, to leave room for the amount.
        riga(2, 1, 1234.5, QStringLiteral("DESCRIZIONE/MOLTO LUNGA OLTRE"), 1234.5, QStringLiteral("04"));
    }

    void riga(int bns, double quantita, double prezzo, const QString& descrizione, double totale, const QString& iva)
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, quantita, prezzo, "
                                  "descrizione, totrig, iva) VALUES (1, 2025, 7, 'FA', ?, ?, ?, ?, ?, ?)"),
                   {bns, quantita, prezzo, descrizione, totale, iva});
    }

    // Prints as operator 1, the one seeded in SetUp. The configuration and the control are read at
    // the time of the call, so a test can change or replace either one first.
    bool stampa() { return CopiaFattura(configurazione, *orvi).stampaCopiaFattura(chiave, 1, nullptr); }

    ChiaveFattura chiave{1, 2025, 7, QStringLiteral("FA"), {}};
    QStringList messaggi;
    // Answers every box with ok, so no test waits for a person. Declared after messaggi, which the
    // callback writes to, so it is destroyed before that list.
    SostituzioneMsgBox msgBox{[this](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        return rispostaMsg::ok;
    }};
};

TEST_F(CopiaFatturaTest, RigheDiUnaFatturaDiDueRighe)
{
    EXPECT_TRUE(stampa());
    // Order and spacing both count here. NUMERO PEZZI 3 is 2 + 1 from the two rows, and only the
    // first row, with quantity 2, has a quantity line above it. The text lines arrive with a
    // closing slash that comandiCopiaFattura does not add.
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{
                  QStringLiteral("7/1/2/          BAR CENTRALE/"),
                  QStringLiteral("7/1/1/           VIA ROMA 1/"),
                  QStringLiteral("7/1/1/          MILANO (MI)/"),
                  QStringLiteral("7/1/1/    PARTITA IVA 01234567890/"),
                  QStringLiteral("7/1/1/"),
                  QStringLiteral("7/1/1/") + stelle + u'/',
                  QStringLiteral("7/1/1/COPIA CONFORME/"),
                  QStringLiteral("7/1/1/") + stelle + u'/',
                  QStringLiteral("7/1/1/- - - - - - - - - - - - - - - - - -/"),
                  QStringLiteral("7/1/1/                            EURO/"),
                  QStringLiteral("7/1/1/ 2  X      1,50/"),
                  QStringLiteral("7/1/1/ACQUA NATURALE              3,00 22/"),
                  QStringLiteral("7/1/1/DESCRIZIONEMOLTO LUN    1.234,50 04/"),
                  QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --/"),
                  QStringLiteral("7/1/1/NUMERO PEZZI 3/"),
                  QStringLiteral("7/1/1/IMPONIBILE AL 22%     2,46/"),
                  QStringLiteral("7/1/1/I.V.A. AL     22%     0,54/"),
                  QStringLiteral("7/1/1/IMPONIBILE AL 04%     1.187,02/"),
                  QStringLiteral("7/1/1/I.V.A. AL     04%     47,48/"),
                  QStringLiteral("7/1/1/TOT.FATTURA          1.237,50/"),
                  QStringLiteral("7/1/3/- - - - - - - - - -/"),
                  QStringLiteral("7/1/1/DESTINATARIO:/"),
                  QStringLiteral("7/1/1/VERDI SRL/"),
                  QStringLiteral("7/1/1/VIA PO 3/"),
                  QStringLiteral("7/1/1/20100 MILANO/"),
                  QStringLiteral("7/1/1/P.IVA 09876543210/"),
                  QStringLiteral("7/1/1/OPERATORE: MARIA ROSSI/"),
                  QStringLiteral("7/1/1/CASSA NUM. 2/"),
                  QStringLiteral("7/1/1/FATTURA NR. 7 DEL 05-03-2025/"),
                  QStringLiteral("7/1/3/- - - - - - - - -/"),
                  QStringLiteral("m/"),
              }));
    EXPECT_TRUE(messaggi.isEmpty());
    // The copy must leave the control closed after printing.
    EXPECT_FALSE(orvi->aperto());
}

TEST_F(CopiaFatturaTest, OgniRigaDellaFatturaInOrdine)
{
    // Left in place, the two seeded rows would add their 3 pieces to the 14 expected below.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM fatmo"));
    // Stored out of order: the copy follows the row numbers, all fourteen of them.
    for (int bns = 14; bns >= 1; --bns) riga(bns, 1, 1, QStringLiteral("RIGA %1").arg(bns), 1, QStringLiteral("22"));
    const QStringList comandi = comandiCopiaFattura(leggiCopiaFattura(base.dati(), chiave, 1));
    QStringList righe = comandi.filter(QStringLiteral("7/1/1/RIGA "));
    ASSERT_EQ(righe.size(), 14);
    // The blank after the number keeps RIGA 1 from also matching RIGA 10 to RIGA 14. Sorting the
    // numbers as text would leave RIGA 9 last, which the next check would catch.
    EXPECT_TRUE(righe.first().startsWith(QStringLiteral("7/1/1/RIGA 1 ")));
    EXPECT_TRUE(righe.last().startsWith(QStringLiteral("7/1/1/RIGA 14 ")));
    EXPECT_TRUE(comandi.contains(QStringLiteral("7/1/1/NUMERO PEZZI 14")));
}

TEST_F(CopiaFatturaTest, DestinatarioDallaTestataEMancanze)
{
    // A customer not in the register: the header's name, empty address lines; no operator row.
    db::esegui(base.dati(), QStringLiteral("UPDATE fatte SET cliente = 99"));
    CopiaFatturaOrvi copia = leggiCopiaFattura(base.dati(), chiave, 42);
    EXPECT_EQ(copia.destinatario.nome, QStringLiteral("VERDI"));
    EXPECT_TRUE(copia.destinatario.indirizzo.isEmpty());
    EXPECT_FALSE(copia.operatore);
    const QStringList comandi = comandiCopiaFattura(copia);
    EXPECT_TRUE(comandi.contains(QStringLiteral("7/1/1/OPERATORE: --------")));

    // Without the header: no rates and no total, the copy still prints.
    chiave.codtipdoc = QStringLiteral("NC");
    // The key has a separate type for the rows, so they are still found under FA while the header
    // lookup under NC finds nothing.
    chiave.codtipdocRighe = QStringLiteral("FA");
    copia = leggiCopiaFattura(base.dati(), chiave, 1);
    EXPECT_FALSE(copia.testata);
    EXPECT_EQ(copia.righe.size(), 2);
    EXPECT_TRUE(comandiCopiaFattura(copia).filter(QStringLiteral("TOT.FATTURA")).isEmpty());
}

TEST_F(CopiaFatturaTest, RigaRifiutataDetta)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    // Answers are queued before the run, ordinary ones first, so the refusal falls inside the copy
    // and not on its first line.
    dispositivo.accodaComando({}, 3);
    dispositivo.accodaComando(ignorato);
    EXPECT_FALSE(stampa());
    // The copy goes on with the next lines and the operator is told at its end.
    EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("m/"));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...")});
}

TEST_F(CopiaFatturaTest, CollegamentoCheNonSiApreDetto)
{
    // The 9 in the variable's name must match portaStampante below. The path names a port that
    // does not exist in the test's own folder, so opening it fails.
    const VariabileAmbiente porta{"VESK_COM9", base.cartella().toLocal8Bit() + "/nessunaPorta"};
    configurazione.interfacciaStampante = QStringLiteral("SERIALE");
    configurazione.portaStampante = 9;
    EXPECT_FALSE(stampa());
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ...")});
}

// The first line waits out the control's ENQ attempts, then the copy stops.
TEST_F(CopiaFatturaTest, DispositivoMutoDetto)
{
    // Same simulator, but with short waits, so the repeated attempts do not slow the test. It must
    // be replaced before stampa() uses it.
    orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempiOrviBrevi);
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    EXPECT_FALSE(stampa());
    // All six belong to the first line. Trying a second line against the silent device would push
    // the count higher, whereas a refused line does not stop the copy.
    EXPECT_EQ(dispositivo.enqRicevuti(), 6);
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...")});
    EXPECT_FALSE(orvi->aperto());
}

TEST(CopiaFatturaOrvi0, CentraturaEPezzi)
{
    const struct {
        const char* negozio;
        // The padding is half of what is left of 32 columns, with halves going to the even number:
        // 13 letters leave 19, so 9.5 becomes 10, and 15 leave 17, so 8.5 becomes 8. The 40-letter
        // name is wider than the line and goes out whole, without padding.
        int spazi;  // before the shop's name
    } nomi[] = {{"ABCDEFGHIJKLM", 10}, {"ABCDEFGHIJKLMNO", 8}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 0}};
    for (const auto& n : nomi) {
        CopiaFatturaOrvi copia;
        copia.negozio = IntestazioneNegozio{QString::fromLatin1(n.negozio), {}, {}, {}, {}};
        EXPECT_EQ(comandiCopiaFattura(copia).first(),
                  QStringLiteral("7/1/2/") + QString(n.spazi, QLatin1Char(' ')) + QString::fromLatin1(n.negozio))
            << n.negozio;
    }
    CopiaFatturaOrvi senzaNegozio;
    // Without a shop, eight dashes take the name's place, centred the same way: (32 - 8) / 2 = 12
    // blanks.
    EXPECT_EQ(comandiCopiaFattura(senzaNegozio).first(), QStringLiteral("7/1/2/            --------"));

    // Each quantity is rounded before the sum, halves to the even number. So 0.5 and 0.5 give 0 +
    // 0 and not 1, and 1.5 twice gives 2 + 2 = 4 and not 3. Negative quantities are subtracted.
    const struct {
        QList<double> quantita;
        qint64 pezzi;
    } pezzi[] = {{{0.5, 0.5}, 0}, {{1.5}, 2}, {{1.5, 1.5}, 4}, {{1, -1, 3}, 3}, {{}, 0}};
    for (const auto& p : pezzi) {
        QList<CopiaFatturaOrvi::Riga> righe;
        for (double q : p.quantita) righe << CopiaFatturaOrvi::Riga{q, {}, {}, {}, {}};
        EXPECT_EQ(pezziCopiaFattura(righe), p.pezzi);
    }
    // Only a quantity above 1 has its own line.
    CopiaFatturaOrvi copia;
    copia.righe = {{1, Valuta::daUnita(2), QStringLiteral("A"), Valuta::daUnita(2), QStringLiteral("22")},
                   {-2, Valuta::daUnita(2), QStringLiteral("B"), Valuta::daUnita(-4), QStringLiteral("22")},
                   {1.5, Valuta::daUnita(2), QStringLiteral("C"), Valuta::daUnita(3), QStringLiteral("22")}};
    // The amount beside the X is the unit price, 2,00, not the row total of 3,00. The row with -2
    // gets no such line, so the sign counts and not just the size.
    EXPECT_EQ(comandiCopiaFattura(copia).filter(QStringLiteral("  X  ")),
              QStringList{QStringLiteral("7/1/1/ 1,5  X      2,00")});
}

}  // namespace
