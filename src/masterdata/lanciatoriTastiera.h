#pragma once

#include "widgets/slotTastiere.h"

#include <span>

class QWidget;

// The on-screen keyboard a box of a back-office form opens: which keyboard, the slot that names the
// box and where the keyboard shows (twips).
struct LanciatoreTastiera {
    const char* casella;
    TipoTastiera tipo;
    int slot;
    int left;
    int top;
};

// Selects the touched box `casella` of `proprietario` as the target of its keyboard and shows that
// keyboard; nothing for a box without launcher, nor for one that is locked or disabled.
void apriTastieraDellaCasella(std::span<const LanciatoreTastiera> lanciatori, const QWidget* casella,
                              QWidget* proprietario);
