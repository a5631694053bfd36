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
        // A withdrawal slip refused three times, its line's resend reply lost: the door's forced close
        // ("m/") stays journaled as on its way after the ending's keys.
        {"prelievo stampato | rifiuto + secondo guasto | il diario tiene", {100006}},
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
