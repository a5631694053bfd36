/*
 * Each box shown while the object lives reaches rispondiA, which records the request before
 * choosing a code, so testi lists the prompts in asking order, including those of boxes answered
 * by default.
 */
#include "support/msgBoxScriptata.h"

MsgBoxScriptata::MsgBoxScriptata()
    : sostituzione_([this](const RichiestaMsgBox& richiesta) { return rispondiA(richiesta); })
{}

MsgBoxScriptata& MsgBoxScriptata::rispondi(int codice)
{
    risposte_.append(codice);
    return *this;
}

QStringList MsgBoxScriptata::testi() const
{
    QStringList testi;
    for (const RichiestaMsgBox& richiesta : mostrati_) testi << richiesta.prompt;
    return testi;
}

int MsgBoxScriptata::rispondiA(const RichiestaMsgBox& richiesta)
{
    mostrati_.append(richiesta);
    if (!risposte_.isEmpty()) return risposte_.takeFirst();
    return insiemePulsanti(richiesta.stile).pulsanti.first().codice;
}
