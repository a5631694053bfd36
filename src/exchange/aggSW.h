#pragma once

#include "exchange/aggiornamentoSoftware.h"
#include "exchange/clientFtp.h"

#include <QWidget>

class PulsanteTouch;
class QLabel;

// "Aggiorna Programma da Internet": downloads the signed program archive and, once it is verified,
// unpacked and the program folder writable, closes the menus and hands over to the update script.
class aggSW : public QWidget {
    Q_OBJECT

public:
    explicit aggSW(QWidget* parent = nullptr);

    void Command1_Click();  // "CONFERMA": the run

    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    PulsanteTouch* Command1() const { return Command1_; }
    PulsanteTouch* Command2() const { return Command2_; }
    ClientFtp& ftp() { return ftp_; }
    // The program the update replaces: the running one unless set otherwise.
    InstallazioneProgramma& installazione() { return installazione_; }

private:
    void scriviLabel2(const QString& testo);

    ClientFtp ftp_;
    InstallazioneProgramma installazione_;
    QLabel* Label1_;
    QLabel* Label2_;
    PulsanteTouch* Command1_;
    PulsanteTouch* Command2_;
};
