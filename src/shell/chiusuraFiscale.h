#pragma once

#include <QString>

#include <optional>

class QSqlDatabase;
class QWidget;

// The sale screen's refusal of what would end a receipt still being rung up.
inline const QString messaggioScontrinoAperto =
    QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto o eliminare la vendita...");

// The sale screen's refusal to end the day, or to be left, while a receipt is suspended.
inline const QString messaggioScontrinoSospeso =
    QStringLiteral("ATTENZIONE!!! C'è uno scontrino sospeso. Chiudere prima il conto...");

// What holds the daily closing back, with its message: every receipt with open lines (`bflag3` "P"),
// of any year or till, named with where to end it, under the sale screen's refusal of a receipt in
// progress or, when all of them are suspended, of a suspended one. The closing would archive their
// unprinted lines as if sold. None when there is none. Throws db::ErroreDatabase when `movimenti`
// cannot be read.
std::optional<QString> scontrinoCheFermaLaChiusura(const QSqlDatabase& dati, int codiceAzienda);

enum class EsitoChiusura {
    riuscita,    // the closing program ended with status 0
    fallita,     // it ended with another status or crashed
    nonAvviata,  // it could not be started
};

// Runs the daily closing program without arguments and waits for it to end, showing over
// `proprietario` that the closing runs. The closing reports its result only through its exit status.
// It is given the till's drive (`VESK_DRIVE`), so that both programs work on the same base folder.
EsitoChiusura eseguiProgrammaChiusura(const QString& programma, const QString& cartellaUnita, QWidget* proprietario);
