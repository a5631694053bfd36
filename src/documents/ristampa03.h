#pragma once

#include "documents/elencoFatture.h"
#include "till/modelloElenco.h"

#include <QSqlDatabase>
#include <QWidget>

#include <optional>

class PulsanteTouch;
class QComboBox;
class QLineEdit;
class QTableView;

// "Gestione Fatture": the stored invoices, newest first, of the operator of the combo and the day of
// the day box, with their count, sum and average. A touched row opens the invoice editor on it.
class ristampa03 : public QWidget {
    Q_OBJECT

public:
    explicit ristampa03(QWidget* parent = nullptr);

    // Shows the list modeless over `proprietario` (the sale screen's "FATTURE").
    static ristampa03* apri(QWidget* proprietario);

    // The list for the combo's operator and the box's day (every day when the box is empty).
    void caricaFatture();
    // A touch on row `riga` of the page: that invoice goes to the editor.
    void apriFattura(int riga);
    void vedi();

    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QComboBox* oper() const { return oper_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* nrtotw() const { return nrtotw_; }
    QLineEdit* imptotw() const { return imptotw_; }
    QLineEdit* impmedw() const { return impmedw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    PulsanteTouch* vediw() const { return vedi_; }
    PulsanteTouch* esci() const { return esci_; }

signals:
    // The window unloads: the sale screen takes its Ditron port back.
    void scaricato();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FiltroFatture filtro() const;
    void mostraTotali(const TotaliElencoFatture& totali);

    std::optional<QSqlDatabase> dati_;
    ModelloElenco* modello_;
    QComboBox* oper_;
    QLineEdit* text1_;
    QTableView* flex1_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    QLineEdit* nrtotw_;
    QLineEdit* imptotw_;
    QLineEdit* impmedw_;
    PulsanteTouch* vedi_;
    PulsanteTouch* esci_;
    std::optional<FatturaElencata> toccata_;  // the row last touched, for VEDI
};
