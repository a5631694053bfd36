#pragma once

#include "db/valuta.h"
#include "exchange/rigaOffertaSede.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

// One record of the fixed-column promotion file (`RigaOffertaSedeFissa`): 256 columns, a shorter
// line padded with blanks.
struct RigaOffertaSedeFissa {
    int anno = 0;
    int numero = 0;
    QDate dataor;  // invalid: the field was blank
    QString codafo;
    QString eanrig;       // 13 characters
    QString descrizione;  // 30 characters
    double imballo = 0;
    QString unitam;
    QString iva;  // 2 characters
    Valuta costo;
    QDate data1;
    QDate data2;
    QString tipo;
    Valuta prezzo;  // the promotional price
    int codrep = 0;

    // Percent by which the cost with VAT lies below the promotional price; none when that is 0.
    std::optional<double> margine() const { return margineSuPrezzo(prezzo, costo, iva); }
};

// Reads one record. None for a line of blanks, which is skipped.
std::optional<std::variant<RigaOffertaSedeFissa, RigaOffertaNonValida>> leggiRigaOffertaSedeFissa(const QString& riga);

// One line of the customer list of promotions (`RigaClienteOfferta`): 15 columns.
struct RigaClienteOfferta {
    int anno = 0;
    int numero = 0;
    qint64 cliente = 0;  // compared as a number: 000012 is 12
};
RigaClienteOfferta leggiRigaClienteOfferta(const QString& riga);

// A record completed from the article tables, as its `locmo` row takes it.
struct LineaOffertaFissa {
    RigaOffertaSedeFissa riga;
    qint64 articoli = 0;
    QString descrizione;  // 35 characters
    QString desgru;       // 20 characters
    QString desfor;       // 45 characters
    double cosmp = 0;
    double ric = 0;
    bool nuovoEan = false;
};
