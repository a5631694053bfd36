#pragma once

#include "db/numeriDigitati.h"

#include "db/valuta.h"
#include "till/modelloElenco.h"
#include "till/tabellaMovimenti.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The withdrawals of notes and coins: the count by denomination, its lines of kind 19 in
// `movimenti`, their numbering and the list of one day and operator.

constexpr int numeroTagli = 9;

// The denominations of the count, in the panel's order: 200 to 5 euro notes, 2, 1 and 0,50 coins.
Valuta valoreTaglio(int riga);
// "== BANCONOTE DA € 200", "== MONETE DA € 0,5": the face value as plain number text.
QString descrizioneTaglio(int riga);
extern const QString descrizioneAltroPrelievo;  // "== ALTRO "

// The withdrawal count's boxes: pieces are whole, at most six digits; an empty box counts nothing.
extern const RegolaNumero regolaPezzi;
extern const RegolaNumero regolaAltro;

// What the operator counted: pieces per denomination and the free amount "Altro".
struct ConteggioPrelievo {
    std::array<int, numeroTagli> pezzi{};
    Valuta altro;

    Valuta importoRiga(int riga) const { return valoreTaglio(riga) * pezzi[std::size_t(riga)]; }
    Valuta totale() const;
};

// Who and where a withdrawal is taken, and the sale screen's receipt in progress, whose number and
// progressive a withdrawal must never take.
struct ContestoPrelievo {
    int codiceAzienda = 1;
    int annoLavoro = 0;
    int numeroCassa = 0;
    int codOperatore = 0;
    int numeroInCorso = 0;
    double progressivoInCorso = 0;
};

struct PrelievoRegistrato {
    int numero = 0;
    double progressivo = 0;
    QList<RigaMovimento> righe;  // as stored, in line order
};

enum class EsitoPrelievo { registrato, nienteContato, senzaNumeratore };

// The withdrawal's lines: one per denomination counted and one for a free amount other than 0, each
// priced at its face value (rounded to cents) times its pieces, numbered from 1.
QList<RigaMovimento> righePrelievo(const ConteggioPrelievo& conteggio, const ContestoPrelievo& contesto,
                                   const QDateTime& momento);

class RegistroPrelievi {
public:
    // Stores a withdrawal in one transaction: its number and progressive taken above the 'RI' and 'PG'
    // counters, every line of the period and the receipt in progress; its lines written and closed
    // ("N", "S": no printer is needed to close them, and an open line would become the next sale's
    // receipt); the counters raised to them. Nothing counted or no 'RI' row: nothing is written.
    // Throws db::ErroreDatabase, and then nothing is written either.
    EsitoPrelievo registra(const QSqlDatabase& dati, const ContestoPrelievo& contesto,
                           const ConteggioPrelievo& conteggio, const QDateTime& momento,
                           PrelievoRegistrato& registrato);

    // The withdrawal line of the current period with that key; none for any other kind of line.
    std::optional<RigaCancellabile> rigaPrelievo(const QSqlDatabase& dati, int anno, int numero, int bns);
    // Deletes that line when it is a withdrawal line; false when there is none.
    bool elimina(const QSqlDatabase& dati, int anno, int numero, int bns);

private:
    TabellaMovimenti movimenti_;
};

// The list's filters: the day (the current period for today, the closed days otherwise), the operator
// (none: every one) and the line state shown.
struct FiltroPrelievi {
    QDate giorno;  // invalid: every day of the current period
    QDate oggi;
    std::optional<int> operatore;
    QString statoRiga = QStringLiteral("N");

    bool periodoCorrente() const { return !giorno.isValid() || giorno == oggi; }
};

// Grid columns: Nr, Tipo, Data, Ora, Descrizione, Operatore (the name), Quantita, Totale, Progressivo,
// bns, and the year that keys the line; the latest time of day first.
QueryElenco queryElencoPrelievi(const FiltroPrelievi& filtro);
namespace colonnaPrelievi {
constexpr int nr = 0;
constexpr int totale = 7;
constexpr int bns = 9;
constexpr int anno = 10;
}  // namespace colonnaPrelievi

struct TotaliPrelievi {
    int numero = 0;
    Valuta totale;
    Valuta medio() const;
};
// Count and sum of the listed lines. Throws db::ErroreDatabase.
TotaliPrelievi totaliPrelievi(const QSqlDatabase& dati, const FiltroPrelievi& filtro);
// The listed lines in list order, with description, quantity, price and total. Throws
// db::ErroreDatabase.
QList<RigaMovimento> righeElencoPrelievi(const QSqlDatabase& dati, const FiltroPrelievi& filtro);
