#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class ScritturaRighe;
struct StatoCondiviso;
struct StatoVendita;
class VistaVendita;

// The holder of a loyalty card in the local `clienti`, as the sale screen reads it.
struct ClienteTessera {
    QString cognome;
    QString nome;
    QString codLis;     // price list, blank: keep the receipt's
    QString sel;        // "S": the name is printed on the receipt
    double sconto = 0;  // percent off the total
    QVariant puntisal;  // points balance, Null when none was counted
};

// The first customer (by surname and name) holding the card; none for a blank card. Throws
// db::ErroreDatabase when `clienti` cannot be read.
std::optional<ClienteTessera> cercaTitolareTessera(const QSqlDatabase& dati, const QString& tessera);

// The card text of the card panel as it is searched: blanks around it dropped and every capital "A"
// read as "0" (cards printed with a letter for the zero); a lower-case "a" stays.
QString normalizzaTesseraCercata(const QString& testo);

// `cercaClienteTessera`: the code of the first customer (by surname and name) whose card holds
// `testo` anywhere in its number, matched literally; none when no card does. Throws db::ErroreDatabase
// when `clienti` cannot be read.
std::optional<int> cercaClienteTessera(const QSqlDatabase& dati, const QString& testo);

// " - Cliente: " surname, name and points, as the caption and the second screen show the holder.
QString testoCliente(const ClienteTessera& cliente);

// The sale screen's caption once a card is attached.
QString didascaliaVendita(int numeroDocumento, const QDate& oggi, const QString& nomeOperatore, const QString& listino,
                          const QString& testoCliente);

// What the screen shows after a card was attached.
struct EsitoTessera {
    QString testoCliente;        // empty: no known customer
    bool scontoCliente = false;  // the customer's discount is in force: total key refreshed, percent key off
};

// `associaTessera`: attaches the card to the receipt in progress. The holder's price list takes
// effect (with the alarm and a warning for list "02" or "03", which also applies when no holder is
// found and the receipt already had such a list); the holder's discount becomes the receipt's
// percent-on-total line, written once and recomputed when the receipt already has it. Throws
// db::ErroreDatabase when `clienti` or `movimenti` cannot be read.
EsitoTessera associaTessera(StatoCondiviso& condiviso, const QString& tessera, StatoVendita& vendita,
                            ScritturaRighe& scrittura, VistaVendita& vista);
