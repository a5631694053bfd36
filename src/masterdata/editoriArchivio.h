#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QWidget;

// What the VAT rate and department forms share around their own work.

// ANNULLA of an editor: a new record leaves only when the operator confirms; an existing one at once.
bool uscitaConfermata(bool nuovo, QWidget* form);

// CONFERMA of an editor: runs `salva` on the till's database and tells the operator the outcome:
// "Operazione eseguita con successo..." when it stored, `codiceOccupato` when it reports the code
// taken (false), the database's error when it failed. True when stored.
bool salvaDalForm(const std::function<bool(const QSqlDatabase&)>& salva, const QString& codiceOccupato, QWidget* form);
