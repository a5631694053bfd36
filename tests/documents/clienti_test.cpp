/*
 * Tests the customer archive from its field checks up to its windows. The first tests call
 * controllaCliente and clienteDaCaselle on plain values; the next ones run TabellaClienti queries
 * and inserts on a real database; the rest drive cli01, cli02 and cli03 by method calls, clicks
 * and keys. Forms take the customer from clienteSelezionato in the shared state, so a test sets it
 * before building the form. Scripted message boxes need their answers queued before the call that
 * asks, and results are read back from the tables with colonna() and contaClienti().
 */
#include "clientiDiProva.h"
#include "db/connessioneSeparata.h"
#include "documents/aperturaClienti.h"
#include "documents/cli01.h"
#include "documents/cli02.h"
#include "documents/cli03.h"
#include "documents/registroClienti.h"
#include "documents/salvataggioCliente.h"
#include "documents/tabellaClienti.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "shell/mainA.h"
#include "till/salvataggioCondiviso.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives an invalid QVariant when the customer has no row, and isNull() is true for that as well as
// for a NULL column. A test that expects NULL should therefore also check that the row exists, as
// the recreated customer's test does with the surname. The column name is pasted into the text
// because SQL cannot bind a name.
QVariant colonna(const QSqlDatabase& database, int codice, const QString& nome)
{
    QSqlQuery q =
        db::esegui(database, QStringLiteral("SELECT %1 FROM clienti WHERE codcliente = ?").arg(nome), {codice});
    return q.next() ? q.value(0) : QVariant();
}

int contaClienti(const QSqlDatabase& database)
{
    // count(*) returns one row even on an empty table, so the result of next() needs no check.
    QSqlQuery q = db::esegui(database, QStringLiteral("SELECT count(*) FROM clienti"));
    q.next();
    return q.value(0).toInt();
}

// Runs a list query through the same model the windows use and collects the codes from column 0 in
// row order. The page is set to 100 rows so that the few test customers are loaded together; the
// check on numeroRecord() then compares the model's own count with the rows really read.
QList<int> codiciElencati(const TabellaClienti& tabella, const QueryElenco& query)
{
    ModelloElenco modello;
    modello.impostaRighePerPagina(100);
    modello.esegui(tabella.database(), query);
    QList<int> codici;
    for (int r = 0; r < modello.rowCount(); ++r) codici << modello.valore(r, 0).toInt();
    EXPECT_EQ(modello.numeroRecord(), codici.size());
    return codici;
}

// Sets a box from code, without key events. Tests that care about typing use QTest::keyClicks
// instead.
void scrivi(cli01& form, const char* nome, const QString& testo)
{
    impostaTestoCasella(form.casella(QString::fromLatin1(nome)), testo);
}

}  // namespace

