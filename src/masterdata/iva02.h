#pragma once

#include "masterdata/editoriArchivio.h"
#include "till/tabellaAliquote.h"

#include <optional>

class PulsanteTouch;
class QLineEdit;

// "Modifica aliquota": one VAT rate, new when `codiceIvaCorrente` is empty. An existing rate is saved
// under the code it was opened with, whatever its locked box holds. It closes into the list.
class iva02 : public EditoreArchivio {
    Q_OBJECT

public:
    explicit iva02(QWidget* parent = nullptr);

    static void apri(QWidget* apertoDa);

    void conferma();
    void annulla();

    bool nuova() const { return nuova_; }
    QLineEdit* codw() const { return codw_; }
    QLineEdit* descw() const { return descw_; }
    QLineEdit* dscbrevew() const { return dscbrevew_; }
    QLineEdit* percw() const { return percw_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void tornaAllElenco() override;

private:
    void carica();

    bool nuova_ = true;
    // The rate as loaded: the save writes only the columns that differ from it.
    std::optional<Aliquota> caricata_;
    QString codiceAperto_;
    QLineEdit* codw_;
    QLineEdit* descw_;
    QLineEdit* dscbrevew_;
    QLineEdit* percw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
