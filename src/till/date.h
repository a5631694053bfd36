#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

// The message of a refused date.
inline const QString messaggioDataNonCorretta = QStringLiteral("La data inserita non è corretta !!!");

struct DataNormalizzata {
    bool accettata = false;
    // Accepted: the date as day/month/year (`dataNormalizzata`). Refused: the rewritten text, which
    // the caller keeps as its `dataDigitata` while its `dataNormalizzata` keeps its old value.
    QString testo;
};

// `normalizzaData`: a date typed with two slashes is taken as it stands. Otherwise the first eight
// characters are read as ddmmyyyy and rewritten as dd/mm/yyyy, the year of `oggi` taking the place
// of a year not typed; the result must then be a real date (day first, two- or four-digit year).
// On a refused date the caller shows messaggioDataNonCorretta (information icon, OK).
DataNormalizzata normalizzaData(const QString& dataDigitata, const QDate& oggi);

// The whole step of a date box, with today from the clock in use. Accepted: `dataNormalizzata` gets
// the date and `dataDigitata` is cleared. Refused: the message is shown over `proprietario`,
// `dataDigitata` keeps the rewritten text and `dataNormalizzata` its previous value. The caller then
// puts `dataNormalizzata` into the box.
bool normalizzaData(QString& dataDigitata, QString& dataNormalizzata, QWidget* proprietario);

// A day typed in a box as day/month/year ("05/03/2025", "5/3/2025"), blanks around it ignored; none
// for anything else.
std::optional<QDate> giornoDaTesto(const QString& testo);
