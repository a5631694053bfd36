#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The fiscal receipt of an Orvi device, as pure code: the stored lines of the receipt in, the command
// lines out. The receipt through the control (printer type "7") is built here; the one written into
// the driver's command file (type "3") shares how a line reaches the receipt, the footer and the card
// block.

// A department and its VAT code, in department order.
struct RepartoIva {
    int reparto = 0;
    QString iva;
};

// The loyalty card's customer.
struct ClienteScontrinoOrvi {
    QString cognome;
    QString nome;
    double puntisal = 0;  // points balance, this receipt's points already in it
};

struct ScontrinoOrvi {
    QList<RigaMovimento> righe;  // in line order
    QList<RepartoIva> reparti;
    int repartoIniziale = 0;  // the sale screen's department when the print starts

    int numeroDocumento = 0;
    int numeroCassa = 0;
    QString nomeOperatore;  // 30 characters, padded
    int larghezzaScontrino = 0;
    int larghezzaDescrizione = 0;
    int numeroCassetto = 0;
    bool stampaEsenzioni = false;

    QString tessera;                              // blank: no card
    std::optional<ClienteScontrinoOrvi> cliente;  // the card's customer, when one has it
    bool stampaNomeCliente = false;
    double puntiScontrino = 0;
    double puntiUtilizzati = 0;
};

// What a command does in the receipt, which decides what its refusal means.
enum class RuoloComandoOrvi {
    cassetto,      // "q/": the drawer
    apertura,      // "W/": the fiscal receipt opens
    riga,          // sale, void, return or discount of a line: a refusal goes through the recovery
    scontoTotale,  // discount on the total
    testo,         // footer, loyalty block
    pagamento,
    appendice,     // the exempt-goods list after the payments, a text that "m/" ends
};

struct ComandoScontrinoOrvi {
    QString riga;
    RuoloComandoOrvi ruolo = RuoloComandoOrvi::testo;
    bool svuotaPrima = false;  // ClearTicket before it (sale, void and return lines)
};

QList<ComandoScontrinoOrvi> comandiScontrinoOrvi(const ScontrinoOrvi& scontrino);

// A command as a receipt held in part keeps it, its role with it, and back. A text that is no such
// command reads as a text line.
QString comandoOrviDaTenere(const ComandoScontrinoOrvi& comando);
ComandoScontrinoOrvi comandoOrviTenuto(const QString& tenuto);
// Whether the commands kept of a receipt still open it: the device holds nothing of it before them.
bool apreLoScontrinoOrvi(const QStringList& tenuti);
// Whether a command of a document, as kept, opens the drawer.
bool cassettoOrvi(const QString& tenuto);
// Whether a command of a receipt, as kept, is a payment.
bool pagamentoDelloScontrinoOrvi(const QString& tenuto);
// Whether a kept command makes the receipt's total: its opening, a sale, void, return or discount line.
bool importoDelloScontrinoOrvi(const QString& tenuto);
// The commands of the exempt-goods list among those kept, in order.
QStringList appendiceDelloScontrinoOrvi(const QStringList& tenuti);

// "j/" with the operator, the till and the receipt number, the unused line fields and "0".
QString comandoPiedeOrvi(const ScontrinoOrvi& scontrino);
// The card block as "7/1/1/" lines, headed by `trattini` dashes; none without the card's customer.
QStringList righeTesseraOrvi(const ScontrinoOrvi& scontrino, int trattini);

// The command a refused line is sent again as after "Comando ignorato": its first six fields and
// department 10 with no VAT field (a discount gets 10 as its last flag).
QString comandoConReparto10(const QString& comando);
