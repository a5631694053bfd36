#pragma once

#include "guasti.h"

#include <QList>
#include <QStringList>

class ProgrammaOrviSimulato;

namespace giroGuasti {

// The faults of the run on printer type "3", where the Orvi driver program runs the till's command file
// and the till hears nothing back: the device refuses a line (the program's run ends there), runs the
// file and its removal is lost (the file stays, to run again), the program leaves the file untaken (it
// hangs until the operator's first box; the device is busy for a few looks, or until the faults go), the
// device is switched off at a line, the till is killed when the line comes. A fault strikes at the first
// line after `arma` that is the command named.
//
// The till learns nothing of the device behind the program: what it can know is the hand-over of the file.
// So the documents read here are those of the files the program took (read and removed), each whole as the
// till wrote it, whatever the device did with it; the device holds nothing the till could end, and the
// journal may name a document whose file waits untaken.
class GuastiOrviFile : public Guasti {
public:
    explicit GuastiOrviFile(ProgrammaOrviSimulato& programma);
    ~GuastiOrviFile() override;

    void arma(Guasto guasto, int punto, const QString& comando, int volte, bool eseguito) override;
    bool colpito() const override { return colpito_; }
    void alPrimoMessaggio() override;
    void sana() override;
    void rifiutaTutto() override { sorda_ = true; }
    // The files the program took.
    int segno() const override;
    QList<DocumentoDelDispositivo> documentiDa(int segno) const override;
    bool aperto() const override { return false; }
    std::optional<QStringList> inAttesa() const override;
    QList<QStringList> sovrascritti() const override;
    // The door cuts no text of the command file with an end of its own.
    std::optional<int> fermoIgnoto() const override { return std::nullopt; }
    // The till asks nothing about the paper on this type.
    std::optional<int> segnoPrimoColpo() const override { return std::nullopt; }
    // The lines the program read from the files it took, run or not.
    int segnoComandi() const override;
    ComandiInviati comandiDa(int segno) const override;
    QString presiDa(int segno) const override;

private:
    bool primaDelFile();

    ProgrammaOrviSimulato& programma_;
    Guasto guasto_ = Guasto::rifiuto;
    QString comando_;
    bool armato_ = false;
    bool colpito_ = false;
    bool eseguito_ = false;
    bool sorda_ = false;
    bool sospeso_ = false;  // the program leaves the file untaken
    bool spento_ = false;   // switched off by the fault, on again at the first box
    int volte_ = 1;
};

}  // namespace giroGuasti
