#pragma once

#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
struct ConfigurazioneCassa;
struct StatoCondiviso;

// What a document the printer holds in part is, which decides how it is ended.
namespace documentoInSospeso {
inline const QString scontrino = QStringLiteral("S");  // a receipt, pre-bill or non-fiscal receipt
inline const QString movimento = QStringLiteral("M");  // a money document of the sale screen
inline const QString fattura = QStringLiteral("FA");   // an invoice, numbered as invoices are
}  // namespace documentoInSospeso

// A document the printer holds in part, kept in the till's database so that a restart still knows
// it: the commands the device has not taken, exactly as they were composed (the retry sends those and
// nothing composed again), the state its lines take once it is ended, and the cash handed over with
// the quick contanti key. A document printed whole whose booking failed keeps no commands.
struct StampaInSospeso {
    QString documento = documentoInSospeso::scontrino;
    int anno = 0;
    int numero = 0;
    QString statoRiga;
    Valuta importoContanti;
    QStringList comandi;
    bool stampataTutta = false;  // the device took all of it; only the booking is left

    // Whether the device still holds it, so that nothing else may reach the device.
    bool sulDispositivo() const { return !stampataTutta; }
};

// Every function throws db::ErroreDatabase when the table cannot be read or written.
// The document of the sale screen numbered `numero` (a receipt or a money document).
std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The same for the receipt in progress.
std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& condiviso);
// An invoice held in part.
std::optional<StampaInSospeso> leggiFatturaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The one answer to whether the printer is busy with a document held in part, whichever it is.
std::optional<StampaInSospeso> documentoSulDispositivo(const QSqlDatabase& dati);
// No transaction of its own, so that a caller's may hold it.
void salvaStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& stampa);
void togliStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& stampa);
void togliStampaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The sale screen's document held as `annoPrima`/`numeroPrima` now belongs to its receipt's new number.
void spostaStampaInSospeso(const QSqlDatabase& dati, int annoPrima, int numeroPrima, int anno, int numero);
// Whether any document, of any kind, is held under that year and number.
bool numeroInSospeso(const QSqlDatabase& dati, int anno, int numero);

// What the operator is told while the printer holds the receipt in progress in part.
QString messaggioScontrinoInStampa();
// What a key or form that would print something else is told while the printer holds a document in part.
QString messaggioStampanteOccupata();

// The one refusal of every change to a receipt the printer holds in part: true, after telling the
// operator, when the receipt in progress is such a receipt. A table that cannot be read refuses too.
bool scontrinoInStampa(const StatoCondiviso& condiviso, QWidget* proprietario);

// The one refusal of every other print while the printer holds a document in part: true, after
// telling the operator, when it does (the receipt in progress gets the sale screen's message). A
// table that cannot be read refuses too.
bool stampanteOccupata(const StatoCondiviso& condiviso, QWidget* proprietario);
// The same where no receipt is in progress: the general message.
bool stampanteOccupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario);
