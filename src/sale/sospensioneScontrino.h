#pragma once

#include "db/database.h"
#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>

class FineScontrino;
class ScontrinoVendita;
struct StatoCondiviso;
struct StatoVendita;
class VistaFineScontrino;

// The keys that act on a whole receipt besides its cancellation: suspending the receipt in
// progress and resuming it, and showing the last receipt read-only. Database failures are reported
// to the operator and leave the receipts as they were.
class SospensioneScontrino {
public:
    SospensioneScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScontrinoVendita& scontrino,
                         FineScontrino& fine, VistaFineScontrino& vista);

    // The suspend key's check before the operator's right: false, after telling the operator, when
    // no receipt is open.
    bool sospendibile();
    // Suspends the receipt in progress: its lines marked and its numbers written back together, then
    // an empty receipt with the next number.
    void sospendi();
    // Resumes the suspended receipt; false, after telling the operator, while another receipt is open.
    bool riprendi();

    enum class Richiamo { rifiutato, mostrato, lasciato };
    // `ultSco`: enters the read-only view of the last receipt that was neither cancelled nor
    // suspended, or leaves it for an empty new receipt.
    Richiamo richiamaUltimoScontrino();

private:
    QSqlDatabase dati() const;
    void segnalaErrore(const QString& premessa, const db::ErroreDatabase& errore);
    // A new, empty receipt after the one on screen went away.
    void nuovoScontrino();

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScontrinoVendita& scontrino_;
    FineScontrino& fine_;
    VistaFineScontrino& vista_;
    TabellaMovimenti movimenti_;
};
