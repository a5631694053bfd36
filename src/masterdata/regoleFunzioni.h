#pragma once

#include "db/numeriDigitati.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The loyalty-point and discount rules of `funzioni` as the general-data form edits them: 1 points,
// 2 and 3 discounts on the total, 4 and 5 discounts on the last article, 7 the tiered percent on the
// total. Each panel is the text of its boxes; a load fills them from the rows, a confirmation prepares
// the amount boxes, checks the panel and writes its rows in one transaction.

struct PannelloPunti {
    QString sogliaw, puntiw, SogliaMw, sogliaG1w, sogliaG2w;
    std::array<bool, 7> giorni{};  // Monday to Sunday: double points
    NumeriCaricati caricati;       // what the load showed, by box name
};

struct PannelloScontiTotale {
    QString totpercw = QStringLiteral("0,00"), totpercG1w, totpercG2w;
    bool esclusi = false;
    QString totvalw = QStringLiteral("0,00"), totvalG1w, totvalG2w;
    std::array<QString, 5> soglie{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                  QStringLiteral("0,00"), QStringLiteral("0,00")};
    std::array<QString, 5> sconti = soglie;
    QString datasco1w, datasco2w;
    bool scontoautomatico = false;
    NumeriCaricati caricati;
};

struct PannelloScontiArticolo {
    QString artpercw = QStringLiteral("0,00"), artpercG1w, artpercG2w;
    QString artvalw = QStringLiteral("0,00"), artvalG1w, artvalG2w;
    NumeriCaricati caricati;
};

// A refused panel: the message and the name of the box that takes the focus.
struct RifiutoRegola {
    QString casella;
    QString messaggio;
};

// Loads. A missing row leaves its boxes; its date boxes get `oggi` (rows 2 to 5 and 7).
// Throw db::ErroreDatabase.
void leggiPunti(const QSqlDatabase& dati, PannelloPunti& pannello);
void leggiScontiTotale(const QSqlDatabase& dati, PannelloScontiTotale& pannello, const QDate& oggi);
void leggiScontiArticolo(const QSqlDatabase& dati, PannelloScontiArticolo& pannello, const QDate& oggi);

// "Conferma": prepared and re-shown boxes keep their new text even when the panel is refused.
// Nothing is written on a refusal; otherwise each number is stored as the check read it (a box left
// as loaded gives its loaded value back). Throw db::ErroreDatabase when the rows cannot be written.
// The number boxes of the rules' panels by name, each with its rule: the confirmations read them so.
const std::vector<CasellaNumerica>& caselleNumericheRegole();

std::optional<RifiutoRegola> confermaPunti(const QSqlDatabase& dati, PannelloPunti& pannello);
std::optional<RifiutoRegola> confermaScontiTotale(const QSqlDatabase& dati, PannelloScontiTotale& pannello);
std::optional<RifiutoRegola> confermaScontiArticolo(const QSqlDatabase& dati, PannelloScontiArticolo& pannello);

// A text read as a day-first date ("5/3/2024"); none when it is no calendar date.
std::optional<QDate> leggiDataGiornoMese(const QString& testo);

// An amount box prepared: a number is re-shown as "#,###,##0.00" (the text 12.5 becomes 12,50,
// 1.234 becomes 1.234,00); a percent box keeps the third decimal a percent may have ("12,345").
void preparaImporto(QString& casella);
void preparaPercentuale(QString& casella);
