#pragma once

#include <QWidget>

class PulsanteTouch;
class QRadioButton;

// "Clienti" (RICERCA CLIENTI): which customers the list shows, by state; ELENCO opens the list.
class cli02 : public QWidget {
    Q_OBJECT

public:
    explicit cli02(QWidget* parent = nullptr);

    void elenco();

    QRadioButton* attivi() const { return attivi_; }
    QRadioButton* sospesi() const { return sospesi_; }
    QRadioButton* tutti() const { return tutti_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QRadioButton* attivi_;
    QRadioButton* sospesi_;
    QRadioButton* tutti_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
