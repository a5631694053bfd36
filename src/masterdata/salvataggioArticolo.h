#pragma once

#include "db/numeriDigitati.h"

#include "till/tabellaArticoli.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <variant>

// The save of the article editor (`agg_art`) on plain values: the boxes as typed in, the article
// as stored out, or the refusal with the box it concerns.

// The editor's boxes and choices.
struct CampiArticolo {
    QString ean;
    QString descrizione;
    QString prezzo;
    QString punti;
    QString limite;
    QString entrata;
    QString uscita;
    int tipo = 1;       // option 1 "NORMALE" to 6 "Esente"
    int reparto = 0;    // the editor's own department (0: none chosen)
    QString codiceIva;  // the editor's own VAT code (blank: none)
    int repartoPunti = 0;
    bool escludo = false;
    bool unico = false;
    QString immagine;
    int posizione = 1;
    NumeriCaricati caricati;  // what the editor loaded into its number boxes, by box name
};

enum class CasellaArticolo { ean, descrizione, iva, prezzo, reparto, punti, limite, entrata, uscita };

// The number boxes of the article editor. An empty box is none, which these columns keep as 0 (no
// price of a gift, no points, no limit, no stock moved).
RegolaNumero regolaCasellaArticolo(CasellaArticolo casella);
// The editor's name of a number box, by which its loaded value is known.
QString nomeCasellaArticolo(CasellaArticolo casella);

struct RifiutoArticolo {
    QString messaggio;
    CasellaArticolo casella;
};

inline constexpr int tipoRegalo = 2;

inline const QString messaggioCodiceEanPresente = QStringLiteral("ATTENZIONE!!! Codice EAN già presente in archivio...");

// Checks the boxes in the editor's order (a number box left as loaded gives its stored value back,
// whatever path wrote it) and gives the row to store: a new article under its EAN
// padded with "0" to 13, an existing one always under the code it was opened with (`codiceAperto`).
// Throws db::ErroreDatabase when `codean` cannot be read.
std::variant<SchedaArticolo, RifiutoArticolo> componiSchedaArticolo(const QSqlDatabase& dati,
                                                                    const CampiArticolo& campi, bool nuovo,
                                                                    const QString& codiceAperto, const QDate& oggi);
