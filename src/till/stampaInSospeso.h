#pragma once

#include "db/valuta.h"
#include "till/valoriNominati.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;
struct ConfigurazioneCassa;
struct StatoCondiviso;

// What a document for the printer is, which decides how it is ended.
namespace documentoInSospeso {
inline const QString scontrino = QStringLiteral("S");  // a receipt, pre-bill or non-fiscal receipt
inline const QString movimento = QStringLiteral("M");  // a money document of the sale screen
inline const QString fattura = QStringLiteral("FA");   // an invoice, numbered as invoices are
inline const QString copia = QStringLiteral("C");      // the non-fiscal copy of the previous receipt
inline const QString servizio = QStringLiteral("R");   // a report, list, test print or the drawer
}  // namespace documentoInSospeso

// One command of a removal of lines from the Dravenol receipt open on the printer, with the stored line
// it takes back (numbered as the receipt stored it before the removal).
struct ComandoRimozione {
    int riga = 0;
    QString comando;
    bool operator==(const ComandoRimozione&) const = default;
};

// A document for the printer, journaled in the till's database before its first byte so that a stop
// at any moment, a restart too, still knows what the device may hold: the commands as they were
// composed, how far the device took them, the state the lines take once it is ended, and the cash
// handed over with the quick contanti key. The retry sends exactly the commands kept, never a document
// composed again.
struct StampaInSospeso {
    enum class Fermo {
        noto,           // the device took the document up to `comandi`, which it has not taken
        ignoto,         // the document was on its way when the till stopped: how far it went is unknown
        alComando,      // the first of `comandi` was on its way when the till stopped, every command before it
                        // taken: the fate of that one command is unknown
        stampataTutta,  // the device took all of it; only the booking is left
        restaLaFattura,  // an invoice the device took all of, kept apart from its sale (on the server): the sale
                         // already holds what the device ended, only the invoice's own correction is left
        chiusura,       // its forced close (`comandi`) was on its way when the till stopped: a device that
                        // no longer holds the document open took it
        inDiretta,      // a receipt printed while selling (the Dravenol printer's): the printer took every
                        // live line sent, `intero`, and holds the receipt open for the next line or the
                        // closing part; nothing of it stopped
        annullo,        // its void (`comandi`) was on its way: a device that no longer holds it open voided it,
                        // and the document goes anew whole
    };

    QString documento = documentoInSospeso::scontrino;
    int anno = 0;
    int numero = 0;
    QString statoRiga;
    Valuta importoContanti;
    QStringList comandi;  // the commands not taken (or, while on its way, those being sent)
    QStringList intero;   // the whole document, printed anew after a void
    Fermo fermo = Fermo::noto;
    // The printer type that took it: no other type's language may go on with it (`nessuna` in rows
    // from before the type was kept, which the configured type goes on with).
    TipoStampante tipo = TipoStampante::nessuna;
    // The sale its end books (year and number of the receipt), whichever key or form ends it: a
    // receipt or money document its own, an invoice the receipt it invoices; 0 for none.
    int annoVendita = 0;
    int numeroVendita = 0;
    // The commands of the document the device never took because the forced close ended it before them
    // (journaled with its close, kept until its booking): the lines they print are not on the paper.
    QStringList tagliati;
    // The commands of a removal of lines from the Dravenol receipt, after its clear, whose lines the receipt
    // still stores: journaled before the removal's first byte, each leaves with the store of its line once
    // the printer is known to have taken it, so that a till stopped between the print and the store stores
    // it afterwards, and a command the printer never took leaves its line on the receipt.
    QList<ComandoRimozione> rimozione;
    // The invoice probe's row this invoice's row took the place of as the invoice began, the device holding
    // the probe's open invoice: what the journal says again when the device takes nothing of the invoice.
    // Kept only until the device took, refused or voided something of it.
    std::shared_ptr<const StampaInSospeso> sonda;
    // Printed whole, it waits for its sale's booking; a receipt's live line (the Dravenol printer's)
    // books nothing and goes. Not stored: a row read back is a document to book.
    bool registraAllaFine = true;

    // Whether the device may still hold it, so that nothing else may reach the device.
    bool sulDispositivo() const { return !stampataTutta(); }
    bool stampataTutta() const { return fermo == Fermo::stampataTutta || fermo == Fermo::restaLaFattura; }
    // A receipt printed while selling (the Dravenol printer's) open on the printer, no line stopped.
    bool inDiretta() const { return fermo == Fermo::inDiretta; }
    // A receipt printed while selling (the Dravenol printer's) whose live lines, `intero`, the printer
    // took: nothing of it is left to send but its closing part, which the payment composes.
    bool attendeLaChiusura() const
    {
        return inDiretta()
            || (documento == documentoInSospeso::scontrino && tipo == TipoStampante::xonXoffDravenol
                && fermo == Fermo::noto && comandi.isEmpty() && !intero.isEmpty());
    }
    bool stessoDocumento(const StampaInSospeso& altro) const
    {
        return documento == altro.documento && anno == altro.anno && numero == altro.numero;
    }
};

