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
        {"cambio turno | cassa uccisa | documenti non fiscali",
         {602, 675}},
        {"cambio turno | cassa uccisa | il dispositivo tiene un documento aperto",
         {39, 498, 518, 582, 664, 995, 1088, 1148, 1339, 1424, 100485}},
        {"cambio turno | occupato | il dispositivo tiene un documento aperto",
         {100908}},
        {"cambio turno | rifiuto | il diario tiene",
         {760, 956, 963, 100160, 100379}},
        {"cambio turno | risposta persa | documenti non fiscali",
         {1438, 1772, 100818}},
        {"cambio turno | risposta persa | il diario tiene",
         {390}},
        {"cambio turno | risposta persa | il dispositivo tiene un documento aperto",
         {282, 305, 443, 1442, 1537, 1862, 100296, 100637, 100797}},
        {"cambio turno | silenzio | il dispositivo tiene un documento aperto",
         {1762, 100266, 100302, 100316}},
        {"cambio turno | spento e acceso | il diario tiene",
         {267, 315, 543, 558, 571, 832, 921, 1030, 1225, 1311, 1391, 100012, 100121, 100221, 100469, 100671,
          100817, 100906}},
        {"copia del precedente | cassa uccisa | documenti non fiscali",
         {272, 274, 352, 388, 457, 757, 803, 863, 894, 966, 1065, 1162, 1296, 1540, 1645, 100059, 100096,
          100186, 100273, 100288, 100548, 100579, 100643, 100740}},
        {"copia del precedente | risposta persa | documenti non fiscali",
         {119, 365, 552, 788, 801, 893, 936, 1004, 1144, 1195, 1247, 1291, 1353, 1365, 1651, 1681, 1836, 1946,
          100173, 100227, 100304, 100386, 100443, 100463, 100481, 100648, 100668, 100772, 100917}},
        {"copia del precedente | silenzio | documenti non fiscali",
         {1401, 100283, 100359}},
        {"copia della fattura | cassa uccisa | documenti non fiscali",
         {136, 429, 662, 874, 1159, 1181, 1217, 1229, 1242, 1363, 1389, 1482, 1663, 1696, 1751, 1765, 1854,
          100230, 100271, 100455, 100836, 100855, 100935, 100982}},
        {"copia della fattura | cassa uccisa | tasti che l'operatore non trova",
         {153, 975, 1817, 100367, 100567, 100574, 100840}},
        {"copia della fattura | risposta persa | documenti non fiscali",
         {291, 372, 554, 556, 603, 618, 696, 720, 723, 1009, 1240, 1368, 1541, 1789, 1943, 100183, 100370,
          100631, 100755, 100762}},
        {"copia della fattura | silenzio | documenti non fiscali",
         {343, 856, 100219, 100272, 100460, 100642, 100696, 100901, 100937, 100988}},
        {"fattura con la sonda | occupato | fatture",
         {100242}},
        {"fattura con la sonda | rifiuto | fatture",
         {992, 1873, 100566}},
        {"lista dei prelievi | cassa uccisa | documenti non fiscali",
         {46, 349, 551, 734, 852, 1216, 1280, 1303, 1379, 1611, 100195, 100391, 100474, 100608, 100926,
          100957}},
        {"lista dei prelievi | risposta persa | documenti non fiscali",
         {171, 174, 181, 186, 503, 578, 940, 1106, 1118, 1173, 1370, 1406, 1446, 1458, 1464, 1468, 1519, 1671,
          1942, 1950, 100748}},
        {"lista dei prelievi | silenzio | documenti non fiscali",
         {19, 1809, 100215, 100293, 100364, 100509, 100900, 100967, 100972}},
        {"preconto | cassa uccisa | documenti non fiscali",
         {20, 134, 220, 225, 342, 394, 671, 794, 1079, 1089, 1340, 1439, 1589, 1929, 100065, 100085, 100208,
          100297, 100446, 100453, 100588, 100898}},
        {"preconto | risposta persa | documenti non fiscali",
         {67, 202, 348, 375, 406, 444, 620, 625, 749, 789, 887, 1110, 1120, 1239, 1243, 1357, 1393, 1467,
          1597, 1723, 1954, 1977, 100137, 100180, 100560, 100568, 100573, 100623, 100654, 100678, 100721,
          100987}},
        {"preconto | silenzio | documenti non fiscali",
         {58, 238, 327, 1334, 1449, 1452, 1500, 1853, 100143, 100329, 100701, 100885, 100930}},
        {"preconto | spento e acceso | documenti non fiscali",
         {668, 1880, 100151, 100909}},
        {"prelievo stampato | cassa uccisa | documenti non fiscali",
         {392, 401, 546, 639, 680, 1119, 1255, 1289, 1520, 1665, 1894, 100010, 100521}},
        {"prelievo stampato | risposta persa | documenti non fiscali",
         {152, 156, 221, 284, 492, 497, 593, 638, 746, 914, 961, 1064, 1259, 1414, 1561, 1649, 1650, 1732,
          1788, 1799, 1858, 100334, 100870, 100888, 100938}},
        {"prelievo stampato | silenzio | documenti non fiscali",
         {747, 807, 1545, 1800, 1939, 100083, 100150, 100401, 100525, 100657, 100706, 100778, 100887}},
        {"ristampa dello scontrino | cassa uccisa | documenti non fiscali",
         {107, 465, 617, 808, 888, 929, 1305, 1514, 1701, 1705, 1888, 1896, 1902, 100097, 100488, 100640,
          100688}},
        {"ristampa dello scontrino | cassa uccisa | tasti che l'operatore non trova",
         {190, 364, 1015, 1171, 1644, 100381, 100592}},
        {"ristampa dello scontrino | occupato | il dispositivo tiene un documento aperto",
         {433, 1113, 1335, 1473, 100358, 100843}},
        {"ristampa dello scontrino | rifiuto | il diario tiene",
         {70, 137, 208, 423, 649, 764, 768, 925, 996, 1152, 1211, 1268, 1443, 1457, 1581, 1745, 1953, 100072,
          100084, 100134, 100279, 100399, 100403, 100502, 100510, 100615, 100763}},
        {"ristampa dello scontrino | rifiuto | il dispositivo tiene un documento aperto",
         {1101, 1172}},
        {"ristampa dello scontrino | risposta persa | documenti non fiscali",
         {786, 890, 1153, 1163, 1642, 1674, 100109, 100384}},
        {"ristampa dello scontrino | risposta persa | il diario tiene",
         {242, 399, 1795, 100360}},
        {"ristampa dello scontrino | risposta persa | il dispositivo tiene un documento aperto",
         {106, 117, 124, 161, 193, 209, 250, 355, 367, 481, 663, 670, 915, 991, 1036, 1125, 1270, 1740, 1744,
          1780, 1924, 100036, 100144, 100465, 100670, 100693, 100757, 100882, 100968}},
        {"ristampa dello scontrino | silenzio | documenti non fiscali",
         {100939}},
        {"ristampa dello scontrino | silenzio | il dispositivo tiene un documento aperto",
         {198, 951, 1193, 1465, 100009, 100066, 100172, 100327, 100533, 100594, 100624, 100661, 100722,
          100754, 100925, 100989}},
        {"ristampa dello scontrino | spento e acceso | il diario tiene",
         {9, 74, 143, 264, 398, 686, 774, 864, 1262, 1277, 1285, 1316, 1394, 1693, 1776, 100115, 100147,
          100246, 100467, 100484, 100539, 100575, 100618, 100673, 100724, 100733, 100773, 100795, 100823}},
        {"scontrino con esenti | rifiuto | documenti non fiscali",
         {347, 840, 1499, 100286, 100524}},
        {"scontrino con esenti | spento e acceso | documenti non fiscali",
         {180, 923}},
        {"scontrino non fiscale | cassa uccisa | documenti non fiscali",
         {64, 86, 199, 340, 479, 483, 506, 810, 1257, 1538, 1548, 1554, 1594, 1612, 1938, 1952, 1995, 100067,
          100388, 100507, 100601, 100860}},
        {"scontrino non fiscale | risposta persa | documenti non fiscali",
         {155, 175, 321, 337, 382, 438, 439, 513, 533, 566, 567, 781, 842, 853, 1112, 1140, 1190, 1286, 1372,
          1476, 1600, 1731, 1781, 1806, 1827, 1847, 1972, 100027, 100154, 100256, 100289, 100473, 100479,
          100854, 100873}},
        {"scontrino non fiscale | silenzio | documenti non fiscali",
         {610, 687, 816, 1428, 1767, 1823, 100001, 100058, 100136, 100149, 100174, 100698, 100719, 100960,
          100985}},
        {"scontrino non fiscale | spento e acceso | documenti non fiscali",
         {414, 1141, 1336, 100393, 100482, 100793, 100910, 100965}},
        {"totali dei reparti | cassa uccisa | documenti non fiscali",
         {162, 1230, 1249, 1384, 1511, 1895, 1917, 100007, 100295, 100315, 100564, 100784}},
        {"totali dei reparti | risposta persa | documenti non fiscali",
         {12, 303, 957, 967, 1071, 1493, 1571, 1626, 1812, 100159, 100498, 100543, 100586, 100627, 100705}},
        {"totali dei reparti | silenzio | documenti non fiscali",
         {574}},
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
