#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// The lines of one head-office promotion as the review grid shows them, and as its printout and
// its select-all take them: the same condition and order, the typed text always bound.

// One column of the review grid: `locmo` column, heading, width in twips (0: the grid's default)
// and whether it shows an amount ("##0.00").
struct ColonnaRevisione {
    const char* colonna;
    const char* titolo;
    int larghezza;
    bool importo;
};

// The 21 data columns, in grid order.
const QList<ColonnaRevisione>& colonneRevisione();

// The searches of the review form's boxes.
struct RicercaRevisione {
    enum class Campo {
        nessuna,          // every line, by line number
        descrizione,      // description contains the text, by description
        descrizioneDa,    // description not before the text, by description
        ean,              // code contains the text, by code
        codiceFornitore,  // supplier's article code contains the text, by it
        gruppo,           // goods group contains the text, by group and description
        codice,           // internal code equals the text, by it
        marcate,          // the lines marked for confirmation (no thirteen-zero code), by description
        perDescrizione,   // every line, by description
    };
    Campo campo = Campo::nessuna;
    QString testo;
};

struct QueryRevisione {
    QString condizione;  // over `locmo`, "?" markers for `valori`
    QVariantList valori;
    QString ordine;

    // The SELECT of the grid's columns, headed as the grid heads them.
    QString sql() const;
};

QueryRevisione queryRevisione(int numero, int anno, const RicercaRevisione& ricerca);
