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

// Selects the box named `casella` of `proprietario` as the target of its keyboard and shows that
// keyboard; nothing for a box without launcher.
void apriTastieraDellaCasella(std::span<const LanciatoreTastiera> lanciatori, const QString& casella,
                              QWidget* proprietario);
