/*
 * Checks how the operators in `commessi` get their rights and are saved, listed, edited and
 * deleted. The tests add rows with aggiungiOperatore, drive SceltaDiritti, SalvataggioOperatore or
 * the windows ope01 and ope02, and read columns back with colonnaOperatore. List and editor share
 * stato().operatoreSelezionato: selecting a row sets it, and a new ope02 takes its operator from
 * it. An answer to a question must be queued in n.cassa.messaggi before the call that asks.
 */
#include "db/database.h"
#include "masterdata/dirittiOperatore.h"
#include "masterdata/elencoOperatori.h"
#include "masterdata/ope01.h"
#include "masterdata/ope02.h"
#include "masterdata/salvataggioOperatore.h"
#include "negozioArticoli.h"
#include "shell/autorizza01.h"
#include "till/chiaveBadge.h"
#include "till/modelloElenco.h"
#include "till/passwordOperatore.h"
#include "widgets/pulsanteTouch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The column name is put into the SQL text because an identifier cannot be bound. A missing row
// gives an invalid QVariant; isNull() is true for that and for a NULL column alike, so row
// existence is tested with isValid().
QVariant colonnaOperatore(const QSqlDatabase& dati, int codice, const QString& colonna)
{
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT \"%1\" FROM commessi WHERE codcommesso = ?").arg(colonna), {codice});
    return q.next() ? q.value(0) : QVariant();
}

// An operator row with the given rights granted (every other right 0).
void aggiungiOperatore(const QSqlDatabase& dati, int codice, const QString& nome, const QStringList& concessi,
                       const QString& password = {})
{
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
               {codice, nome, password.isEmpty() ? QString() : calcolaHashPassword(password)});
    QStringList assegnazioni;
    QVariantList valori;
    // Placeholders and values grow in step, and the code is appended last to match the WHERE. A
    // name in `concessi` that is not a right column is passed over silently.
    for (const QString& colonna : colonneDiritti()) {
        assegnazioni << QStringLiteral("\"%1\" = ?").arg(colonna);
        valori << (concessi.contains(colonna) ? 1 : 0);
    }
    valori << codice;
    db::esegui(dati, QStringLiteral("UPDATE commessi SET %1 WHERE codcommesso = ?").arg(assegnazioni.join(u", ")),
               valori);
}

// valori() runs parallel to colonneDiritti(). The name must be a right column: indexOf() gives -1
// for another, which is out of range for at().
int valoreDiritto(const SceltaDiritti& scelta, const QString& colonna)
{
    return scelta.valori().at(colonneDiritti().indexOf(colonna)).toInt();
}

// GoogleTest builds a new fixture object for each test, so rows and state reached through `n`
// belong to one test. stato() returns a reference, so tests can change the state in place.
class Operatori0 : public ::testing::Test {
protected:
    NegozioArticoli n;
    StatoCondiviso& stato() { return n.cassa.stato(); }
};

}  // namespace

// The table of rights names every right column of `commessi`, and only those.
TEST_F(Operatori0, LaTabellaDeiDirittiCopreLeColonneDiCommessi)
{
    const QStringList colonne = colonneDiritti();
    // The saving tests below build their rights as lists of 41 values, so a new right column means
    // changing those lists too.
    ASSERT_EQ(colonne.size(), 41);
    QStringList schema;
    const QSqlRecord tabella = n.dati().record(QStringLiteral("commessi"));
    for (int i = 0; i < tabella.count(); ++i)
        if (eColonnaAbilitazione(tabella.fieldName(i))) schema << tabella.fieldName(i);
    QStringList ordinate = colonne;
    ordinate.sort();
    schema.sort();
    EXPECT_EQ(ordinate, schema);
}

