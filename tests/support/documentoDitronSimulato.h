#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What a real Ditron fiscal printer keeps between the command lines its driver sends it, one document
// at a time:
// - a fiscal receipt opens with its first sale line ("VEND") and ends when its payments ("CHIUS T=k,
//   IMP=n"; "CHIUS T=k" alone pays the rest) cover its total;
// - an invoice opens with "FATTURA" and ends as a receipt does; its lines carry net amounts, to which the
//   printer adds the VAT of each department as the shop programs them for invoices (1: 4%, 2: 10%, 3: 22%);
// - a non-fiscal text runs from "NOFIS APRI" to "NOFIS CHIUDI".
// "RESPRN" (printer reset), "CLEAR" (entry cleared), "VIS" (display) and "INP TERM" (drawer) neither open
// nor end anything. It refuses what a real one cannot do: a discount, message line or payment with no
// receipt or invoice open, a fiscal line inside a non-fiscal text, a text line outside one, an opening,
// a key change, programming or the daily closing while a document is open, a command it does not know.
// A refused line changes nothing; the driver reports it failed.
class DocumentoDitronSimulato {
public:
    // A document the printer ended, in the order it ended them.
    struct Finito {
        enum class Tipo { scontrino, fattura, nonFiscale };
        Tipo tipo = Tipo::scontrino;
        qint64 totale = 0;  // cents: a receipt's or an invoice's
        QStringList righe;  // a non-fiscal text's lines
    };

    // Takes one line; false, with the reason in `rifiuti()`, when the printer refuses it.
    bool ricevi(const QString& riga);
    // Switched off: the document open is lost; what it ended stays printed.
    void spegni();

    bool aperto() const { return stato_ != Stato::nessuno; }
    bool scontrinoAperto() const { return stato_ == Stato::scontrino; }
    bool nonFiscaleAperto() const { return stato_ == Stato::nonFiscale; }
    QList<Finito> finiti() const { return finiti_; }
    int chiusureGiornaliere() const { return chiusureGiornaliere_; }
    // Each refusal: the line, ": ", the reason.
    QStringList rifiuti() const { return rifiuti_; }

private:
    enum class Stato { nessuno, scontrino, fattura, nonFiscale };

    bool rifiuta(const QString& riga, const QString& motivo);
    bool transazione() const { return stato_ == Stato::scontrino || stato_ == Stato::fattura; }
    void apri(Stato stato);
    void fine();
    // An invoice's total: each department's net amount with its VAT, in cents rounded half to even.
    qint64 totaleFattura() const;

    Stato stato_ = Stato::nessuno;
    qint64 totale_ = 0;
    qint64 pagato_ = 0;
    QMap<int, qint64> netti_;  // an invoice's net amounts by department
    int ultimoReparto_ = 0;
    QStringList righe_;
    QList<Finito> finiti_;
    int chiusureGiornaliere_ = 0;
    QStringList rifiuti_;
};
