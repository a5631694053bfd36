#pragma once

#include "printing/documentoMovimento.h"
#include "sale/stampaScontrinoFiscale.h"
#include "till/tabellaArticoli.h"

#include <QDateTime>
#include <QString>

#include <functional>

class FineScontrino;
class ScontrinoVendita;
class ScritturaRighe;
class VistaFineScontrino;
class VistaVendita;
struct StatoCondiviso;
struct StatoVendita;

// `codiceAcconto`: "X", the first character of the till number, the date "yymmdd", the time "hhnn"
// and the EAN-13 check digit over those twelve, with the "X" read as 0.
QString codiceAcconto(int numeroCassa, const QDateTime& momento);
// `completaCodiceAcconto`: the first twelve characters of the code followed by their check digit.
QString completaCodiceAcconto(const QString& codice);

// The till's money movements: deposit, withdrawal and opening float, each a document of its own
// opened by its key and ended by a second press, and the advance, booked in one press. A movement
// takes the number reserved for the next receipt and ends closed whatever the printer did: the money
// has moved; only a document the printer holds in part stays in progress, unnumbered, until its retry
// or forced close ends it. The amount of a toggle movement is taken by the keypad's Enter
// (`ImmissioneCodice`).
class MovimentiCassa {
public:
    MovimentiCassa(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                   ScontrinoVendita& scontrino, FineScontrino& fine, VistaVendita& vista,
                   VistaFineScontrino& vistaFine);

    // Whether the movement's mode is armed (`modoPrelievo`, `modoVersamento`, `modoFondo`), or the
    // document in progress is that movement (recalled after a restart, which lost the mode).
    bool inCorso(TipoMovimento tipo) const;
    // Whether the printer holds the money document in progress in part.
    bool movimentoTenuto() const;
    // A movement may start only with no receipt open; false, after telling the operator, otherwise.
    bool iniziabile();
    // Start: the line of the movement prepared, the receipt state "A", the mode armed. Throws
    // db::ErroreDatabase when the state cannot be stored (nothing is then armed).
    void inizia(TipoMovimento tipo);
    // End: the document printed when it holds a line (a slip that did not print is reported), then
    // its lines closed as money-movement lines, the numbers written back and the state "C" together;
    // the next number is reserved and the mode disarmed. While the printer holds another document in
    // part nothing is printed or stored (told): the movement stays in progress. Throws
    // db::ErroreDatabase when the end cannot be stored: the movement then stays in progress.
    void termina(TipoMovimento tipo, const StampantiVendita& stampanti);

    // `acconto`: refused while a receipt is open; otherwise, once `autorizza` grants it, the amount
    // of the entry box booked as an advance: its line, its marks and its article together, the
    // document printed and the receipt ended. The entry box is emptied in every case but the first.
    void acconto(const std::function<bool()>& autorizza, const StampantiVendita& stampanti);

private:
    void registraAcconto(const StampantiVendita& stampanti);
    // Whether the open document's lines are all lines of the movement `tipo`.
    bool documentoDelMovimento(TipoMovimento tipo) const;
    // Whether the document may end: printed. One printed nothing of stays in progress, unbooked, for
    // its key again; one the printer holds in part until its retry or forced close (both told).
    bool stampato(const EsitoStampa& esito);
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    ScontrinoVendita& scontrino_;
    FineScontrino& fine_;
    VistaVendita& vista_;
    VistaFineScontrino& vistaFine_;
    TabellaArticoli articoli_;
};
