#pragma once

#include <QString>

// How far a device took one document. A writer numbers the commands of a document from 0 in the
// order it builds them; built again from the same stored lines, the list is the same, so a retry
// sends from `primoNonPreso` and no command reaches the device twice.
struct EsitoStampa {
    enum class Stato {
        stampato,     // the device took the whole document
        nonStampato,  // the device holds nothing of it: nothing was taken, or the document was voided
        inSospeso,    // the device holds part of it; only a retry from `primoNonPreso` or a forced close ends it
    };

    Stato stato = Stato::nonStampato;
    int primoNonPreso = 0;

    static EsitoStampa completo(int comandi) { return {Stato::stampato, comandi}; }
    static EsitoStampa nulla() { return {Stato::nonStampato, 0}; }
    // Part of the document is on the device when the first `presi` commands were taken; with none
    // taken from a document not yet begun, the device holds nothing.
    static EsitoStampa finoA(int presi, bool iniziato)
    {
        return {iniziato || presi > 0 ? Stato::inSospeso : Stato::nonStampato, presi};
    }
    // An attempt from command `daComando` that the device took nothing more of: the document stands
    // where it stood.
    static EsitoStampa fermoA(int daComando) { return finoA(daComando, daComando > 0); }

    bool stampato() const { return stato == Stato::stampato; }
    bool inSospeso() const { return stato == Stato::inSospeso; }
};

// The question that offers one more attempt after a failed print; the attempt resumes where the device
// stopped.
inline const QString domandaRiprovaStampa =
    QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, cliccare su SI.");
