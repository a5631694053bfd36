#pragma once

#include "masterdata/grigliaArticoli.h"

// "Gestione Articoli": the articles the search filter selected. A touch on a row opens the article
// editor, one for each article; NUOVO starts a new article; two bulk commands act on every article
// listed.
class art06 : public GrigliaArticoli {
    Q_OBJECT

public:
    explicit art06(const CriteriArticoli& criteri, QWidget* parent = nullptr);

    // A touch on row `riga` of the page; -1 outside the rows.
    void apriRiga(int riga);
    void nuovo();
    void escludoIncludo();
    void eliminaOfferte();
    void esci();

    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command4() const { return command4_; }
    PulsanteTouch* Command6() const { return command6_; }
    PulsanteTouch* cmdesc() const { return cmdesc_; }

protected:
    void rigaToccata(int riga, bool doppio) override;

private:
    void applicaDiritti();

    PulsanteTouch* command1_;
    PulsanteTouch* command4_;
    PulsanteTouch* command6_;
    PulsanteTouch* cmdesc_;
};
