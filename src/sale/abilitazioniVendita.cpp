/*
 * Fills the sale screen's rights for one operator by walking a table that pairs each column name
 * with a struct member. The operator's row is read first, then every entry of the table asks that
 * result for its own column.
 */
#include "sale/abilitazioniVendita.h"

#include "till/abilitazioni.h"

namespace {

// The pointer to member names a field without an object, so the loop can apply it to the struct it
// is filling.
struct ColonnaDiritto {
    const char* colonna;
    bool AbilitazioniVendita::*diritto;
};

// A right added to the struct needs an entry here too: without one, its field keeps the default
// false and the right is never granted.
const ColonnaDiritto colonneDiritti[] = {
    {"sconto_articoli", &AbilitazioniVendita::scontoArticoli},
    {"sconto_totale", &AbilitazioniVendita::scontoTotale},
    {"storno", &AbilitazioniVendita::storno},
    {"prelievo", &AbilitazioniVendita::prelievo},
    {"versamento", &AbilitazioniVendita::versamento},
    {"fondo_cassa", &AbilitazioniVendita::fondoCassa},
    {"annulla_scontrino", &AbilitazioniVendita::annullaScontrino},
    {"sospendi_scontrino", &AbilitazioniVendita::sospendiScontrino},
    {"acconti", &AbilitazioniVendita::acconti},
    {"reso_merce", &AbilitazioniVendita::resoMerce},
    {"apri_cassetto", &AbilitazioniVendita::apriCassetto},
    {"articoli", &AbilitazioniVendita::articoli},
    {"clienti", &AbilitazioniVendita::clienti},
    {"cancella_riga", &AbilitazioniVendita::cancellaRiga},
    {"ristampa_scontrino", &AbilitazioniVendita::ristampaScontrino},
    {"nofisca", &AbilitazioniVendita::nofisca},
    {"preco", &AbilitazioniVendita::preco},
    {"visualizza_totali", &AbilitazioniVendita::visualizzaTotali},
};

}  // namespace

AbilitazioniVendita leggiAbilitazioni(const QSqlDatabase& database, int codOperatore)
{
    const AbilitazioniOperatore operatore = leggiAbilitazioniOperatore(database, codOperatore);
    AbilitazioniVendita abilitazioni;
    for (const ColonnaDiritto& c : colonneDiritti)
        abilitazioni.*(c.diritto) = operatore.concessa(QString::fromLatin1(c.colonna));
    return abilitazioni;
}
