#pragma once

#include <QRect>
#include <QString>

class PulsanteTouch;
class QWidget;

// What the main and the administration menu share besides their status panel.

// The button area of a menu, on its light blue background.
QWidget* creaAreaPulsanti(QWidget* menu, const QRect& posto);

// A menu button: bold "Consolas" caption, placed in twips inside the button area.
PulsanteTouch* creaPulsanteMenu(QWidget* area, const char* nome, const char* caption, int puntiCarattere,
                                const QRect& postoTwips);

// Centres a window that has just been loaded on the screen.
void centraSulloSchermo(QWidget* finestra);

// Shows a window in front of the others, restored when it was minimised, and gives it the focus.
void mostraDavanti(QWidget* finestra);
