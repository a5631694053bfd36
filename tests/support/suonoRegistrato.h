#pragma once

#include "platform/suono.h"

#include <QStringList>

// A sound service that records what it is asked to play, installed for its own lifetime.
// Calls: "sistema errore" (domanda, avviso, informazione, predefinito), "beep", "tono <Hz> <ms>", "loop <file>",
// "ferma".
class SuonoRegistrato final : public ServizioSuono {
public:
    SuonoRegistrato();

    void suonaSistema(SuonoSistema suono) override;
    void suonaBeep() override;
    void suonaTono(int frequenza, int millisecondi) override;
    void suonaInLoop(const QString& percorsoFile) override;
    void fermaSuono() override;

    QStringList chiamate;
    bool loopInCorso = false;

private:
    SostituzioneServizioSuono sostituzione_{*this};
};
