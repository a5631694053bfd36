#pragma once

#include "casoGuasto.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class SimulatoreOrvi;

namespace giroGuasti {

// A document the device ended, as its journal of taken commands shows it.
struct DocumentoDelDispositivo {
    enum class Tipo { fiscale, fattura, movimento, nonFiscale, elencoEsenti };
    Tipo tipo = Tipo::fiscale;
    qint64 totale = 0;  // cents; a fiscal receipt's
    QStringList righe;
    int fine = -1;                // where in the device's journal the command that ended it stands
    bool chiusoDaFineTesto = false;  // a non-fiscal text ended by "m/", not by its own last line
};

// The faults of the run on the Orvi simulator, made from what the simulator offers, in one place. A
// fault strikes at the first frame after `arma` that begins with the command named; what the device
// took is read back from its journal, with the moments it was switched off.
class GuastiOrvi : public QObject {
public:
    explicit GuastiOrvi(SimulatoreOrvi& dispositivo);

    // `eseguito`: a kill comes after the device took the command; a device switched off is switched on
    // again while the control still calls it rather than at the first box.
    void arma(Guasto guasto, const QString& comando, int volte, bool eseguito);
    // Whether the command the fault waits for has come.
    bool colpito() const { return colpito_; }
    // The operator's first box: a silent device answers again, one switched off is on again, empty.
    void alPrimoMessaggio();
    // Every fault gone; a device switched off is on again.
    void sana();
    // From now on the device takes nothing: what a killed till would no longer send goes nowhere.
    void rifiutaTutto();
    // Called once, when the command the fault waits for has reached the device (and, for a kill after
    // the command, once the device took it).
    std::function<void()> allArrivo;

    // Where the device's journal stands now, to read the documents ended from there on.
    int segno() const;
    QList<DocumentoDelDispositivo> documentiDa(int segno) const;
    // What the device holds open: a fiscal receipt, money document or invoice, or a non-fiscal text.
    bool aperto() const;
    // Where the device's journal stood right after the fault struck (past the command struck, when the
    // device took it), when the fault left the till unable to know whether the device took the command:
    // anything but a refusal, and a device busy only until the till gave up.
    std::optional<int> fermoIgnoto() const;

private:
    void sorveglia();
    // The device switched off at the command struck is switched on again, once: it holds nothing.
    void spegniEAccendi();

    SimulatoreOrvi& dispositivo_;
    QTimer sorveglianza_;
    Guasto guasto_ = Guasto::rifiuto;
    QString comando_;
    qsizetype ricevutiPrima_ = 0;
    bool armato_ = false;
    bool colpito_ = false;
    bool acceso_ = false;
    bool presto_ = false;  // switched on while the control still calls it, before the till gives up
    int enqAlColpo_ = 0;
    int volte_ = 1;
    int segnoAlColpo_ = -1;  // the device's journal right after the fault struck
    QList<int> spegnimenti_;  // the positions in the journal where the device lost what it held
};

}  // namespace giroGuasti
