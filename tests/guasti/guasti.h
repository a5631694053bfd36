#pragma once

#include "casoGuasto.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace giroGuasti {

// A document the device ended, as its own record of what it took shows it.
struct DocumentoDelDispositivo {
    enum class Tipo { fiscale, fattura, movimento, nonFiscale, elencoEsenti };
    Tipo tipo = Tipo::fiscale;
    qint64 totale = 0;  // cents; a fiscal receipt's
    QStringList righe;
};

// The commands a document sends, each with the place a fault is armed at before it.
struct ComandiInviati {
    QStringList testi;
    QList<int> punti;
};

// The faults of the run on one kind of test device, and its reading of what the device ended.
class Guasti {
public:
    virtual ~Guasti() = default;

    // The fault armed at the command `comando`, which the document's run without a fault sent at
    // `punto` (as `comandiDa` gave it). `eseguito`: a kill comes after the device took the command; a
    // device switched off is switched on again while the till still tries rather than at the first box.
    virtual void arma(Guasto guasto, int punto, const QString& comando, int volte, bool eseguito) = 0;
    // Whether the command the fault waits for has come.
    virtual bool colpito() const = 0;
    // The operator's first box: a silent device answers again, one switched off is on again, empty.
    virtual void alPrimoMessaggio() = 0;
    // Every fault gone; a device switched off is on again.
    virtual void sana() = 0;
    // From now on the device takes nothing: what a killed till would no longer send goes nowhere.
    virtual void rifiutaTutto() = 0;
    // Called once, when the command the fault waits for has reached the device (and, for a kill after
    // the command, once the device took it).
    std::function<void()> allArrivo;

    // Where the device's record stands now, to read the documents ended from there on.
    virtual int segno() const = 0;
    virtual QList<DocumentoDelDispositivo> documentiDa(int segno) const = 0;
    // What the device holds open.
    virtual bool aperto() const = 0;
    // Where the commands received stand now, and the commands received from there on.
    virtual int segnoComandi() const = 0;
    virtual ComandiInviati comandiDa(int segno) const = 0;
    // What the device took from the mark `segno` gave on, as a text for a case that broke an invariant.
    virtual QString presiDa(int segno) const = 0;
};

}  // namespace giroGuasti
