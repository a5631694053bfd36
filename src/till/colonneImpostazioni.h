#pragma once

#include "till/impostazioniCassa.h"

// The settings that go between one column of the till's `utenti` row and one member of
// `ImpostazioniCassa` by a common rule: the load takes a column that holds something, the save
// writes the member back. Both directions read these tables, so a setting is named once.

// A box stored as its text, cut to `lunghezza` characters (0: as typed).
struct ColonnaTesto {
    const char* colonna;
    QString ImpostazioniCassa::*membro;
    int lunghezza = 0;
};

inline constexpr ColonnaTesto colonneTesto[] = {
    {"ragsoc2", &ImpostazioniCassa::ragsoc2, 50},
    {"codfis", &ImpostazioniCassa::codfis},
    {"piva", &ImpostazioniCassa::piva},
    {"indirizzo", &ImpostazioniCassa::indirizzo},
    {"cap", &ImpostazioniCassa::cap},
    {"località", &ImpostazioniCassa::localita},
    {"pr", &ImpostazioniCassa::provincia},
    {"attività", &ImpostazioniCassa::email},
    {"note", &ImpostazioniCassa::note},
    {"telefono1", &ImpostazioniCassa::telefono1, 16},
    {"telefono2", &ImpostazioniCassa::telefono2, 16},
    {"fax", &ImpostazioniCassa::fax, 16},
    {"indirizzoserver", &ImpostazioniCassa::indirizzoServer},
    {"tessera", &ImpostazioniCassa::prefissoTessera},
    {"ipporta", &ImpostazioniCassa::ipPorta},
};

// A box meant for a whole number: its text is shown as stored, and saved as the number it holds,
// or 0 (`lunghezza` plays no part).
inline constexpr ColonnaTesto colonneNumero[] = {
    {"Ytop", &ImpostazioniCassa::top},
    {"Xleft", &ImpostazioniCassa::left},
    {"altezza", &ImpostazioniCassa::altezza},
    {"larghezza", &ImpostazioniCassa::larghezza},
};

// A check box: ticked by a stored number other than 0, saved as 1 or 0, as a number or as text.
struct ColonnaSpunta {
    const char* colonna;
    bool ImpostazioniCassa::*membro;
    bool comeTesto = false;
};

inline constexpr ColonnaSpunta colonneSpunta[] = {
    {"esenz", &ImpostazioniCassa::stampaEsenzioni},
    {"video2", &ImpostazioniCassa::secondoVideo},
    {"escludid", &ImpostazioniCassa::escludiDisplay, true},
    {"abilitacontrolloscontrino", &ImpostazioniCassa::controlloScontrino, true},
};
