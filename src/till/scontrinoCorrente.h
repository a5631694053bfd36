#pragma once

#include "db/valuta.h"
#include "till/valoriNominati.h"

#include <QDate>
#include <QString>

#include <optional>

// The receipt in progress on the sale screen (`ScontrinoCorrente`), shared with the forms that print,
// invoice or book it. A number of 0 means no number: no line can be written.
struct ScontrinoCorrente {
    int numeroDocumento = 0;
    double progressivoScontrino = 0;  // daily progressive, a whole number
    QDate dataDocumento;
    QString statoScontrinoCorrente;  // "A" open, "C" closed
    int numeroRiga = 1;              // `bns` of the next line
    int numeroUltimoScontrino = 0;
    int modoStorno = 0;          // 1 while the void key is armed
    QString tipoScontoCorrente;  // "AV", "AP", "TV", "TP"
};

// A receipt line as its caller describes it (`RigaCorrente`), a value handed to `carica` and `movim`.
// The sale screen keeps the one in preparation; after each line its kind goes back to 3 (article).
struct RigaCorrente {
    QString codiceCorrente;  // 13 characters
    double quantitaCorrente = 1;
    Valuta importoCorrente;
    QString descrizioneCorrente;
    int tipoRecordCorrente = tipoRecord::articolo;
    int repartoCorrente = 0;
    QString codiceIvaCorrente;
    QString codiceIvaReparto;
    int tipoArticoloCorrente = 0;
    int escludiPuntiCorrente = 0;
    QString descrizioneOfferta;
    int codiceOffertaCorrente = 0;
    Valuta valoreNominale;
    std::optional<double> percentualeSconto;  // of a percent-on-total discount line, none for others
    QString codicePrecedente;
    int tipoRecordPrecedente = tipoRecord::articolo;
    int limiteQuantitaSuperato = 0;  // -1 after the quantity limit warning
    double pesoBilancia = 0;         // kg read from the scale, 0 = not weighed
};
