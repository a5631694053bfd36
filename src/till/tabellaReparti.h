#pragma once

#include "db/valuta.h"
#include "till/modelloElenco.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The departments (`reparti`) as the list, the editor, the upload and the reports read and write them.
// Every function throws db::ErroreDatabase when the table cannot be read or written.

// One department's takings of the period since the last fiscal closing.
struct TotaleReparto {
    int reparto = 0;
    QString descrizione;  // Null: empty
    QString iva;
    std::optional<Valuta> incasso;   // Null: none
    std::optional<double> quantita;  // `quantità`, articles sold; Null: none
};

// The totals as the reports print them: "#,###,##0.00" and "#,###,##0", an empty text for a Null.
QString testoIncasso(const TotaleReparto& totale);
QString testoQuantita(const TotaleReparto& totale);

// Every department code, in ascending order.
QList<int> codiciReparti(const QSqlDatabase& dati);

// The departments whose takings are not 0 (a Null counts as 0), in ascending order of code.
QList<TotaleReparto> totaliReparti(const QSqlDatabase& dati);

// A department as the editor shows and stores it. Null columns are empty or none.
struct Reparto {
    int reparto = 0;
    QString descrizione;
    QString iva;
    std::optional<Valuta> prezzo;
    std::optional<Valuta> prezzomax;
    QString fmarg;  // "N": no fixed margin
    std::optional<double> marg;
    QString note;
    QString colore;
    std::optional<QString> flagAttiv;  // Null stays apart from an empty text: only Null and "N" hide the key
    std::optional<int> posizione;
    int icone = 0;
    int escludopunti = 0;
    QVariant timbro;  // the row's identity stamp, as read
};

// The department list: every department by code; from a code on; from a name on, by name.
QueryElenco queryElencoReparti();
QueryElenco queryRepartiDaCodice(int codice);
QueryElenco queryRepartiDaNome(const QString& nome);

// Every department of a list query in the list's order, with what the upload and the reports read.
QList<Reparto> repartiElencati(const QSqlDatabase& dati, const QueryElenco& query);
QList<TotaleReparto> totaliElencati(const QSqlDatabase& dati, const QueryElenco& query);

std::optional<Reparto> leggiReparto(const QSqlDatabase& dati, int reparto);

// The code proposed for a new department: the highest plus 1, 1 on an empty table.
int prossimoCodiceReparto(const QSqlDatabase& dati);

// Stores a department: a new one only when its code is free (false when taken, nothing written),
// with takings and quantity 0; an existing one by its code, totals kept, into the row that still has
// the stamp `timbro` it was read with (none: the row of the code; false when it has gone, or was stored
// again under its code).
bool inserisciReparto(const QSqlDatabase& dati, const Reparto& reparto);
bool aggiornaReparto(const QSqlDatabase& dati, const Reparto& reparto, const std::optional<QVariant>& timbro);

// The articles (`codean.codrep`) of a department.
int articoliDelReparto(const QSqlDatabase& dati, int reparto);
void eliminaReparto(const QSqlDatabase& dati, int reparto);

// Gives every department without a key position (Null or 0) the next free one after the highest in
// use, in the order of position and code, in one transaction.
void assegnaPosizioniMancanti(const QSqlDatabase& dati);

// A key colour (`colori`): "&H" and eight hex digits, and its name.
struct ColoreTasto {
    QString codice;
    QString descrizione;
};

// Adds the nine standard colours that are missing (`inseriscoColori`) and returns every colour by name.
QList<ColoreTasto> inseriscoColori(const QSqlDatabase& dati);
