#pragma once

#include <QString>

#include <array>

// The alphanumeric keyboard without its window: the captions of its 62 keys in the base, shift and
// alt layers, the three modifiers, and the text each key produces. Texts in braces name keystrokes
// ("{BKSP}", "{ENTER}", "{F5}"); any other text is typed as it stands.
class StratiTastiera {
public:
    static constexpr int numeroTasti = 62;

    // Key indices the window treats apart.
    static constexpr int tastoLock = 28;
    static constexpr int tastoInvio = 40;
    static constexpr int tastoShift = 41;
    static constexpr int tastoShift2 = 54;
    static constexpr int tastoAlt = 56;
    static constexpr int tastoAlt2 = 58;
    static constexpr int tastoSpazio = 57;

    // Loads in the base layer with shift, lock and alt off.
    StratiTastiera();

    QString caption(int tasto) const { return caption_.at(std::size_t(tasto)); }
    bool shift() const { return shift_; }
    bool lock() const { return lock_; }
    bool alt() const { return alt_; }

    // Whether a modifier key (lock, shift, alt) shows as active; false for the other keys.
    bool modificatoreAttivo(int tasto) const;

    // A key press: switches a modifier, or returns the text the key produces (empty for none).
    QString premi(int tasto);

    // Shift holds for one key only: after a key's text has been delivered it goes back off.
    void dopoConsegna();

    static bool tastoCarattere(int tasto);
    static bool tastoFreccia(int tasto);

private:
    void cambiaShift();
    void cambiaLock();
    void cambiaAlt();
    void mostraStratoBase();
    void mostraStratoShift();
    void mostraStratoAlt();
    void mostraMinuscole();
    void mostraMaiuscole();

    std::array<QString, numeroTasti> caption_;
    bool shift_ = false;
    bool lock_ = false;
    bool alt_ = false;
};
