/*
 * Puts one message to the operator after a failed print; the refused void is tested first because
 * it must return false without asking anything.
 */
#include "printing/riprovaStampa.h"

#include "till/msgBox.h"

bool riprovaScelta(const EsitoStampa& esito, QWidget* proprietario)
{
    if (esito.annulloRifiutato) {
        ShowMsg(messaggioAnnulloRifiutato, stileMsg::errore, proprietario);
        return false;
    }
    const QString domanda = esito.rifiuto.isEmpty() ? domandaRiprovaStampa : domandaRiprovaDopoRifiuto(esito.rifiuto);
    return ShowMsg(domanda, stileMsg::siNo + stileMsg::domanda, proprietario) == rispostaMsg::si;
}
