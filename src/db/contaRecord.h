#pragma once

class QSqlQueryModel;

// `contaRecord`: the number of rows of a list's selection (every row fetched, so the count covers
// the whole selection); 0 for an empty one. The list form keeps it as its `numeroRecord`.
int contaRecord(QSqlQueryModel& elenco);
