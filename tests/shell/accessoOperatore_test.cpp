/*
 * Tests how an operator gets into the till, by name and password or by badge, and how the rights
 * in the commessi table are restored and normalized. Helpers write operators with hashed
 * passwords, read single columns back, and run selection and password check in sequence, with
 * SessioneOperatore carrying the stored hash from the first to the second. Tests that need rows
 * create their own BaseTemporanea, so nothing passes from one to another. The badge tests also
 * take a key from that base's folder, because lookup values match only when made with the same
 * key.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "support/variabileAmbiente.h"
#include "till/abilitazioni.h"
#include "till/chiaveBadge.h"
#include "till/passwordOperatore.h"
#include "till/sessioneOperatore.h"

#include <gtest/gtest.h>

namespace {

// Stores the hash of the password, or no hash at all when it is empty, which makes an operator
// without a password. The column badgecommesso is not filled, so a new row looks like one made
// before lookup values existed.
void aggiungiOperatore(const QSqlDatabase& dati, int codice, const QString& nome, const QString& password)
{
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
               {codice, nome, password.isEmpty() ? QString() : calcolaHashPassword(password)});
}

// The column name is put into the SQL text because a placeholder can stand for a value but not for
// a name. A missing row and a NULL column both give a null QVariant.
QVariant valoreCommessi(const QSqlDatabase& dati, int codice, const QString& colonna)
{
    QSqlQuery query =
        db::esegui(dati, QStringLiteral("SELECT \"%1\" FROM commessi WHERE codcommesso = ?").arg(colonna), {codice});
    return query.next() ? query.value(0) : QVariant();
}

// Goes through a login with a fresh session. Selection has to come first, since it puts the stored
// hash into the session that verificaAccesso then checks; whether it found anyone is passed on as
// well.
EsitoAccesso accesso(const QSqlDatabase& dati, const QString& nome, int codice, const QString& digitata)
{
    SessioneOperatore sessione;
    const bool trovato = selezionaOperatore(sessione, dati, nome, codice).has_value();
    return verificaAccesso(sessione, trovato, nome, digitata);
}

}  // namespace

TEST(Accesso, PasswordCheckFollowsTheLoginRule)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    aggiungiOperatore(dati, 2, QStringLiteral("ROSSI"), QStringLiteral("abc123"));
    // Both sides are cut to ten characters: XYZ is lost when storing, and a typed text may go on
    // differently after 1234567890 and still pass.
    aggiungiOperatore(dati, 3, QStringLiteral("LUNGO"), QStringLiteral("1234567890XYZ"));
    aggiungiOperatore(dati, 4, QStringLiteral("LIBERO"), QString());

    struct Caso {
        const char* nome;
        int codice;
        const char* digitata;
        EsitoAccesso atteso;
    };
    // The last two cases type a password that is right for ROSSI, but with no operator found the
    // answer is operatoreNonSelezionato and not a password error.
    const Caso casi[] = {
        {"ROSSI", 2, "abc123", EsitoAccesso::accettato},
        {"ROSSI", 2, "abc124", EsitoAccesso::passwordErrata},
        {"ROSSI", 2, "", EsitoAccesso::passwordErrata},
        {"ROSSI", 2, "abc123   ", EsitoAccesso::accettato},     // blanks after it do not count
        {"ROSSI", 2, " abc123", EsitoAccesso::passwordErrata},  // a blank before it does
        {"ROSSI", 2, "ABC123", EsitoAccesso::passwordErrata},
        {"LUNGO", 3, "1234567890", EsitoAccesso::accettato},  // only the first 10 were stored
        {"LUNGO", 3, "1234567890other", EsitoAccesso::accettato},
        {"LUNGO", 3, "123456789", EsitoAccesso::passwordErrata},
        {"LIBERO", 4, "anything", EsitoAccesso::passwordErrata},  // no password: nothing lets him in
        {"LIBERO", 4, " ", EsitoAccesso::passwordErrata},
        {"LIBERO", 4, "", EsitoAccesso::passwordErrata},
        {"", 0, "abc123", EsitoAccesso::operatoreNonSelezionato},
        {"NESSUNO", 0, "abc123", EsitoAccesso::operatoreNonSelezionato},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(accesso(dati, QString::fromLatin1(caso.nome), caso.codice, QString::fromLatin1(caso.digitata)),
                  caso.atteso)
            << caso.nome << " '" << caso.digitata << "'";
}

TEST(Accesso, SelectionFollowsTheListAndFindsTheStoredPassword)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    aggiungiOperatore(dati, 2, QStringLiteral("ROSSI"), QStringLiteral("abc123"));

    SessioneOperatore sessione;
    // Leaves a value from an earlier operator in the session. A selection that finds nobody must
    // clear it, or the next check would run against the wrong operator's password.
    sessione.passwordOperatore = QStringLiteral("old");
    EXPECT_FALSE(selezionaOperatore(sessione, dati, QStringLiteral("NESSUNO"), 0));
    EXPECT_EQ(sessione.codOperatore, 0);
    EXPECT_TRUE(sessione.passwordOperatore.isEmpty());

    // The name is given in lower case, yet the session takes the spelling stored in the table.
    const auto scelto = selezionaOperatore(sessione, dati, QStringLiteral("rossi"), 2);
    ASSERT_TRUE(scelto);
    EXPECT_EQ(sessione.codOperatore, 2);
    // The name is padded with blanks to 30 characters, so ROSSI is followed by 25; code comparing
    // nomeOperatore must allow for them.
    EXPECT_EQ(sessione.nomeOperatore, QStringLiteral("ROSSI").leftJustified(30));
    // The session holds the hash and not the clear text, so it is checked with verificaPassword
    // and not by equality.
    EXPECT_TRUE(verificaPassword(QStringLiteral("abc123"), sessione.passwordOperatore));
}

// Sorting by character code would put the capitals before anna, and èlia and Ùmberto after ZENO.
// The expected order also differs from both the codes and the order of insertion, so neither can
// pass for it.
TEST(Accesso, OperatorListIgnoresCaseAndKeepsAccentsWithTheirLetter)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    aggiungiOperatore(dati, 2, QStringLiteral("ZENO"), QString());
    aggiungiOperatore(dati, 3, QStringLiteral("anna"), QString());
    aggiungiOperatore(dati, 4, QStringLiteral("Ùmberto"), QString());
    aggiungiOperatore(dati, 5, QStringLiteral("èlia"), QString());
    aggiungiOperatore(dati, 6, QStringLiteral("Fabio"), QString());
    aggiungiOperatore(dati, 7, QStringLiteral("MASTER"), QString());
    QStringList nomi;
    for (const Operatore& operatore : elencaOperatori(dati)) nomi << operatore.nome;
    EXPECT_EQ(nomi,
              (QStringList{QStringLiteral("anna"), QStringLiteral("èlia"), QStringLiteral("Fabio"),
                           QStringLiteral("MASTER"), QStringLiteral("Ùmberto"), QStringLiteral("ZENO")}));
}

// Two operators have the same password. BIANCHI must win although its code 3 is higher than the 2
// of VERDI, so the search does not go by lowest code. The operator without a password is no match.
TEST(Accesso, BadgeFindsTheFirstOperatorWhosePasswordPasses)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    const QByteArray chiave = chiaveBadge(base.cartella());
    aggiungiOperatore(dati, 5, QStringLiteral("SENZA"), QString());
    aggiungiOperatore(dati, 3, QStringLiteral("BIANCHI"), QStringLiteral("0004711"));
    aggiungiOperatore(dati, 2, QStringLiteral("VERDI"), QStringLiteral("0004711"));
    const auto trovato = cercaOperatoreDaBadge(dati, chiave, QStringLiteral("0004711"));
    ASSERT_TRUE(trovato);
    EXPECT_EQ(trovato->codice, 3);
    EXPECT_FALSE(cercaOperatoreDaBadge(dati, chiave, QStringLiteral("9999")));
}

// Rows made before the lookup value gain it when their badge is found or their password proven; from
// then on only the row whose value matches is checked against its slow hash.
TEST(Accesso, BadgeLookupValueIsStoredAndThenSelectsTheCandidate)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    const QByteArray chiave = chiaveBadge(base.cartella());
    aggiungiOperatore(dati, 2, QStringLiteral("ROSSI"), QStringLiteral("0004711"));
    aggiungiOperatore(dati, 3, QStringLiteral("BIANCHI"), QStringLiteral("0004712"));
    EXPECT_TRUE(valoreCommessi(dati, 2, QStringLiteral("badgecommesso")).isNull());

    // Trailing blanks of the badge are dropped, as with typed passwords. The row has no lookup
    // value yet, so it is found through its password hash, and the search then writes the value,
    // as the next lines check.
    ASSERT_EQ(cercaOperatoreDaBadge(dati, chiave, QStringLiteral("0004711  "))->codice, 2);
    const QString impronta = valoreCommessi(dati, 2, QStringLiteral("badgecommesso")).toString();
    EXPECT_EQ(impronta, improntaBadge(chiave, QStringLiteral("0004711")));
    EXPECT_FALSE(impronta.contains(QStringLiteral("4711")));
    // The other way to gain the value: the operator's code is already known, so it is written
    // without a search.
    registraImprontaBadge(dati, chiave, 3, QStringLiteral("0004712"));
    EXPECT_EQ(valoreCommessi(dati, 3, QStringLiteral("badgecommesso")).toString(),
              improntaBadge(chiave, QStringLiteral("0004712")));

    // A row whose value belongs to another badge is not even checked.
    db::esegui(dati, QStringLiteral("UPDATE commessi SET badgecommesso = ? WHERE codcommesso = 2"),
               {improntaBadge(chiave, QStringLiteral("altro"))});
    // The password hash of row 2 still belongs to 0004711, so only the replaced lookup value can
    // cause this refusal.
    EXPECT_FALSE(cercaOperatoreDaBadge(dati, chiave, QStringLiteral("0004711")));
    ASSERT_TRUE(cercaOperatoreDaBadge(dati, chiave, QStringLiteral("0004712")));
    // A leading blank is part of the badge, so this is a different one from 0004712.
    EXPECT_FALSE(cercaOperatoreDaBadge(dati, chiave, QStringLiteral(" 0004712")));
    // Another installation's key finds nothing through the values made with this one.
    EXPECT_NE(improntaBadge(QByteArray(32, 'x'), QStringLiteral("0004712")),
              improntaBadge(chiave, QStringLiteral("0004712")));
}

TEST(OperatoreMaster, RecreatedWithTheInstallationPasswordNeverStoredInClear)
{
    // Set before the base is created, so that whatever reads the initial password later finds this
    // value.
    VariabileAmbiente password("VESK_MASTER_PASSWORD", "456");
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // Empties the table so that the call below has to insert row 1 instead of updating one.
    db::esegui(dati, QStringLiteral("DELETE FROM commessi"));
    creaOperatoreMaster(dati, [] { return calcolaHashPassword(passwordMasterIniziale()); });

    const QString memorizzata = valoreCommessi(dati, 1, QStringLiteral("password")).toString();
    EXPECT_NE(memorizzata, QStringLiteral("456"));
    EXPECT_FALSE(memorizzata.contains(QStringLiteral("456")));
    EXPECT_TRUE(verificaPassword(QStringLiteral("456"), memorizzata));
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("dsccommesso")).toString(), QStringLiteral("MASTER"));
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("tot_scontrini")).toInt(), 0);
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("tot_incasso")).toDouble(), 0.0);
    // Reads the rights through the same function the other tests use for single operators. The
    // name "società" is not ASCII, hence the conversion from UTF-8 in the loop.
    const AbilitazioniOperatore abilitazioni = leggiAbilitazioniOperatore(dati, 1);
    for (const char* diritto :
         {"archivi", "vendita", "iva", "dati", "società", "chiusura_fiscale", "visualizza_totali"})
        EXPECT_TRUE(abilitazioni.concessa(QString::fromUtf8(diritto))) << diritto;
}

TEST(OperatoreMaster, ExistingRowRegainsEveryRightAndKeepsItsPassword)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    bool chiamata = false;
    // Makes sure row 1 exists, whether or not the new base already had one.
    creaOperatoreMaster(dati, [&] {
        chiamata = true;
        return QStringLiteral("unused");
    });
    const QString memorizzata = valoreCommessi(dati, 1, QStringLiteral("password")).toString();
    // The first call may have run the callback, so the flag is reset to observe the second call
    // alone.
    chiamata = false;
    // Takes one right away with 0 and another with NULL, since both must return to 1, and sets a
    // counter that must stay at 7.
    db::esegui(dati,
               QStringLiteral("UPDATE commessi SET vendita = 0, archivi = NULL, tot_scontrini = 7 "
                              "WHERE codcommesso = 1"));
    creaOperatoreMaster(dati, [&] {
        chiamata = true;
        return QStringLiteral("unused");
    });
    // The password is asked for only when the row has to be created; for an existing row the hash
    // is neither computed nor replaced.
    EXPECT_FALSE(chiamata);
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("vendita")).toInt(), 1);
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("archivi")).toInt(), 1);
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("tot_scontrini")).toInt(), 7);
    EXPECT_EQ(valoreCommessi(dati, 1, QStringLiteral("password")).toString(), memorizzata);
}

TEST(NormalizzaAbilitazioni, EveryRightOfTheOtherOperatorsBecomesANumber)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // The rights are text columns in older databases; make one so here.
    db::esegui(dati, QStringLiteral("ALTER TABLE commessi ADD COLUMN diritto_testo TEXT"));
    struct Caso {
        QVariant valore;
        QVariant atteso;
    };
    // The number at the start of the text counts, after any blanks: " 2x" gives 2 and "abc" gives
    // 0. NULL also becomes 0, while 0.5 keeps its fraction.
    const Caso casi[] = {
        {QVariant(), 0},         {QStringLiteral("1"), 1},     {QStringLiteral(" 2x"), 2}, {QStringLiteral("abc"), 0},
        {QStringLiteral(""), 0}, {QStringLiteral("0.5"), 0.5},
    };
    // Codes run from 10 in table order, clear of operator 1. The counter goes back to 10 before
    // the second loop so that each row meets its own case again.
    int codice = 10;
    for (const Caso& caso : casi)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, diritto_testo, vendita, "
                                  "tot_scontrini) VALUES (?, 'X', ?, ?, 'tot')"),
                   {codice++, caso.valore, caso.valore});
    // Every value sits both in vendita and in the added text column, so one call covers both kinds
    // of column. The text in tot_scontrini must come through untouched, because totals are not
    // rights.
    normalizzaAbilitazioni(dati);
    codice = 10;
    for (const Caso& caso : casi) {
        const int c = codice++;
        EXPECT_EQ(valoreCommessi(dati, c, QStringLiteral("vendita")).toDouble(), caso.atteso.toDouble())
            << caso.valore.toString().toStdString();
        // Compared as text, so a whole number must come back from the text column as "1" and not
        // as "1.0".
        EXPECT_EQ(valoreCommessi(dati, c, QStringLiteral("diritto_testo")).toString(), caso.atteso.toString());
        EXPECT_EQ(valoreCommessi(dati, c, QStringLiteral("tot_scontrini")).toString(), QStringLiteral("tot"));
    }
    // Operator 11 holds the second case, "1", and operator 10 the first, NULL turned into 0: a
    // right is granted by the first and denied by the second.
    EXPECT_TRUE(leggiAbilitazioniOperatore(dati, 11).concessa(QStringLiteral("diritto_testo")));
    EXPECT_FALSE(leggiAbilitazioniOperatore(dati, 10).concessa(QStringLiteral("diritto_testo")));
}

// Rights are recognized by column name, without regard to case, as TOT_incasso shows. The name
// password is excluded only as a whole, so Password2 is a right. A column added to commessi under
// a new name is treated as a right too, as diritto_testo was above, and its content is turned into
// numbers.
TEST(NormalizzaAbilitazioni, RightColumnsByName)
{
    EXPECT_TRUE(eColonnaAbilitazione(QStringLiteral("vendita")));
    EXPECT_TRUE(eColonnaAbilitazione(QStringLiteral("società")));
    EXPECT_TRUE(eColonnaAbilitazione(QStringLiteral("Password2")));
    EXPECT_FALSE(eColonnaAbilitazione(QStringLiteral("password")));
    EXPECT_FALSE(eColonnaAbilitazione(QStringLiteral("TOT_incasso")));
    EXPECT_FALSE(eColonnaAbilitazione(QStringLiteral("dscCommesso")));
    EXPECT_FALSE(eColonnaAbilitazione(QStringLiteral("codcommesso")));
}
