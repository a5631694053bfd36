#pragma once

#include <QLoggingCategory>
#include <QString>

// The till's log: technical texts (file, statement, driver reason) that the operator is spared go to
// "vesk.log" in the base folder, one line each with time, category and level. One category a folder.
Q_DECLARE_LOGGING_CATEGORY(logPlatform)
Q_DECLARE_LOGGING_CATEGORY(logDb)
Q_DECLARE_LOGGING_CATEGORY(logTill)
Q_DECLARE_LOGGING_CATEGORY(logWidgets)
Q_DECLARE_LOGGING_CATEGORY(logShell)
Q_DECLARE_LOGGING_CATEGORY(logSale)
Q_DECLARE_LOGGING_CATEGORY(logPrinting)
Q_DECLARE_LOGGING_CATEGORY(logClosing)

// Sends every Qt message of the process to `percorsoFile` as well as to the standard error. The file
// is opened for appending at each message, so a log moved or deleted meanwhile is simply made anew.
void avviaRegistro(const QString& percorsoFile);

// The file the messages go to, empty before `avviaRegistro`.
QString fileRegistro();
