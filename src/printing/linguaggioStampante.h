#pragma once

#include "printing/chiusuraForzata.h"
#include "till/valoriNominati.h"

#include <QString>
#include <QStringList>

struct StampaInSospeso;

// What a printer language can do with one kind of document, as data: the door reads it, and no branch
// of its own says what a language can. Commands are in the writers' stored form.
struct LinguaggioDocumento {
    // The device says whether it holds a document of this kind open (the Orvi status request).
    bool siInterroga = false;
    // Its end is taken, and changes nothing, when the device holds no such document (the Orvi "m/"): the
    // door ends a cut one without asking whether it is there.
    bool fineInnocua = false;
    // What the device may hold that its answer does not show, ended before a document goes anew to a device
    // that says it holds nothing: the end of an Orvi text, which changes nothing on a device that holds none
    // (a device switched off and on takes the paper fed for a receipt as the start of a text, which the
    // status request never names).
    QStringList nonMostrato;
    // The commands that void a document of this kind on the device, or end what it holds of a text so
    // that the text can go anew; none where the language has no such thing.
    QStringList annullo;
    // The commands of the forced close that end a document of this kind.
    QStringList fine;
    // Whether a command opens the document on the device: an open document proves it taken.
    bool (*apre)(const QString& comando) = nullptr;
    // Whether a command makes the document's amount (a sale, void, return, discount, a money document's
    // amount): the lines a forced close cut short leaves out of what is booked.
    bool (*importo)(const QString& comando) = nullptr;
    // Whether a command may end the document on the device (a payment of a receipt or invoice, the end of a
    // text, a money document's closing payment).
    bool (*finale)(const QString& comando) = nullptr;
    // Whether a document the device holds with none of its amounts cannot be ended by `fine` (an Orvi money
    // document refuses its closing payment with no amount): only its rest ends it.
    bool fineSoloConImporto = false;
    // The device's refusal of that end which says it holds none of the document's amounts: whatever the
    // journal says, they go again.
    QString rifiutoSenzaImporti;
    // The forced close of a document held from a known stop sends its rest, which ends it whole, before the
    // language's own end, which would end it short (the Ditron printer).
    bool fineColResto = false;
    // The link hands the device one command at a time and answers for each: a stop whose effect is
    // unknown lies at the one command it names. Otherwise the device takes the document in one run.
    bool diarioPerComando = false;
    // A stop is a write the port did not finish, whose bytes may still reach the printer (the XON/XOFF
    // printers answer nothing): the end at a stop is in doubt, never surely not taken.
    bool scritturaIncerta = false;

    // How a line the device did not take while the document goes is recovered, where the language has such
    // a recovery (the lines of an Orvi receipt): the door tells the operator what the refusal means, asks the
    // device what it holds and sends the line again. Empty elsewhere.
    struct RecuperoRiga {
        // The link's reply when it gave up on a device that stayed busy (the paper ran out, the cover is
        // open), and when the device would not take the line as it is.
        QString cartaEsaurita;
        QString ignorata;
        // The paper fed before an ignored line goes again, and after the line went again.
        QString spaziatura;
        // The form an ignored line goes again in.
        QString (*formaIgnorata)(const QString& riga) = nullptr;

        bool esiste() const { return formaIgnorata != nullptr; }
        // Whether a reply says the paper ran out, or that the line was ignored.
        bool perCarta(const QString& risposta) const { return esiste() && risposta.startsWith(cartaEsaurita); }
        bool perIgnorata(const QString& risposta) const { return esiste() && risposta.startsWith(ignorata); }
    };
    RecuperoRiga recupero;
};

// The record of printer type `tipo` for the kind of document `documento` (as the forced close names it).
LinguaggioDocumento linguaggioDocumento(TipoStampante tipo, DocumentoBloccato documento);

// What the operator is told a command prints, to say whether it is on the paper: its description and
// amount as the command carries them, the command itself where its language has no such fields.
QString descriviComando(TipoStampante tipo, const QString& comando);
// Whether the money document `intero` takes money out of the drawer (a withdrawal), as its paper says.
bool movimentoInUscita(TipoStampante tipo, const QStringList& intero);
