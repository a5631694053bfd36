#pragma once

#include <functional>

// Where a document held on the fiscal device goes after a stop: one table, read top to bottom. What
// the journal says of the document meets what the device says it holds (or, on a printer that cannot
// be asked, what the operator who sees it says) and gives one action. The door gathers the two, asks
// the table and does what it says; nothing else decides.

// What the journal says of the document.
enum class StatoDocumento {
    nonIniziato,           // nothing of it went to the device
    fermoNoto,             // the device took it up to a command, which it did not take
    fermoIgnoto,           // a command was on its way, whether the device took it is unknown
    stampatoDaRegistrare,  // the device took all of it: only the booking is left
    annulloDellaPorta,     // the door's own void of it was on its way
    chiusuraDellaPorta,    // the door's own end of it (the forced close) was on its way
};

// What the device says it holds; on a printer that cannot be asked, what the operator says.
enum class RispostaDispositivo {
    tieneAperto,      // it holds the document open
    nonTieneNulla,    // it holds nothing open
    tieneAltro,       // it holds another document
    nessunaRisposta,  // it does not answer
};

// What the operator asked for.
enum class Richiesta {
    riprova,          // the retry (the document's key, the panel's retry, the form's confirm)
    chiusuraForzata,  // the forced close
    rigaRifiutata,    // the recovery of a line the device did not take while the document goes, once the
                      // operator has been told why
};

enum class Azione {
    altraStampante,   // another printer type began it: told, nothing is sent to the one now configured
    soloForzata,      // nothing is sent: the retry cannot go on with it, only the forced close ends it
    attendePagamento, // nothing is sent: what is left of it is the closing part its payment composes
    comeLaRiprova,    // the forced close ends it as the retry does (a text: its own end, then the text anew whole)
    annulla,          // void what the device holds of it, which ends it (a document that ends with its own void)
    daComando,        // send from the command the journal names
    dallaSeguente,    // the device took the command in doubt: the retry sends from the one after it, the
                      // forced close decides again from there
    daCapo,           // send the document anew, whole
    annullaEDaCapo,   // void what the device holds of it; the document then waits, whole, for its print
    chiediRiga,       // ask the operator, by name, whether the line on its way printed (in a run, the first line of
                      // an amount not yet answered for); then decide again
    chiediFine,       // ask the operator whether the document came out whole: yes books it, no is anew whole
    chiediChiusura,   // the door's own end was on its way: ask the operator whether the printer ended the
                      // document; yes books what that end ended, no is anew whole
    chiudiERegistra,  // end what the device holds and book what it ended
    registra,         // book it; nothing is sent
    attendi,          // nothing is sent: tell why and wait
    rimandaRiga,      // the line the device did not take goes again, as the language recovers it
    attendeIntero,    // nothing more of it goes now: the device holds nothing of it, and it waits, whole, for
                      // its print (in a run, or for the payment that composes its end)
};

struct Situazione {
    Richiesta richiesta = Richiesta::riprova;
    StatoDocumento stato = StatoDocumento::nonIniziato;
    RispostaDispositivo dispositivo = RispostaDispositivo::nessunaRisposta;
    bool comandoApre = false;    // the command the journal names opens the document: an open one proves it taken
    bool comandoFinale = false;  // it is the one that ends the document
    bool importiMancanti = false;      // amounts are among the commands not taken: ended now, it would be short
    bool annullabile = false;    // the language voids a document of this kind
    bool dubbioSuUnComando = true;  // a stop unknown lies at the one command the journal names, not
                                    // anywhere in a run the device took in one go
    bool rigaDaNominare = false;    // among the commands in doubt is a line of an amount, which the operator
                                    // can be asked about by name
    bool altroTipo = false;         // another printer type began it: the one now configured speaks another language
    bool soloForzata = false;       // the retry cannot go on with it (nothing left to send, or a stop on a printer
                                    // that neither answers nor has the operator asked)
    bool chiusuraDaComporre = false;  // what is left of it is the closing part its payment composes
    bool testoDaRifare = false;     // a text cut where nobody knows, which the language voids by ending it
    bool finisceAnnullato = false;  // it ends with its own void (the invoice probe)
    bool interoInDiretta = false;   // its whole is live lines alone, which only the closing part its payment
                                    // composes ends (a Dravenol receipt): anew, it waits whole for that payment
};

// The action for `situazione`: the first row of the table that matches it.
Azione decidiRipresa(const Situazione& situazione);
// The same, where what the device holds is asked (`chiedi`, once) only when a row that the other columns
// match depends on it; `situazione.dispositivo` then holds the answer.
Azione decidiRipresa(Situazione& situazione, const std::function<RispostaDispositivo()>& chiedi);

// Whether the action for the document in `stato` depends on what the device holds: a document printed
// whole is booked, and one not begun on a printer that cannot be asked is sent whole, without asking.
bool serveRisposta(StatoDocumento stato, bool siInterroga);

const char* nome(StatoDocumento stato);
const char* nome(RispostaDispositivo risposta);
const char* nome(Azione azione);
