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
    // The kind of the receipt line the row was made from, as the row keeps it: a discount on the total is
    // spread over the rates, as the stored summary spreads it.
    int tiporecord = tipoRecord::articolo;
    QString tiposconto = {};
    int bns = 0;  // the stored row's number
};

struct FatturaDitron {
    int numero = 0;
    IntestatarioStampa intestatario;  // as the holder boxes show it
    QList<RigaFatturaDitron> righe;
    int larghezzaScontrino = 0;
};

// A stored row read as the sale's line it was made from, numbered `bns`.
RigaMovimento rigaDellaVendita(const RigaFatturaDitron& riga, int bns);

// The stored rows of an invoice (`fatmo`, in row order) with the rates of their codes and the kinds of
// the receipt lines they were made from. Throws db::ErroreDatabase.
QList<RigaFatturaDitron> leggiRigheFatturaDitron(const QSqlDatabase& dati, int codiceAzienda, int anno, int numero);

// The command lines, from the rows read as a receipt's lines are, composed by `vociNette`: a row of whole
// pieces goes with its quantity at its net unit price, or as two lines at adjacent unit prices; a weighed
// row as one piece of its net amount; a void at the price its sale was printed at (flag STORNO), a return
// with flag RESO, an article discount as a discount on the line before it, a row that gives money back
// as a sale. A discount on the total goes on the subtotal (flag SUBT) when the invoice has one VAT code;
// with several, each code's share of it takes off in the code's department (flag RESO), as the stored
// summary spreads it. The department is 2 for code "10", 3 for "22", 1 for any other; a row whose rate is
// not the VAT its department adds (4 %, 10 %, 22 %) would print at another VAT. Where no arrangement prints
// the stored amounts, or a row's stored rate is outside its kind, no lines and the operator's reason.
// Each goods line says which stored row it prints and what it does to the net of its code, so that an
// invoice the printer ended before some of its lines can be stored as it was printed.
struct VoceFatturaDitron {
    int riga = 0;  // index in `FatturaDitron::righe`
    QString codice;
    qint64 netto = 0;  // cents, negative takes off
    qint64 pezzi = 0;  // pieces of a sale at a unit price; 0 for any other line
    bool quota = false;  // one code's share of a line on the total
};
struct FatturaDitronComposta {
    QStringList righe;
    QList<VoceFatturaDitron> voci;  // the goods lines, in order: the last lines before the close
    QString rifiuto;  // empty when composed
};
FatturaDitronComposta righeFatturaDITRON(const FatturaDitron& fattura);

// What the printer ends for `netto` cents of an invoice's department of the VAT code `iva`: the net with
// the VAT the department adds, to the cent, halves to even.
qint64 lordoRepartoFattura(qint64 netto, const QString& iva);

// Hands the invoice's lines to the driver for one run; how far the printer took it, so that the form
// keeps what the printer did not take before it offers the retry. An invoice that cannot be composed is
// not sent: the operator is told why and it stays stored, not printed.
EsitoStampa stampaFatturaDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                const FatturaDitron& fattura, QWidget* proprietario);
