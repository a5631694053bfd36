#pragma once

#include <QWidget>

class PulsanteTouch;
class QComboBox;
class QLineEdit;
class QCloseEvent;
class QPlainTextEdit;

// "Creazione file di backup ": the archive of old years, opened by the administration menu. CONFERMA
// closes the menus, saves a dated copy of dati.mdb and deletes the old years from `venmo`; after a
// run leaving it ends the program, since no menu is left under the form.
class arc02 : public QWidget {
    Q_OBJECT

public:
    explicit arc02(QWidget* parent = nullptr);

    QLineEdit* nuovow() const { return nuovow_; }
    QComboBox* nrcassaw() const { return nrcassaw_; }
    QLineEdit* cntw() const { return cntw_; }
    QPlainTextEdit* txtStatus() const { return txtStatus_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void scriviStato(const QString& messaggio);
    void conferma();
    void uscita();

    QLineEdit* nuovow_;
    QComboBox* nrcassaw_;
    QLineEdit* cntw_;
    QPlainTextEdit* txtStatus_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
    bool eseguita_ = false;
};
