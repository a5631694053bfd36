/*
 * Counts a query model's rows after fetching all of them.
 */
#include "db/contaRecord.h"

#include <QSqlQueryModel>

int contaRecord(QSqlQueryModel& elenco)
{
    while (elenco.canFetchMore()) elenco.fetchMore();
    return elenco.rowCount();
}
