#pragma once

#include <cmath>

// `larghezzaDescrizione`: the characters of a description on the printed sale lines of every printer
// type, the whole part of the receipt width x 0.6 + 0.999 (40 gives 24, 42 gives 26).
inline int larghezzaDescrizione(int larghezzaScontrino) { return int(std::floor(larghezzaScontrino * 0.6 + 0.999)); }
