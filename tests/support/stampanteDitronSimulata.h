#pragma once

#include "support/documentoDitronSimulato.h"

#include <QStringList>

#include <functional>
#include <optional>

// A Ditron printer as its driver reaches it, line by line: what it holds outlives the till's driver
// objects and the till itself (a test keeps it), so a till started again finds it as it was. Each line
// goes through a DocumentoDitronSimulato, which refuses what a real printer refuses. It can be switched
// off and on (it loses the document open and takes nothing while off), and a test may put a fault before
// any line (`primaDellaRiga`).
class StampanteDitronSimulata {
public:
    // What became of one line.
    enum class Esito {
        presa,         // taken: the driver logs it sent
        rifiutata,     // refused for its content, or busy: not taken, the driver logs it failed
        muta,          // not answered (line held, printer off): not taken, the driver logs a time-out
        rispostaPersa, // taken, and the driver's log line and result lost: the run ends failed with it unlogged
    };

    // One line from the driver.
    Esito riga(const QString& riga);
    // The fault for the line about to come: none to let the printer take it as it would.
    std::function<std::optional<Esito>(const QString& riga)> primaDellaRiga;
    // Once a line the fault let through was taken: called with the line.
    std::function<void(const QString& riga)> dopoLaRiga;

    // The printer already took these lines, before the test began: the state a test starts from (the
    // beginning of a receipt a later call goes on with, say).
    void haGiaRicevuto(const QStringList& righe);

    void spegni();
    void accendi();
    bool spenta() const { return spenta_; }

    const DocumentoDitronSimulato& documento() const { return documento_; }
    // Every line the printer took, in order.
    const QStringList& presi() const { return presi_; }
    // The refusals no one has looked at yet; looking marks them seen.
    QStringList rifiutiNuovi();

private:
    DocumentoDitronSimulato documento_;
    QStringList presi_;
    bool spenta_ = false;
    qsizetype rifiutiVisti_ = 0;
};
