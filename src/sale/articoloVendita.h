#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// An article (`codean`) as a sale line reads it. Columns without a value are none; prices without
// one count 0.
struct ArticoloVendita {
    QString eanare;
    std::optional<QString> desart;
    std::optional<int> codrep;
    std::optional<int> numpro;
    int tipart = 0;
    Valuta przpub;
    Valuta prezzo2;
    Valuta prezzo3;
};

// The article of a code, or of the weighed-price article an in-store code names (codiceInterno.h).
// Throws db::ErroreDatabase when `codean` cannot be read.
std::optional<ArticoloVendita> cercaArticoloVendita(const QSqlDatabase& dati, const QString& codice);

// The same lookup with its statement prepared once, for the line completion of the sale screen.
class ArticoliVendita {
public:
    ArticoliVendita();
    std::optional<ArticoloVendita> cerca(const QSqlDatabase& dati, const QString& codice);

private:
    IstruzionePreparata esatto_;
};
