#pragma once

#include "db/valuta.h"
#include "printing/esitoStampa.h"
#include "printing/stampaFatturaOrvi.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class DriverDitron;
struct ConfigurazioneCassa;
class QWidget;

// The immediate invoice on a Ditron printer: a command file handed to the Ditron sender. The stored
// rows hold VAT-included amounts; the printer takes net prices and adds the VAT of each department,
// and the nets of each rate are derived here so that they add up to the taxable amount the invoice's
// stored summary holds for that rate.

struct RigaFatturaDitron {
    QString iva;
    Valuta prezzo;  // VAT included
    double quantita = 0;
    Valuta totrig;  // VAT included
    QString descrizione;
    double aliquota = 0;  // percent of the row's VAT code, 0 when the code has no rate
    QString eanrig;       // the article: a negative row voids a sale of the same article and price
    // The kind of the receipt line the row was made from: a discount on the total is sent on the
    // subtotal, as the receipt sends it.
    int tiporecord = tipoRecord::articolo;
    QString tiposconto = {};
};

struct FatturaDitron {
    int numero = 0;
    IntestatarioStampa intestatario;  // as the holder boxes show it
    QList<RigaFatturaDitron> righe;
    int larghezzaScontrino = 0;
};

// The stored rows of an invoice (`fatmo`, in row order) with the rates of their codes, and the kinds of
// the receipt's lines `scontrino` it was made from (its goods lines, one row each in their order).
// Throws db::ErroreDatabase.
QList<RigaFatturaDitron> leggiRigheFatturaDitron(const QSqlDatabase& dati, int codiceAzienda, int anno, int numero,
                                                 const QList<RigaMovimento>& scontrino = {});

// The command lines, from the rows read as a receipt's lines are, composed by `vociNette`: a row of whole
// pieces goes with its quantity at its net unit price, or as two lines at adjacent unit prices; a weighed
// row as one piece of its net amount; a void at the price its sale was printed at (flag STORNO), a return
// with flag RESO, an article discount as a discount on the line before it, a row that gives money back
// as a sale. A discount on the total goes on the subtotal (flag SUBT) when the invoice has one VAT code;
// with several, each code's share of it takes off in the code's department (flag RESO), as the stored
// summary spreads it. Where no arrangement prints the stored amounts, no lines and the operator's reason.
struct FatturaDitronComposta {
    QStringList righe;
    QString rifiuto;  // empty when composed
};
FatturaDitronComposta righeFatturaDITRON(const FatturaDitron& fattura);

// Hands the invoice's lines to the driver for one run; how far the printer took it, so that the form
// keeps what the printer did not take before it offers the retry. An invoice that cannot be composed is
// not sent: the operator is told why and it stays stored, not printed.
EsitoStampa stampaFatturaDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                const FatturaDitron& fattura, QWidget* proprietario);
