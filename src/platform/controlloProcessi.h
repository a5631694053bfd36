#pragma once

#include <QString>
#include <QStringList>

// Starts an outside program that lives on after this one; false when it could not be started.
bool avviaProcessoStaccato(const QString& programma, const QStringList& argomenti = {},
                           const QString& cartellaLavoro = {});

// Ends every process of this user whose image name is `nomeImmagine` (exact, case-sensitive: the
// executable's file name, the first word of its command line, or its kernel name). Other users'
// processes, zombies (already ended) and this process itself are never touched. Each one gets SIGTERM, and SIGKILL when
// it has not ended within `attesaMs`. Returns how many processes were ended.
int terminaProcessiPerNome(const QString& nomeImmagine, int attesaMs = 1000);
