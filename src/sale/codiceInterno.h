#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// An in-store code ("2...", the price written in it) that is no article itself names a weighed-price
// article (`tipart` 5): the first, in code order, whose 13-character code has the same first seven
// characters. The article lookup and the line completion both go through here, so the article that
// was checked is the article that is priced.
// None when the code is not an in-store code or no article matches. Throws db::ErroreDatabase.
std::optional<QString> codiceArticoloInterno(const QSqlDatabase& dati, const QString& codice);
