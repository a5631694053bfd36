#pragma once

#include "platform/driverDitron.h"

#include <QStringList>

// A Ditron driver that records what the till asks of it, for tests of the callers. A command file
// handed over with "@file,log" is read at the time of the call (callers delete it afterwards), and its
// lines are kept in `righeEseguite`. Results can be forced to test the callers' failure paths; a run
// forced to fail that way writes no log, so the caller knows of no line taken.
class DriverDitronRegistrato final : public DriverDitron {
public:
    int ecrApriPorta(const QString& porta) override;
    int ecrEsegui(const QString& comando, QString& risposta) override;
    void ecrChiudiPorta() override;

    // Calls in order: "ecrApriPorta <text>", "ecrEsegui <command>", "ecrChiudiPorta".
    QStringList chiamate;
    // Lines of every command file run, in order (CR LF removed), decoded as Windows-1252.
    QStringList righeEseguite;
    // Results to return; a nonzero value stands for a failing port or printer.
    int esitoApriPorta = ditronOk;
    int esitoEsegui = ditronOk;
    // Results of the next runs, one each, before `esitoEsegui` applies again.
    QList<int> esitiEsegui;
    // The next command file runs, one each, stop at these lines of their file (from 0): the lines before
    // reach the printer and the log reports them sent, that one failed, as the serial driver logs a line
    // that does not go through.
    QList<int> righeCheFalliscono;
    bool portaAperta = false;
};
