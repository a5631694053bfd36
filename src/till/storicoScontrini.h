#pragma once

#include "db/valuta.h"
#include "till/modelloElenco.h"
#include "till/tabellaMovimenti.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>

// The stored receipts as the receipt history reads them: the lines of the current period
// (`movimenti`) or of the closed ones (`venmo`). The table is one of the two names of the program,
// never a text from outside; every other value is bound. Every function throws db::ErroreDatabase.

enum class PeriodoScontrini { corrente, chiusure };

// "movimenti" or "venmo".
QString tabellaPeriodo(PeriodoScontrini periodo);
// The period a receipt key names; none for any other table name.
std::optional<PeriodoScontrini> periodoDaTabella(const QString& tabella);

// Which lines a receipt list shows.
struct FiltroScontrini {
    PeriodoScontrini periodo = PeriodoScontrini::corrente;
    std::optional<int> tiporecord;  // none: every kind (the cancelled lines)
    QString statoRiga;              // `bflag1`
    std::optional<int> operatore;
    std::optional<QDate> giorno;
};

// How many lines a list shows, their amounts summed exactly and the average of them.
struct TotaliElenco {
    int numero = 0;
    Valuta somma;
    Valuta media() const;  // 0 without lines; ties to the even ten-thousandth
};

// The columns of a receipt list, in the grid's order.
namespace colonnaScontrini {
constexpr int numero = 0;
constexpr int tipo = 1;
constexpr int data = 2;
constexpr int ora = 3;
constexpr int operatore = 4;
constexpr int totale = 5;
constexpr int progressivo = 6;
}  // namespace colonnaScontrini

// The customer holding a loyalty card, as the receipt view and its reprints read it.
struct TitolareScontrino {
    QString cognome;
    QString nome;
    double puntisal = 0;
    bool stampaNome = false;  // `sel` "S"
};

// One stored receipt: its lines in stored order and the kind letter (`bflag1`) of its first line.
struct ScontrinoStorico {
    QList<RigaMovimento> righe;
    QString statoRiga;
};

class StoricoScontrini {
public:
    // The list of the lines chosen, newest first (the day, then the time), with the operator's name in
    // place of a code `commessi` holds.
    static QueryElenco queryElenco(const FiltroScontrini& filtro);
    // Count and sum of the same lines in one aggregate.
    static TotaliElenco totali(const QSqlDatabase& dati, const FiltroScontrini& filtro);

    // Every line of one receipt (the day and the daily progressive within the period), in stored order.
    static ScontrinoStorico scontrino(const QSqlDatabase& dati, PeriodoScontrini periodo, const QDate& giorno,
                                      qint64 progressivo);
    // Every operator, code and name, in the order of their names.
    static QList<std::pair<int, QString>> operatori(const QSqlDatabase& dati);
    // The first local customer with the card; none when no one holds it.
    static std::optional<TitolareScontrino> titolare(const QSqlDatabase& dati, const QString& tessera);
};
