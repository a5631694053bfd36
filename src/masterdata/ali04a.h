#pragma once

#include "masterdata/editoriArchivio.h"

#include <QVariant>

class PulsanteTouch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "Modifica reparto": one department, new when `repartoCorrente` is 0, with its touch key's position,
// colour and picture mode. An existing department is saved under the code it was opened with. It
// closes into the department list.
class ali04a : public EditoreArchivio {
    Q_OBJECT

public:
    explicit ali04a(QWidget* parent = nullptr);

    static void apri(QWidget* apertoDa);

    // Makes sure of the nine standard colours and fills the colour list.
    void inseriscoColori();
    void conferma();
    void annulla();

    bool nuovo() const { return nuovo_; }
    QLineEdit* codw() const { return codw_; }
    QLineEdit* descw() const { return descw_; }
    QComboBox* ivaw() const { return ivaw_; }
    QLineEdit* przw() const { return przw_; }
    QLineEdit* przmaxw() const { return przmaxw_; }
    QRadioButton* siw() const { return siw_; }
    QRadioButton* now() const { return now_; }
    QLineEdit* margw() const { return margw_; }
    QPlainTextEdit* notew() const { return notew_; }
    QComboBox* colorew() const { return colorew_; }
    QCheckBox* attivow() const { return attivow_; }
    QCheckBox* iconew() const { return iconew_; }
    QCheckBox* escludow() const { return escludow_; }
    QComboBox* posizionew() const { return posizionew_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void tornaAllElenco() override;

private:
    void carica();
    void mostraReparto();
    void impostaMargine(bool fisso);
    void selezionaPosizione(int posizione);
    void coloraCaselle(QWidget* fuoco);

    bool nuovo_ = true;
    int repartoAperto_ = 0;
    QVariant timbroAperto_;  // the identity stamp of the row opened: the save writes that row only
    QLineEdit* codw_;
    QLineEdit* descw_;
    QComboBox* ivaw_;
    QLineEdit* przw_;
    QLineEdit* przmaxw_;
    QRadioButton* siw_;
    QRadioButton* now_;
    QLineEdit* margw_;
    QPlainTextEdit* notew_;
    QComboBox* colorew_;
    QCheckBox* attivow_;
    QCheckBox* iconew_;
    QCheckBox* escludow_;
    QComboBox* posizionew_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
