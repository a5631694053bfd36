#include "guastiOrviFile.h"

#include "letturaOrvi.h"
#include "support/programmaOrviSimulato.h"

#include <QFile>

namespace giroGuasti {

namespace {

using GuastoRiga = ProgrammaOrviSimulato::Guasto;


// A busy device answered this often outlasts every look of the program, until the faults go.
bool finoAllaResa(int volte) { return volte >= 1000; }

}  // namespace

GuastiOrviFile::GuastiOrviFile(ProgrammaOrviSimulato& programma)
    : programma_(programma)
{
    programma_.primaDelFile = [this] { return primaDelFile(); };
    programma_.primaDellaRiga = [this](const QString& riga) -> std::optional<GuastoRiga> {
        if (!armato_ || riga != comando_) return std::nullopt;
        armato_ = false;
        colpito_ = true;
        switch (guasto_) {
        case Guasto::rifiuto: return GuastoRiga::rifiuto;
        case Guasto::rispostaPersa: return GuastoRiga::esitoPerso;
        case Guasto::silenzio:
            // The program hangs at the line until the operator's first box, the file left where it is: it
            // runs it anew, whole, once it looks again.
        case Guasto::occupato:
            // A device busy at the line: the same for a few looks, or until the faults go.
            sospeso_ = true;
            return GuastoRiga::arresto;
        case Guasto::spentoEAcceso:
            spento_ = !eseguito_;
            return GuastoRiga::spegnimento;
        case Guasto::cassaUccisa:
            if (allArrivo) allArrivo();
            return std::nullopt;
        }
        return std::nullopt;
    };
}

GuastiOrviFile::~GuastiOrviFile()
{
    programma_.primaDelFile = {};
    programma_.primaDellaRiga = {};
}

void GuastiOrviFile::arma(Guasto guasto, int, const QString& comando, int volte, bool eseguito)
{
    guasto_ = guasto;
    comando_ = comando;
    volte_ = volte;
    eseguito_ = eseguito;
    armato_ = true;
    colpito_ = false;
}

bool GuastiOrviFile::primaDelFile()
{
    if (sorda_) {
        // What a killed till would no longer have written goes nowhere.
        QFile::remove(programma_.fileComandi());
        return false;
    }
    if (!sospeso_) return true;
    if (guasto_ == Guasto::occupato && !finoAllaResa(volte_) && --volte_ <= 0) sospeso_ = false;
    return false;
}

void GuastiOrviFile::alPrimoMessaggio()
{
    if (guasto_ == Guasto::silenzio) sospeso_ = false;
    // Switched off without the program's run of the file being over: on again for the next look.
    if (spento_ || programma_.spento()) programma_.accendi();
    spento_ = false;
}

void GuastiOrviFile::sana()
{
    armato_ = false;
    sospeso_ = false;
    alPrimoMessaggio();
    if (sorda_) QFile::remove(programma_.fileComandi());
    sorda_ = false;
}

int GuastiOrviFile::segno() const { return int(programma_.presi().size()); }

// Each file read alone: a document it leaves unended was never handed over whole.
QList<DocumentoDelDispositivo> GuastiOrviFile::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    const QList<QStringList>& presi = programma_.presi();
    for (qsizetype file = segno; file < presi.size(); ++file)
        for (auto [indice, documento] : leggiOrvi(presi[file], {}).finiti) {
            documento.fine = int(file);
            documenti << documento;
        }
    return documenti;
}

std::optional<QStringList> GuastiOrviFile::inAttesa() const { return programma_.inAttesa(); }

QList<QStringList> GuastiOrviFile::sovrascritti() const { return programma_.sovrascritti(); }

int GuastiOrviFile::segnoComandi() const { return int(programma_.letti().size()); }

ComandiInviati GuastiOrviFile::comandiDa(int segno) const { return comandiOrvi(programma_.letti().mid(segno)); }

QString GuastiOrviFile::presiDa(int segno) const { return testoComandiOrvi(programma_.eseguiti().mid(segno)); }

}  // namespace giroGuasti
