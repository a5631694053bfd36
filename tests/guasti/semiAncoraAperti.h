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
        // The XON/XOFF printers (types "1" and "4"), generated the same way.
        {"fattura con la sonda | cassa uccisa | già senza guasto",
         {2234, 2255, 2320, 2378, 2489, 101098, 101105, 101173, 101324, 101334, 101381}},
        {"fattura con la sonda | silenzio | già senza guasto",
         {2038, 2071, 2150, 101380}},
        {"fattura con la sonda | spento e acceso | già senza guasto",
         {2057, 2066, 2125, 2159, 101069, 101215, 101226}},
        {"preconto | cassa uccisa | già senza guasto",
         {2027, 2030, 2070, 101006, 101168, 101181, 101230, 101346, 101425}},
        {"preconto | silenzio | già senza guasto",
         {2097, 2127, 2325, 2340, 2431, 101143, 101286, 101392}},
        {"preconto | spento e acceso | documenti non fiscali",
         {2413, 101188, 101239, 101323, 101369}},
        {"preconto | spento e acceso | già senza guasto",
         {2126, 2129, 2184, 2280, 2375, 2385, 2439, 101086, 101089, 101110, 101162, 101221, 101361, 101432,
          101452}},
        {"scontrino carta e contanti | spento e acceso | scontrini fiscali",
         {2010, 2099, 2115, 2174, 2267, 2299, 2315, 2366, 2490, 101070, 101071, 101076, 101084, 101248,
          101270, 101414}},
        {"scontrino con esenti | cassa uccisa | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {101057, 101338, 101475}},
        {"scontrino con esenti | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {101128, 101160}},
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {2101, 2132, 2388, 2427, 2450, 101039, 101056, 101085, 101125, 101161, 101207, 101263, 101404, 101434}},
        {"scontrino non fiscale | cassa uccisa | già senza guasto",
         {2075, 2141, 2379, 2477, 101081, 101303, 101321, 101429}},
        {"scontrino non fiscale | silenzio | già senza guasto",
         {2106, 2175, 2252, 2271, 101151, 101186, 101260, 101269, 101279, 101339, 101470}},
        {"scontrino non fiscale | spento e acceso | documenti non fiscali",
         {2001, 2044, 2214, 2248, 2296, 2393, 101100, 101102, 101112, 101136, 101240, 101273, 101297, 101351,
          101368, 101396, 101461}},
        {"scontrino non fiscale | spento e acceso | già senza guasto",
         {2085, 2149, 2164, 2212, 2213, 2220, 2310, 2329, 2367, 2409, 2440, 101184, 101217, 101274, 101287,
          101302}},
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
