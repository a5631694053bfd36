#pragma once

#include <QString>

// The till's "drive" is a folder: VESK_DRIVE when set, otherwise the user's home. Both programs (the
// till and the closing program) use it, so they share one base folder.
QString unitaCorrente();

// The base folder "vesk" of the drive, with a trailing "/" (the paths of databases, device files and
// outside programs are this text followed by a relative name).
QString cartellaBase();
