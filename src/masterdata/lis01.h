#pragma once

#include <QWidget>

class PulsanteTouch;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Selezione Articoli": the article search filter. It builds the criteria from its boxes, makes sure
// an article matches and hands them to the article list; NUOVO starts a new article.
class lis01 : public QWidget {
    Q_OBJECT

public:
    explicit lis01(QWidget* parent = nullptr);

    // The article search (ELENCO, Enter in the description); `soloInOfferta` for ARTICOLI IN OFFERTA.
    void ri(bool soloInOfferta = false);
    void chiaro();
    void nuovo();

    QLineEdit* eanw() const { return eanw_; }
    QLineEdit* ricew() const { return ricew_; }
    QComboBox* DBCombo1() const { return dbCombo1_; }
    QLineEdit* dat1w() const { return dat1w_; }
    QLineEdit* dat2w() const { return dat2w_; }
    QRadioButton* opzione(int tipoArticolo) const { return opzioni_[tipoArticolo]; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* offerte() const { return offerte_; }
    PulsanteTouch* Command3() const { return command3_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void carica();
    int tipoScelto() const;

    QLineEdit* eanw_;
    QLineEdit* ricew_;
    QComboBox* dbCombo1_;
    QLineEdit* dat1w_;
    QLineEdit* dat2w_;
    QRadioButton* opzioni_[5];
    QLabel* elaborazione_;
    PulsanteTouch* command1_;
    PulsanteTouch* offerte_;
    PulsanteTouch* command3_;
    PulsanteTouch* command2_;
};
