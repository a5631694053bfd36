/*
 * Adds amounts to running counters with two UPDATE statements kept as members and run with values
 * in the order of their placeholders. COALESCE makes an empty counter start from 0, because in SQL
 * NULL + 5 stays NULL.
 */
#include "till/tabellaIncassi.h"

TabellaIncassi::TabellaIncassi()
    : reparto_(QStringLiteral("UPDATE reparti SET incasso = COALESCE(incasso, 0) + ?, "
                              "\"quantità\" = COALESCE(\"quantità\", 0) + ? WHERE reparto = ?"))
    , operatore_(QStringLiteral("UPDATE commessi SET tot_scontrini = COALESCE(tot_scontrini, 0) + ?, "
                                "tot_incasso = COALESCE(tot_incasso, 0) + ? WHERE codcommesso = ?"))
{}

void TabellaIncassi::aggiungiReparto(const QSqlDatabase& dati, int reparto, Valuta incasso, double quantita)
{
    reparto_.esegui(dati, {incasso.toDouble(), quantita, reparto});
}

void TabellaIncassi::aggiungiOperatore(const QSqlDatabase& dati, int codcommesso, int scontrini, Valuta incasso)
{
    operatore_.esegui(dati, {scontrini, incasso.toDouble(), codcommesso});
}
