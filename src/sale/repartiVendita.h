#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QColor>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A department (`reparti`) as the department keys and `carica` read it.
struct RepartoVendita {
    int reparto = 0;
    QString descrizione;           // Null read as empty
    std::optional<QString> iva;    // trimmed; none when Null
    std::optional<Valuta> prezzo;  // fixed price; none when the column holds no value
    int icone = 0;                 // 0: the PLU list picker, other: the picture picker
};

// How one department key of a page is painted.
struct TastoReparto {
    int tasto = 0;  // 1 to 9
    QString caption;
    std::optional<QColor> colore;  // none: the key keeps its colour
    bool attivo = false;           // `flagAttiv` "S"; a key that is not is disabled
};

// Every function throws db::ErroreDatabase when `reparti` cannot be read.

std::optional<RepartoVendita> cercaReparto(const QSqlDatabase& dati, int reparto);

// `cercaReparto` with its statement prepared once, for the line path that asks it at every entry.
class RicercaReparto {
public:
    RicercaReparto();
    std::optional<RepartoVendita> cerca(const QSqlDatabase& dati, int reparto);

private:
    IstruzionePreparata query_;
};

// The department of a key position; of two on one position the lower code wins.
std::optional<int> repartoInPosizione(const QSqlDatabase& dati, int posizione);

// The keys of page `pagina` (0: positions 1 to 9), in position order. Of two departments on one
// position the one `repartoInPosizione` sells comes last, so that its key shows it.
QList<TastoReparto> leggiTastiReparto(const QSqlDatabase& dati, int pagina);
