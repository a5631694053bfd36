#pragma once

#include <QString>

class QWidget;

enum class EsitoChiusura {
    riuscita,    // the closing program ended with status 0
    fallita,     // it ended with another status or crashed
    nonAvviata,  // it could not be started
};

// Runs the daily closing program without arguments and waits for it to end, showing over
// `proprietario` that the closing runs. The closing reports its result only through its exit status.
// It is given the till's drive (`VESK_DRIVE`), so that both programs work on the same base folder.
EsitoChiusura eseguiProgrammaChiusura(const QString& programma, const QString& cartellaUnita, QWidget* proprietario);
