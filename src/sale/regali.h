#pragma once

#include <QSqlDatabase>
#include <QString>

struct Articolo;
struct StatoVendita;

// The checks the article look-up runs on gift articles (`tipart` 2), which are paid with the points
// of a loyalty card. The code is compared exactly: a typed text is never a pattern. Both throw
// db::ErroreDatabase when a table cannot be read.

// Whether the article read is a gift article.
bool articoloRegalo(const Articolo& articolo);

// `verificaArticoloRegalo`: whether the article of the code is a gift article (false when there is
// no such article).
bool verificaArticoloRegalo(const QSqlDatabase& dati, const QString& codice);

// `verificaPuntiRegalo`: true when the points of the receipt's card do not cover `quantita` pieces
// of the article on top of the points the receipt already spends (`puntiUsatiScontrino`); an
// article that does not exist is not covered. A balance equal to the points needed is enough. Leaves
// the article's kind in the line in preparation (`tipoArticoloCorrente`). For a gift tied to a department,
// `valoreRepartoInsufficiente` becomes 1 when the spend of receipt `numero` of year `anno` in that department does not
// exceed what the gift takes off (its price, negative for a gift that works as a discount, times the quantity); else 0.
bool verificaPuntiRegalo(const QSqlDatabase& dati, int anno, int numero, StatoVendita& vendita, const QString& codice,
                         double quantita, int& valoreRepartoInsufficiente);
