/*
 * Reads the operators from `commessi` and decides whether a typed text lets one in. At the login
 * list `selezionaOperatore` copies the chosen operator's name and stored password into the
 * session, and `verificaAccesso` then checks the typed text against that copy, so the selection
 * must come first. A badge skips the list: `cercaOperatoreDaBadge` goes from the text straight to
 * a row and leaves the session to its caller. Both ways end in `passwordCorretta`, so they trim
 * and refuse typed text alike.
 */
#include "till/sessioneOperatore.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "till/chiaveBadge.h"
#include "till/passwordOperatore.h"
#include "till/valoriCampo.h"

namespace {

constexpr int lunghezzaNome = 30;

// Reads by position: a query must select code, name and password first, in this order. A code that
// cannot be read as a number becomes 0.
Operatore operatoreDaRiga(const QSqlQuery& riga)
{
    return {static_cast<int>(interoDaCampo(riga.value(0)).value_or(0)), riga.value(1).toString(),
            riga.value(2).toString()};
}

std::vector<Operatore> operatori(const QSqlDatabase& dati, const QString& sql, const QVariantList& valori = {})
{
    std::vector<Operatore> elenco;
    QSqlQuery query = db::esegui(dati, sql, valori);
    while (query.next()) elenco.push_back(operatoreDaRiga(query));
    return elenco;
}

// The login counts the first 10 characters typed without the blanks after them; a blank typed before
// the password counts, so such a text never matches a stored password.
bool passwordCorretta(const QString& digitata, const QString& memorizzata)
{
    // The cut comes before the blanks are dropped: "abc", seven blanks and "xyz" is cut to "abc"
    // and seven blanks, then to "abc".
    QString testo = digitata.left(lunghezzaPassword);
    while (testo.endsWith(u' ')) testo.chop(1);
    if (testo.isEmpty() || testo.startsWith(u' ')) return false;
    return verificaPassword(testo, memorizzata);
}

}  // namespace

std::vector<Operatore> elencaOperatori(const QSqlDatabase& dati)
{
    return operatori(dati,
                     QStringLiteral("SELECT codcommesso, dsccommesso, password FROM commessi "
                                    "ORDER BY dsccommesso COLLATE %1")
                         .arg(QLatin1String(db::collazioneTesti)));
}

std::optional<Operatore> cercaOperatore(const QSqlDatabase& dati, int codice)
{
    auto trovati =
        operatori(dati, QStringLiteral("SELECT codcommesso, dsccommesso, password FROM commessi WHERE codcommesso = ?"),
                  {codice});
    if (trovati.empty()) return std::nullopt;
    return trovati.front();
}

std::optional<Operatore> cercaOperatoreDaBadge(const QSqlDatabase& dati, const QByteArray& chiave,
                                               const QString& testoDigitato)
{
    // Only the rows whose lookup value matches, and those that have none yet, are checked against
    // their slow hash; a row found without one gains it.
    const QString impronta = improntaBadge(chiave, testoDigitato);
    // A row holding a different lookup value is not even tried, so a changed password must be
    // followed by `registraImprontaBadge`, or its badge is no longer found. Ordering by rowid
    // settles which operator wins when two share a password.
    QSqlQuery candidati = db::esegui(dati,
                                     QStringLiteral("SELECT codcommesso, dsccommesso, password, badgecommesso "
                                                    "FROM commessi WHERE badgecommesso = ? OR badgecommesso IS NULL "
                                                    "OR badgecommesso = '' ORDER BY rowid"),
                                     {impronta});
    while (candidati.next()) {
        const Operatore operatore = operatoreDaRiga(candidati);
        if (!passwordCorretta(testoDigitato, operatore.passwordMemorizzata)) continue;
        // NULL reads as an empty text, so the update runs only for a row that had no lookup value.
        if (candidati.value(3).toString() != impronta)
            registraImprontaBadge(dati, chiave, operatore.codice, testoDigitato);
        return operatore;
    }
    return std::nullopt;
}

void registraImprontaBadge(const QSqlDatabase& dati, const QByteArray& chiave, int codice, const QString& password)
{
    const QString impronta = improntaBadge(chiave, password);
    // An empty value is not stored, because the search takes an empty column as a row still
    // without one.
    if (impronta.isEmpty()) return;
    db::esegui(dati, QStringLiteral("UPDATE commessi SET badgecommesso = ? WHERE codcommesso = ?"), {impronta, codice});
}

std::optional<Operatore> selezionaOperatore(SessioneOperatore& sessione, const QSqlDatabase& dati,
                                            const QString& testoLista, int codiceLista)
{
    // Cleared before the search, so that a code matching no operator cannot leave the previous
    // operator's password in the session.
    sessione.passwordOperatore.clear();
    sessione.nomeOperatore = testoFisso(testoLista, lunghezzaNome);
    sessione.codOperatore = codiceLista;
    auto operatore = cercaOperatore(dati, codiceLista);
    if (!operatore) return std::nullopt;
    // The name from the table replaces the list's text, which stays only when the code is not
    // found.
    sessione.nomeOperatore = testoFisso(operatore->nome, lunghezzaNome);
    sessione.passwordOperatore = operatore->passwordMemorizzata;
    return operatore;
}

EsitoAccesso verificaAccesso(const SessioneOperatore& sessione, bool operatoreTrovato, const QString& testoLista,
                             const QString& passwordDigitata)
{
    // `operatoreTrovato` is the outcome of the selection. This test comes first so that a missing
    // choice is not reported as a wrong password.
    if (testoLista.isEmpty() || !operatoreTrovato) return EsitoAccesso::operatoreNonSelezionato;
    if (passwordDigitata.isEmpty()) return EsitoAccesso::passwordErrata;
    // An operator without a password is never let in by a typed text.
    if (sessione.passwordOperatore.isEmpty()) return EsitoAccesso::passwordErrata;
    return passwordCorretta(passwordDigitata, sessione.passwordOperatore) ? EsitoAccesso::accettato
                                                                          : EsitoAccesso::passwordErrata;
}

QString passwordMasterIniziale()
{
    const QString impostata = qEnvironmentVariable("VESK_MASTER_PASSWORD");
    return impostata.isEmpty() ? QStringLiteral("123") : impostata;
}
