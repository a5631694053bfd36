#pragma once

#include <QString>

// The sounds of the till: the short signals that come with a message (error, question, warning,
// information, or a plain beep) and a sound file played in a loop until stopped (the sale screen's
// alarm). Playback is asynchronous: no call but `attendi` waits for a sound to end.
enum class SuonoSistema { predefinito, errore, domanda, avviso, informazione };

class ServizioSuono {
public:
    virtual ~ServizioSuono() = default;

    virtual void suonaSistema(SuonoSistema suono) = 0;
    virtual void suonaBeep() = 0;
    // Starts a tone of the given pitch and length, as the sale screen's two-beep error signal uses.
    virtual void suonaTono(int frequenza, int millisecondi) = 0;
    // Lets a tone play out: returns after `millisecondi`, taking no user input meanwhile, as the
    // system beep blocks the screen that sounds it.
    virtual void attendi(int millisecondi) = 0;
    // Plays the file over and over, replacing any loop already playing.
    virtual void suonaInLoop(const QString& percorsoFile) = 0;
    // Stops the loop; nothing happens when none plays.
    virtual void fermaSuono() = 0;
};

// The service in use: the installed replacement, or else the process's own, which plays through
// Qt Multimedia where the build has it and is silent otherwise.
ServizioSuono& servizioSuono();

// Puts a service in place for its own lifetime and restores the previous one afterwards (tests, and
// tools that must stay quiet).
class SostituzioneServizioSuono {
public:
    explicit SostituzioneServizioSuono(ServizioSuono& servizio);
    ~SostituzioneServizioSuono();
    SostituzioneServizioSuono(const SostituzioneServizioSuono&) = delete;
    SostituzioneServizioSuono& operator=(const SostituzioneServizioSuono&) = delete;

private:
    ServizioSuono* precedente_;
};
