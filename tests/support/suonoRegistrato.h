#pragma once

#include "platform/suono.h"

#include <QStringList>

// A sound service that records what it is asked to play, installed for its own lifetime.
// Calls: "sistema errore" (domanda, avviso, informazione, predefinito), "beep", "tono <Hz> <ms>", "loop <file>",
// "ferma". Waits take no real time: they move a clock of its own, which dates each tone.
class SuonoRegistrato final : public ServizioSuono {
public:
    SuonoRegistrato();

    void suonaSistema(SuonoSistema suono) override;
    void suonaBeep() override;
    void suonaTono(int frequenza, int millisecondi) override;
    void suonaInLoop(const QString& percorsoFile) override;
    void fermaSuono() override;
    void attendi(int millisecondi) override;

    struct Tono {
        int frequenza = 0;
        qint64 inizio = 0;  // ms on the recorder's clock
        int durata = 0;
        bool operator==(const Tono&) const = default;
    };

    QStringList chiamate;
    QList<Tono> toni;
    qint64 istante = 0;  // ms waited so far
    bool loopInCorso = false;

private:
    SostituzioneServizioSuono sostituzione_{*this};
};
