#pragma once

#include <QPointer>
#include <QWidget>

#include <bitset>

// What the three on-screen keyboards share between the forms that select them and the keyboard
// windows: the slot marked as each keyboard's target, the owner form of its last selection and where
// the next keyboard shows.
struct StatoTastiere {
    std::bitset<101> campiTastiera;  // slot marked as the target of each keyboard (index 0 unused)
    std::bitset<101> campiTastieraNum;
    std::bitset<101> campiTastieraDate;
    QPointer<QWidget> formTastiera;  // owner form recorded by the last selection of each keyboard
    QPointer<QWidget> formTastieraNum;
    QPointer<QWidget> formTastieraDate;
    int tastieraLeft = 0;  // where the next keyboard shows, screen twips
    int tastieraTop = 0;
};

// The one instance, for the life of the process.
StatoTastiere& statoTastiere();
