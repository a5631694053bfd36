#pragma once

#include "widgets/ridimensionamento.h"

#include <QWidget>

class PulsanteTouch;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

// The start form `com02`: the program's first window and the owner of its start-up. Its load fixes
// the paths, brings both databases up to date, makes sure of operator 1 and the operators' rights,
// then waits on the login screen or logs operator 1 in at once. After a login it stays loaded but
// hidden; unloading it ends the program.
class com02 : public QWidget {
    Q_OBJECT

public:
    explicit com02(QWidget* parent = nullptr);

    // The load. `cartellaUnita` stands for the start drive, `cartellaProgrammi` holds the till's own
    // programs. False when the databases cannot be made ready: the message has been shown and the
    // program must end.
    bool carica(const QString& cartellaUnita, const QString& cartellaProgrammi);

    // Puts the operator list's background back to the window colour.
    void chiaro();

    // LOGIN (`Command4`).
    void login();
    void registraBadge(const QString& password);

    // Back to the login screen after the main menu's exit: no operator chosen, empty password box,
    // the operator list read again.
    void ritornaAlLogin();

    // Unload: closes the on-screen keyboards and ends the program.
    void scarica();

    QComboBox* DBCombo1() const { return dbCombo1_; }
    QLineEdit* passw() const { return passw_; }
    QToolButton* ctasti() const { return ctasti_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void riempiElencoOperatori();
    void selezioneCambiata();
    void loginAutomatico();
    void completaLogin();
    void apriTastiera();
    void chiediUscita();
    int messaggio(const QString& testo, int stile, int allineamento = 0);

    LayoutForm layout_;
    QGroupBox* frame1_;
    QComboBox* dbCombo1_;
    QLineEdit* passw_;
    PulsanteTouch* command4_;
    PulsanteTouch* command1_;
    QToolButton* ctasti_;
    bool operatoreTrovato_ = false;
    bool inSelezione_ = false;
    bool scaricato_ = false;
};
