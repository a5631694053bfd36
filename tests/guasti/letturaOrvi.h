#pragma once

#include "guasti.h"

#include <QList>
#include <QStringList>

namespace giroGuasti {

// The device's documents, read from the commands it took as it takes them: what opens and what ends a
// document follow the simulator's own reading.
class Lettura {
public:
    void comando(const QString& c, int indice);

    void spento() { aperto_ = false; }

    QList<std::pair<int, DocumentoDelDispositivo>> finiti;
    bool aperto() const { return aperto_; }
    // The commands the open document took after its opening, as its paper shows them.
    const QStringList& sullaCarta() const { return carta_; }
    // Where the last non-fiscal text began, and whether it was ended.
    std::pair<int, bool> ultimoTesto() const { return ultimoTesto_; }

private:
    bool transazione() const { return corrente_.tipo != DocumentoDelDispositivo::Tipo::nonFiscale; }

    void apri(DocumentoDelDispositivo::Tipo tipo)
    {
        aperto_ = true;
        corrente_ = {};
        corrente_.tipo = tipo;
        pagato_ = 0;
        carta_.clear();
    }

    void leggi(const QString& c, int indice);
    void fine(int indice);

    bool aperto_ = false;
    DocumentoDelDispositivo corrente_;
    qint64 pagato_ = 0;
    QStringList carta_;
    std::pair<int, bool> ultimoTesto_{-1, false};
};

// The commands an Orvi device took, read through, with the places in them where it was switched off.
Lettura leggiOrvi(const QStringList& eseguiti, const QList<int>& spegnimenti);

// Whether an Orvi command is a line of an amount of a fiscal document: a sale, void or return line ("3/S/",
// "3/V/", "3/R/"), or a discount ("4/").
bool rigaOrviDiImporto(const QString& comando);

// The commands `comandi` of an Orvi device, its customer display lines left out, each with no place armed.
ComandiInviati comandiOrvi(const QStringList& comandi);
// The same as a text, for a case that broke an invariant.
QString testoComandiOrvi(const QStringList& comandi);

}  // namespace giroGuasti
