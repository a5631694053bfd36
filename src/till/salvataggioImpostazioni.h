#pragma once

#include "db/numeriDigitati.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct ConfigurazioneCassa;
struct ImpostazioniCassa;

// The write side of the till's configuration: what the settings form's save stores in the till's
// `utenti` row and in the `comunicazioni` rows 1, 2, 3 and 7, read back by `leggiRigaCassa` and
// `leggiComunicazioni`.

// The boxes the save checks, in the order it checks them.
enum class CampoImpostazioni {
    ragsoc,
    prefissoPv,
    codicePv,
    fondoCassa,
    prefissoTessera,
    ipPorta,
    indirizzoServer,
    portaStampante,
    portaScanner,
    portaBilancia,
    listino,
    top,
    left,
    altezza,
    larghezza,
    nrCassa,
};

// The rule of a number box of the settings (cash float, price list, window place and size, till
// number); the save stores what this rule reads.
RegolaNumero regolaImpostazione(CampoImpostazioni campo);

// The settings form's box of a number setting (the name its loaded number is remembered by).
QString casellaImpostazione(CampoImpostazioni campo);

// The working year typed in the settings' year combo: a whole year from 1 to 9999, blanks around it
// ignored.
extern const RegolaNumero regolaAnnoLavoro;

struct RifiutoImpostazioni {
    CampoImpostazioni campo;
    QString messaggio;
    int stile = 0;  // the message box style word
};

// Steps before anything is written: an empty cash float, card prefix, price list or window box
// becomes "0" (it shows so); then the first box that cannot be stored is named with its message. None
// when everything can be stored.
std::optional<RifiutoImpostazioni> controllaImpostazioni(ImpostazioniCassa& impostazioni,
                                                         const ConfigurazioneCassa& copia);

// The folder under the base folder that the printer type's command files need, or none.
std::optional<QString> cartellaDispositivo(const ConfigurazioneCassa& copia);

// Creates that folder when missing; the message to show when it cannot be created.
std::optional<QString> preparaCartellaDispositivo(const ConfigurazioneCassa& copia);

// Stores the till's row (added when missing) and the four device rows (added with their description
// when missing) in one transaction: a failure leaves both tables as they were.
// Throws db::ErroreDatabase.
void scriviImpostazioniCassa(const QSqlDatabase& dati, const ImpostazioniCassa& impostazioni,
                             const ConfigurazioneCassa& copia);

// A port as the operator types or picks it: its number ("7") or its name ("COM7", any case); none
// for an empty text (no port) and for a text that is no port.
std::optional<int> leggiPorta(const QString& testo);

// Whether a text is a dotted IPv4 address (four numbers 0 to 255).
bool eIndirizzoIpv4(const QString& testo);
