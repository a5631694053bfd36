#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

// `formattaDidascaliaTasto`: the caption of a department key. Up to 10 characters as it is; longer,
// the first word cut to 10 characters over the second cut to 8 (with "..." when it was longer); a
// single long word gives its first 8 characters and "...".
QString formattaDidascaliaTasto(const QString& descrizione);

// The face colour of a department key from `reparti.colore`: Null or an empty text gives the light
// green 2947516, a number (decimal or "&H" hexadecimal) that colour; a text that is not a number
// leaves the key's colour as it is (no value).
std::optional<QColor> coloreTastoReparto(const QVariant& colore);
