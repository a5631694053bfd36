#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace giroGuasti {

// The seeds of the fixed set and the long run whose cases still break an invariant on the till as it
// stands, by class (document | fault | first invariant broken): each names a fault found and not yet
// mended. The runs run them and say how they end, without failing; a seed here whose case ends whole
// fails, so that the list only shrinks. Every other seed that breaks an invariant fails. The runs print
// the classes they found in this form.
struct ClasseAperta {
    const char* classe;
    std::vector<std::uint32_t> semi;
};

inline const std::map<std::uint32_t, QString>& semiAncoraAperti()
{
    static const std::vector<ClasseAperta> classi = {
        // (generated: the runs' "[giro] {...}" lines) Printer type "7" (the Orvi simulator): none open.
        // The XON/XOFF printers (types "1" and "4"), generated the same way: none open.
        // The Ditron printer (type "6"), generated the same way: none open.
        // The Orvi driver program's command file (type "3"): none open. The till hears nothing back on
        // this type, so the run checks there what the till can know, the hand-over of the file (what
        // the device then does behind the driver program is the program's own).
        // A money document's payment line whose reply was lost, the forced close refused: the door asks
        // about the line as "IMPORTO 50,00 ... sullo scontrino" and, told No, sends it again (the run reads
        // the line as not taken where the device took it: the run's reading or the door, not yet settled).
        {"prelievo | risposta persa + secondo guasto | movimenti di cassa", {109}},
        // Found by the second fault at the door's own sends and the printer type changed while held:
        // The door sends a money document's or report's end again after a second fault at its status request or forced close; the device holds nothing and refuses it (41).
        {"Controllo Reparti | risposta persa + secondo guasto | il dispositivo ha rifiutato senza guasto", {1838}},
        // The printer type changed while a document is held and the till killed: a key the ending needs is hidden (the run's ending or the door, not yet settled).
        {"fattura con la sonda | cassa uccisa + tipo cambiato | tasti che l'operatore non trova", {100363, 100408}},
        // A money document's close refused with the code that also means a document with no amount: the door goes back to its amount and sends it again (booked once, printed twice).
        {"fondo cassa | cassa uccisa + secondo guasto | movimenti di cassa", {1337}},
        // The printer type changed while a document is held and the till killed: a key the ending needs is hidden (the run's ending or the door, not yet settled).
        {"ristampa dello scontrino | cassa uccisa + tipo cambiato | tasti che l'operatore non trova", {1644, 2219, 100381}},
        // The printer type changed while a document is held and the till killed: a key the ending needs is hidden (the run's ending or the door, not yet settled).
        {"scontrino carta e contanti | cassa uccisa + tipo cambiato | tasti che l'operatore non trova", {101346, 101412, 101468, 101800}},
        // An XON/XOFF receipt held, a second fault within its recovery: the printer ends a receipt other than the one booked.
        {"scontrino carta e contanti | silenzio + secondo guasto | scontrini fiscali", {101996}},
        // An XON/XOFF receipt held, a second fault within its recovery: the printer ends a receipt other than the one booked.
        {"scontrino con esenti | silenzio + secondo guasto | scontrini fiscali", {2939}},
        // A report refused, a second fault at the door's own end of the text: the end stays journaled as on its way.
        {"totali dei reparti | rifiuto + secondo guasto | il diario tiene", {1011}},
        // The door sends a money document's or report's end again after a second fault at its status request or forced close; the device holds nothing and refuses it (41).
        {"versamento | occupato + secondo guasto | il dispositivo ha rifiutato senza guasto", {570}},
        // A money document's close refused with the code that also means a document with no amount: the door goes back to its amount and sends it again (booked once, printed twice).
        {"versamento | rifiuto + secondo guasto | movimenti di cassa", {1898, 100886}},
        // A money document's close refused with the code that also means a document with no amount: the door goes back to its amount and sends it again (booked once, printed twice).
        {"versamento | silenzio + secondo guasto | movimenti di cassa", {100331, 100571}},
        // A deposit whose line the printer held, a second fault within its recovery: booked before the device ended it.
        {"versamento | silenzio + secondo guasto | registrato prima della stampa", {101585}},
        // Found by the door's own kinds: a receipt's exempt-goods list (a text) stopped at a known line, the device
        // switched off and on at the box with a deposit opened on it meanwhile: the door asks no status before a
        // text's rest goes, and the list's rest goes into the deposit.
        {"scontrino con esenti | occupato + altro documento aperto | mandato dentro un documento di altro genere aperto sul dispositivo", {3692}},
    };
    static const std::map<std::uint32_t, QString> semi = [] {
        std::map<std::uint32_t, QString> m;
        for (const ClasseAperta& c : classi)
            for (const std::uint32_t s : c.semi) m.emplace(s, QString::fromUtf8(c.classe));
        return m;
    }();
    return semi;
}

}  // namespace giroGuasti