TEST_F(Operatori0, UnDirittoSottoUnoNegatoSiCaricaSpentoESiSalvaZero)
{
    // `concessi` are the columns stored as 1; `salvato` is what valori() gives for `colonna` after
    // loading. In the first case articoli_gestione is 1 but articoli is 0, so it loads as 0; the
    // second case grants articoli as well and it stays 1.
    struct Caso {
        QStringList concessi;
        const char* colonna;
        int salvato;
    } casi[] = {
        {{"archivi", "articoli_gestione"}, "articoli_gestione", 0},
        {{"archivi", "articoli", "articoli_gestione"}, "articoli_gestione", 1},
        {{"storno"}, "storno", 0},
        {{"vendita", "storno"}, "storno", 1},
        {{"chiusura_fiscale"}, "chiusura_fiscale", 1},
        {{"operatori", "operatori_stampa"}, "operatori_stampa", 0},
    };
    int codice = 10;
    for (const Caso& c : casi) {
        aggiungiOperatore(n.dati(), codice, QStringLiteral("PROVA"), c.concessi);
        SceltaDiritti scelta;
        scelta.carica(leggiAbilitazioniOperatore(n.dati(), codice++));
        EXPECT_EQ(valoreDiritto(scelta, QString::fromUtf8(c.colonna)), c.salvato) << c.colonna;
    }
}

TEST_F(Operatori0, LeCaselleDiGruppoNeganoISuoiDirittiEMostranoLeSchede)
{
    SceltaDiritti scelta;
    scelta.carica(leggiAbilitazioniOperatore(n.dati(), 1));  // MASTER holds every right
    EXPECT_TRUE(scelta.spuntata(casellaGruppo::tutto));
    for (int i = 0; i < numeroSchede; ++i) EXPECT_TRUE(scelta.schedaVisibile(SchedaDiritti(i)));

    // Clearing this box zeroes the rights of three tabs and the column archivi itself; the other
    // rights must stay at 1.
    scelta.imposta(QStringLiteral("archiviw"), false);
    for (const DirittoOperatore& d : dirittiOperatore()) {
        const bool archivio = d.scheda == SchedaDiritti::articoli || d.scheda == SchedaDiritti::societa
            || d.scheda == SchedaDiritti::altro || QLatin1String(d.colonna) == QLatin1String("archivi");
        EXPECT_EQ(valoreDiritto(scelta, QString::fromUtf8(d.colonna)), archivio ? 0 : 1) << d.colonna;
    }
    EXPECT_FALSE(scelta.schedaVisibile(SchedaDiritti::articoli));
    EXPECT_FALSE(scelta.riquadroArchiviVisibile());
    EXPECT_TRUE(scelta.schedaVisibile(SchedaDiritti::vendita));

    // Everything is granted again first, or the archive rights cleared above would be counted
    // among the denied ones below.
    scelta.imposta(casellaGruppo::tutto, true);
    scelta.imposta(QStringLiteral("venditaw"), false);
    int negati = 0;
    for (const QVariant& v : scelta.valori()) negati += v.toInt() == 0;
    EXPECT_EQ(negati, 17);  // "Vendita" and its 16
    EXPECT_FALSE(scelta.schedaVisibile(SchedaDiritti::funzioniVendita));
    EXPECT_TRUE(scelta.schedaVisibile(SchedaDiritti::altro));
}

// A text has to be exactly "1" to give SI: "01" and "1.0" give NO although both convert to the
// number 1, while the double 1.0 gives SI. NULL and empty give NO.
TEST(TestoDiritto0, SoloUnoESi)
{
    EXPECT_EQ(testoDiritto(1), QStringLiteral("SI"));
    EXPECT_EQ(testoDiritto(QStringLiteral("1")), QStringLiteral("SI"));
    EXPECT_EQ(testoDiritto(QStringLiteral("0")), QStringLiteral("NO"));
    EXPECT_EQ(testoDiritto(QString()), QStringLiteral("NO"));
    EXPECT_EQ(testoDiritto(QVariant()), QStringLiteral("NO"));
    EXPECT_EQ(testoDiritto(1.0), QStringLiteral("SI"));
    for (const char* testo : {" 1", "1 ", "01", "1.0"})
        EXPECT_EQ(testoDiritto(QString::fromUtf8(testo)), QStringLiteral("NO")) << testo;
}

