/*
 * Forwards to TabellaArticoli, which does the stock update and reports its result.
 */
#include "till/giacenze.h"

#include "till/tabellaArticoli.h"

bool scaricaGiacenza(const QSqlDatabase& dati, const QString& codiceEan, int quantita)
{
    return TabellaArticoli().scaricaGiacenza(dati, codiceEan, quantita);
}
