#pragma once

#include <QString>

// `terminaProcesso`: ends every running process of this user with that image name (the companion
// programs and device drivers before they are restarted). Nothing is reported: a name that is not
// running, or a process that will not end, is simply left.
void terminaProcesso(const QString& nomeImmagine);
