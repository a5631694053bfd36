#pragma once

#include "history/ricercaScontrini.h"
#include "printing/ristampaScontrino.h"

#include <QSqlDatabase>
#include <QString>

// A stored receipt as the receipt view shows it and hands it to the reprints: its lines in stored
// order with the operator and the card holder looked up, the kind letter of its lines and the title.
struct ScontrinoVisto {
    ChiaveScontrino chiave;
    ScontrinoRistampa ristampa;
    QString statoRiga;  // `bflag1` of the first line
    QString titolo;
};

// Reads the receipt the key names. Throws db::ErroreDatabase.
ScontrinoVisto leggiScontrinoVisto(const QSqlDatabase& dati, const ChiaveScontrino& chiave);

// The lines in the grid's order (`bns`).
QList<RigaMovimento> righeInOrdine(const QList<RigaMovimento>& righe);
