#pragma once

#include "casoGuasto.h"

#include "printing/flagFiscaliOrvi.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace giroGuasti {

// A document the device ended, as its own record of what it took shows it.
struct DocumentoDelDispositivo {
    enum class Tipo { fiscale, fattura, movimento, nonFiscale, elencoEsenti };
    Tipo tipo = Tipo::fiscale;
    qint64 totale = 0;  // cents; a fiscal receipt's
    QStringList righe;
    int fine = -1;                   // where in the device's record the command that ended it stands
    bool chiusoDaFineTesto = false;  // a non-fiscal text ended by its end command, not by its own last line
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
    // A second fault once the first is over, at one of the door's own sends: the first command from now on
    // that begins with `inizio` on a device the door asks (the Orvi device), else the door's send numbered
    // `passo` from now on (0 the first). `colpito` then tells of it.
    virtual void armaSecondo(Guasto guasto, const QString& inizio, int passo, bool eseguito)
    {
        (void)passo;
        arma(guasto, 0, inizio, 1, eseguito);
    }
    // Where the device's record stood right before the command the first fault struck since this was made,
    // once it struck: the documents ended from there on are the one the stop held and those after it.
    virtual std::optional<int> segnoPrimoColpo() const = 0;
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
    // Whether the last non-fiscal text the device began from the mark `segno` gave on was ended, not lost
    // with the device switched off: what the paper shows. A device that keeps no texts apart says not.
    virtual bool ultimoTestoFinitoDa(int segno) const
    {
        (void)segno;
        return false;
    }
    // Whether the device took the command the fault struck, once it struck; none where the device's record
    // cannot tell.
    virtual std::optional<bool> colpitoPreso() const { return std::nullopt; }
    // Whether the document the device holds open shows the line the till names ("PASTA 12,50"), as the
    // operator reads it on the paper; none where the device's record cannot tell.
    virtual std::optional<bool> rigaSullaCarta(const QString&) const { return std::nullopt; }
    // Where the device's record stood right after the fault struck (past the command struck, when the
    // device took it), when the fault left the till unable to know whether the device took the command:
    // anything but a refusal, and a device busy only until the till gave up. None where the till's door
    // has no end of its own to cut a text with after such a stop.
    virtual std::optional<int> fermoIgnoto() const = 0;
    // A device the till hands whole documents to (a command file its own program takes) and hears nothing
    // back from: the document handed over that waits untaken, which the till's journal may name.
    virtual std::optional<QStringList> inAttesa() const { return std::nullopt; }
    // The documents handed over that were replaced or removed before they were taken.
    virtual QList<QStringList> sovrascritti() const { return {}; }
    // Whether a command as `comandiDa` gives it is a line of an amount (a sale, void, return or discount), not a
    // payment; none where the device cannot tell.
    virtual bool rigaDiImporto(const QString& comando) const
    {
        (void)comando;
        return false;
    }
    // Where the commands received stand now, and the commands received from there on.
    virtual int segnoComandi() const = 0;
    virtual ComandiInviati comandiDa(int segno) const = 0;
    // What the device took from the mark `segno` gave on, as a text for a case that broke an invariant.
    virtual QString presiDa(int segno) const = 0;
    // The commands the device refused for what it held, which no fault of the case made it refuse, each
    // with its code: a command the real device would not take. None where the device cannot tell. Those
    // refused while another document stood open (`apriAltroDocumento`) are judged by `mandatiNellAltro`.
    virtual QStringList rifiutiNonArmati() const { return {}; }

    // The device switched off and on now, whatever fault is armed: it holds nothing, and its record says so.
    // Nothing on a device the run does not switch off so.
    virtual void spegniEAccendiOra() {}
    // A document of another kind than `tenuto` opened on the device by another hand (at the device itself),
    // where it holds nothing: there when the door asks what the device holds. False where the device has no
    // such kinds to tell apart.
    virtual bool apriAltroDocumento(AperturaOrvi tenuto)
    {
        (void)tenuto;
        return false;
    }
    // That document gone: the device switched off and on.
    virtual void togliAltroDocumento() {}
    // What the till sent the device while that document stood open beyond asking what it holds, opening a
    // document of its own (which the device refuses) or ending a text (which it refuses while a document is
    // open): each command, which went into the other document or was refused for it.
    virtual QStringList mandatiNellAltro() const { return {}; }
    // Whether the device took a void of a document from the mark `segno` gave on.
    virtual bool annullatoDa(int segno) const
    {
        (void)segno;
        return false;
    }
};

}  // namespace giroGuasti