TEST_F(Operatori0, CodiciAccettatiERifiutati)
{
    aggiungiOperatore(n.dati(), 7, QStringLiteral("VERDI"), {}, QStringLiteral("777"));
    SalvataggioOperatore salvataggio(n.dati(), stato());
    const QVariantList diritti(41, 0);
    using E = EsitoSalvataggioOperatore;
    // `aperto` is the operator being edited, 0 for a new one: code 7 is refused as new but saved
    // when 7 itself is open. "2.5" is not cut to 2, while "5 " is stored as 5 despite its trailing
    // space.
    struct Caso {
        const char* codice;
        int aperto;
        E esito;
    } casi[] = {
        {"abc", 0, E::codiceNonValido}, {"", 0, E::codiceNonValido},
        {"0", 0, E::codiceNonValido},   {"40000", 0, E::codiceNonValido},
        {"2.5", 0, E::codiceNonValido}, {"7", 0, E::codiceGiaPresente},
        {"5 ", 0, E::salvato},          {"7", 7, E::salvato},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(salvataggio.salva(
                      c.aperto, {QString::fromUtf8(c.codice), QStringLiteral("NUOVO"), QStringLiteral("55"), diritti}),
                  c.esito)
            << c.codice;
    // Code 8 is free and a password is given, so the blank name is the one thing left to refuse.
    EXPECT_EQ(salvataggio.salva(0, {QStringLiteral("8"), QStringLiteral("  "), QStringLiteral("1"), diritti}),
              E::nomeVuoto);
    EXPECT_EQ(colonnaOperatore(n.dati(), 5, QStringLiteral("dsccommesso")).toString(), QStringLiteral("NUOVO"));
    EXPECT_EQ(colonnaOperatore(n.dati(), 7, QStringLiteral("dsccommesso")).toString(), QStringLiteral("NUOVO"));
}

TEST_F(Operatori0, PasswordSalvataSoloComeHash)
{
    const QVariantList diritti(41, 1);
    SalvataggioOperatore salvataggio(n.dati(), stato());
    using E = EsitoSalvataggioOperatore;
    EXPECT_EQ(salvataggio.salva(0, {QStringLiteral("3"), QStringLiteral("BIANCHI"), QString(), diritti}),
              E::passwordNonValida);
    EXPECT_EQ(salvataggio.salva(0, {QStringLiteral("3"), QStringLiteral("BIANCHI"), QStringLiteral("   "), diritti}),
              E::passwordNonValida);
    ASSERT_EQ(
        salvataggio.salva(0, {QStringLiteral("3"), QStringLiteral("BIANCHI"), QStringLiteral("1234567890XY"), diritti}),
        E::salvato);
    // Ten characters count: the password was typed as 1234567890XY, and the same ten followed by
    // ZZ still match the stored hash.
    const QString hash = colonnaOperatore(n.dati(), 3, QStringLiteral("password")).toString();
    EXPECT_FALSE(hash.contains(QStringLiteral("1234567890")));
    EXPECT_TRUE(verificaPassword(QStringLiteral("1234567890"), hash));
    EXPECT_TRUE(verificaPassword(QStringLiteral("1234567890ZZ"), hash));
    EXPECT_TRUE(colonnaOperatore(n.dati(), 3, QStringLiteral("tot_incasso")).isNull());

    // An untouched box keeps the hash; a new one replaces it and drops the old badge lookup value.
    db::esegui(n.dati(),
               QStringLiteral("UPDATE commessi SET badgecommesso = 'vecchia', tot_incasso = 4.5 "
                              "WHERE codcommesso = 3"));
    // With operator 3 open an empty password means no change, whereas for a new operator it was
    // refused above.
    ASSERT_EQ(salvataggio.salva(3, {QStringLiteral("3"), QStringLiteral("BIANCHI M"), QString(), diritti}), E::salvato);
    EXPECT_EQ(colonnaOperatore(n.dati(), 3, QStringLiteral("password")).toString(), hash);
    EXPECT_EQ(colonnaOperatore(n.dati(), 3, QStringLiteral("badgecommesso")).toString(), QStringLiteral("vecchia"));
    ASSERT_EQ(salvataggio.salva(3, {QStringLiteral("3"), QStringLiteral("BIANCHI M"), QStringLiteral("42"), diritti}),
              E::salvato);
    EXPECT_TRUE(
        verificaPassword(QStringLiteral("42"), colonnaOperatore(n.dati(), 3, QStringLiteral("password")).toString()));
    EXPECT_TRUE(colonnaOperatore(n.dati(), 3, QStringLiteral("badgecommesso")).isNull());
    // Neither save wrote to tot_incasso: the 4.5 set above is still there.
    EXPECT_EQ(colonnaOperatore(n.dati(), 3, QStringLiteral("tot_incasso")).toDouble(), 4.5);

    // Operator 1's password is the supervisor's.
    ASSERT_EQ(salvataggio.salva(1, {QStringLiteral("1"), QStringLiteral("MASTER"), QStringLiteral("9911"), diritti}),
              E::salvato);
    EXPECT_EQ(verificaResponsabile(PasswordOperatori(n.dati()), QStringLiteral("9911")), EsitoAutorizzazione::concessa);
}

TEST_F(Operatori0, PasswordDiUnAltroRifiutataSoloConIlBadge)
{
    aggiungiOperatore(n.dati(), 4, QStringLiteral("NERI"), {}, QStringLiteral("0004711"));
    const QVariantList diritti(41, 0);
    using E = EsitoSalvataggioOperatore;
    // In mode S a password may belong to one operator alone, so NERI's is refused to a new one.
    stato().modoBadge = QStringLiteral("S");
    SalvataggioOperatore salvataggio(n.dati(), stato());
    EXPECT_EQ(salvataggio.salva(0, {QStringLiteral("6"), QStringLiteral("GIALLI"), QStringLiteral("0004711"), diritti}),
              E::passwordNonValida);
    // Keeping one's own password is no clash: the operator being edited is left out of the
    // comparison.
    EXPECT_EQ(salvataggio.salva(4, {QStringLiteral("4"), QStringLiteral("NERI"), QStringLiteral("0004711"), diritti}),
              E::salvato);
    // The same SalvataggioOperatore goes on being used, so it has to read the mode at each save,
    // not at construction. Code 6 is still free because the refused save wrote no row.
    stato().modoBadge = QStringLiteral("N");
    EXPECT_EQ(salvataggio.salva(0, {QStringLiteral("6"), QStringLiteral("GIALLI"), QStringLiteral("0004711"), diritti}),
              E::salvato);
}

// To be deleted, the selected operator must be neither 1 nor the logged one, and his row must be
// shown by the current filter.
TEST_F(Operatori0, CancellaRifiutaIlMasterELOperatoreCollegatoENascosti)
{
    aggiungiOperatore(n.dati(), 3, QStringLiteral("ROSSI"), {});
    aggiungiOperatore(n.dati(), 8, QStringLiteral("VERDI"), {});
    aggiungiOperatore(n.dati(), 9, QStringLiteral("BLU"), {});
    stato().codOperatore = 8;
    db::esegui(n.dati(), QStringLiteral("UPDATE commessi SET operatori_gestione = 1 WHERE codcommesso = 8"));
    ope01 lista;
    EXPECT_EQ(lista.modello().numeroRecord(), 4);
    EXPECT_TRUE(lista.Command2()->isEnabled());
    EXPECT_FALSE(lista.Command4()->isEnabled());
    const QString impossibile = QStringLiteral("ATTENZIONE!!! Impossibile cancellare questo operatore...");

    for (int codice : {1, 8}) {
        stato().operatoreSelezionato = codice;
        lista.cancella();
        EXPECT_EQ(n.cassa.messaggi.testi().constLast(), impossibile);
    }
    lista.selezionaRiga(1);
    EXPECT_EQ(stato().operatoreSelezionato, 3);
    // The box shows the codes from the typed one upwards, so 5 leaves 8 and 9. Operator 3 stays
    // selected but is out of view, and even with a yes queued he is not deleted.
    lista.codcw()->setText(QStringLiteral("5"));
    EXPECT_EQ(lista.modello().numeroRecord(), 2);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    lista.cancella();
    EXPECT_TRUE(colonnaOperatore(n.dati(), 3, QStringLiteral("codcommesso")).isValid());
    EXPECT_EQ(stato().operatoreSelezionato, 3);

    // Row numbers count from 0 in the filtered list, so row 1 is now operator 9. Deleting him
    // resets the selection to 0.
    lista.selezionaRiga(1);
    EXPECT_EQ(stato().operatoreSelezionato, 9);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    lista.cancella();
    EXPECT_FALSE(colonnaOperatore(n.dati(), 9, QStringLiteral("codcommesso")).isValid());
    EXPECT_EQ(stato().operatoreSelezionato, 0);
    EXPECT_EQ(lista.modello().numeroRecord(), 1);

    // ROSSI has code 3, which the 5 typed before was hiding: the search by name replaces the one
    // by code.
    lista.ricw()->setText(QStringLiteral("r"));
    EXPECT_EQ(lista.modello().valore(0, 1).toString(), QStringLiteral("ROSSI"));
    EXPECT_EQ(lista.modello().data(lista.modello().index(0, 2)).toString(), QStringLiteral("NO"));
}

// "Ricerca per Codice" reads the code as every number box: "2.00" is 2, "1.234" is 1234.
TEST_F(Operatori0, RicercaPerCodiceConPunto)
{
    aggiungiOperatore(n.dati(), 3, QStringLiteral("ROSSI"), {});
    aggiungiOperatore(n.dati(), 250, QStringLiteral("VERDI"), {});
    ope01 lista;
    // The second number counts the codes from the typed one upwards, out of 1, 3 and 250. "2.00"
    // leaves 3 and 250; "1.234" leaves none, but would leave two if the dot were read as a decimal
    // point.
    const std::pair<const char*, int> casi[] = {{"2.00", 2}, {"3", 2}, {"4", 1}, {"1.234", 0}, {"250", 1}};
    for (const auto& [digitato, righe] : casi) {
        lista.codcw()->setText(QString::fromLatin1(digitato));
        EXPECT_EQ(lista.modello().numeroRecord(), righe) << digitato;
    }
}

// Every heading of the operator list reads in full, "Chiusura_Fiscale" included.
TEST_F(Operatori0, OgniTitoloDellElencoSiLegge)
{
    ope01 lista;
    const QHeaderView* testata = lista.flex1()->horizontalHeader();
    // sectionSizeHint() is the width the header asks for its title, so a column may be wider than
    // that but not narrower.
    for (int c = 0; c < lista.modello().columnCount(); ++c)
        EXPECT_GE(lista.flex1()->columnWidth(c), testata->sectionSizeHint(c)) << c;
}

// The editor never shows a stored password and builds its tabs from the rights.
TEST_F(Operatori0, EditorCaricaDirittiSenzaMostrareLaPassword)
{
    // The editors are windows of the list and go with it.
    const auto lista = std::make_unique<ope01>();
    // The editor takes its operator from the state during construction, so the selection has to be
    // set before the `new`.
    stato().operatoreSelezionato = 1;
    auto* editor = new ope02(lista.get());
    EXPECT_TRUE(editor->passwordw()->text().isEmpty());
    EXPECT_EQ(editor->passwordw()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(editor->codw()->isReadOnly());
    EXPECT_TRUE(editor->casella(casellaGruppo::tutto)->isChecked());
    for (int i = 0; i < numeroSchede; ++i) EXPECT_TRUE(editor->tab1()->isTabVisible(i));
    // click() emits clicked() as a touch would, which setChecked() does not. Clearing Check1 hides
    // tab 1 and clears articoli_gestionew, yet `tutto` keeps its tick.
    editor->casella(QStringLiteral("Check1"))->click();
    EXPECT_FALSE(editor->tab1()->isTabVisible(1));
    EXPECT_FALSE(editor->casella(QStringLiteral("articoli_gestionew"))->isChecked());
    EXPECT_TRUE(editor->casella(QStringLiteral("tutto"))->isChecked());

    stato().operatoreSelezionato = 99;
    auto* mancante = new ope02(lista.get());
    EXPECT_EQ(n.cassa.messaggi.testi().constLast(),
              QStringLiteral("ATTENZIONE!!! Errore nel caricamento dell'operatore..."));
    EXPECT_EQ(stato().operatoreSelezionato, 0);
    // isHidden() tells that the button itself was hidden; isVisible() would also be false whenever
    // its window is not on screen.
    EXPECT_TRUE(mancante->Command1()->isHidden());
}

namespace {

// The editors of the list still open (a closed one goes at the next deferred delete).
QList<ope02*> editoriAperti(const ope01& lista)
{
    // With no event loop running, deleteLater() takes effect only when these events are sent;
    // without this line a closed editor would still be found as a child. A pointer kept to a
    // closed editor is dangling after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return lista.findChildren<ope02*>();
}

}  // namespace

// The editor saves the operator it was opened on, whatever is touched in the list meanwhile, and a
// second open of the same operator brings his editor forward.
TEST_F(Operatori0, LEditorSalvaLOperatoreApertoNonLaSelezioneDellElenco)
{
    aggiungiOperatore(n.dati(), 3, QStringLiteral("ROSSI"), {}, QStringLiteral("33"));
    aggiungiOperatore(n.dati(), 5, QStringLiteral("VERDI"), {}, QStringLiteral("55"));
    ope01 lista;
    lista.selezionaRiga(1);
    ASSERT_EQ(stato().operatoreSelezionato, 3);
    lista.vedi();
    lista.flex1()->doubleClicked(lista.modello().index(1, 1));
    ASSERT_EQ(editoriAperti(lista).size(), 1);
    ope02* editor = editoriAperti(lista).constFirst();

    editor->descw()->setText(QStringLiteral("ROSSI MARIO"));
    // The selection moves to 5 while 3's editor is open. If the save went by the selection,
    // VERDI's row would be at stake.
    lista.selezionaRiga(2);
    ASSERT_EQ(stato().operatoreSelezionato, 5);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    editor->conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().constLast(), QStringLiteral("Operazione eseguita con successo..."));
    EXPECT_EQ(colonnaOperatore(n.dati(), 3, QStringLiteral("dsccommesso")).toString(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(colonnaOperatore(n.dati(), 5, QStringLiteral("dsccommesso")).toString(), QStringLiteral("VERDI"));
    EXPECT_TRUE(editoriAperti(lista).isEmpty());

    // A new operator typed with 5's code stays refused after a touch on 5's row.
    lista.nuovo();
    ope02* nuovo = editoriAperti(lista).constFirst();
    EXPECT_EQ(nuovo->operatoreAperto(), 0);
    nuovo->codw()->setText(QStringLiteral("5"));
    nuovo->descw()->setText(QStringLiteral("INTRUSO"));
    nuovo->passwordw()->setText(QStringLiteral("99"));
    // This puts 5 in the state. Were it taken as the open operator, code 5 would pass as an edit
    // of its own row, like "7" with 7 open in CodiciAccettatiERifiutati, and VERDI would be
    // overwritten.
    lista.selezionaRiga(2);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    nuovo->conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().constLast(), QStringLiteral("ATTENZIONE!!! Codice operatore già presente..."));
    EXPECT_EQ(colonnaOperatore(n.dati(), 5, QStringLiteral("dsccommesso")).toString(), QStringLiteral("VERDI"));

    // 5's own editor opens beside the new one, once.
    lista.vedi();
    lista.vedi();
    // One is the refused new editor, which stays open, the other is 5's; the second vedi() added
    // none.
    EXPECT_EQ(editoriAperti(lista).size(), 2);
}
