#pragma once

#include "db/valuta.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

// A date of the head office's promotion files: dd/mm/yyyy (one-digit day or month too), dd/mm/yy,
// dd-mm-yyyy, dd.mm.yyyy, ddmmyyyy, yyyymmdd or yyyy-mm-dd. Invalid when it reads as none of them.
QDate leggiDataSede(const QString& testo);

// One line of the joined promotion file (`RigaOffertaSede`), its fields read and cut to their columns.
struct RigaOffertaSede {
    int anno = 0;
    int numero = 0;
    QDate dataor;  // invalid: the field was empty
    QString codafo;
    QString eanrig;       // 13 characters
    QString descrizione;  // the first 30 characters of the field
    double imballo = 0;
    QString unitam;
    QString iva;  // 2 characters
    Valuta przpub;
    Valuta costof;
    QDate data1;
    QDate data2;
    QString tipo;
    Valuta przpro;
    QString dsccliente;  // the promotion text, whole
    int codrep = 0;

    // The description as stored: 30 characters padded to 35.
    QString descrizioneColonna() const;
    // The offer text as stored: the first 25 characters of the promotion text.
    QString taglia() const { return dsccliente.left(25); }
    // Percent by which the promotion price with VAT lies below the public price, two decimals
    // halves to even; none when the public price is 0.
    std::optional<double> margine() const;
};

// Percent by which `importo` with the VAT of code `iva` (read as a number from its start) lies below
// `prezzo`, two decimals halves to even; none when `prezzo` is 0.
std::optional<double> margineSuPrezzo(Valuta prezzo, Valuta importo, const QString& iva);

// A whole-number field of a 16-bit column: read from its start, halves to even; none outside 16 bits.
std::optional<int> interoColonna(const QString& campo);

// Why a line was refused.
struct RigaOffertaNonValida {
    QString motivo;  // for the log
};

// Reads one line (CR LF already removed). None for a line of blanks, which is skipped.
std::optional<std::variant<RigaOffertaSede, RigaOffertaNonValida>> leggiRigaOffertaSede(const QString& riga);
