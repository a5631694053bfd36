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
        {"fattura con la sonda | occupato | fatture",
         {100242}},
        {"fattura con la sonda | rifiuto | fatture",
         {992, 1873, 100566}},
        {"fattura con la sonda | risposta persa | fatture",
         {630, 1123, 1432, 1593, 100354, 100812, 100962}},
        {"fattura con la sonda | silenzio | fatture",
         {770, 100123, 100851}},
        {"fattura con la sonda | spento e acceso | fatture",
         {235, 654, 1936, 100031}},
        {"fondo cassa | rifiuto | movimenti di cassa",
         {1395}},
        {"fondo cassa | spento e acceso | movimenti di cassa",
         {777, 950, 1279, 1921, 100185, 100421, 100691}},
        {"prelievo | rifiuto | movimenti di cassa",
         {541, 1085, 1377, 100628}},
        {"prelievo | spento e acceso | movimenti di cassa",
         {42, 69, 1034, 1044, 1315, 1447, 1463, 1621, 1716, 100201}},
        {"scontrino carta e contanti | cassa uccisa | tasti che l'operatore non trova",
         {1385, 100252, 100916}},
        {"scontrino carta e contanti | risposta persa | tasti che l'operatore non trova",
         {589, 1532, 1986, 100243}},
        {"scontrino carta e contanti | silenzio | scontrini fiscali",
         {100163}},
        {"scontrino carta e contanti | silenzio | tasti che l'operatore non trova",
         {100200, 100775}},
        {"scontrino carta e contanti | spento e acceso | scontrini fiscali",
         {226, 462, 580, 677, 1155, 1569, 1876, 100032, 100282, 100585, 100752, 100847}},
        {"scontrino con esenti | cassa uccisa | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {1639, 1874, 100106, 100352}},
        {"scontrino con esenti | cassa uccisa | elenco degli esenti chiuso N volte per N scontrini registrati",
         {319, 354, 824, 1993}},
        {"scontrino con esenti | occupato | elenco degli esenti chiuso N volte per N scontrini registrati",
         {1095}},
        {"scontrino con esenti | rifiuto | documenti non fiscali",
         {347, 840, 1499, 100286, 100524}},
        {"scontrino con esenti | rifiuto | scontrini fiscali",
         {1572}},
        {"scontrino con esenti | risposta persa | scontrini fiscali",
         {100625}},
        {"scontrino con esenti | spento e acceso | documenti non fiscali",
         {180, 923}},
        {"scontrino con esenti | spento e acceso | elenco degli esenti chiuso N volte per N scontrini registrati",
         {927, 100633}},
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {59, 204, 685, 1226}},
        {"scontrino non fiscale | spento e acceso | documenti non fiscali",
         {100482, 100793, 100965}},
        {"versamento | rifiuto | movimenti di cassa",
         {629, 844, 100950}},
        {"versamento | spento e acceso | movimenti di cassa",
         {265, 799, 818, 1608, 1700, 100372}},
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