// Each case starts from a form that passes, changes one box and names the box that must be
// refused. For a refusal or a question, one message must appear and its beginning must match.
TEST(SalvataggioCliente0, ControlliInOrdine)
{
    struct Caso {
        const char* nome;
        std::function<void(CaselleCliente&)> modifica;
        std::optional<QString> prefisso;
        // 6 is Yes and 7 is No, the values a message box returns.
        int risposta;  // to the no-card question
        CasellaRifiutata attesa;
        const char* messaggio;  // the start of the one message shown, "" for none
    };
    const QString prefisso = QStringLiteral("8012345");
    // The card check compares the first seven characters with the prefix: "8012345000042" and
    // "8012345" pass, "801234" is too short and "8012346000042" differs in the seventh. Without a
    // prefix even "1" passes. An empty card is not an error but a question, and No sends the
    // operator back to the card box. A surname of spaces passes while an empty one does not, and a
    // birth date of spaces is refused as no date.
    const Caso casi[] = {
        {"empty surname", [](auto& c) { c.cognome.clear(); }, prefisso, 6, CasellaRifiutata::cognome,
         "ATTENZIONE!!! Il campo Cognome"},
        {"blank surname passes", [](auto& c) { c.cognome = "   "; }, prefisso, 6, CasellaRifiutata::nessuna, ""},
        {"31/02/2000", [](auto& c) { c.dataNascita = "31/02/2000"; }, prefisso, 6, CasellaRifiutata::dataNascita,
         "ATTENZIONE!!! La data di nascita"},
        {"blank birth date", [](auto& c) { c.dataNascita = "  "; }, prefisso, 6, CasellaRifiutata::dataNascita,
         "ATTENZIONE!!! La data di nascita"},
        {"good birth date", [](auto& c) { c.dataNascita = "29/02/2000"; }, prefisso, 6, CasellaRifiutata::nessuna, ""},
        {"discount not a number", [](auto& c) { c.sconto = "12x"; }, prefisso, 6, CasellaRifiutata::sconto,
         "ATTENZIONE!!! Lo sconto"},
        {"card prefix equal", [](auto& c) { c.tessera = "8012345000042"; }, prefisso, 6, CasellaRifiutata::nessuna, ""},
        {"card of seven", [](auto& c) { c.tessera = "8012345"; }, prefisso, 6, CasellaRifiutata::nessuna, ""},
        {"card shorter than 7", [](auto& c) { c.tessera = "801234"; }, prefisso, 6, CasellaRifiutata::tessera,
         "ATTENZIONE!!! Questa tessera"},
        {"card differing", [](auto& c) { c.tessera = "8012346000042"; }, prefisso, 6, CasellaRifiutata::tessera,
         "ATTENZIONE!!! Questa tessera"},
        {"Null prefix takes any card", [](auto& c) { c.tessera = "1"; }, std::nullopt, 6, CasellaRifiutata::nessuna,
         ""},
        {"no card, Yes", [](auto& c) { c.tessera.clear(); }, prefisso, 6, CasellaRifiutata::nessuna,
         "Il cliente non ha una tessera"},
        {"no card, No", [](auto& c) { c.tessera.clear(); }, prefisso, 7, CasellaRifiutata::tessera,
         "Il cliente non ha una tessera"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CaselleCliente caselle;
        caselle.cognome = "ROSSI";
        caselle.tessera = "8012345000001";
        caso.modifica(caselle);
        // A new script for each case, so mostrati() holds the messages of this case alone.
        MsgBoxScriptata messaggi;
        // Queued even where no question is expected; such cases leave the answer unused.
        messaggi.rispondi(caso.risposta);
        EXPECT_EQ(controllaCliente(caselle, caso.prefisso, nullptr), caso.attesa);
        const QList<RichiestaMsgBox> nuovi = messaggi.mostrati();
        if (*caso.messaggio == 0) {
            EXPECT_TRUE(nuovi.isEmpty());
        } else {
            // ASSERT leaves the test here if no message came, before first() would read an empty
            // list.
            ASSERT_EQ(nuovi.size(), 1);
            EXPECT_TRUE(nuovi.first().prompt.startsWith(QString::fromUtf8(caso.messaggio)))
                << nuovi.first().prompt.toStdString();
        }
    }
}

TEST(SalvataggioCliente0, ValoriDelleCaselle)
{
    CaselleCliente c;
    // Five characters longer than the column takes: the customer below must come back with 30.
    c.cognome = QString(35, u'X');
    // The points boxes show what the row holds: they read back as the same numbers.
    c.accumulati = "12";
    c.utilizzati = "1,5";
    // Text that is no number reads as 0 and raises nothing, since refusing is the job of
    // controllaCliente and not of this conversion.
    c.saldo = "abc";
    c.calcolati = "7,5";
    c.sconto = "1.000,00";
    c.sel = false;
    // The card box is empty, so the card is made from the code: 42 padded with zeros to 13 digits.
    // The empty birth date box gives no date at all.
    const Cliente cliente = clienteDaCaselle(c, 42, QDate(2025, 3, 1));
    EXPECT_EQ(cliente.cognome, QString(30, u'X'));
    EXPECT_EQ(cliente.puntiaccum, 12);
    EXPECT_EQ(cliente.puntiutil, 1.5);
    EXPECT_EQ(cliente.puntisal, 0);
    EXPECT_EQ(cliente.punticalc, 7.5);
    EXPECT_EQ(cliente.sconto, 0);  // no percent: never taken, the column keeps what it held
    EXPECT_EQ(cliente.tessera, QStringLiteral("0000000000042"));
    EXPECT_EQ(cliente.sel, QStringLiteral("N"));
    EXPECT_EQ(cliente.stato, QStringLiteral("A"));
    EXPECT_FALSE(cliente.datanascita);
    // A discount box of one space reads as 0, and the date is read day first: 05/06/1970 is the
    // fifth of June.
    c.sconto = " ";
    c.dataNascita = "05/06/1970";
    const Cliente secondo = clienteDaCaselle(c, 1, QDate(2025, 3, 1));
    EXPECT_EQ(secondo.sconto, 0);
    EXPECT_EQ(secondo.datanascita, QDate(1970, 6, 5));
}

// GoogleTest builds a new fixture for each test, so each starts with its own till, local customers
// and an answering host.
class Clienti0 : public ::testing::Test {
protected:
    ClientiDiProva p;
};

// Follows the decision whether the customer table may be opened. Local customers open without a
// ping even when the host is silent. Server customers need a path whose host is a numeric address
// and that answers one ping; a host given by name or an empty path is refused before any ping is
// sent.
TEST_F(Clienti0, VerificaServerConIlPingerFinto)
{
    struct Caso {
        const char* nome;
        QString gestione;
        QString percorso;
        bool acceso;
        bool aperto;
        int ping;
    };
    // Creates the server file, without which the case of the answering server would have nothing
    // to open. The state it sets is overwritten in each case.
    p.usaServer();
    const Caso casi[] = {
        {"local customers, no ping", "L", "\\\\192.168.1.20\\negozio", false, true, 0},
        {"server answers", "S", "\\\\192.168.1.20\\negozio", true, true, 1},
        {"server silent", "S", "\\\\192.168.1.20\\negozio", false, false, 1},
        {"host by name", "S", "\\\\server\\negozio", true, false, 0},
        {"no share set", "S", "", true, false, 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        p.cassa.stato().gestioneClienti = caso.gestione;
        p.cassa.stato().percorsoServer = caso.percorso;
        p.accendiServer(caso.acceso);
        // The pinger is shared by the cases, so its requests are emptied before counting those of
        // this one.
        p.pinger.richieste.clear();
        MsgBoxScriptata messaggi;
        const std::optional<TabellaClienti> tabella = apriRegistroClienti(p.cassa.stato(), nullptr);
        EXPECT_EQ(tabella.has_value(), caso.aperto);
        EXPECT_EQ(p.pinger.richieste.size(), caso.ping);
        if (caso.aperto) {
            EXPECT_TRUE(messaggi.mostrati().isEmpty());
            EXPECT_EQ(tabella->copia(), caso.gestione == "L" ? CopiaClienti::locale : CopiaClienti::server);
        } else {
            // A refusal is told once, in a system message box, and the caller gets an empty
            // optional.
            ASSERT_EQ(messaggi.mostrati().size(), 1);
            EXPECT_EQ(messaggi.mostrati().first().prompt, QStringLiteral(" Attenzione !!! Server non collegato"));
            EXPECT_TRUE(messaggi.mostrati().first().diSistema);
        }
    }
}

// The rows are chosen to tell the rules apart: mixed letter case in surnames and addresses, one
// NULL surname, one NULL address, one NULL state, and codes inserted out of order.
TEST_F(Clienti0, RicercheEFiltro)
{
    using Campo = RicercaClienti::Campo;
    const QSqlDatabase d = p.dati();
    ClientiDiProva::aggiungi(d, 3, "ROSSI", "90123", "VIA ROMA", "A");
    ClientiDiProva::aggiungi(d, 12, "bianchi", "12345", "via appia", "S");
    ClientiDiProva::aggiungi(d, 15, "Rosa", "95000", {}, {});
    ClientiDiProva::aggiungi(d, 20, {}, {}, "CORSO ITALIA", "A");
    ClientiDiProva::aggiungi(d, 7, "VERDI", "10000", "PIAZZA DUOMO", "S");
    const TabellaClienti t(d, CopiaClienti::locale);
    struct Caso {
        const char* nome;
        QueryElenco query;
        QList<int> attesi;
    };
    // A search lists from the first value not below the text, in the order of the searched column.
    // For "ROS" the surnames from there on, ignoring case, are Rosa (15), ROSSI (3) and VERDI (7);
    // bianchi comes before and customer 20 has no surname. VAT "9" gives 90123 and 95000, since as
    // text 12345 and 10000 sort before it. Code "12abc" reads as 12, letters alone as no lower
    // limit, and a code too large for the range finds nobody. An empty surname or address box
    // still leaves out the NULL values.
    const Caso casi[] = {
        {"Tutti", t.queryElenco(QStringLiteral(" ")), {3, 7, 12, 15, 20}},
        {"Attivi", t.queryElenco(QStringLiteral("A")), {3, 20}},
        {"Sospesi", t.queryElenco(QStringLiteral("S")), {7, 12}},
        {"ROS: from the first surname not below, in surname order",
         t.queryElenco(RicercaClienti{Campo::cognome, "ROS"}),
         {15, 3, 7}},
        {"ros in small letters", t.queryElenco(RicercaClienti{Campo::cognome, "ros"}), {15, 3, 7}},
        {"VAT 9 compared as text", t.queryElenco(RicercaClienti{Campo::piva, "9"}), {3, 15}},
        {"code 12abc", t.queryElenco(RicercaClienti{Campo::codice, "12abc"}), {12, 15, 20}},
        {"code letters only", t.queryElenco(RicercaClienti{Campo::codice, "abc"}), {3, 7, 12, 15, 20}},
        {"code beyond the range", t.queryElenco(RicercaClienti{Campo::codice, "99999999999"}), {}},
        {"empty surname box: every surname", t.queryElenco(RicercaClienti{Campo::cognome, ""}), {12, 15, 3, 7}},
        {"empty address box", t.queryElenco(RicercaClienti{Campo::indirizzo, ""}), {20, 7, 12, 3}},
        {"quote in the text is a value", t.queryElenco(RicercaClienti{Campo::cognome, "' OR 1=1 --"}), {12, 15, 3, 7}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(codiciElencati(t, caso.query), caso.attesi);
    }
    // The state shows as a word; a Null state is active.
    ModelloElenco modello;
    // Rows come in code order 3, 7, 12, 15, 20, and column 9 shows the state. Customer 15, whose
    // state is NULL, reads ATTIVO here, yet the filter on "A" above does not list it.
    modello.esegui(d, t.queryElenco(QStringLiteral(" ")));
    QStringList stati;
    for (int r = 0; r < modello.rowCount(); ++r) stati << modello.data(modello.index(r, 9)).toString();
    EXPECT_EQ(stati, (QStringList{"ATTIVO", "SOSPESO", "SOSPESO", "ATTIVO", "ATTIVO"}));
}

// An empty table proposes 1. With 1, 2 and 7 taken the proposal is 8, one past the highest: the
// gap from 3 to 6 is not filled.
TEST_F(Clienti0, NuovoProponeIlCodiceSeguente)
{
    const TabellaClienti t(p.dati(), CopiaClienti::locale);
    EXPECT_EQ(t.codiceNuovo(), 1);
    for (int codice : {1, 2, 7}) ClientiDiProva::aggiungi(p.dati(), codice, "X");
    EXPECT_EQ(t.codiceNuovo(), 8);
}

// The highest code a customer may hold is taken: a new customer is never stored under a code that wrapped
// round to a negative one, neither when NUOVO proposes it nor when the insert moves past a taken one.
TEST_F(Clienti0, CodiceNuovoAllaFineDellIntervallo)
{
    const TabellaClienti t(p.dati(), CopiaClienti::locale);
    // The largest 32-bit signed integer: one more would wrap to -2147483648.
    ClientiDiProva::aggiungi(p.dati(), 2147483647, "ULTIMO");
    EXPECT_GT(t.codiceNuovo(), 0);
    Cliente nuovo;
    nuovo.codcliente = 2147483647;
    nuovo.cognome = QStringLiteral("ROSSI");
    // Both outcomes are accepted, a free positive code or a database error. What counts is the
    // query after the block, which finds no row with a code of zero or less.
    try {
        const ClienteInserito inserito = t.inserisci(nuovo);
        EXPECT_GT(inserito.codice, 0);
    } catch (const db::ErroreDatabase&) {
        // Refused: as good as a code of its own.
    }
    QSqlQuery negativi = db::esegui(p.dati(), QStringLiteral("SELECT count(*) FROM clienti WHERE codcliente <= 0"));
    ASSERT_TRUE(negativi.next());
    EXPECT_EQ(negativi.value(0).toInt(), 0);
}

// The server file names some columns otherwise than the local one: the surname goes to
// "dsccliente", the e-mail to "nazione", the points to "punticum" and "puntisca". The same form
// must write both.
TEST_F(Clienti0, SchedaSulServerScriveLeColonneRinominate)
{
    const QSqlDatabase server = p.usaServer();
    // No customer 42 exists yet, so the form starts a new record under that code and conferma()
    // inserts it.
    p.cassa.stato().clienteSelezionato = 42;
    cli01 form;
    EXPECT_TRUE(form.Command4()->isEnabled());
    EXPECT_EQ(form.casella("scontow")->property("text").toString(), QStringLiteral("0,00"));
    scrivi(form, "cognomew", "ROSSI");
    scrivi(form, "emailw", "a@b.it");
    scrivi(form, "accumulatiw", "12");
    scrivi(form, "utilizzatiw", "3");
    scrivi(form, "scontow", "12,5");
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // no card: go on
    form.conferma();
    EXPECT_EQ(colonna(server, 42, "dsccliente").toString(), QStringLiteral("ROSSI"));
    EXPECT_EQ(colonna(server, 42, "nazione").toString(), QStringLiteral("a@b.it"));
    EXPECT_EQ(colonna(server, 42, "punticum").toInt(), 12);
    EXPECT_EQ(colonna(server, 42, "puntisca").toInt(), 3);
    EXPECT_EQ(colonna(server, 42, "sconto").toDouble(), 12.5);
    EXPECT_EQ(colonna(server, 42, "tessera").toString(), QStringLiteral("0000000000042"));
    EXPECT_EQ(colonna(server, 42, "stato").toString(), QStringLiteral("A"));
    // The local table must stay empty: a save goes to one copy of the customers, here the
    // server's. A successful save also clears the selection.
    EXPECT_EQ(contaClienti(p.dati()), 0);
    EXPECT_EQ(p.cassa.stato().clienteSelezionato, 0);
}

// The server's file is the back office's: one made without the stamps gets them when the record form
// opens it, and the form then writes only into the customer it loaded. One the other till deleted and
// stored again under the code keeps its values, and the operator is told, his typing kept.
TEST_F(Clienti0, SchedaSulServerNonScriveSulClienteRicreato)
{
    const QSqlDatabase server = p.usaServer();
    ClientiDiProva::aggiungi(server, 5, "ROSSI");
    // The trigger goes before the column, because SQLite refuses to drop a column that a trigger
    // still names.
    db::esegui(server, QStringLiteral("DROP TRIGGER clienti_timbro"));
    db::esegui(server, QStringLiteral("ALTER TABLE clienti DROP COLUMN timbro"));
    p.cassa.stato().clienteSelezionato = 5;
    cli01 form;
    form.show();
    EXPECT_FALSE(colonna(server, 5, "timbro").isNull());

    // A connection of its own plays the other till, so the delete and the insert happen behind the
    // open form's back.
    const QSqlDatabase altra =
        db::apriConnessioneSeparata(server, db::Posizione::Condivisa, QStringLiteral("altraCassa"));
    // The code is the same before and after, so the code alone cannot show that this is another
    // customer; the stamp of the new row does.
    db::esegui(altra, QStringLiteral("DELETE FROM clienti WHERE codcliente = 5"));
    ClientiDiProva::aggiungi(altra, 5, "BIANCHI");
    scrivi(form, "tel1w", "011 555");
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // no card: go on
    form.conferma();
    // The surname proves the row is there, which gives the NULL telephone below its meaning:
    // nothing of the form was written.
    EXPECT_EQ(colonna(server, 5, "dsccliente").toString(), QStringLiteral("BIANCHI"));
    EXPECT_TRUE(colonna(server, 5, "telefono1").isNull());
    EXPECT_TRUE(p.cassa.messaggi.testi().contains(messaggioEliminatoAltrove));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(testoCasella(form.casella("tel1w")), QStringLiteral("011 555"));
}

TEST_F(Clienti0, ServerSpentoNonLeggeNeScrive)
{
    const QSqlDatabase server = p.usaServer();
    ClientiDiProva::aggiungi(server, 5, "ROSSI");
    // The host goes silent after the row is stored, so the row exists but the form may not read
    // it. The form opens with empty boxes and its save button off.
    p.accendiServer(false);
    p.cassa.stato().clienteSelezionato = 5;
    cli01 form;
    ASSERT_EQ(p.cassa.messaggi.mostrati().size(), 1);
    EXPECT_TRUE(p.cassa.messaggi.mostrati().first().diSistema);
    EXPECT_TRUE(testoCasella(form.casella("cognomew")).isEmpty());
    EXPECT_FALSE(form.Command4()->isEnabled());
    scrivi(form, "cognomew", "BIANCHI");
    // Called directly, past the disabled button: conferma() must itself refuse to write, to the
    // server and to the local copy alike.
    form.conferma();
    EXPECT_EQ(colonna(server, 5, "dsccliente").toString(), QStringLiteral("ROSSI"));
    EXPECT_EQ(contaClienti(server), 1);
    EXPECT_EQ(contaClienti(p.dati()), 0);
}

// Two new records are opened under code 5 before either is saved. The first save takes 5; the
// second finds it taken, moves to 6 instead of overwriting ROSSI, and tells the operator the code
// it got.
TEST_F(Clienti0, DueSalvataggiSulloStessoCodiceTengonoEntrambi)
{
    const QSqlDatabase server = p.usaServer();
    p.cassa.stato().clienteSelezionato = 5;
    auto* primo = new cli01;
    // Set again so that the second form too starts from code 5, whatever the first did with the
    // selection.
    p.cassa.stato().clienteSelezionato = 5;
    auto* secondo = new cli01;
    scrivi(*primo, "cognomew", "ROSSI");
    scrivi(*secondo, "cognomew", "BIANCHI");
    // Neither record has a card, so each save asks once.
    p.cassa.messaggi.rispondi(rispostaMsg::si).rispondi(rispostaMsg::si);
    primo->conferma();
    secondo->conferma();
    EXPECT_EQ(colonna(server, 5, "dsccliente").toString(), QStringLiteral("ROSSI"));
    EXPECT_EQ(colonna(server, 6, "dsccliente").toString(), QStringLiteral("BIANCHI"));
    // The card follows the code finally stored, 6, and not the 5 the form was opened with.
    EXPECT_EQ(colonna(server, 6, "tessera").toString(), QStringLiteral("0000000000006"));
    EXPECT_TRUE(p.cassa.messaggi.testi().last().contains(QStringLiteral("codice 6")));
}

// "Sconto %" reads as every number box: a point before one or two final digits is the decimal comma;
// a percent above 100 is refused like a text that is no number.
TEST_F(Clienti0, ScontoConPuntoLettoConLaRegola)
{
    ClientiDiProva::aggiungi(p.dati(), 9, "ROSSI");
    // -1 marks a text that must be refused. "2.5" and "12.50" have one and two digits after the
    // point and read as decimals; "1250" is above 100 and "1.2.3" is no number.
    const std::pair<const char*, double> casi[] = {{"2.5", 2.5}, {"12.50", 12.5}, {"1250", -1}, {"1.2.3", -1}};
    for (const auto& [digitato, atteso] : casi) {
        // Back to 7 before each case: a refused discount must leave 7, and an accepted one cannot
        // be mistaken for the value of the case before.
        db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET sconto = 7 WHERE codcliente = 9"));
        p.cassa.stato().clienteSelezionato = 9;
        cli01 form;
        form.show();
        scrivi(form, "scontow", digitato);
        p.cassa.messaggi.rispondi(rispostaMsg::si);  // no card: go on
        form.conferma();
        if (atteso < 0) {
            EXPECT_EQ(p.cassa.messaggi.testi().last(),
                      QStringLiteral("ATTENZIONE!!! Lo sconto inserito non è corretto..."))
                << digitato;
            EXPECT_EQ(colonna(p.dati(), 9, "sconto").toDouble(), 7) << digitato;
        } else {
            EXPECT_EQ(colonna(p.dati(), 9, "sconto").toDouble(), atteso) << digitato;
        }
    }
}

TEST_F(Clienti0, SchedaRifiutaUnoScontoNonNumericoESenzaDirittiNonSalva)
{
    ClientiDiProva::aggiungi(p.dati(), 9, "ROSSI");
    p.cassa.stato().clienteSelezionato = 9;
    {
        cli01 form;
        form.show();
        // Discount and card are both wrong. The discount is checked first, so its message is the
        // one shown, and the card still being NULL proves that nothing was saved in part.
        scrivi(form, "scontow", "dodici");
        scrivi(form, "tesseraw", "123");
        form.conferma();
        EXPECT_TRUE(p.cassa.messaggi.testi().last().startsWith(QStringLiteral("ATTENZIONE!!! Lo sconto")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(colonna(p.dati(), 9, "tessera").isNull());
    }
    // An operator with no row has no right to save (nor to create or delete in the list).
    p.cassa.stato().codOperatore = 77;
    p.cassa.stato().clienteSelezionato = 9;
    // The rights are looked up when a form is built, so these forms are created after the operator
    // changes. Viewing stays allowed: Command3 of the list remains enabled.
    cli01 form;
    EXPECT_FALSE(form.Command4()->isEnabled());
    cli03 elenco;
    EXPECT_FALSE(elenco.Command1()->isEnabled());
    EXPECT_FALSE(elenco.Command2()->isEnabled());
    EXPECT_TRUE(elenco.Command3()->isEnabled());
}

TEST_F(Clienti0, CancellaChiedeUnClienteENonTocceIlCreditoAperto)
{
    const QSqlDatabase d = p.dati();
    ClientiDiProva::aggiungi(d, 1, "ROSSI");
    ClientiDiProva::aggiungi(d, 2, "BIANCHI");
    // An open credit is a row of "crete" for the customer with fl1ts = 'N'. It is what keeps
    // BIANCHI from being deleted below.
    db::esegui(d,
               QStringLiteral("INSERT INTO crete (codutente, anno, numero, codtipdoc, cliente, fl1ts) "
                              "VALUES (1, 2025, 1, 'CR', 2, 'N')"));
    cli03 elenco;
    // Nothing is selected yet: the warning comes before any question, so no answer is queued.
    elenco.cancella();
    EXPECT_EQ(p.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Selezionare prima un Cliente..."));

    elenco.scegliRiga(1);  // BIANCHI, code 2, holds an open credit
    ASSERT_EQ(p.cassa.stato().clienteSelezionato, 2);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco.cancella();
    EXPECT_TRUE(p.cassa.messaggi.testi().last().contains(QStringLiteral("movimenti in scadenze")));
    EXPECT_EQ(contaClienti(d), 2);

    // ROSSI has no credit, so the same answer now deletes the row. The list is read again and the
    // selection is cleared, which is why vedi() below asks for a customer instead of opening the
    // one just deleted.
    elenco.scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco.cancella();
    EXPECT_EQ(contaClienti(d), 1);
    EXPECT_EQ(elenco.modello().numeroRecord(), 1);
    EXPECT_EQ(p.cassa.stato().clienteSelezionato, 0);
    elenco.vedi();
    EXPECT_EQ(p.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Selezionare prima un Cliente..."));
}

// Walks the whole path by hand: main menu, administration, filter, list, record, save and back to
// the list. The windows are found through the shell and aperta(), as nothing hands them to the
// test.
TEST_F(Clienti0, DalMenuAllaSchedaEDiNuovoNellElenco)
{
    // Thirty customers named "CLIENTE 01" to "CLIENTE 30" plus ROSSI MARIO make the 31 active
    // records counted below. The names sort before "ROS", so the search must bring ROSSI MARIO to
    // the first row.
    for (int codice = 1; codice <= 30; ++codice)
        ClientiDiProva::aggiungi(p.dati(), codice, QStringLiteral("CLIENTE %1").arg(codice, 2, 10, QLatin1Char('0')));
    ClientiDiProva::aggiungi(p.dati(), 40, "ROSSI MARIO");
    // The menu opens windows through the shell's register, so the filter's opener has to be
    // registered before the menu's button is clicked.
    registraForm(FormCassa::cli02, apriFiltroClienti);
    mostraMenuPrincipale();
    auto* menu = qobject_cast<frmMain*>(formShell().formMain.data());
    ASSERT_NE(menu, nullptr);
    menu->apriArchivi();
    auto* amministrazione = qobject_cast<mainA*>(formShell().formMainA.data());
    ASSERT_NE(amministrazione, nullptr);
    amministrazione->pulsante(QStringLiteral("clienti"))->click();

    auto* filtro = ClientiDiProva::aperta<cli02>();
    ASSERT_NE(filtro, nullptr);
    filtro->attivi()->click();
    filtro->Command1()->click();
    // deleteLater() acts only when its event is delivered, and no event loop runs here; without
    // this line a closed window would still be among the top-level ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* elenco = ClientiDiProva::aperta<cli03>();
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->modello().numeroRecord(), 31);
    QTest::keyClicks(elenco->ricw(), QStringLiteral("ROS"));
    ASSERT_GE(elenco->modello().rowCount(), 1);
    const QModelIndex prima = elenco->modello().index(0, 1);
    EXPECT_EQ(prima.data().toString(), QStringLiteral("ROSSI MARIO"));
    // Item views take mouse events on their viewport, so the click is sent there, at the centre of
    // the cell.
    QTest::mouseClick(elenco->flex1()->viewport(), Qt::LeftButton, {}, elenco->flex1()->visualRect(prima).center());
    EXPECT_EQ(p.cassa.stato().clienteSelezionato, 40);
    elenco->Command3()->click();
    auto* scheda = ClientiDiProva::aperta<cli01>();
    ASSERT_NE(scheda, nullptr);
    EXPECT_EQ(testoCasella(scheda->casella("cognomew")), QStringLiteral("ROSSI MARIO"));
    auto* sconto = qobject_cast<QLineEdit*>(scheda->casella("scontow"));
    sconto->clear();
    QTest::keyClicks(sconto, QStringLiteral("12,5"));
    // With a card filled in, the save asks no question and needs no scripted answer.
    scrivi(*scheda, "tesseraw", "0000000000040");
    scheda->Command4()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ClientiDiProva::aperta<cli01>(), nullptr);
    EXPECT_EQ(colonna(p.dati(), 40, "sconto").toDouble(), 12.5);
    // The list read its rows again: the row is still shown, and the record shows the change.
    EXPECT_EQ(elenco->modello().index(0, 1).data().toString(), QStringLiteral("ROSSI MARIO"));
    elenco->scegliRiga(0);
    elenco->vedi();
    scheda = ClientiDiProva::aperta<cli01>();
    ASSERT_NE(scheda, nullptr);
    EXPECT_EQ(testoCasella(scheda->casella("scontow")), QStringLiteral("12,50"));
    // VEDI again on the same customer brings the record forward: one record per customer.
    scrivi(*scheda, "scontow", "7");
    // The typed "7" is not saved. It must still be in the box afterwards, which shows that the
    // open record was raised and not loaded again.
    elenco->vedi();
    int schede = 0;
    // Each visible record adds 1, since true counts as one in the sum.
    for (QWidget* w : QApplication::topLevelWidgets()) schede += qobject_cast<cli01*>(w) && w->isVisible();
    EXPECT_EQ(schede, 1);
    EXPECT_EQ(testoCasella(scheda->casella("scontow")), QStringLiteral("7"));

    // Enter on VEDI: the list closes, then the record opens.
    scheda->close();
    elenco->scegliRiga(0);
    // The click on the same button earlier left the list open; the Return key closes it. The
    // DeferredDelete events are sent again so that aperta<cli03>() sees the result.
    QTest::keyClick(elenco->Command3(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ClientiDiProva::aperta<cli03>(), nullptr);
    scheda = ClientiDiProva::aperta<cli01>();
    ASSERT_NE(scheda, nullptr);
    EXPECT_EQ(testoCasella(scheda->casella("cognomew")), QStringLiteral("ROSSI MARIO"));
}

// The points belong to the sale, which may move them while the record is open (a receipt with the
// customer's card closed here or on another till): a save after a change of the phone writes the
// phone and leaves the points as the row holds them.
TEST_F(Clienti0, SalvataggioDopoUnoScontrinoNonRiportaIPuntiCaricati)
{
    ClientiDiProva::aggiungi(p.dati(), 9, "ROSSI");
    // The card keeps the save from asking a question. The discount of 150 is above what the form
    // accepts, but the box is not touched, so it must neither block the save nor be changed.
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET tessera = '2000000000091', puntiaccum = 3, "
                                        "puntisal = 3, punticalc = 3, sconto = 150 WHERE codcliente = 9"));
    p.cassa.stato().clienteSelezionato = 9;
    cli01 form;
    form.show();
    // What the receipt's close writes for the card.
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET puntiaccum = 13, puntisal = 13, punticalc = 13 "
                                        "WHERE codcliente = 9"));
    scrivi(form, "tel1w", "011 555 1234");
    form.conferma();
    EXPECT_EQ(colonna(p.dati(), 9, "telefono1").toString(), QStringLiteral("011 555 1234"));
    for (const char* punti : {"puntiaccum", "puntisal", "punticalc"})
        EXPECT_EQ(colonna(p.dati(), 9, punti).toDouble(), 13) << punti;
    // The discount stored before the form checked it stays as it was, left as shown.
    EXPECT_EQ(colonna(p.dati(), 9, "sconto").toDouble(), 150);
}

// The same with counts another program stored with more decimals than a box shows: left as shown, they
// are not written back over what the receipt's close wrote meanwhile.
TEST_F(Clienti0, PuntiConMolteCifreNonRiportatiDopoUnoScontrino)
{
    ClientiDiProva::aggiungi(p.dati(), 9, "ROSSI");
    // 3.12345 and 2.55555 do not survive the trip through a box that shows fewer decimals.
    // Comparing the box's number with the row's would see a change where the operator made none.
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET tessera = '2000000000091', puntiaccum = 3.12345, "
                                        "puntisal = 3.12345, punticalc = 3.12345, sconto = 2.55555 "
                                        "WHERE codcliente = 9"));
    p.cassa.stato().clienteSelezionato = 9;
    cli01 form;
    form.show();
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET puntiaccum = 13, puntisal = 13, punticalc = 13 "
                                        "WHERE codcliente = 9"));
    scrivi(form, "tel1w", "011 555 1234");
    form.conferma();
    EXPECT_EQ(colonna(p.dati(), 9, "telefono1").toString(), QStringLiteral("011 555 1234"));
    for (const char* punti : {"puntiaccum", "puntisal", "punticalc"})
        EXPECT_EQ(colonna(p.dati(), 9, punti).toDouble(), 13) << punti;
    // Still the full 2.55555: the rounded text shown in the box did not replace it.
    EXPECT_EQ(colonna(p.dati(), 9, "sconto").toDouble(), 2.55555);
}
