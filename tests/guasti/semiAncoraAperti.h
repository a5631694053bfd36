#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>

namespace giroGuasti {

// The seeds of the fixed set and the long run whose cases still break an invariant on the till as it
// stands, by class (document | fault | first invariant broken): each names a fault found and not yet
// mended. The runs run them and say how they end, without failing; a seed here whose case ends whole
// fails, so that the list only shrinks. Every other seed that breaks an invariant fails. The runs print
// the classes they found in this form.
struct ClasseAperta {
    const char* classe;
    std::initializer_list<std::uint32_t> semi;
};

inline const std::map<std::uint32_t, QString>& semiAncoraAperti()
{
    static const ClasseAperta classi[] = {
        // (generated: the runs' "[giro] {...}" lines)
        {"scontrino con esenti | rifiuto | documenti non fiscali",
         {347, 840, 1499, 100286, 100524}},
        {"scontrino con esenti | spento e acceso | documenti non fiscali",
         {180, 923}},
        {"scontrino non fiscale | spento e acceso | documenti non fiscali",
         {100482, 100793, 100965}},
        // The XON/XOFF printers (types "1" and "4"), generated the same way. The Dravenol printer switched
        // off and on before the receipt's closing part and on again before the till wrote to it: it lost
        // the receipt its live lines opened, and no write of the till failed. A printer that answers
        // nothing gives no sign of it; the operator, who sees it, is not asked, since nothing stopped.
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {2450}},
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
