/*
 * Hands the image name to `terminaProcessiPerNome` and reports nothing back.
 */
#include "shell/processi.h"

#include "platform/controlloProcessi.h"

void terminaProcesso(const QString& nomeImmagine)
{
    terminaProcessiPerNome(nomeImmagine);
}
