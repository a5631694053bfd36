#pragma once

#include <QWidget>

class PannelloStato;
class PulsanteTouch;
class QTimer;

// The main menu `main`: the till's home screen after the login. Its load reads the till's
// configuration into the shared state, marks the till open, prints the start-up test, fills the
// status panel, enables the buttons the operator's rights allow and restarts the companion programs;
// its unload marks the till closed. (`main` cannot name a class beside the program's `main`.)
class frmMain : public QWidget {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    // The load handler; shown by `mostraMenuPrincipale` right after.
    void carica();

    // Derives the host of the server share, pings it and shows the link in `pvc`.
    void controllo_eth(const QString& percorsoServer);

    // The commands of the seven buttons. All but the exit only bring the sale screen forward while it
    // is up; the exit leaves it through its own exit key first.
    void eseguiVendita();
    void apriArchivi();
    void apriPrelievi();
    void eseguiControlloServer();
    void eseguiTestStampa();
    void eseguiChiusuraFiscale();
    void eseguiUscita();

    PannelloStato* pannello() const { return pannello_; }
    PulsanteTouch* pulsante(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // While the sale screen is up, every action on the day goes through its own keys and refusals:
    // it is brought forward and true is returned, and the menu's command does nothing else.
    bool cediAllaVendita();
    void abilitaPulsantiMenu();
    void aggiornaOrologio();
    int messaggio(const QString& testo, int stile);

    PannelloStato* pannello_;
    QTimer* timer2_;
};

// Shows the main menu, loading it first when it is not loaded (after the login, and when the
// settings form closes); a loaded menu is only brought to the front.
void mostraMenuPrincipale();
