#pragma once

#include "exchange/clientFtp.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class PulsanteTouch;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QTimer;
class RegistroStato;
class art19;

// The promotion in hand: number and year.
struct PromozioneScelta {
    int numero = 0;
    int anno = 0;
};

// "Gestione Articoli": lists the head-office promotions waiting for review; with none waiting it
// downloads and imports the shop's new ones five seconds after it opens. The chosen promotion is
// the form's own value, handed to the review form when it opens.
class art16t : public QWidget {
    Q_OBJECT

public:
    explicit art16t(QWidget* parent = nullptr);

    // The download and import (started by `Timer1`).
    void scarica_offerta();
    void vedo();
    // "Visualizza ": opens the review of the chosen promotion.
    void Command2_Click();
    // A click on a header row of the list (0 is the first data row).
    void flex1_Click(int riga);

    std::optional<PromozioneScelta> promozioneScelta() const { return scelta_; }
    art19* revisione() const;

    ClientFtp& FTP() { return ftp_; }
    RegistroStato* txtStatus() const { return txtStatus_; }
    QTableWidget* flex1() const { return flex1_; }
    QTimer* Timer1() const { return Timer1_; }
    QLabel* Label3() const { return Label3_; }
    PulsanteTouch* Command2() const { return Command2_; }
    PulsanteTouch* Command6() const { return Command6_; }
    QLineEdit* data1w() const { return data1w_; }
    QLineEdit* data2w() const { return data2w_; }
    QLineEdit* codcliw() const { return codcliw_; }

private:
    void caricaTestate();
    void mostraElenco();
    void terminaElaborazione(bool conVisualizza);

    ClientFtp ftp_;
    QLabel* Label3_;
    QLabel* Offertew_;
    QTableWidget* flex1_;
    QGroupBox* Frame1_;
    QLineEdit* data1w_;
    QLineEdit* data2w_;
    QLineEdit* codcliw_ = nullptr;
    QProgressBar* ProgressBar1_;
    PulsanteTouch* Command2_;
    PulsanteTouch* Command6_;
    RegistroStato* txtStatus_;
    QTimer* Timer1_;
    std::optional<PromozioneScelta> scelta_;
    QDate dataIniziale_;
    QDate dataFinale_;
    QPointer<art19> revisione_;
};
