/*
 * Plays nothing: sound requests and stops are appended as text to `chiamate` in call order, while
 * `istante` is a virtual clock in milliseconds that stamps the tones.
 */
#include "support/suonoRegistrato.h"

SuonoRegistrato::SuonoRegistrato() = default;

void SuonoRegistrato::suonaSistema(SuonoSistema suono)
{
    switch (suono) {
    case SuonoSistema::errore: chiamate << QStringLiteral("sistema errore"); break;
    case SuonoSistema::domanda: chiamate << QStringLiteral("sistema domanda"); break;
    case SuonoSistema::avviso: chiamate << QStringLiteral("sistema avviso"); break;
    case SuonoSistema::informazione: chiamate << QStringLiteral("sistema informazione"); break;
    case SuonoSistema::predefinito: chiamate << QStringLiteral("sistema predefinito"); break;
    }
}

void SuonoRegistrato::suonaBeep() { chiamate << QStringLiteral("beep"); }

void SuonoRegistrato::suonaTono(int frequenza, int millisecondi)
{
    chiamate << QStringLiteral("tono %1 %2").arg(frequenza).arg(millisecondi);
    // The tone does not advance the clock: two tones with no `attendi` between them get the same
    // start.
    toni << Tono{frequenza, istante, millisecondi};
}

// Returns at once and leaves no entry in `chiamate`.
void SuonoRegistrato::attendi(int millisecondi) { istante += millisecondi; }

void SuonoRegistrato::suonaInLoop(const QString& percorsoFile)
{
    chiamate << QStringLiteral("loop ") + percorsoFile;
    loopInCorso = true;
}

void SuonoRegistrato::fermaSuono()
{
    // Logged even when no loop is running.
    chiamate << QStringLiteral("ferma");
    loopInCorso = false;
}
