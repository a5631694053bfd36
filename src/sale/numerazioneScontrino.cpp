/*
 * Works out which receipt number, progressive and date the till goes on with, and stores the
 * receipt state. The open lines are looked at first, and a suspended receipt is noted but never
 * continued. Two open receipts with one of them not suspended settle the result at once; otherwise
 * the counters, which are read and not advanced here, give the next values.
 */
#include "sale/numerazioneScontrino.h"

#include "till/contatoriAnno.h"
#include "till/tabellaMovimenti.h"
#include "till/tabellaUtenti.h"

EsitoNumerazione calcolaNumeroScontrino(TabellaMovimenti& movimenti, const QSqlDatabase& database, int annoLavoro,
                                        int codiceAzienda, const QDate& oggi, NumeroScontrino& numero)
{
    EsitoNumerazione esito;
    if (const auto primo = movimenti.ultimaRigaAperta(database, annoLavoro, codiceAzienda)) {
        if (primo->sospesa) {
            esito.sospesoPresente = true;
        } else {
            // Provisional: these values survive only through the early return below or where a
            // counter row is missing.
            numero.numeroDocumento = primo->bnumer;
            numero.progressivoScontrino = primo->progressivo;
        }
        if (const auto secondo = movimenti.ultimaRigaAperta(database, annoLavoro, codiceAzienda, primo->bnumer)) {
            // Two receipts with open lines: one of them is the suspended one. Both suspended, neither is
            // in progress: a new receipt is.
            esito.sospesoPresente = true;
            // The suspended flag decides which of the two is taken, not the order in which they
            // were found.
            if (primo->sospesa && !secondo->sospesa) {
                numero.numeroDocumento = secondo->bnumer;
                numero.progressivoScontrino = secondo->progressivo;
            }
            if (!primo->sospesa || !secondo->sospesa) {
                esito.scontrinoAperto = true;
                return esito;
            }
        }
    }

    if (const auto ultimo = leggiContatore(database, codiceAzienda, annoLavoro, QStringLiteral("RI"))) {
        // The counter holds the last number used: 41 gives 42.
        numero.numeroDocumento = static_cast<int>(*ultimo + 1);
        numero.dataDocumento = oggi;
    }
    numero.progressivoScontrino = 1;
    if (const auto ultimo = leggiContatore(database, codiceAzienda, annoLavoro, QStringLiteral("PG")))
        numero.progressivoScontrino = static_cast<double>(*ultimo + 1);
    return esito;
}

void salvaStatoScontrino(const QSqlDatabase& database, int codiceAzienda, const QString& statoScontrino)
{
    scriviStatoScontrino(database, codiceAzienda, statoScontrino);
}
