#pragma once

#include "masterdata/archivioOfferte.h"
#include "masterdata/formElenco.h"

// "GESTIONE OFFERTE": the till's offers, searched by description, start or end date; an offer is
// opened, or a new one started, in the offer editor, which refreshes this list when it stores.
class off01 : public FormElenco {
    Q_OBJECT

public:
    explicit off01(QWidget* parent = nullptr);

    // Shows a fresh list over the form that opened it.
    static void apri(QWidget* apertoDa);

    // Lays the columns out; the query is not run again.
    void vedo();

    // A touch on data row `riga` of the page; -1 for a touch outside the rows.
    void scegliRiga(int riga);
    void vedi();
    void nuovo();
    void elimina();
    void cerca(RicercaOfferte::Campo campo);

    // The offer chosen; 0 for none.
    int offertaCorrente() const { return offertaCorrente_; }
    QLineEdit* ricw() const { return ricw_; }
    QLineEdit* data1w() const { return data1w_; }
    QLineEdit* data2w() const { return data2w_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command6() const { return command6_; }
    PulsanteTouch* Command4() const { return command4_; }
    PulsanteTouch* cmdesc() const { return cmdesc_; }

protected:
    void rigaToccata(int riga, bool doppio) override;
    void casellaAlFuoco(QLineEdit* casella) override;

private:
    void apriEditor();

    int offertaCorrente_ = 0;
    QLineEdit* ricw_;
    QLineEdit* data1w_;
    QLineEdit* data2w_;
    PulsanteTouch* command1_;
    PulsanteTouch* command6_;
    PulsanteTouch* command4_;
    PulsanteTouch* cmdesc_;
};
