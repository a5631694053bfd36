#pragma once

#include <QString>

class QSqlQueryModel;
class QWidget;

// `verificaFormCaricato`: true when that very form is among the program's loaded windows. The
// pointer is only compared, never followed, so a form already gone is safe to ask about.
bool verificaFormCaricato(const QWidget* form);

// `usaTastieraVideo`: the on-screen keyboards open unless the printer type is "3".
bool usaTastieraVideo(const QString& stampanteConfigurata);
bool usaTastieraVideo();  // with the configured printer type

// `contaRecord`: the number of rows of a list's selection (every row fetched, so the count covers
// the whole selection); 0 for an empty one. The list form keeps it as its `numeroRecord`.
int contaRecord(QSqlQueryModel& elenco);
