/*
 * Keeps the captions of an on-screen keyboard and turns a key press into the text or braced key
 * name to deliver. Modifier keys rewrite captions and flip a flag, and an ordinary key returns
 * whatever caption it shows, so display and output agree. The caller passes each key to premi and
 * calls dopoConsegna after delivery, which releases shift. The layers do not consult the flags:
 * the last one written decides the captions.
 */
#include "widgets/stratiTastiera.h"

#include <utility>

namespace {

// Keys rewritten by the base and shift layers, with their captions in each.
// clang-format off
constexpr std::pair<int, const char16_t*> stratoBase[] = {
    {0, u"\\"}, {1, u"1"}, {2, u"2"}, {3, u"3"}, {4, u"4"}, {5, u"5"}, {6, u"6"}, {7, u"7"}, {8, u"8"},
    {9, u"9"}, {10, u"0"}, {11, u"'"}, {12, u"ì"}, {13, u"canc"}, {14, u"tab"},
    {25, u"è"}, {26, u"+"}, {27, u"ù"}, {28, u"lock"}, {38, u"ò"}, {39, u"à"}, {41, u"shift"},
    {49, u","}, {50, u"."}, {51, u"-"}, {52, u"<"}, {53, u"su"}, {54, u"shift"}, {55, u"ctrl"},
    {56, u"alt"}, {57, u" "}, {58, u"alt"}, {59, u"sx"}, {60, u"giu"}, {61, u"dx"},
};
// Covers the same keys as the base table, so switching between the two leaves no caption of the
// other layer behind. A key added to one belongs in both.
constexpr std::pair<int, const char16_t*> stratoShift[] = {
    {0, u"|"}, {1, u"!"}, {2, u"\""}, {3, u"£"}, {4, u"$"}, {5, u"%"}, {6, u"&"}, {7, u"/"}, {8, u"("},
    {9, u")"}, {10, u"="}, {11, u"?"}, {12, u"^"}, {13, u"canc"}, {14, u"tab"},
    {25, u"é"}, {26, u"*"}, {27, u"§"}, {28, u"lock"}, {38, u"ç"}, {39, u"°"}, {41, u"Shift"},
    {49, u";"}, {50, u":"}, {51, u"_"}, {52, u">"}, {53, u"su"}, {54, u"Shift"}, {55, u"ctrl"},
    {56, u"alt"}, {57, u" "}, {58, u"alt"}, {59, u"sx"}, {60, u"giu"}, {61, u"dx"},
};
// Only these keys change under alt; the others keep their captions. Key 17 is also the letter e,
// which the lowercase pass of the base layer brings back.
constexpr std::pair<int, const char16_t*> stratoAlt[] = {
    {0, u"Esc"}, {1, u"F1"}, {2, u"F2"}, {3, u"F3"}, {4, u"F4"}, {5, u"F5"}, {6, u"F6"}, {7, u"F7"},
    {8, u"F8"}, {9, u"F9"}, {10, u"F10"}, {11, u"F11"}, {12, u"F12"},
    {17, u"€"}, {25, u"["}, {26, u"]"}, {38, u"@"}, {39, u"#"},
};
// The letters in key order: q to p on keys 15-24, a to l on 29-37, z to m on 42-48.
constexpr std::pair<int, char> lettere[] = {
    {15, 'q'}, {16, 'w'}, {17, 'e'}, {18, 'r'}, {19, 't'}, {20, 'y'}, {21, 'u'}, {22, 'i'}, {23, 'o'}, {24, 'p'},
    {29, 'a'}, {30, 's'}, {31, 'd'}, {32, 'f'}, {33, 'g'}, {34, 'h'}, {35, 'j'}, {36, 'k'}, {37, 'l'},
    {42, 'z'}, {43, 'x'}, {44, 'c'}, {45, 'v'}, {46, 'b'}, {47, 'n'}, {48, 'm'},
};
// clang-format on

constexpr int ultimoTastoFunzione = 12;

}  // namespace

StratiTastiera::StratiTastiera()
{
    caption_[tastoInvio] = QStringLiteral("invio");
    mostraStratoBase();
}

