#include "printing/riprovaStampa.h"

#include "till/msgBox.h"

bool riprovaScelta(const EsitoStampa& esito, QWidget* proprietario)
{
    if (esito.annulloRifiutato) {
        ShowMsg(messaggioAnnulloRifiutato, stileMsg::errore, proprietario);
        return false;
    }
    return ShowMsg(domandaRiprovaStampa, stileMsg::siNo + stileMsg::domanda, proprietario) == rispostaMsg::si;
}
