#pragma once

#include "exchange/clientFtp.h"

#include <QWidget>

class PulsanteTouch;
class QLineEdit;
class RegistroStato;

// "Gestione Vendite": sends the sale lines of one day, and the copies still pending, to the head
// office. The receipt search writes its day into `data1w` and shows the form.
class art16o : public QWidget {
    Q_OBJECT

public:
    explicit art16o(QWidget* parent = nullptr);

    void command2_Click();  // "INVIA VENDITE"
    void scrivo_offerta();
    void invio_offerta();
    void azzera() {}
    void chiaro();

    QLineEdit* data1w() const { return data1w_; }
    RegistroStato* txtStatus() const { return txtStatus_; }
    PulsanteTouch* command2() const { return command2_; }
    ClientFtp& FTP() { return ftp_; }

private:
    void esegui(bool scriviGiorno);

    ClientFtp ftp_;
    QLineEdit* data1w_;
    RegistroStato* txtStatus_;
    PulsanteTouch* command2_;
    PulsanteTouch* esci_;
};
