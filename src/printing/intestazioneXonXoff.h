#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The shop's data of the till's `utenti` row as the shop header prints it (Null columns empty).
struct DatiNegozio {
    QString dscutente;
    QString indirizzo;
    QString telefono1;
    QString localita;
    QString pr;
    QString piva;
};

// The till's `utenti` row as shop data; none when the row is missing.
std::optional<DatiNegozio> leggiDatiNegozio(const QSqlDatabase& dati, int codiceAzienda);

// The shop header (`intestazioneNegozio`) of a non-fiscal document on the Custom XON/XOFF printer:
// name, address, telephone, town and VAT number centred in the receipt width, then an empty line.
// Without the shop's row its lines are dashes. It goes inside a document its caller has opened.
QStringList comandiIntestazioneXONXOFFc(const std::optional<DatiNegozio>& negozio, int larghezzaScontrino);

// The header of the till `codiceAzienda` for its caller's document. Throws db::ErroreDatabase when the
// row cannot be read.
QStringList stampaIntestazioneXONXOFFc(const QSqlDatabase& dati, int codiceAzienda, int larghezzaScontrino);
