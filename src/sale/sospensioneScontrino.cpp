/*
 * Parks the receipt in progress in the database, brings it back, and switches the sale screen to
 * the last receipt and out of it again. Stored lines are read and marked through `movimenti_`; the
 * shared values in `condiviso_` and `vendita_` follow, and `scontrino_.ricarica()` comes last so
 * that the screen is reloaded from them. A db::ErroreDatabase is caught here and turned into a
 * message, so a caller sees at most a return value. `sospendi` does not test whether a receipt is
 * open: `sospendibile` has to be asked first.
 */
#include "sale/sospensioneScontrino.h"

#include "db/database.h"
#include "sale/fineScontrino.h"
#include "sale/scontrinoVendita.h"
#include "sale/scontriniRiportati.h"
#include "sale/statoVendita.h"
#include "sale/vistaCancellazione.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

SospensioneScontrino::SospensioneScontrino(StatoCondiviso& condiviso, StatoVendita& vendita,
                                           ScontrinoVendita& scontrino, FineScontrino& fine, VistaFineScontrino& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scontrino_(scontrino)
    , fine_(fine)
    , vista_(vista)
{}

QSqlDatabase SospensioneScontrino::dati() const { return datiCassa(condiviso_); }

void SospensioneScontrino::segnalaErrore(const QString& premessa, const db::ErroreDatabase& errore)
{
    ShowMsg(messaggioErroreDatabase(errore, premessa), stileMsg::errore, vista_.finestraVendita());
}

// The old number is dropped before `calcolo_numero`, and the reload comes after the number and the
// totals have been reset. Nothing is caught here: each caller runs it inside its own try block.
void SospensioneScontrino::nuovoScontrino()
{
    condiviso_.numeroDocumento = 0;
    vista_.calcolo_numero();
    vista_.azzeraVendita();
    vista_.svuotaTotaleScontrino();
    scontrino_.ricarica();
}

bool SospensioneScontrino::sospendibile()
{
    // Every state but `chiuso` passes, while `riprendi` and `richiamaUltimoScontrino` refuse only
    // on `aperto`: a state that is neither is accepted by all three.
    if (condiviso_.statoScontrinoCorrente != statoScontrino::chiuso) return true;
    ShowMsg(QStringLiteral("Nessun scontrino aperto da sospendere..."), stileMsg::informazione,
            vista_.finestraVendita());
    return false;
}

void SospensioneScontrino::sospendi()
{
    const StatoCondiviso& c = condiviso_;
    try {
        const QSqlDatabase database = dati();
        // One transaction holds the line marks and the counters, so a receipt is not left
        // suspended with its number still free to be given out.
        db::Transazione transazione(database);
        movimenti_.sospendi(database, c.annoLavoro, c.numeroDocumento);
        // The suspended receipt's number is not handed out again.
        fine_.salvaNumeratori();
        // A failed commit is reported by return value; throwing takes it to the same message as a
        // failed statement.
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT della sospensione dello scontrino non riuscito"));
    } catch (const db::ErroreDatabase& errore) {
        segnalaErrore(QStringLiteral("ATTENZIONE!!! Impossibile sospendere lo scontrino.\n"), errore);
        // Neither the flag nor the screen has been touched yet, so the operator keeps the receipt
        // in front of them.
        return;
    }
    // Set only after the commit, when a suspended receipt is really stored.
    vendita_.scontrinoSospesoPresente = true;
    // A separate try, because the suspension is already committed: a failure from here on concerns
    // only the new empty receipt and must not be reported as a failed suspension.
    try {
        nuovoScontrino();
    } catch (const db::ErroreDatabase& errore) {
        segnalaErrore(QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della vendita.\n"), errore);
    }
}

bool SospensioneScontrino::riprendi()
{
    StatoCondiviso& c = condiviso_;
    if (c.statoScontrinoCorrente == statoScontrino::aperto) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Scontrino aperto. Non puoi riprendere lo scontrino sospeso..."),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    try {
        const QSqlDatabase database = dati();
        // A receipt suspended in another year, or by no till, is resumed as the year's own.
        for (const ScontrinoRiportato& r : riportaScontriniAperti(database, c.annoLavoro, c.codiceAzienda))
            ShowMsg(messaggioScontrinoRiportato(r), stileMsg::informazione, vista_.finestraVendita());
        const std::optional<RigaSospesa> sospesa = movimenti_.rigaSospesa(database, c.annoLavoro);
        if (!sospesa) {
            ShowMsg(QStringLiteral("ERRORE INTERNO: scontrino sospeso non trovato..."), stileMsg::errore,
                    vista_.finestraVendita());
            // The flag promised a receipt that the table does not have, so it is cleared and the
            // sale restarts empty. The answer is still true: false is kept for an open receipt and
            // for a database failure.
            vendita_.scontrinoSospesoPresente = false;
            fine_.salvaNumeratori();
            nuovoScontrino();
            return true;
        }
        {
            // The inner block ends the transaction before the shared state changes. A failed
            // commit throws past the assignments below, leaving the current document number and
            // state as they were.
            db::Transazione transazione(database);
            movimenti_.riprendiSospese(database, c.annoLavoro, sospesa->bnumer);
            if (!transazione.conferma())
                throw db::ErroreDatabase(QStringLiteral("COMMIT della ripresa dello scontrino non riuscito"));
        }
        c.numeroDocumento = sospesa->bnumer;
        c.progressivoScontrino = sospesa->progressivo;
        c.statoScontrinoCorrente = statoScontrino::aperto;
        // Saved after number, progressive and open state are all set, so that what is saved is the
        // resumed receipt.
        scontrino_.salvaStato();
        vendita_.scontrinoSospesoPresente = false;
        vista_.svuotaTotaleScontrino();
        scontrino_.ricarica();
    } catch (const db::ErroreDatabase& errore) {
        segnalaErrore(QStringLiteral("ATTENZIONE!!! Impossibile riprendere lo scontrino sospeso.\n"), errore);
        return false;
    }
    return true;
}

// Works as a toggle on `richiamoUltimoScontrino`. If the last receipt is 41, the first press makes
// 41 the current document and answers `mostrato`; the second finds the flag set, starts an empty
// receipt and answers `lasciato`. The receipt state is not set to `aperto`, so the second press is
// not refused by the check at the top.
SospensioneScontrino::Richiamo SospensioneScontrino::richiamaUltimoScontrino()
{
    StatoCondiviso& c = condiviso_;
    if (c.statoScontrinoCorrente == statoScontrino::aperto) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."), stileMsg::errore,
                vista_.finestraVendita());
        return Richiamo::rifiutato;
    }
    try {
        const std::optional<int> ultimo = movimenti_.ultimoScontrino(dati(), c.annoLavoro);
        if (!ultimo) {
            ShowMsg(QStringLiteral("Non esiste uno scontrino precedente..."), stileMsg::informazione,
                    vista_.finestraVendita());
            return Richiamo::rifiutato;
        }
        // Refreshed on both presses, since the lookup comes before the choice between entering and
        // leaving the view.
        c.numeroUltimoScontrino = *ultimo;
        if (vendita_.richiamoUltimoScontrino) {
            nuovoScontrino();  // the reset ends the view
            return Richiamo::lasciato;
        }
        c.numeroDocumento = *ultimo;
        vendita_.richiamoUltimoScontrino = true;
        vista_.svuotaTotaleScontrino();
        scontrino_.ricarica();
        return Richiamo::mostrato;
    } catch (const db::ErroreDatabase& errore) {
        segnalaErrore(QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della vendita.\n"), errore);
        return Richiamo::rifiutato;
    }
}
