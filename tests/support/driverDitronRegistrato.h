#pragma once

#include "platform/driverDitron.h"
#include "support/stampanteDitronSimulata.h"

#include <QStringList>

#include <optional>

// A Ditron driver that records what the till asks of it, for tests of the callers, in front of a strict
// Ditron printer (its own, or one a test shares among the till's drivers): every line, of a command file
// or alone, goes to the printer in order, and the run stops failed at the first line the printer does
// not take, its log reporting the lines before sent and that one failed, as the serial driver logs a line
// that does not go through. A command file handed over with "@file,log" is read at the time of the call
// (callers delete it afterwards), and the lines the printer took are kept in `righeEseguite`. Results can
// be forced to test the callers' failure paths; a run forced to fail that way writes no log, so the caller
// knows of no line taken. A refusal of its own printer that no test looked at (`rifiuti()`) fails the test
// when the driver goes.
class DriverDitronRegistrato final : public DriverDitron {
public:
    // `stampante`: the printer shared with other drivers, which outlives this one; none: its own.
    explicit DriverDitronRegistrato(StampanteDitronSimulata* stampante = nullptr);
    ~DriverDitronRegistrato() override;

    int ecrApriPorta(const QString& porta) override;
    int ecrEsegui(const QString& comando, QString& risposta) override;
    void ecrChiudiPorta() override;

    StampanteDitronSimulata& stampante() { return *stampante_; }
    // The printer's refusals so far, which the test has then seen.
    QStringList rifiuti();

    // Calls in order: "ecrApriPorta <text>", "ecrEsegui <command>", "ecrChiudiPorta".
    QStringList chiamate;
    // Lines of every command file run that the printer took, in order (CR LF removed), decoded as
    // Windows-1252.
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

private:
    std::optional<StampanteDitronSimulata> propria_;
    StampanteDitronSimulata* stampante_;
    QStringList rifiutiVisti_;
};
