#pragma once

#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class CancellazioneRiga;
class DisplayStampante;
class ScritturaRighe;
class VistaVendita;
class TabellaMovimenti;
struct StatoCondiviso;
struct StatoVendita;

// The percent discount on the total of the receipt in progress: one line of kind 4 with the
// discount kind "TP". Offer lines are of kind 4 too; they carry "AV", "AP" or no discount kind and
// are never taken for the discount line. Every function throws db::ErroreDatabase when `movimenti`
// cannot be read or written.

// `esisteScontoTotale`: whether the receipt holds its percent-on-total line.
bool esisteScontoTotale(const QSqlDatabase& dati, int anno, int numero);

// `sommaRigheVendita`: the base of the percent: the totals of the receipt's article and department
// lines, without the lines an offer priced when `escludiOfferte` is set.
Valuta sommaRigheVendita(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero,
                         bool escludiOfferte);

// The percent the receipt's percent-on-total line was written at: the one it keeps, else (a line
// written without it) the one its description names ("SCONTO 10,00 %"), else its share of the current
// base; none when the receipt has no such line.
std::optional<double> percentualeScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno,
                                              int numero, bool escludiOfferte);

// Whether the receipt holds its value-on-total line ("TV").
bool esisteScontoTotaleValore(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero);

// The amount of the line: -(base x percent / 100), in cents, halves away from zero.
Valuta importoScontoPercentuale(Valuta base, double percentuale);

// What a recomputation changed: the difference to add to the running total, and whether the line
// carries an offer code (its running mark).
struct VariazioneScontoTotale {
    Valuta differenza;
    bool offerta = false;
};

// `aggiornaScontoTotale`, on the database: brings the percent-on-total line to the percent of the
// current base. None when the receipt has no such line.
// It runs after every line while the discount applies: the caller keeps `movimenti` for the screen.
std::optional<VariazioneScontoTotale> ricalcolaScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati,
                                                            int anno, int numero, double percentuale,
                                                            bool escludiOfferte);

// Adds a recomputation's difference to the screen's running totals (nothing for none); the screen is
// any view that keeps them (`VistaVendita`, `VistaScontrino`).
template <typename Vista>
void mostraVariazioneSconto(Vista& vista, const std::optional<VariazioneScontoTotale>& variazione)
{
    if (variazione)
        vista.aggiornaTotaliRiga(0, variazione->differenza, variazione->offerta ? QStringLiteral("*") : QString());
}

// A discount line as its key describes it: kind and discount kind, description and code (cut to 13
// characters), the (negative) amount and the nominal value that the value discount on the total keeps.
struct RigaSconto {
    int tipoRecord = 0;
    QString tipoSconto;
    QString descrizione;
    QString codice;
    Valuta importo;
    Valuta valoreNominale;
    std::optional<double> percentuale;  // kept with a percent-on-total line
    bool conOfferta = false;  // carries the offer code of the last article, as an article discount does
};

// Writes a discount line through `movim` (quantity 0, price = total = the amount, department 1) and
// gives the line in preparation back as it was. Returns the new line's number, none when the line
// was not stored (the operator has been told).
std::optional<int> scriviRigaSconto(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                    const RigaSconto& sconto);

// The percent as a discount line's description writes it, as its box shows it ("10,00", "12,345").
QString testoPercentuale(double percentuale);

// A percent discount that takes off less than a cent is refused with this message: its line could be
// stored but never printed.
inline const QString messaggioScontoNullo = QStringLiteral("ATTENZIONE!!! Lo sconto è inferiore a un centesimo ...");

// `scriviScontoPercentualeTotale`: writes the percent-on-total line through `movim` with that
// description and code, at `percentualeSconto` of the current base, and gives the line being written
// back as it was.
void scriviScontoPercentualeTotale(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                   const QString& descrizione, const QString& codice);

// The keys of the discounts on the total (`scontoVal2`, `scontoPerc2`) and the automatic percent
// discount of the payment panel. Rules 2, 3 and 7 are read with their dates at each press. `autorizza`
// answers whether the operator may go on (the right, or else the supervisor's authorisation); it is
// asked only when a line is to be written. Database failures are reported to the operator.
class ScontoTotale {
public:
    ScontoTotale(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                 CancellazioneRiga& cancellazione, VistaVendita& vista);

    // `scontoVal2`: writes the value line, or takes it away when it is in force.
    void scontoVal2(DisplayStampante& display, const std::function<bool()>& autorizza);
    // `scontoPerc2`: writes the percent line (fixed, tiered or typed), or takes it away.
    void scontoPerc2(DisplayStampante& display, const std::function<bool()>& autorizza);
    // What the payment key runs at every entry into the payment panel: with rule 7's automatic mode a
    // percent line not yet in force is written at the fixed or tiered percent (never a typed one).
    // True in automatic mode: the percent key is then out of use for the rest of the receipt.
    bool applicaScontoAutomatico(const std::function<bool()>& autorizza);

    // `togliScontoTotale`: takes the receipt's last line of kind 4 ("TP") or 5 ("TV") away.
    void togliScontoTotale(int tipo, DisplayStampante& display);

private:
    void scontoPercentuale(bool automatico, const std::function<bool()>& autorizza);
    std::optional<double> percentualeRegole();
    void finePressione();
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    CancellazioneRiga& cancellazione_;
    VistaVendita& vista_;
};
