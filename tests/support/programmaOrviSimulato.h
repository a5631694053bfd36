#pragma once

#include "support/documentoOrviSimulato.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The Orvi driver program of printer type "3", with the device it drives, as the tests' stand-in. The
// real program takes the command file whenever it looks; this one takes it only when a test says
// (`prendi`), so that a test knows what the device holds at each of its steps. Taking the file removes
// it and runs its lines in order on a DocumentoOrviSimulato, which refuses what a real device refuses:
// the first line refused ends the run, and the lines after it are lost with the file. What the device
// holds outlives the till (a test keeps the stand-in), so a till started again finds it as it was. The
// device can be switched off (the program then takes no file, and what was open is lost) and on, and a
// test may put a fault before any line (`primaDellaRiga`). Besides what the device did, it keeps what the
// till can know of: the files it took (read and removed), and each document it left untaken that it then
// found written over or gone.
class ProgrammaOrviSimulato {
public:
    explicit ProgrammaOrviSimulato(QString fileComandi);

    // What a fault does to the line about to run.
    enum class Guasto {
        rifiuto,      // the device refuses it: the run ends there
        spegnimento,  // the device is switched off at it: the line and the rest are lost
        esitoPerso,   // the line runs, and the file's removal is lost: it stays as the till wrote it
        arresto,      // the program stops before the line (hung, or the device busy): the file stays, to
                      // run anew from its first line
    };
    std::function<std::optional<Guasto>(const QString& riga)> primaDellaRiga;
    // Before a file is run: false leaves it where it is, untaken (a program that hangs, a device busy).
    std::function<bool()> primaDelFile;
    // Once a line was taken: called with it.
    std::function<void(const QString& riga)> dopoLaRiga;

    // Takes the command file when there is one and the device is on: whether it took one.
    bool prendi();

    const QString& fileComandi() const { return fileComandi_; }

    void spegni();
    void accendi() { spento_ = false; }
    bool spento() const { return spento_; }

    const DocumentoOrviSimulato& documento() const { return documento_; }
    // Every line the device took, in order (customer display lines too).
    const QStringList& eseguiti() const { return eseguiti_; }
    // Every line read from the files taken, run or not.
    const QStringList& letti() const { return letti_; }
    // The places in `eseguiti` where the device lost what it held open (switched off).
    const QList<int>& spegnimenti() const { return spegnimenti_; }
    // The files taken, each as the till wrote it: read and removed, whatever the device then did with it.
    const QList<QStringList>& presi() const { return presi_; }
    // The document file the program looked at last and left where it was, untaken; none when it took it.
    const std::optional<QStringList>& lasciato() const { return lasciato_; }
    // Each document left untaken that a later look found replaced by another file, or gone: written over.
    const QList<QStringList>& sovrascritti() const { return sovrascritti_; }
    // Whether the file holds a document not taken yet (a customer display is none), and its lines.
    std::optional<QStringList> inAttesa() const;
    // The lines refused no one has looked at yet, each with its refusal code; looking marks them seen.
    QStringList rifiutiNuovi();

private:
    QString fileComandi_;
    DocumentoOrviSimulato documento_;
    QStringList eseguiti_;
    QStringList letti_;
    QStringList rifiuti_;
    QList<int> spegnimenti_;
    QList<QStringList> presi_;
    std::optional<QStringList> lasciato_;
    QList<QStringList> sovrascritti_;
    qsizetype rifiutiVisti_ = 0;
    bool spento_ = false;
};

// The command file at `fileComandi` run by the stand-in on a device that holds nothing: the lines it
// refused, and a last line when the file leaves a document open. Empty for a whole document.
QStringList rifiutiDelFile(const QString& fileComandi);
