#pragma once

#include "db/valuta.h"
#include "till/modelloElenco.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The PLU articles (`tipart` 4) of one department, as the two PLU pickers of the sale screen show
// them. Every function throws db::ErroreDatabase when `codean` cannot be read.

// The list of the list picker: the department's PLUs in description order, "*** " before those of an
// offer; with a text, only those whose description contains it in any case, accented capitals too.
QueryElenco queryElencoPlu(int reparto, const QString& testo = {});

// The column of the code in that list.
inline const QString colonnaCodicePlu = QStringLiteral("codean.eanare");

// One position of the picture picker.
struct PosizionePlu {
    QString codice;
    Valuta prezzo;
    QImage immagine;
};

inline constexpr int numeroPosizioniPlu = 24;

// The 24 positions (index 0 is position 1). A PLU takes the position it names when it has a price and
// its picture, looked up under the base folder's "icone", reads; the later one in description order
// wins a position. Rows without a position in 1 to 24, a price or a readable picture are skipped.
std::array<std::optional<PosizionePlu>, numeroPosizioniPlu> leggiPosizioniPlu(const QSqlDatabase& dati, int reparto,
                                                                              const QString& cartellaBase);
