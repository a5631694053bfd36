#pragma once

#include "widgets/finestrePerChiave.h"

#include <QWidget>

#include <memory>

class DriverDitron;
class ModelloElenco;
class PulsanteTouch;
class QLineEdit;
class QTableView;
struct QueryElenco;

// "Gestione Operatori": the operators with four of their rights, searched by code or by name. A
// touched row becomes `operatoreSelezionato`, which the editor opens; STAMPA prints every operator's
// totals on the till's printer. One editor per operator: opening one already open brings it forward.
class ope01 : public QWidget {
    Q_OBJECT

public:
    // `driver`: the Ditron driver of the report; none: the till's own on its serial port.
    explicit ope01(QWidget* parent = nullptr, DriverDitron* driver = nullptr);
    ~ope01() override;

    // Re-reads the list with its current query (after the editor saved).
    void vedo();

    // A touch on row `riga` of the page.
    void selezionaRiga(int riga);
    void nuovo();
    void cancella();
    void vedi();
    void stampa();
    void esci();

    ModelloElenco& modello() const { return *modello_; }
    QLineEdit* codcw() const { return codcw_; }
    QLineEdit* ricw() const { return ricw_; }
    QTableView* flex1() const { return flex1_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    PulsanteTouch* Command1() const { return command1_; }  // "NUOVO"
    PulsanteTouch* Command2() const { return command2_; }  // "CANCELLA"
    PulsanteTouch* Command3() const { return command3_; }  // "VEDI"
    PulsanteTouch* Command4() const { return command4_; }  // "STAMPA"
    PulsanteTouch* Command5() const { return command5_; }  // "ESCI"

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void esegui(const QueryElenco& query);
    void abilitaPulsanti();
    void apriEditor();

    std::unique_ptr<DriverDitron> driverProprio_;
    DriverDitron* driver_;
    FinestrePerChiave editori_;
    ModelloElenco* modello_;
    QLineEdit* codcw_;
    QLineEdit* ricw_;
    QTableView* flex1_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
    PulsanteTouch* command3_;
    PulsanteTouch* command4_;
    PulsanteTouch* command5_;
};
