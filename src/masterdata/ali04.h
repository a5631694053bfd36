#pragma once

#include "masterdata/grigliaElenco.h"

#include <memory>

class DriverDitron;

// "Gestione Reparti": the departments, searched by code or name. A department is opened in the editor
// `ali04a`, which shows this list again when it closes. The departments listed are the ones the
// upload to the Orvi device and the totals report work on.
class ali04 : public GrigliaElenco {
    Q_OBJECT

public:
    explicit ali04(QWidget* parent = nullptr);
    ~ali04() override;

    static void apri(QWidget* apertoDa);

    void nuovo();
    void vedi();
    void cancella();
    // "Aggiorna Cassa Fisc.": the departments listed programmed into the Orvi device.
    void aggiornaCassa();
    // STAMPA: the totals of the departments listed on the configured printer.
    void stampa();
    // ESCI: the departments without a key position get the next free ones.
    void esci();

    // The department selected; 0 before a touch on a data row and after a deletion.
    int selezionato() const { return selezionato_; }

    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command4() const { return command4_; }
    PulsanteTouch* MyButton1() const { return myButton1_; }
    PulsanteTouch* Command3() const { return command3_; }
    PulsanteTouch* Command5() const { return command5_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    QueryElenco queryDaCodice(int codice) const override;
    QueryElenco queryDaDescrizione(const QString& testo) const override;
    void rigaToccata(int riga, bool doppio) override;

private:
    void apriEditor();

    int selezionato_ = 0;
    std::unique_ptr<DriverDitron> CoEcrCom1_;
    PulsanteTouch* command1_;
    PulsanteTouch* command4_;
    PulsanteTouch* myButton1_;
    PulsanteTouch* command3_;
    PulsanteTouch* command5_;
    PulsanteTouch* command2_;
};
