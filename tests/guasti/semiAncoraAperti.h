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
        // The Ditron printer (type "6"), generated the same way. The printer cannot be asked what it holds
        // and its driver's log says only how far the driver got: after a stop the operator says whether the
        // printer still holds the document, and a line the log does not name leaves the stop unknown, so
        // that only the forced close ends a document the printer holds. What is left, by class:
        // - "movimenti di cassa" and "scontrini fiscali": the forced close ends what the printer holds of a
        //   money document or receipt cut short (a line refused or busy, or one whose fate is unknown, so
        //   that its rest cannot go) and books the whole (a heading-only text for a deposit, a receipt of
        //   12,50 booked at 15,50); no void exists in this language.
        // - "fatture": an invoice the printer took nothing of (or whose stop was unknown) is left registered
        //   and unprinted while its sale is closed; its row is dropped, so nothing prints it later.
        {"fattura con la sonda | cassa uccisa | fatture",
         {2871, 2884, 101662, 101732, 101777, 101797}},
        {"fattura con la sonda | occupato | fatture",
         {2700, 2773, 101627, 101822}},
        {"fattura con la sonda | rifiuto | fatture",
         {2522, 2610, 2852, 2932, 101935}},
        {"fattura con la sonda | risposta persa | fatture",
         {101901}},
        {"fattura con la sonda | silenzio | fatture",
         {2686, 101961}},
        {"fattura con la sonda | spento e acceso | fatture",
         {101983}},
        {"fondo cassa | cassa uccisa | movimenti di cassa",
         {2751, 101904, 101987}},
        {"fondo cassa | risposta persa | movimenti di cassa",
         {2733}},
        {"prelievo | cassa uccisa | movimenti di cassa",
         {101553, 101729}},
        {"prelievo | risposta persa | movimenti di cassa",
         {2931}},
        {"scontrino con esenti | occupato | scontrini fiscali",
         {101618}},
        {"scontrino con esenti | risposta persa | scontrini fiscali",
         {101974}},
        {"versamento | cassa uccisa | movimenti di cassa",
         {2526, 2617, 2944, 101592, 101698}},
        {"versamento | rifiuto | movimenti di cassa",
         {101577, 101976}},
        {"versamento | risposta persa | movimenti di cassa",
         {2897, 101686, 101716, 101717}},
        {"versamento | silenzio | movimenti di cassa",
         {101533}},
        // The Orvi driver program's command file (type "3"): none open. The till hears nothing back on
        // this type, so the run checks there what the till can know, the hand-over of the file (what
        // the device then does behind the driver program is the program's own).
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
