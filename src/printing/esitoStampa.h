#pragma once

#include <QString>
#include <QStringList>

// How far a device took one document. A document held in part carries the commands the device did
// not take, exactly as they were composed: a retry sends those, never a document composed again from
// data that may have changed meanwhile.
struct EsitoStampa {
    enum class Stato {
        stampato,     // the device took the whole document
        nonStampato,  // the device holds nothing of it: nothing was taken, or the document was voided
        inSospeso,    // the device holds part of it (or a drawer before it may have opened); only the
                      // commands in `resto` or a forced close end it
    };

    Stato stato = Stato::nonStampato;
    // The commands not taken, in the writer's own stored form.
    QStringList resto;
    // The device voided the document it held (a line refused for its content): nothing of it is left
    // there, and it must not be offered again as it stands.
    bool annullato = false;
    // The device went silent with the first command of `resto` on its way: whether it took it is
    // unknown, so the document is never resumed from there; the retry asks the device what it holds.
    bool incerto = false;
    // The device refused a line for its content, then refused the void of the document too: it answered
    // every time, so the link is not at fault and no retry of it is offered.
    bool annulloRifiutato = false;
    // The device answered the command the document stopped at and did not carry it out: why, in its own
    // words. Empty where it went silent, or cannot say.
    QString rifiuto = {};
    // The document's drawer opened with this send, or may have: a print of it composed again opens none.
    bool cassettoAperto = false;
    // The till did not send it: no arrangement of its lines prints the stored amounts. The operator was
    // told why; a retry would compose the same.
    bool nonComponibile = false;

    static EsitoStampa completo() { return {Stato::stampato, {}, false}; }
    static EsitoStampa nulla() { return {Stato::nonStampato, {}, false}; }
    static EsitoStampa annullata() { return {Stato::nonStampato, {}, true}; }
    // The commands from `primo` on were not taken. With nothing taken of a document not yet begun,
    // the device holds nothing.
    static EsitoStampa finoA(const QStringList& comandi, int primo, bool iniziato)
    {
        if (primo >= comandi.size()) return completo();
        return {iniziato || primo > 0 ? Stato::inSospeso : Stato::nonStampato, comandi.mid(primo), false};
    }

    bool stampato() const { return stato == Stato::stampato; }
    bool inSospeso() const { return stato == Stato::inSospeso; }
};

// The question that offers one more attempt after a failed print; the attempt resumes where the device
// stopped.
inline const QString domandaRiprovaStampa =
    QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, cliccare su SI.");
// The same question after the device answered and did not carry out the command the document stopped at:
// the link is not at fault, and the device's words for why stand between the two parts.
inline const QString domandaRiprovaMotivoPrima = QStringLiteral("La stampante non ha eseguito il comando (");
inline const QString domandaRiprovaMotivoDopo =
    QStringLiteral("). Per riprovare l'ultima operazione, cliccare su SI.");
inline QString domandaRiprovaDopoRifiuto(const QString& motivo)
{
    return domandaRiprovaMotivoPrima + motivo.trimmed() + domandaRiprovaMotivoDopo;
}
// Whether `testo` is the question that offers one more attempt, in either form.
inline bool domandaDiRiprova(const QString& testo)
{
    return testo == domandaRiprovaStampa
        || (testo.startsWith(domandaRiprovaMotivoPrima) && testo.endsWith(domandaRiprovaMotivoDopo));
}
// What the operator is told instead when the device refused the void of the document it holds.
inline const QString messaggioAnnulloRifiutato =
    QStringLiteral("ATTENZIONE!!! La stampante ha rifiutato una riga e poi l'annullamento del documento, che resta "
                   "aperto: controllare la stampante, poi ripetere la stampa o usare la chiusura forzata...");
