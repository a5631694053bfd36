#pragma once

#include "printing/nonFiscaleOrvi.h"
#include "printing/scontrinoOrvi.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class TabellaMovimenti;
struct ConfigurazioneCassa;

// What the Orvi receipt writers need of the receipt in progress beside its stored lines.
struct ScontrinoDaStampare {
    int anno = 0;
    int numeroDocumento = 0;
    QString nomeOperatore;  // 30 characters, padded
    int larghezzaDescrizione = 0;
    int repartoCorrente = 0;  // the sale screen's department
    QString tessera;          // the receipt's loyalty card, blank: none
    bool stampaNomeCliente = false;
    double puntiScontrino = 0;
    double puntiUtilizzati = 0;
    // Points of this receipt not yet on the customer's balance: an open receipt prints before it is
    // booked, and the card block shows the balance with the receipt in it.
    double puntiDaAccreditare = 0;
    bool senzaCassetto = false;  // an earlier print of it opened its drawer
};

// The Orvi documents of a stored receipt, read from the till's database for both ways to the device
// (control and driver file). Both throw db::ErroreDatabase when the database refuses.

// The departments with their VAT codes, in department order.
QList<RepartoIva> leggiRepartiOrvi(const QSqlDatabase& dati);
// The fiscal receipt: its lines, the departments and the card's customer.
ScontrinoOrvi leggiScontrinoOrvi(const ConfigurazioneCassa& configurazione, TabellaMovimenti& movimenti,
                                 const ScontrinoDaStampare& scontrino);

// The shop's header texts from the `utenti` row 1 (Null columns empty); none when the row is missing.
std::optional<IntestazioneNegozio> leggiIntestazioneNegozio(const QSqlDatabase& dati);

// The non-fiscal receipt, the pre-bill or the copy of the last receipt: its lines and the shop's
// header; `pezzi` is the text of the pieces counter.
NonFiscaleOrvi leggiNonFiscaleOrvi(const ConfigurazioneCassa& configurazione, TabellaMovimenti& movimenti,
                                   const ScontrinoDaStampare& scontrino, const QString& pezzi);
