/*
 * Ends the receipt in progress in two phases. The database phase, `registraFine`, runs inside a
 * transaction opened by the caller and returns the till totals; only after a successful commit
 * does `preparaProssimo` reset the shared state and the screen for the next receipt. Closing and
 * cancelling both follow this path, cancelling after it has removed payments and marked the lines.
 * The order matters because the reset zeroes the document number that the database phase still
 * uses.
 */
#include "sale/fineScontrino.h"

#include "db/database.h"
#include "platform/orologio.h"
#include "sale/numerazioneScontrino.h"
#include "sale/offerte.h"
#include "sale/scontrinoVendita.h"
#include "sale/statoVendita.h"
#include "sale/vistaCancellazione.h"
#include "till/basiDati.h"
#include "till/contatoriAnno.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

const QString statoRigaAnnullata = QStringLiteral("A");

void contaScontrinoAnnullato(const QSqlDatabase& dati, int codOperatore)
{
    // A cancelled receipt counts in both columns. COALESCE is needed because NULL + 1 stays NULL
    // in SQL: an unset counter becomes 1, a 7 becomes 8.
    db::esegui(dati,
               QStringLiteral("UPDATE commessi SET tot_scontrini = COALESCE(tot_scontrini, 0) + 1, "
                              "tot_scontrini_annullati = COALESCE(tot_scontrini_annullati, 0) + 1 "
                              "WHERE codcommesso = ?"),
               {codOperatore});
}

}  // namespace

FineScontrino::FineScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScontrinoVendita& scontrino,
                             VistaFineScontrino& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scontrino_(scontrino)
    , vista_(vista)
{}

QSqlDatabase FineScontrino::dati() const { return datiCassa(condiviso_); }

void FineScontrino::chiudi_scontrino()
{
    TotaliCassa totali;
    {
        const QSqlDatabase database = dati();
        db::Transazione transazione(database);
        totali = registraFine(database);
        // A failed commit is reported by the return value, so it is turned into an exception here;
        // otherwise the screen would move on from a receipt whose end was not stored.
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT della fine dello scontrino non riuscito"));
    }
    preparaProssimo(totali);
}

TotaliCassa FineScontrino::registraFine(const QSqlDatabase& database)
{
    const StatoCondiviso& c = condiviso_;
    // This call takes its connection from `dati()`, not from `database`, so the caller's
    // transaction must be on that same till connection for the numbering to be undone with the
    // rest.
    salvaNumeratori();
    azzeraContatoriOfferte(database);
    salvaStatoScontrino(database, c.codiceAzienda, statoScontrino::chiuso);
    return saldo_.calcolaSaldo(database, c.codiceAzienda, c.codOperatore, c.numeroCassa);
}

void FineScontrino::preparaProssimo(const TotaliCassa& totali)
{
    StatoCondiviso& c = condiviso_;
    // The end stored the state "C": the reset and the reload store it again only when they set another.
    const ScontrinoVendita::StatoRegistrato registrato(scontrino_, statoScontrino::chiuso);
    c.numeroDocumento = 0;
    vista_.calcolo_numero();
    vista_.azzeraVendita();
    vendita_.rigaScontabile = false;
    vista_.abilitaScontiArticolo();
    vista_.svuotaTotaleScontrino();
    scontrino_.ricarica();
    vista_.mostraSaldo(totali);
    vista_.mostraHomeVendita();
}

void FineScontrino::salvaNumeratori()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    alzaContatore(database, c.codiceAzienda, c.annoLavoro, QStringLiteral("RI"), c.numeroDocumento);
    // The progressive is rounded to the nearest whole number, not cut: 41.9999 is stored as 42,
    // not 41.
    alzaContatore(database, c.codiceAzienda, c.annoLavoro, QStringLiteral("PG"),
                  qint64(std::llround(c.progressivoScontrino)));
}

bool FineScontrino::annullabile()
{
    // Only the closed state "C" refuses; every other state lets the cancellation go on.
    if (condiviso_.statoScontrinoCorrente != statoScontrino::chiuso) return true;
    ShowMsg(QStringLiteral("Non esiste nessuno scontrino aperto..."), stileMsg::informazione, vista_.finestraVendita());
    return false;
}

void FineScontrino::annullaScontrino()
{
    const StatoCondiviso& c = condiviso_;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler annullare questo scontrino?"),
                stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante, vista_.finestraVendita())
        != rispostaMsg::si)
        return;
    TotaliCassa totali;
    try {
        // Marks, the operator's counters and the numbering go together: a retry after a failure
        // counts nothing twice.
        const QSqlDatabase database = dati();
        db::Transazione transazione(database);
        movimenti_.togliPagamenti(database, c.annoLavoro, c.numeroDocumento);
        movimenti_.chiudiRighe(database, c.annoLavoro, c.numeroDocumento, statoRigaAnnullata, orologio().oggi());
        contaScontrinoAnnullato(database, c.codOperatore);
        totali = registraFine(database);
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT dell'annullamento dello scontrino non riuscito"));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile annullare lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return;
    }
    // Outside the try block because the cancellation is already stored: a failure to read the next
    // receipt goes to the caller instead of being reported as a cancellation that did not happen.
    preparaProssimo(totali);
}
