#pragma once

#include "support/coppiaPty.h"
#include "support/documentoXonXoffSimulato.h"

// An XON/XOFF fiscal printer (Custom, Dravenol) on a pty: the program under test opens `percorso()`
// like any port (point VESK_COM<n> at it). Every byte that reaches the printer, whether the test reads
// it with `leggi` or not, goes through a DocumentoXonXoffSimulato, which keeps the document open and
// records what a real printer would refuse. The printer answers nothing: a test asserts on `stato()`.
// A refusal no test looked at (through `rifiuti()`) fails the test when the printer goes.
class StampanteXonXoffSimulata {
public:
    StampanteXonXoffSimulata() = default;
    ~StampanteXonXoffSimulata();
    StampanteXonXoffSimulata(const StampanteXonXoffSimulata&) = delete;
    StampanteXonXoffSimulata& operator=(const StampanteXonXoffSimulata&) = delete;

    QString percorso() const { return pty_.percorso(); }
    // Everything that arrives until nothing more comes for `silenzioMs`, as the printer took it.
    QByteArray leggi(int silenzioMs = 200);
    // What the printer holds, after taking what has arrived.
    const DocumentoXonXoffSimulato& stato();
    // The refusals so far, which the test has then seen.
    QStringList rifiuti();
    // The printer already took these bytes, before the test began: the state a test starts from (the
    // live lines of a receipt sold earlier, say).
    void haGiaRicevuto(const QByteArray& byte) { documento_.ricevi(byte); }
    // The printer holds the line (XOFF) until `riprendiLinea`: the program's writes wait.
    bool fermaLinea();
    bool riprendiLinea();

private:
    CoppiaPty pty_;
    DocumentoXonXoffSimulato documento_;
    qsizetype rifiutiVisti_ = 0;
};
