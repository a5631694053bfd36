#pragma once

#include <QColor>
#include <QRect>

// The forms keep the measures and colours of their original design: colours as 0x00BBGGRR values and
// places in twips (15 twips to a pixel on the till's screens). These are the one place that converts.

// A 0x00BBGGRR colour value: coloreVb(16110006) is red 182, green 209, blue 245.
QColor coloreVb(quint32 valore);

// Twips to pixels, rounded to the nearest pixel.
int pixelDaTwips(int twips);
// Pixels to twips.
int twipsDaPixel(int pixel);
// A rectangle given in twips (left, top, width, height) as pixels.
QRect rettangoloDaTwips(int left, int top, int larghezza, int altezza);
