#pragma once

#include <QString>

#include <cstdint>

// One case of the generated fault run: a document the till prints, the printer type it prints on, the
// command where the device fails, how it fails and what the operator answers. Each case is made from
// its seed alone, so that a seed names the same case on every machine and in every run.
namespace giroGuasti {

enum class Documento {
    scontrinoCartaEContanti,  // a receipt paid by card and cash, from the payment panel
    scontrinoConEsenti,       // a receipt whose exempt goods are listed after it
    copiaPrecedente,          // the non-fiscal copy of the previous receipt
    preconto,
    nonFiscale,               // the non-fiscal receipt of the receipt in progress
    versamento,
    prelievo,
    fondoCassa,
    fattura,  // the invoice of the receipt in progress from the payment panel, after the device's probe
    // Service documents: printed, never booked.
    cambioTurno,       // the Totali panel's shift report, with the department totals after it
    controlloReparti,  // the troubleshooting panel's "Controllo Reparti"
    totaliReparti,     // the departments form's report
    prelievoStampato,  // the withdrawal slip of the withdrawals form
    listaPrelievi,     // its list of the day's withdrawals
    ristampaScontrino,  // the reprint of a stored receipt, from the receipt view
    copiaFattura,       // the copy of a stored invoice, from the invoice editor
};
inline constexpr int numeroDocumenti = 16;

enum class Guasto {
    rifiuto,        // the device refuses the command for its content
    rispostaPersa,  // the device takes the command and its reply is lost once
    silenzio,       // the device takes nothing and answers nothing until the operator's first box
    occupato,       // the device answers "busy" to the command: a few times, or until the till gives up
    spentoEAcceso,  // the device is switched off at the command and on again at the first box: it holds nothing
    cassaUccisa,    // the till is killed while it waits for the command's reply, and started again
};
inline constexpr int numeroGuasti = 6;

enum class Risposta {
    si,                // Sì at the retry question
    no,                // No at it
    riprovaPannello,   // No, then the troubleshooting panel's retry
    tastoDocumento,    // No, then the document's own key again (CONTANTI for a receipt)
    chiusuraForzata,   // No, then the troubleshooting panel's forced close
    riavvio,           // the till killed at its first box, started again on the database as it stood
    confermaForm,      // No, then a later invoice form's CONFERMA (the document's key for any other)
};
inline constexpr int numeroRisposte = 7;

// Where a second fault strikes once the first is over: at one of the door's own sends during the answer's
// step, or at a later one.
enum class Bersaglio {
    nessuno,
    richiestaStato,  // the door's status request ("?/", on the Orvi device)
    annullo,         // its void ("+/")
    chiusura,        // its forced close's end
    rimando,         // the line the first fault struck, sent again by the door's recovery
    passo,           // the door's send numbered `passoSecondo` after the answer's step began (the printers
                     // the door cannot ask: each of its recovery's steps)
};
inline constexpr int numeroBersagli = 6;

// The kinds of case, each with the invariants it is judged by.
enum class Specie {
    unGuasto,           // one fault, the operator answering from the paper
    secondoGuasto,      // a second fault at one of the door's own sends
    tipoCambiato,       // the printer type changed in the settings after the stop, back before the ending
    operatoreSbaglia,   // the operator answers the first question about the paper wrongly
    // The kinds of the door's own paths, made by the seeds of their range alone:
    chiusuraUccisa,     // the till killed inside the forced close once the printer took its end; started
                        // again, the operator does the forced close again
    annulloUcciso,      // the till killed inside the door's void before the device took it, the device still
                        // holding the document; started again, the operator does his step again
    spentoAlMessaggio,  // the device switched off and on at the first box the fault brings (the box of a line's
                        // recovery, the paper going in)
    altroDocumento,     // at the first box the device is switched off and on and a document of another kind is
                        // opened on it, there when the door asks what it holds; gone (switched off and on)
                        // once the operator's step is over
};
// The kinds every range draws from; those after them only the door's range makes.
inline constexpr int numeroSpecie = 4;
inline constexpr int numeroSpecieDellaPorta = 4;

struct CasoGuasto {
    std::uint32_t seme = 0;
    Documento documento = Documento::scontrinoCartaEContanti;
    int tipoStampante = 7;  // the printer type as the settings store it
    // Which of the document's commands the fault strikes, as a fraction of their number: the case
    // takes the command at that place of the document the device receives when nothing fails.
    std::uint32_t punto = 0;
    // The fault strikes among the document's commands that make an amount (its lines), where it has any.
    bool suUnImporto = false;
    Guasto guasto = Guasto::rifiuto;
    Risposta risposta = Risposta::si;
    // A refusal or busy answer repeated this many times (a large number: until the till gives up);
    // a kill either after the device took the command or before.
    int volte = 1;
    bool eseguito = true;
    // In place of a kill after the device took the command: the till's database held by another process from
    // then until the operator's first box (a booking, or the journal, refused meanwhile).
    bool datiOccupati = false;
    // The till killed again, started again on the database as it then stood, at the first command the
    // answer after the first kill sends anew (before or after the device took it, `eseguitoDoppio`).
    bool doppio = false;
    bool eseguitoDoppio = true;
    // The second kill at the first question about the paper (or retry question) after the restart
    // instead of at a command.
    bool doppioAllaDomanda = false;
    // The till killed at this box (counted from 1) of those the fault brings, and started again: 0 for
    // none.
    int uccisaAlMessaggio = 0;
    Specie specie = Specie::unGuasto;
    // The second fault (`secondoGuasto`).
    Bersaglio bersaglio = Bersaglio::nessuno;
    Guasto guastoSecondo = Guasto::rispostaPersa;
    bool eseguitoSecondo = true;
    int passoSecondo = 0;

