#pragma once

#include "masterdata/grigliaArticoli.h"

#include <functional>

// "Ricerca Articolo da inserire in Offerta": picks one article and attaches it to the offer being
// edited. The offer editor hands its offer number and how its own list is refreshed; the refresh
// runs whenever the picker closes.
class art06b : public GrigliaArticoli {
    Q_OBJECT

public:
    art06b(int offerta, std::function<void()> aggiornaOfferta, QWidget* parent = nullptr);

    // A touch on row `riga`: only picks it.
    void scegliRiga(int riga);
    // "INSERISCI IN OFFERTA".
    void inserisci();

    QString codiceScelto() const { return codiceScelto_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* cmdesc() const { return cmdesc_; }

protected:
    void rigaToccata(int riga, bool doppio) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    int offerta_;
    std::function<void()> aggiornaOfferta_;
    QString codiceScelto_;
    PulsanteTouch* command1_;
    PulsanteTouch* cmdesc_;
};
