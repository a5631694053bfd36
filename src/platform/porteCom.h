#pragma once

#include <QString>

// The device path of COM port `numero`: VESK_COM<n> when set (a pty in tests, a USB adapter on a
// till), otherwise /dev/ttyS<n-1>. A number below 1 gives an empty path.
QString percorsoPortaCom(int numero);