    QString descrizione() const;
};

// The case of `seme` given the kind the seed draws apart from its other draws: a second fault at one of
// the door's sends, the printer type changed after the stop, the operator wrong once. Every draw before
// stays as it was, so that a seed keeps its document, type, fault and answer.
CasoGuasto conSpecie(CasoGuasto c, bool lungo);

// The case of `seme`. `lungo`: every fault as likely as any other; the fixed set keeps the faults that
// wait out a silent device rarer. The seeds of the XON/XOFF ranges make cases on printer types "1" and
// "4", those of the Ditron ranges on type "6", those of the command file's ranges on type "3", those of
// the door's range one of the door's own kinds (on the types each reaches), every other seed on type "7".
CasoGuasto casoDalSeme(std::uint32_t seme, bool lungo);

// The case of `seme` made on printer type `tipoStampante` ("6", "3", "1" or "4") whatever range holds the
// seed, as those types' ranges make theirs: so that new seeds reach those types too.
CasoGuasto casoDalSemeSulTipo(std::uint32_t seme, int tipoStampante);

// The case of `seme` on printer type `tipoStampante` (7, "6", "3", "1" or "4") where the till is killed
// twice: at the command the seed picks, then at the first one the answer after the restart sends anew.
CasoGuasto casoDoppioSulTipo(std::uint32_t seme, int tipoStampante);

// The case of `seme` on printer type `tipoStampante` (7, "6", "3", "1" or "4") where the till is killed at
// a later box the fault brings (the second to the fifth), the operator answering Sì or No before it.
CasoGuasto casoAlMessaggioSulTipo(std::uint32_t seme, int tipoStampante);

// The seeds of the XON/XOFF printers: a range beside the fixed set and one beside the long run.
inline constexpr std::uint32_t inizioXonXoff = 2000;
inline constexpr std::uint32_t inizioXonXoffLungo = 101000;
inline constexpr std::uint32_t casiXonXoff = 500;
bool semeXonXoff(std::uint32_t seme);

// The seeds of the Ditron printer (type "6"), beside the XON/XOFF ones.
inline constexpr std::uint32_t inizioDitron = 2500;
inline constexpr std::uint32_t inizioDitronLungo = 101500;
inline constexpr std::uint32_t casiDitron = 500;
bool semeDitron(std::uint32_t seme);

// The seeds of the Orvi driver program's command file (type "3"), beside the Ditron ones.
inline constexpr std::uint32_t inizioOrviFile = 3000;
inline constexpr std::uint32_t inizioOrviFileLungo = 102000;
inline constexpr std::uint32_t casiOrviFile = 500;
bool semeOrviFile(std::uint32_t seme);

// The seeds of the door's own paths (the kinds after `numeroSpecie`), beside the command file's ones.
inline constexpr std::uint32_t inizioPorta = 3500;
inline constexpr std::uint32_t inizioPortaLungo = 102500;
inline constexpr std::uint32_t casiPorta = 200;
bool semePorta(std::uint32_t seme);

const char* nome(Documento d);
const char* nome(Guasto g);
const char* nome(Risposta r);
const char* nome(Bersaglio b);
const char* nome(Specie s);

}  // namespace giroGuasti
