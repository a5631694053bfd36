#pragma once

#include "till/modelloElenco.h"

#include <QDialog>

#include <optional>

class PulsanteTouch;
class QLabel;
class QLineEdit;
class QTableView;

// "Ricerca PLU da inserire nello scontrino": the PLUs of one department in a list. It only hands back
// the code chosen; the sale screen rings it up.
class art06c : public QDialog {
    Q_OBJECT

public:
    explicit art06c(int reparto, QWidget* parent = nullptr);

    // Shows the picker modally over `proprietario` for the department `reparto` (its code as text)
    // and returns the code chosen; none after ANNULLA.
    static std::optional<QString> scegli(QWidget* proprietario, const QString& reparto);

    // Counts and shows the listed PLUs.
    void vedo();
    void chiaro();
    // Enter in the search box.
    void cerca();
    // A touch on data row `riga` of the page.
    void scegliRiga(int riga);
    // AGGIUNGI.
    void aggiungi();

    const std::optional<QString>& codiceScelto() const { return codiceScelto_; }
    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QLineEdit* ricw() const { return ricw_; }
    QLabel* nrartw() const { return nrartw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void done(int risultato) override;

private:
    bool esegui(const QueryElenco& query);

    int reparto_;
    std::optional<QString> selezionato_;
    std::optional<QString> codiceScelto_;
    ModelloElenco* modello_;
    QLabel* nrartw_;
    QLineEdit* ricw_;
    QTableView* flex1_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
