/*
 * Builds the date keypad from the shared digit block and a full-width "invio", and turns a press
 * into an edit of the target boxes or a keystroke.
 */
#include "widgets/tastieraDate.h"

#include "widgets/pulsanteTouch.h"

#include <QLineEdit>

namespace {

constexpr int tastoCanc = 13;
constexpr int tastoInvio = 14;
constexpr quint32 bianco = 16777215;

}  // namespace

tastieraDate::tastieraDate(QWidget* parent)
    : FinestraTastiera(tipoTastiera, QSize(4200, 2730), parent)
{
    const QFont font = fontTasti(15.75);
    aggiungiCifre(QStringLiteral("/"), QStringLiteral(":"), bianco, font);
    aggiungiTasto(tastoInvio, QRect(0, 2100, 4200, 630), QStringLiteral("invio"), bianco, font);
}

void tastieraDate::premiTasto(int indice)
{
    switch (indice) {
    case tastoCanc:
        // Each target loses its own last character, so "12/0" becomes "12/"; an empty box is not
        // written to.
        for (QWidget* casella : bersagli())
            if (!testoCasella(casella).isEmpty()) impostaTestoCasella(casella, testoCasella(casella).chopped(1));
        break;
    case tastoInvio:
        // The keypad goes first, so the form's Enter handler runs with it gone.
        close();
        scriviTasto(QStringLiteral("{ENTER}"));
        break;
    // The caption is the text typed, so changing one changes the other.
    default: scriviTasto(tasto(indice)->caption()); break;
    }
}
