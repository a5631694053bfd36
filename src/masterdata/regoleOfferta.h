#pragma once

#include "db/numeriDigitati.h"
#include "db/valuta.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// The rules of the offer editor without its window: the six kinds an offer's amounts give, the boxes
// each kind opens, and the checks of a save in their order.

// The kind is not stored: it follows from which amounts are above 0, tested in this order.
enum class TipoOfferta {
    sogliaOmaggio,
    puntiFedelta,
    sogliaSenzaOmaggio,
    scontoPercentuale,
    scontoValore,
    taglioPrezzo
};

// The amount boxes of the editor.
enum class CasellaImporto { przw, sogliaw, omaggiow, percw, valw, puntifw };
inline constexpr int numeroCaselleImporto = 6;

// The boxes a check can send the focus to.
enum class CasellaOfferta { descw, dat1w, dat2w, h1w, h2w, przw, sogliaw, omaggiow, percw, valw, puntifw };

// The amounts of a stored offer that decide its kind; an empty amount is none.
struct ImportiOfferta {
    std::optional<double> soglia;
    std::optional<double> omaggio;
    std::optional<double> sconto;
    std::optional<double> scoval;
    std::optional<double> puntif;
};

TipoOfferta tipoOfferta(const ImportiOfferta& importi);

// Whether the kind opens the box for entry (the others are read-only and stored as 0).
bool casellaAperta(TipoOfferta tipo, CasellaImporto casella);
// The name of an amount box of the offer editor.
QString nomeCasellaImporto(CasellaImporto casella);
// The rule of a number box of the offer editor.
RegolaNumero regolaImportoOfferta(CasellaImporto casella);

// `verificaOra`: hours and minutes, optional seconds, separated by ":", hours 0 to 23, minutes and
// seconds 0 to 59. An empty text is no time.
std::optional<QTime> verificaOra(const QString& testo);

// A typed date, read day first ("05/03/2024", two-digit years too); none when it is no date.
std::optional<QDate> leggiDataDigitata(const QString& testo);

// What the editor's boxes hold when CONFERMA is pressed.
struct CaselleOffertaTesto {
    QString descrizione;
    QString dataInizio;
    QString oraInizio;
    QString dataFine;
    QString oraFine;
    std::array<QString, numeroCaselleImporto> importi;  // in `CasellaImporto` order
    TipoOfferta tipo = TipoOfferta::taglioPrezzo;
    bool soloFidelity = false;
    NumeriCaricati caricati;  // the amounts as loaded, by box name: left as shown, stored again exactly
};

// An offer as the editor stores it.
struct DatiOfferta {
    QString descrizione;
    QDate dataInizio;
    QTime oraInizio;
    QDate dataFine;
    QTime oraFine;
    Valuta prezzo;
    double soglia = 0;
    double omaggio = 0;
    double sconto = 0;
    Valuta scoval;
    double puntif = 0;
    bool soloClienti = false;
};

struct ErroreOfferta {
    CasellaOfferta casella;
    QString messaggio;
};

// The checks of a save in their order; the first that fails is returned. Otherwise the offer to store,
// with 0 in every amount its kind does not use.
struct EsitoControlloOfferta {
    std::optional<ErroreOfferta> errore;
    DatiOfferta offerta;
};
EsitoControlloOfferta controllaOfferta(const CaselleOffertaTesto& caselle);

// The offer as the editor loaded it, for a save to write only what differs: `mostrata`, the check's
// reading of the boxes as loaded, with the row's own `importi` in every amount the kind keeps closed,
// so that a save stores its 0 over a value the kind does not use.
DatiOfferta offertaCaricata(DatiOfferta mostrata, TipoOfferta tipo, const ImportiOfferta& importi);
