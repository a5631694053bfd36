#include "sale/allarme.h"

#include "platform/suono.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "widgets/frmMsgBox.h"

void suonaAllarme(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo)
{
    ServizioSuono& suono = servizioSuono();
    if (configurazione.modoAllarme != 0) {
        allarmeAttivo = true;
        suono.suonaInLoop(configurazione.cartellaBase + QStringLiteral("allarme.wav"));
        return;
    }
    // The high short beep and the low long one of the till's error signal.
    suono.suonaTono(1800, 10);
    suono.suonaTono(1000, 400);
}

int segnalaRifiuto(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo, QWidget* proprietario,
                   const QString& testo, int stile)
{
    suonaAllarme(configurazione, allarmeAttivo);
    return ShowMsg(testo, stile, proprietario);
}
