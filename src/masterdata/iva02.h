#pragma once

#include <QWidget>

class PulsanteTouch;
class QLineEdit;

// "Modifica aliquota": one VAT rate, new when `codiceIvaCorrente` is empty. It closes into the list.
class iva02 : public QWidget {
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
    void closeEvent(QCloseEvent* evento) override;

private:
    void carica();
    void tornaAllElenco();

    bool nuova_ = true;
    QLineEdit* codw_;
    QLineEdit* descw_;
    QLineEdit* dscbrevew_;
    QLineEdit* percw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
