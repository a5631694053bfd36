#pragma once

#include "platform/pinger.h"

#include <QString>
#include <QWidget>

#include <optional>

class ModelloElenco;
class PulsanteTouch;
class QLineEdit;
class QListWidget;
class QTableView;

// "Controllo Scontrini Bilance": the scale receipt files of the server share, the lines and total of
// the one chosen, and the deletion of one file or of all of them.
class lis05 : public QWidget {
    Q_OBJECT

public:
    explicit lis05(QWidget* parent = nullptr, Pinger& pinger = pingerDiSistema());

    static void apri(QWidget* apertoDa);

    // Shows the file `nome` of the list: `movbil` rebuilt from it, the grid and the total.
    void mostraFile(const QString& nome);
    void Command4_Click();
    void MyButton1_Click();

    QListWidget* File1() const { return File1_; }
    QLineEdit* numfatw() const { return numfatw_; }
    QLineEdit* totscow() const { return totscow_; }
    QTableView* flex1() const { return flex1_; }
    ModelloElenco& modello() const { return *modello_; }

private:
    void aggiornaElenco();
    bool conferma(const QString& domanda);

    std::optional<QString> cartella_;
    QListWidget* File1_;
    QLineEdit* numfatw_;
    QLineEdit* totscow_;
    ModelloElenco* modello_;
    QTableView* flex1_;
    PulsanteTouch* Command4_;
    PulsanteTouch* MyButton1_;
    PulsanteTouch* Command2_;
};
