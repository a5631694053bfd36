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
        // Found by the second fault at the door's own sends:
        // A Ditron receipt whose line or close met silence, a second fault within its recovery: the receipt goes again
        // whole where the printer had ended it (or a line goes twice), and the printer ends a receipt other than the one booked.
        {"scontrino carta e contanti | silenzio + secondo guasto | scontrini fiscali", {101996}},
        // A Ditron receipt whose line or close met silence, a second fault within its recovery: the receipt goes again
        // whole where the printer had ended it (or a line goes twice), and the printer ends a receipt other than the one booked.
        {"scontrino con esenti | silenzio + secondo guasto | scontrini fiscali", {2939}},
        // A Ditron deposit whose amount line met silence, a second fault within its recovery: the forced close ends it
        // without that line and books the whole amount.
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