bool StratiTastiera::modificatoreAttivo(int tasto) const
{
    switch (tasto) {
    case tastoLock: return lock_;
    case tastoShift:
    case tastoShift2: return shift_;
    case tastoAlt:
    case tastoAlt2: return alt_;
    default: return false;
    }
}

// Tells keys that type a character from control, modifier and arrow keys. Space, key 57, counts as
// a character. The layer is ignored, so key 1 counts even while it shows F1.
bool StratiTastiera::tastoCarattere(int tasto)
{
    switch (tasto) {
    case 13:
    case 14:
    case tastoLock:
    case tastoInvio:
    case tastoShift:
    case tastoShift2:
    case 55:
    case tastoAlt:
    case tastoAlt2:
    case 53:
    case 59:
    case 60:
    case 61: return false;
    default: return tasto >= 0 && tasto < numeroTasti;
    }
}

bool StratiTastiera::tastoFreccia(int tasto) { return tasto == 53 || tasto == 59 || tasto == 60 || tasto == 61; }

// Returns what to deliver for a key. An empty result means nothing to type: modifiers only change
// the captions, and key 55 and numbers outside the keyboard do nothing.
QString StratiTastiera::premi(int tasto)
{
    switch (tasto) {
    case 13: return QStringLiteral("{BKSP}");
    case 14: return QStringLiteral("{TAB}");
    case tastoLock: cambiaLock(); return {};
    case tastoInvio: return QStringLiteral("{ENTER}");
    case tastoShift:
    case tastoShift2: cambiaShift(); return {};
    case 53: return QStringLiteral("{UP}");
    case 55: return {};
    case tastoAlt:
    case tastoAlt2: cambiaAlt(); return {};
    case 59: return QStringLiteral("{LEFT}");
    case 60: return QStringLiteral("{DOWN}");
    case 61: return QStringLiteral("{RIGHT}");
    default: break;
    }
    if (tasto < 0 || tasto >= numeroTasti) return {};
    // Under alt, keys 0 to 12 become key names: the caption Esc gives "{ESC}" and F1 gives "{F1}".
    // Higher keys, such as 17 with its euro sign, return the caption itself.
    if (alt_ && tasto <= ultimoTastoFunzione) return QLatin1Char('{') + caption(tasto).toUpper() + QLatin1Char('}');
    return caption(tasto);
}

// Shift lasts for one delivered key, while lock and alt stay until pressed again.
void StratiTastiera::dopoConsegna()
{
    if (shift_) cambiaShift();
}

// The flag still holds the old state while the layer is chosen, so it must be flipped last.
void StratiTastiera::cambiaShift()
{
    if (shift_)
        mostraStratoBase();
    else
        mostraStratoShift();
    shift_ = !shift_;
}

// Lock changes the letters only; digits, signs and accented keys keep their captions, unlike with
// shift.
void StratiTastiera::cambiaLock()
{
    if (lock_)
        mostraMinuscole();
    else
        mostraMaiuscole();
    lock_ = !lock_;
}

// Leaving alt rewrites the whole base layer, which covers every key the alt table changes.
void StratiTastiera::cambiaAlt()
{
    if (alt_)
        mostraStratoBase();
    else
        mostraStratoAlt();
    alt_ = !alt_;
}

// The table holds no plain letters, so the lowercase pass must follow to complete the layer.
void StratiTastiera::mostraStratoBase()
{
    for (const auto& [tasto, testo] : stratoBase) caption_[std::size_t(tasto)] = QString::fromUtf16(testo);
    mostraMinuscole();
}

void StratiTastiera::mostraStratoShift()
{
    for (const auto& [tasto, testo] : stratoShift) caption_[std::size_t(tasto)] = QString::fromUtf16(testo);
    mostraMaiuscole();
}

void StratiTastiera::mostraStratoAlt()
{
    for (const auto& [tasto, testo] : stratoAlt) caption_[std::size_t(tasto)] = QString::fromUtf16(testo);
}

void StratiTastiera::mostraMinuscole()
{
    for (const auto& [tasto, lettera] : lettere) caption_[std::size_t(tasto)] = QChar::fromLatin1(lettera);
}

void StratiTastiera::mostraMaiuscole()
{
    for (const auto& [tasto, lettera] : lettere) caption_[std::size_t(tasto)] = QChar::fromLatin1(lettera).toUpper();
}
