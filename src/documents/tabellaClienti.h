#pragma once

#include "till/modelloElenco.h"
#include "till/valoriCampo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <limits>
#include <optional>

// The customer register `clienti`, in the till's own database or in the server's. The server copy
// names four columns otherwise (`dsccliente`, `nazione`, `punticum`, `puntisca`); this is the one
// place that maps them. Every call throws db::ErroreDatabase on a database failure.

enum class CopiaClienti { locale, server };

// One customer as the forms read and write it.
struct Cliente {
    int codcliente = 0;
    QString cognome;
    QString nome;
    QString email;
    QString codfis;
    QString piva;
    double sconto = 0;
    QString indirizzo;
    QString cap;
    QString citta;
    QString provincia;
    QString telefono1;
    QString telefono2;
    QString fax;
    QString stato;
    QString tessera;
    double puntiaccum = 0;
    double puntiutil = 0;
    double puntisal = 0;
    double punticalc = 0;
    QString note;
    QString sel;
    QString codlis;
    std::optional<QDate> datanascita;
    std::optional<QDate> dataagg;
    QString flagagg;
    QVariant timbro;  // the row's identity stamp, as read
};

// The searches of the customer list: each lists the rows from the typed value onward, in the order
// of its column, whatever their state.
struct RicercaClienti {
    enum class Campo { nessuna, cognome, piva, indirizzo, codice };
    Campo campo = Campo::nessuna;
    QString testo;
};

// Customer codes run from 1 to the highest whole number of 32 bits.
inline constexpr int codiceClienteMassimo = std::numeric_limits<int>::max();
inline const QString messaggioClientiEsauriti =
    QStringLiteral("ATTENZIONE!!! Raggiunto il numero massimo di clienti (%1): nessun codice libero...")
        .arg(codiceClienteMassimo);

// The outcome of storing a new customer: the code it got, which differs from the one proposed when
// another till saved a customer under that code meanwhile (0: no code was free, nothing stored), and
// the identity stamp the row got.
struct ClienteInserito {
    int codice = 0;
    bool codiceCambiato = false;
    QVariant timbro;
};

class TabellaClienti {
public:
    TabellaClienti(QSqlDatabase database, CopiaClienti copia);

    CopiaClienti copia() const { return copia_; }
    const QSqlDatabase& database() const { return database_; }

    // The column that holds `nomeLocale` in this copy ("cognome" is "dsccliente" on the server).
    QString colonna(const QString& nomeLocale) const;

    std::optional<Cliente> leggi(int codice) const;
    // The code a new customer is proposed: the highest plus 1, or 1 on an empty table; past
    // `codiceClienteMassimo` the lowest code free; none when every code is taken.
    std::optional<int> codiceNuovo() const;
    // Stores a new customer under its code, or under a free one (as `codiceNuovo` finds it) when that
    // code was taken meanwhile; one write transaction, so no other customer is ever overwritten. With
    // `tesseraDelCodice` the card is the code it got, in 13 digits.
    ClienteInserito inserisci(const Cliente& cliente, bool tesseraDelCodice = false) const;
    // Writes the customer's row: the columns whose value differs from `caricato` (the row as the form
    // loaded it; none: every column), and the update's date and flag. Only the row `caricato` was read
    // from is written (its stamp); false when it is gone, or another till stored it again meanwhile.
    bool aggiorna(const Cliente& cliente, const std::optional<Cliente>& caricato = std::nullopt) const;
    void elimina(int codice) const;
    // Whether the customer is among the rows of a list query of this register.
    bool elencato(const QueryElenco& query, int codice) const;

    // The list: every customer, or those of state `filtro` ("A"/"S"; blank: all), or a search.
    QueryElenco queryElenco(const QString& filtro) const;
    QueryElenco queryElenco(const RicercaClienti& ricerca) const;

private:
    QList<ColonnaElenco> colonneElenco() const;
    QVariantList valoriRiga(const Cliente& cliente) const;
    // The columns a save writes, in the order of `valoriRiga`.
    QStringList colonneRiga() const;

    QSqlDatabase database_;
    CopiaClienti copia_;
};

// The card of a customer who has none: the code in 13 digits (42 gives "0000000000042").
QString tesseraPredefinita(int codice);

// Whether the customer has credits still open (`crete` of the till's own database, `fl1ts` "N").
bool haCreditiAperti(const QSqlDatabase& datiLocali, int codice);
