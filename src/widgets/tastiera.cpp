/*
 * Lays out the 62 keys on a grid of 14 columns by 5 rows and routes each press through strati_,
 * which holds the captions and modifiers. One index names a key on both sides, as a button of the
 * window and as a caption in strati_. A press changes strati_ first, then the buttons are redrawn
 * from it, and any text it produced goes out through scriviTasto.
 */
#include "widgets/tastiera.h"

#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

namespace {

constexpr int larghezzaTasto = 840;
constexpr int altezzaTasto = 700;
constexpr int colonne = 14;
constexpr int righe = 5;

constexpr quint32 biancoTasto = 16777215;
constexpr quint32 coloreControllo = 16772045;
constexpr quint32 coloreFreccia = 16769184;
constexpr quint32 modificatoreAttivo = 16756533;
constexpr quint32 modificatoreInattivo = 16772045;

struct Posto {
    int colonna;
    int riga;
    int larghezza = 1;  // in keys
};

// Rows 1, 2 and 4 are fourteen keys each; "invio" closes row 3 two keys wide; the space bar is eight.
Posto postoTasto(int indice)
{
    // Each test relies on the ones above having failed, so their order matters. Index 30 gives
    // column 2 of row 2; index 58 gives column 10 of row 4, just right of the space bar, which
    // covers columns 2 to 9.
    if (indice <= 13) return {indice, 0};
    if (indice <= 27) return {indice - 14, 1};
    if (indice <= 39) return {indice - 28, 2};
    if (indice == 40) return {12, 2, 2};
    if (indice <= 54) return {indice - 41, 3};
    if (indice <= 56) return {indice - 55, 4};
    if (indice == StratiTastiera::tastoSpazio) return {2, 4, 8};
    return {indice - 48, 4};
}

}  // namespace

tastiera::tastiera(QWidget* parent)
    : FinestraTastiera(tipoTastiera, QSize(colonne * larghezzaTasto, righe * altezzaTasto), parent)
{
    for (int i = 0; i < StratiTastiera::numeroTasti; ++i) {
        const Posto posto = postoTasto(i);
        // The space bar, for example, starts at x 1680 and y 2800 and is 6720 wide.
        const QRect twips(posto.colonna * larghezzaTasto, posto.riga * altezzaTasto, posto.larghezza * larghezzaTasto,
                          altezzaTasto);
        const bool carattere = StratiTastiera::tastoCarattere(i);
        const quint32 colore =
            carattere ? biancoTasto : (StratiTastiera::tastoFreccia(i) ? coloreFreccia : coloreControllo);
        aggiungiTasto(i, twips, strati_.caption(i), colore, fontTasti(carattere ? 18 : 15.75));
    }
    // Enter is typed from the form's own keys, never from here.
    tasto(StratiTastiera::tastoInvio)->setEnabled(false);
    aggiornaTasti();
}

void tastiera::premiTasto(int indice)
{
    const QString testo = strati_.premi(indice);
    aggiornaTasti();
    // A modifier yields no text and stops here; going on to dopoConsegna would switch off a shift
    // that was only just pressed.
    if (testo.isEmpty()) return;
    scriviTasto(testo);
    strati_.dopoConsegna();
    aggiornaTasti();
}

void tastiera::aggiornaTasti()
{
    // A layer change can alter many captions at once, so all are set again.
    for (int i = 0; i < StratiTastiera::numeroTasti; ++i) tasto(i)->setCaption(strati_.caption(i));
    for (int i : {StratiTastiera::tastoLock, StratiTastiera::tastoShift, StratiTastiera::tastoShift2,
                  StratiTastiera::tastoAlt, StratiTastiera::tastoAlt2})
        tasto(i)->setColoreSfondo(coloreVb(strati_.modificatoreAttivo(i) ? modificatoreAttivo : modificatoreInattivo));
}
