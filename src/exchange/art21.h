#pragma once

#include "exchange/clientFtp.h"

#include <QWidget>

class PulsanteTouch;
class QProgressBar;
class RegistroStato;

// "Aggiornamento Articoli": downloads the head office's article changes for the shop and applies
// them to the articles, reporting each step in the status log.
class art21 : public QWidget {
    Q_OBJECT

public:
    explicit art21(QWidget* parent = nullptr);

    void Command1_Click();  // "CONFERMA": the run
    // The same run without messages or progress.
    void aggiorna_auto();

    RegistroStato* txtStatus() const { return txtStatus_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }
    PulsanteTouch* Command1() const { return Command1_; }
    PulsanteTouch* Command2() const { return Command2_; }
    ClientFtp& ftp() { return ftp_; }

private:
    void esegui(bool silenzioso);

    ClientFtp ftp_;
    RegistroStato* txtStatus_;
    QProgressBar* ProgressBar1_;
    PulsanteTouch* Command1_;
    PulsanteTouch* Command2_;
};