// Every function throws db::ErroreDatabase when the table cannot be read or written.
// The journal of one till database. The table is its only copy: every question reads it, so that a
// transaction rolled back, another form or a restart leave nothing stale behind. Its rows are written
// two ways, each named for whose act it is:
// - the door's record of what the device did (`scrivi`, `togli`, `sostituisci`): a transaction of its own
//   on the journal's own connection to the file of `dati`, committed at once, so that no rollback of a
//   caller's work takes it back. Asked for while `dati` holds a transaction open, it is refused (and
//   logged as the programming error it is): no caller may print inside its own transaction.
// - the sale's acts on a row, which go with the caller's own changes in the caller's transaction on
//   `dati` (`...NellaTransazione`): the booking of a printed document removes its row, a receipt freed or
//   cut to what the printer took keeps its row in step, a receipt taken over moves its row.
namespace diarioStampe {
// The document `documento` numbered `numero` of year `anno`.
std::optional<StampaInSospeso> leggi(const QSqlDatabase& dati, const QString& documento, int anno, int numero);
// The one document the device may hold, whichever it is.
std::optional<StampaInSospeso> sulDispositivo(const QSqlDatabase& dati);
// The latest invoice a forced close or a retry ended while its form was open: it counts as printed and
// waits for the form to close its sale.
std::optional<StampaInSospeso> fatturaStampata(const QSqlDatabase& dati);
// The door's record, committed at once on the journal's own connection.
void scrivi(const QSqlDatabase& dati, const StampaInSospeso& stampa);
void togli(const QSqlDatabase& dati, const StampaInSospeso& stampa);
// One row in place of another, in one step.
void sostituisci(const QSqlDatabase& dati, const StampaInSospeso& via, const StampaInSospeso& nuova);
// The sale's acts, in the caller's transaction on `dati`.
void scriviNellaTransazione(const QSqlDatabase& dati, const StampaInSospeso& stampa);
void togliNellaTransazione(const QSqlDatabase& dati, const StampaInSospeso& stampa);
// The receipt or money document of the sale screen numbered `numero`, whichever is kept.
void togliNellaTransazione(const QSqlDatabase& dati, int anno, int numero);
// The sale screen's document held as `annoPrima`/`numeroPrima` now belongs to its receipt's new number.
void spostaNellaTransazione(const QSqlDatabase& dati, int annoPrima, int numeroPrima, int anno, int numero);
}  // namespace diarioStampe

// The document of the sale screen numbered `numero` (a receipt or a money document).
std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The same for the receipt in progress.
std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& condiviso);
// An invoice held in part.
std::optional<StampaInSospeso> leggiFatturaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The one answer to whether the printer is busy with a document held in part, whichever it is.
std::optional<StampaInSospeso> documentoSulDispositivo(const QSqlDatabase& dati);
// The door's record (diarioStampe::scrivi and togli), outside any transaction of the caller.
void salvaStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& stampa);
void togliStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& stampa);
// Whether a receipt or money document of the sale screen is held under that year and number.
bool numeroInSospeso(const QSqlDatabase& dati, int anno, int numero);

// What the operator is told while the printer holds the receipt in progress in part.
QString messaggioScontrinoInStampa();
// What a key or form that would print something else is told while the printer holds a document in part.
QString messaggioStampanteOccupata();
// What a document of the sale that the printer cannot take while it holds the sale's receipt open (a
// pre-bill, a non-fiscal receipt, an invoice, any other print) tells: nothing is sent and the sale goes on.
QString messaggioScontrinoApertoInDiretta();

// Whether `tenuto` is the receipt or money document in progress of the sale screen.
bool documentoCorrente(const StatoCondiviso& condiviso, const StampaInSospeso& tenuto);

// The one refusal of every change to a receipt the printer holds in part: true, after telling the
// operator, when the receipt in progress is such a receipt. One the printer holds open while selling,
// no line stopped, goes on. A table that cannot be read refuses too.
bool scontrinoInStampa(const StatoCondiviso& condiviso, QWidget* proprietario);

// The one refusal of every other print while the printer holds a document in part: true, after
// telling the operator, when it does (the receipt in progress gets the sale screen's message). A
// table that cannot be read refuses too.
bool stampanteOccupata(const StatoCondiviso& condiviso, QWidget* proprietario);
// The same where no receipt is in progress: the general message.
bool stampanteOccupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario);
