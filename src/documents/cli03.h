#pragma once

#include "documents/tabellaClienti.h"
#include "till/modelloElenco.h"

#include <QWidget>

#include <optional>

class PulsanteTouch;
class QLineEdit;
class QTableView;

// "Gestione Clienti": the customers of the state filter `filtroClienti`, searched by surname, VAT
// number, address or code at every keystroke. VEDI opens the chosen customer, NUOVO a new one,
// CANCELLA deletes the chosen one.
class cli03 : public QWidget {
    Q_OBJECT

public:
    explicit cli03(QWidget* parent = nullptr);

    // Reads the current query's rows again (after an edit in the record form).
    void vedo();
    void chiaro();
    void cerca(RicercaClienti::Campo campo);
    // A touch on row `riga` of the page: that customer is chosen (or none, outside the rows).
    void scegliRiga(int riga);
    void vedi();
    // Enter on VEDI: the list closes first, then VEDI opens the record over the list's owner.
    void vediEChiudi();
    void nuovo();
    void cancella();
    void esci();

    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QLineEdit* ricw() const { return ricw_; }
    QLineEdit* pivaw() const { return pivaw_; }
    QLineEdit* indw() const { return indw_; }
    QLineEdit* codw() const { return codw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    PulsanteTouch* Command1() const { return command1_; }  // NUOVO
    PulsanteTouch* Command2() const { return command2_; }  // CANCELLA
    PulsanteTouch* Command3() const { return command3_; }  // VEDI
    PulsanteTouch* Command4() const { return command4_; }  // ESCI

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool esegui(const QueryElenco& query);
    void impostaAbilitazioni();

    std::optional<TabellaClienti> tabella_;
    ModelloElenco* modello_;
    QTableView* flex1_;
    QLineEdit* ricw_;
    QLineEdit* pivaw_;
    QLineEdit* indw_;
    QLineEdit* codw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
    PulsanteTouch* command3_;
    PulsanteTouch* command4_;
};
