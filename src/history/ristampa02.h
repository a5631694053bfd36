#pragma once

#include "history/scontrinoVisto.h"
#include "platform/driverDitron.h"

#include <QWidget>

#include <memory>

class PulsanteTouch;
class QStandardItemModel;
class QTableView;

// The receipt view "DETTAGLI SCONTRINO": every line of the receipt a list chose (`chiaveScontrino`),
// its reprint as a non-fiscal document on the till's printer and the invoice made from it. The view
// holds the Ditron driver its reprints use (the Orvi ones go through the till's link) and writes
// nothing to the database.
class ristampa02 : public QWidget {
    Q_OBJECT

public:
    // `driver`: the Ditron driver the reprint uses (the serial one when none is given).
    explicit ristampa02(QWidget* parent = nullptr, std::unique_ptr<DriverDitron> driver = {});
    ~ristampa02() override;

    static ristampa02* apri(QWidget* proprietario);

    const ScontrinoVisto& scontrino() const { return visto_; }

    // The receipt written again as a fiscal receipt in the Orvi driver's command file. No command of
    // the view calls it: it would print a second fiscal receipt for one sale.
    bool ristampa2ORVI();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void carica();
    void ristampa();
    bool stampa();
    void creaFattura();
    void scorri(int passo);

    ScontrinoVisto visto_;
    std::unique_ptr<DriverDitron> CoEcrCom1_;
    QStandardItemModel* griglia_;
    QTableView* flex1_;
    PulsanteTouch* stampa_;
    PulsanteTouch* fattura_;
    bool inStampa_ = false;
    int rigaIniziale_ = 1;
};
