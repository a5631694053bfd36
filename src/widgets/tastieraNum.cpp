/*
 * Builds the numeric keypad from the shared digit block and two large keys below it, and answers
 * presses by clearing the target boxes, sending a keystroke or closing.
 */
#include "widgets/tastieraNum.h"

#include "widgets/pulsanteTouch.h"

#include <QLineEdit>

namespace {

constexpr int tastoCanc = 13;
constexpr int tastoInvio = 14;
constexpr int tastoStop = 15;

}  // namespace

tastieraNum::tastieraNum(QWidget* parent)
    : FinestraTastiera(tipoTastiera, QSize(4200, 3165), parent)
{
    const QFont font = fontTasti(15.75);
    aggiungiCifre(QStringLiteral("-"), QStringLiteral(","), 14737632, font);
    aggiungiTasto(tastoInvio, QRect(0, 2100, 2040, 1065), QStringLiteral("invio"), 16772045, font);
    // Starts where "invio" ends: 2040 + 2160 fills the width of 4200, and 2100 + 1065 the height
    // of 3165.
    aggiungiTasto(tastoStop, QRect(2040, 2100, 2160, 1065), QStringLiteral("STOP"), 12632319, font);
}

void tastieraNum::premiTasto(int indice)
{
    switch (indice) {
    case tastoCanc:
        // The whole amount goes, and the box's form still sees a Backspace.
        for (QWidget* casella : bersagli()) impostaTestoCasella(casella, {});
        scriviTasto(QStringLiteral("{BKSP}"));
        break;
    // No close() here: the keypad itself stays open for another number until STOP.
    case tastoInvio: scriviTasto(QStringLiteral("{ENTER}")); break;
    case tastoStop: close(); break;
    default: scriviTasto(tasto(indice)->caption()); break;
    }
}
