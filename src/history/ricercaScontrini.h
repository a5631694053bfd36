#pragma once

#include "till/storicoScontrini.h"

#include <QDate>
#include <QString>

#include <optional>

class ModelloElenco;
struct StatoCondiviso;

// The receipt a list hands to the receipt view (`chiaveScontrino`): the table, the day as the list
// shows it and the daily progressive, joined by "-" ("venmo-05/03/2024-12").
struct ChiaveScontrino {
    PeriodoScontrini periodo = PeriodoScontrini::corrente;
    QDate giorno;
    qint64 progressivo = 0;
};
QString testoChiave(const ChiaveScontrino& chiave);
// None for a text that is not such a key (an empty key: no receipt chosen).
std::optional<ChiaveScontrino> leggiChiave(const QString& testo);

// What the receipt lists filter on and what they show: the lines of one kind (the receipt totals, or
// one payment kind) in one state, or the cancelled lines of every kind, of the period, operator and
// day chosen. Every rebuild forgets the receipt chosen, so the view never opens one no longer listed.
class RicercaScontrini {
public:
    // `tiporecord`: the kind of the standard list's lines (13 the receipt totals, 14 to 17 a payment).
    RicercaScontrini(StatoCondiviso& stato, ModelloElenco& modello, int tiporecord);

    // The standard list of the state "F", "N" or "P"; the cancelled lines ("A", every kind) until
    // one of those is chosen again. The choices take effect at the next `carica`.
    void scegliStato(const QString& statoRiga);
    void scegliAnnullati();
    void scegliPeriodo(PeriodoScontrini periodo);
    void scegliOperatore(std::optional<int> operatore);
    void scegliGiorno(std::optional<QDate> giorno);

    // Runs the list again and counts it. Throws db::ErroreDatabase, the list keeping what it showed.
    void carica();

    // The receipt of row `riga` of the page becomes the chosen one; false (and nothing chosen anew)
    // for a row that does not exist.
    bool scegliRiga(int riga);

    FiltroScontrini filtro() const;
    const TotaliElenco& totali() const { return totali_; }
    PeriodoScontrini periodo() const { return periodo_; }
    bool annullati() const { return annullati_; }

private:
    StatoCondiviso& stato_;
    ModelloElenco& modello_;
    const int tiporecord_;
    QString statoRiga_ = QStringLiteral("F");
    bool annullati_ = false;
    PeriodoScontrini periodo_ = PeriodoScontrini::corrente;
    std::optional<int> operatore_;
    std::optional<QDate> giorno_;
    TotaliElenco totali_;
};
