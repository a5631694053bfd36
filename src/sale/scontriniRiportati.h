#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A receipt still open that the sale screen could not reach, taken over into the working year.
struct ScontrinoRiportato {
    std::optional<int> annoPrima;
    std::optional<int> numeroPrima;
    int anno = 0;
    int numero = 0;
    bool sospeso = false;  // it waits for the suspend key
};

// Takes over every receipt with open lines that the sale screen, which looks at the working year and
// the till's own lines, would never find: a receipt of another year (a till stopped, or a receipt
// parked, on 31 December), or one whose lines carry no till (an old database) or another till's code,
// becomes a receipt of the till under the next receipt number and progressive of the working year,
// keeping its lines, card, suspension and any document the printer holds of it. So it is finished or
// cancelled as any receipt is, and the daily closing, which waits for every open line, is never held
// for good. A receipt taken over while another is in progress waits suspended, so that one receipt at
// a time is rung up. One transaction; returns the receipts taken over. Throws db::ErroreDatabase.
QList<ScontrinoRiportato> riportaScontriniAperti(const QSqlDatabase& dati, int annoLavoro, int codiceAzienda);

// What the operator is told of a receipt taken over.
QString messaggioScontrinoRiportato(const ScontrinoRiportato& riportato);
