#pragma once

#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class QWidget;
struct StatoCondiviso;

// A receipt the printer holds in part, kept in the till's database so that a restart still knows
// it: where its retry resumes, which state its lines take once it is ended, and the cash handed over
// with the quick contanti key, which the resumed commands repeat.
struct StampaInSospeso {
    int primoComando = 0;
    QString statoRiga;
    Valuta importoContanti;
};

// Every function throws db::ErroreDatabase when the table cannot be read or written.
std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero);
// The same for the receipt in progress.
std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& condiviso);
void salvaStampaInSospeso(const QSqlDatabase& dati, int anno, int numero, const StampaInSospeso& stampa);
void togliStampaInSospeso(const QSqlDatabase& dati, int anno, int numero);

// What the operator is told while the printer holds the receipt in part.
QString messaggioScontrinoInStampa();

// The one refusal of every change to a receipt the printer holds in part: true, after telling the
// operator, when the receipt in progress is such a receipt. A table that cannot be read refuses too.
bool scontrinoInStampa(const StatoCondiviso& condiviso, QWidget* proprietario);
