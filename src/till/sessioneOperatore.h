#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// Who is logged in (`SessioneOperatore`), for every later form.
struct SessioneOperatore {
    int codOperatore = 0;                 // `commessi.codcommesso`; follows the list's choice at the login
    QString nomeOperatore;                // 30 characters, padded on the right
    QString passwordOperatore;            // stored form of the chosen operator's password; empty: none
    bool autorizzazioneConcessa = false;  // result of the supervisor prompt
    int annoLavoro = 0;                   // working year, set by the main menu
};

// One row of the operator list.
struct Operatore {
    int codice = 0;
    QString nome;
    QString passwordMemorizzata;  // empty: the operator has no password
};

// Every operator in the order the login list shows them (by name).
std::vector<Operatore> elencaOperatori(const QSqlDatabase& dati);

std::optional<Operatore> cercaOperatore(const QSqlDatabase& dati, int codice);

// The first operator, in the table's order, whose stored password the typed text passes (a badge),
// found through the lookup values made with the installation's `chiave` (see till/chiaveBadge.h).
std::optional<Operatore> cercaOperatoreDaBadge(const QSqlDatabase& dati, const QByteArray& chiave,
                                               const QString& testoDigitato);

// Stores the lookup value of an operator's password, after a login that proved it or a save.
void registraImprontaBadge(const QSqlDatabase& dati, const QByteArray& chiave, int codice, const QString& password);

// The selection change of the operator list: the session follows the list's text and bound code;
// returns the chosen operator, none when the code matches no operator.
std::optional<Operatore> selezionaOperatore(SessioneOperatore& sessione, const QSqlDatabase& dati,
                                            const QString& testoLista, int codiceLista);

enum class EsitoAccesso { accettato, operatoreNonSelezionato, passwordErrata };

// Steps 2 to 5 of the login: an operator must be chosen and found; the typed text must not be empty
// and must pass the chosen operator's stored password (an operator without one takes any text).
EsitoAccesso verificaAccesso(const SessioneOperatore& sessione, bool operatoreTrovato, const QString& testoLista,
                             const QString& passwordDigitata);

// The initial password of operator 1: the setting VESK_MASTER_PASSWORD, "123" when it is not set.
QString passwordMasterIniziale();
