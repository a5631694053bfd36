#include "sale/allarme.h"

#include "platform/suono.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

void suonaAllarme()
{
    StatoCondiviso& c = statoCondiviso();
    ServizioSuono& suono = servizioSuono();
    if (c.modoAllarme != 0) {
        c.allarmeAttivo = true;
        suono.suonaInLoop(c.cartellaBase + QStringLiteral("allarme.wav"));
        return;
    }
    // The high short beep and the low long one of the till's error signal.
    suono.suonaTono(1800, 10);
    suono.suonaTono(1000, 400);
}

int segnalaRifiuto(QWidget* proprietario, const QString& testo, int stile)
{
    suonaAllarme();
    return ShowMsg(testo, stile, titoloVesk, proprietario, 0, -1, -1);
}
