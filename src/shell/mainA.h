#pragma once

#include <QWidget>

class PannelloStato;
class PulsanteTouch;
class QTimer;

// The administration menu `mainA`, opened by "ARCHIVI DI BASE": the master-data, settings, download,
// archive and update forms, with the main menu's status panel repeated beside them. The master-data
// buttons are enabled by the logged operator's rights, read once per opening.
class mainA : public QWidget {
    Q_OBJECT

public:
    explicit mainA(QWidget* parent = nullptr);

    // The load: copies the main menu's status panel and caption, enables the buttons by the rights.
    void carica();

    void abilitaPulsanti();
    // "SOCIETA'": the settings form takes over; this menu and the main menu are unloaded.
    void apriSocieta();
    // "USCITA": back to the main menu.
    void esci();

    PannelloStato* pannello() const { return pannello_; }
    PulsanteTouch* pulsante(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    PannelloStato* pannello_;
    QTimer* timer1_;
};

// Shows the administration menu over the main menu, loading it when it is not loaded.
void mostraMenuAmministrazione(QWidget* menuPrincipale);
