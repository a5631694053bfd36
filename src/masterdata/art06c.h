#pragma once

#include "masterdata/formElenco.h"

#include <optional>

// "Ricerca PLU da inserire nello scontrino": the PLUs of one department in a list. It only hands back
// the code chosen; the sale screen rings it up.
class art06c : public FormElenco {
    Q_OBJECT

public:
    explicit art06c(int reparto, QWidget* parent = nullptr);

    // Shows the picker modally over `proprietario` for the department `reparto` (its code as text)
    // and returns the code chosen once it closes; none after ANNULLA.
    static std::optional<QString> scegli(QWidget* proprietario, const QString& reparto);

    // Counts and shows the listed PLUs.
    void vedo();
    // Enter in the search box.
    void cerca();
    // A touch on data row `riga` of the page.
    void scegliRiga(int riga);
    // AGGIUNGI.
    void aggiungi();

    const std::optional<QString>& codiceScelto() const { return codiceScelto_; }
    QLineEdit* ricw() const { return ricw_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void rigaToccata(int riga, bool doppio) override;

private:
    int reparto_;
    std::optional<QString> selezionato_;
    std::optional<QString> codiceScelto_;
    QLineEdit* ricw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
