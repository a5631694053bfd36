#pragma once

#include "history/ricercaScontrini.h"

#include <QWidget>

#include <functional>

class ModelloElenco;
class PulsanteTouch;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;

// The receipt lists "RICERCA SCONTRINO": the receipt totals (`ristampa01`, opened by the sale screen's
// CONSULTAZIONE SCONTRINI) or the payment lines of one kind (`ristampa06`, from its totals boxes),
// filtered by state, period, operator and day, with count, sum and average; a row click chooses the
// receipt that VEDI opens in the receipt view.
class ristampa01 : public QWidget {
    Q_OBJECT

public:
    // `tiporecord` 13 lists receipts; 14 to 17 a payment kind (`ristampa06`). `allaChiusura` runs
    // when the list unloads: the sale screen takes its Ditron port back.
    ristampa01(int tiporecord, std::function<void()> allaChiusura, QWidget* parent = nullptr);
    ~ristampa01() override;

    // Shows the list over the form that opened it.
    static ristampa01* apri(QWidget* proprietario, int tiporecord, std::function<void()> allaChiusura = {});

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void caricaScontrini(const std::function<void()>& filtro);
    void calcolaTotali();
    void vedi();
    void inviaVendite();

    const int tiporecord_;
    std::function<void()> allaChiusura_;
    ModelloElenco* modello_;
    RicercaScontrini ricerca_;
    QTableView* flex1_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QComboBox* oper_;
    QLineEdit* text1_;
    QLineEdit* nrtotw_;
    QLineEdit* imptotw_;
    QLineEdit* impmedw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
};
