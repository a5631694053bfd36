#pragma once

#include "platform/suono.h"
#include "till/msgBox.h"

#include <QFontMetrics>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the message box reads from its style word, and where it puts its text and keys, as plain
// values: the low four bits choose the button set, the next four the icon, bits 256 and 512 the key
// that has the focus, bit 524288 forces right-aligned text and bit 1048576 lays the box out right to
// left. Lengths are pixels of the box's inner area.

// The icon code 0 to 15; 1 stop sign, 2 question mark, 3 exclamation mark, 4 information.
int codiceIcona(int stile);

// The sound played when the box first shows, chosen by the icon code.
SuonoSistema suonoDaIcona(int codiceIcona);

// Index of the key that gets the focus when the box first shows.
int indicePulsanteConFocus(int stile, int numeroPulsanti);

bool testoDestraSinistra(int stile);

// Alignment of the prompt: 0 left, 1 right, 2 centred, anything else left; bit 524288 forces right.
Qt::Alignment allineamentoTesto(int stile, int allineamento);

struct LayoutMsgBox {
    QRect testo;             // where the prompt is drawn
    QSize interno;           // inner size of the box
    QList<QPoint> pulsanti;  // top-left corner of each key, in the order of the set
};

// The designed measures of the box.
struct MisureMsgBox {
    static constexpr int larghezzaPulsante = 184;
    static constexpr int altezzaPulsante = 67;
    static constexpr QSize internoProgettato{231, 140};
    static constexpr int topPulsanteProgettato = 72;
};

// Sizes the box to the prompt measured with `metriche` (the box's font). `iconaDisegnata` moves the
// text right of the icon; the widest text allowed is two thirds of the screen width.
LayoutMsgBox calcolaLayoutMsgBox(const QString& prompt, int stile, int allineamento, const QFontMetrics& metriche,
                                 bool iconaDisegnata, int larghezzaSchermo);

// The top-left corner of a box of outer size `box` on `schermo`. x and y are screen twips, -1 centres
// on the owner (on the screen without one), -2 on the screen; the box is then kept inside the screen.
QPoint calcolaPosizioneMsgBox(int xTwips, int yTwips, QSize box, std::optional<QRect> proprietario,
                              const QRect& schermo);
