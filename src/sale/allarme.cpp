/*
 * Gives the sound of a refused entry, either a looping file or two beeps, and then shows its
 * message.
 */
#include "sale/allarme.h"

#include "platform/suono.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <utility>

void suonaAllarme(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo)
{
    ServizioSuono& suono = servizioSuono();
    if (configurazione.modoAllarme != 0) {
        allarmeAttivo = true;
        suono.suonaInLoop(configurazione.cartellaBase + QStringLiteral("allarme.wav"));
        // Returns while the file is still looping, so the message appears over the sound.
        return;
    }
    // The high short beep, then the low long one; the caller's message waits for both.
    for (const auto& [frequenza, millisecondi] : {std::pair{1800, 10}, std::pair{1000, 400}}) {
        suono.suonaTono(frequenza, millisecondi);
        // Holds the next step for the tone's own length, so the second beep doesn't start over the
        // first.
        suono.attendi(millisecondi);
    }
}

int segnalaRifiuto(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo, QWidget* proprietario,
                   const QString& testo, int stile)
{
    suonaAllarme(configurazione, allarmeAttivo);
    return ShowMsg(testo, stile, proprietario);
}
