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
        // (generated: the runs' "[giro] {...}" lines) Printer type "7" (the Orvi simulator): none open.
        // The XON/XOFF printers (types "1" and "4"), generated the same way. The Dravenol printer switched
        // off and on before the receipt's closing part and on again before the till wrote to it: it lost
        // the receipt its live lines opened, and no write of the till failed. A printer that answers
        // nothing gives no sign of it; the operator, who sees it, is not asked, since nothing stopped.
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {2450}},
        // The Ditron printer (type "6"), generated the same way. Its driver says only how far its log got,
        // and the printer cannot be asked what it holds, so after a stop the till cannot see (the printer
        // switched off and on, the till killed, the log line of a line the printer took lost) the door
        // goes on from the log as if it were the printer's state. By class:
        // - "il diario tiene": the rest, or the forced close's "CHIUS T=1" / "NOFIS CHIUDI", goes to a
        //   printer that holds nothing (or the document it ended) and is refused for good; the row stays, the
        //   till is locked. The operator's question of the XON/XOFF printers (the lead's D3, then D2's
        //   whether it came out whole) is the mend once it covers this type.
        // - "un documento non fiscale di N righe" and "scontrini fiscali" after a lost reply: the line the
        //   printer took is sent again from the log, printed twice inside the text or the receipt (a sale line
        //   twice, a closing payment into nothing).
        // - "dopo la risposta ... che il diario non nomina": the opening line taken, its log line lost: the
        //   door reads nothing logged as nothing taken and drops the row while the printer holds the text.
        // - "movimenti di cassa" / "documenti non fiscali" and "scontrini fiscali" after a busy or refused
        //   sale line: the forced close ends what the printer holds of a money document or receipt cut short
        //   and books the whole (a heading-only text for a deposit, a receipt of 12,50 booked at 15,50); no
        //   void exists in this language.
        // - "fatture": an invoice the printer took nothing of (or whose stop was unknown) is left registered
        //   and unprinted while its sale is closed; its row is dropped, so nothing prints it later.
        {"cambio turno | cassa uccisa | il diario tiene",
         {2569, 101869}},
        {"cambio turno | risposta persa | il diario tiene",
         {101554}},
        {"cambio turno | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2540, 2578, 2583, 2647, 2800, 2812, 2835, 101649, 101811, 101853}},
        {"cambio turno | spento e acceso | il diario tiene",
         {2572, 2808, 2889, 101713}},
        {"copia del precedente | risposta persa | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {2611, 101564}},
        {"copia del precedente | risposta persa | il diario tiene",
         {2502}},
        {"copia del precedente | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2628, 2649, 2662, 2676, 2695, 2813, 2872, 2923}},
        {"copia del precedente | spento e acceso | il diario tiene",
         {2523, 2632, 2691, 2789, 2869, 2875, 101590, 101609, 101666, 101766, 101768, 101782, 101903}},
        {"fattura con la sonda | cassa uccisa | fatture",
         {2590, 2698, 2871, 2884, 2909, 101500, 101603, 101662, 101732, 101777, 101797}},
        {"fattura con la sonda | cassa uccisa | il diario tiene",
         {2544, 2946}},
        {"fattura con la sonda | occupato | fatture",
         {2700, 2773, 101627, 101822}},
        {"fattura con la sonda | occupato | il diario tiene",
         {101739, 101764}},
        {"fattura con la sonda | rifiuto | fatture",
         {2522, 2610, 2852, 2932, 101935}},
        {"fattura con la sonda | risposta persa | fatture",
         {101802, 101901}},
        {"fattura con la sonda | silenzio | fatture",
         {2686, 101961}},
        {"fattura con la sonda | silenzio | il diario tiene",
         {101993}},
        {"fattura con la sonda | spento e acceso | fatture",
         {101983}},
        {"fattura con la sonda | spento e acceso | il diario tiene",
         {2580, 2827, 2876, 2930, 101657, 101798}},
        {"fondo cassa | cassa uccisa | il diario tiene",
         {2650, 2749, 2952, 101615, 101685, 101840}},
        {"fondo cassa | cassa uccisa | movimenti di cassa",
         {2751, 2866, 2975, 101631, 101904, 101987}},
        {"fondo cassa | risposta persa | movimenti di cassa",
         {2733, 2794}},
        {"fondo cassa | spento e acceso | il diario tiene",
         {2797, 2840, 2962, 101602, 101684, 101692, 101973}},
        {"preconto | cassa uccisa | il diario tiene",
         {2567, 2978}},
        {"preconto | risposta persa | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {101873}},
        {"preconto | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2636, 101506, 101509, 101751}},
        {"preconto | spento e acceso | il diario tiene",
         {2640, 2999, 101534, 101859}},
        {"prelievo | cassa uccisa | il diario tiene",
         {2635, 101516}},
        {"prelievo | cassa uccisa | movimenti di cassa",
         {101553, 101729}},
        {"prelievo | occupato | il diario tiene",
         {2570, 2894, 2955}},
        {"prelievo | risposta persa | movimenti di cassa",
         {2931}},
        {"prelievo | spento e acceso | il diario tiene",
         {2599, 2764, 2824, 101513, 101640}},
        {"ristampa dello scontrino | cassa uccisa | il diario tiene",
         {101886}},
        {"ristampa dello scontrino | occupato | il diario tiene",
         {101772}},
        {"ristampa dello scontrino | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2732, 2879, 2941, 101599, 101939}},
        {"ristampa dello scontrino | spento e acceso | il diario tiene",
         {2828, 2922, 101634, 101696, 101762}},
        {"scontrino carta e contanti | cassa uccisa | il diario tiene",
         {2513, 2670, 2704, 2750, 2942, 101884}},
        {"scontrino carta e contanti | cassa uccisa | scontrini fiscali",
         {101800}},
        {"scontrino carta e contanti | rifiuto | il diario tiene",
         {2643}},
        {"scontrino carta e contanti | risposta persa | scontrini fiscali",
         {2594}},
        {"scontrino carta e contanti | spento e acceso | il diario tiene",
         {2774, 101679, 101700}},
        {"scontrino con esenti | cassa uccisa | il diario tiene",
         {2844, 101598, 101848}},
        {"scontrino con esenti | occupato | scontrini fiscali",
         {101618}},
        {"scontrino con esenti | risposta persa | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {101974}},
        {"scontrino con esenti | risposta persa | scontrini fiscali",
         {2587}},
        {"scontrino con esenti | spento e acceso | il diario tiene",
         {101560, 101568, 101740, 101784, 101849}},
        {"scontrino non fiscale | cassa uccisa | documenti non fiscali",
         {101960}},
        {"scontrino non fiscale | cassa uccisa | il diario tiene",
         {2961}},
        {"scontrino non fiscale | risposta persa | documenti non fiscali",
         {2514}},
        {"scontrino non fiscale | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2609, 2619, 2685, 2702, 101735, 101804}},
        {"scontrino non fiscale | spento e acceso | il diario tiene",
         {2681, 2703, 2714, 2830, 2841, 2845, 2934, 101518, 101566, 101720}},
        {"totali dei reparti | cassa uccisa | il diario tiene",
         {2588, 2639, 2899, 101880}},
        {"totali dei reparti | risposta persa | un documento non fiscale di N righe, senza guasto al massimo N",
         {2579, 2626, 2634, 2668, 2798, 2837, 2911, 101681, 101707, 101885, 101997}},
        {"totali dei reparti | spento e acceso | il diario tiene",
         {2663, 2801, 2916, 2983, 101736, 101891}},
        {"versamento | cassa uccisa | il diario tiene",
         {101587, 101994}},
        {"versamento | cassa uccisa | movimenti di cassa",
         {2526, 2617, 2944, 101592, 101698}},
        {"versamento | rifiuto | movimenti di cassa",
         {101577, 101976}},
        {"versamento | risposta persa | movimenti di cassa",
         {2897, 101686, 101716, 101717}},
        {"versamento | silenzio | movimenti di cassa",
         {101533}},
        {"versamento | spento e acceso | il diario tiene",
         {101630, 101919, 101932}},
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
