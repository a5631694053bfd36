#include "widgets/coloriVb.h"

#include <cmath>

namespace {
constexpr int twipsPerPixel = 15;
}

QColor coloreVb(quint32 valore)
{
    return QColor(int(valore & 0xFF), int((valore >> 8) & 0xFF), int((valore >> 16) & 0xFF));
}

int pixelDaTwips(int twips) { return int(std::lround(double(twips) / twipsPerPixel)); }

int twipsDaPixel(int pixel) { return pixel * twipsPerPixel; }

QRect rettangoloDaTwips(int left, int top, int larghezza, int altezza)
{
    // Edges are converted, not sizes, so that keys laid side by side in twips stay flush in pixels.
    const int x = pixelDaTwips(left);
    const int y = pixelDaTwips(top);
    return QRect(x, y, pixelDaTwips(left + larghezza) - x, pixelDaTwips(top + altezza) - y);
}
