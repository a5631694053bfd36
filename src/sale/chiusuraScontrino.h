#pragma once

#include "db/valuta.h"
#include "printing/esitoStampa.h"
#include "printing/scontrinoTagliato.h"
#include "sale/stampaScontrinoFiscale.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaIncassi.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class FineScontrino;
class ScritturaRighe;
class TastiPagamento;
class VistaPagamento;
class VistaVendita;
struct RigaMovimento;
struct StatoCondiviso;
struct StatoVendita;

// The close of the receipt in progress (`stampa`). The payments are checked against the total and
// stored as the receipt's payment lines, which the writers print; then the receipt prints, and only
// once the device took all of it is the receipt booked (card, points, stock, department and operator
// takings), marked and ended (numbering, offer counters, state, till totals), in one transaction. A
// printer that prints nothing reads no payment line: there the payment lines join that transaction. A print the device took nothing of books nothing
// and leaves the receipt free to change; one it took in part is kept, before anything is asked, with
// the commands the device did not take, and the next close, after a restart too, sends exactly those,
// or the forced close ends it.
class ChiusuraScontrino {
public:
    // The points of a card's customer: `registraPunti` writes the receipt's points lines among the
    // payment lines (false after telling the operator: nothing written); `accreditaPunti` books them
    // on the customer inside the closing transaction. Both throw db::ErroreDatabase. Default: none.
    struct Punti {
        std::function<bool()> registraPunti;
        std::function<void(const QList<RigaMovimento>&)> accreditaPunti;
    };

    ChiusuraScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura, VistaVendita& vista,
                      VistaPagamento& pannello, TastiPagamento& tasti, FineScontrino& fine, ControlloOrvi& orvi,
                      Punti punti = {}, std::function<bool()> rimozioneSeguita = {});

    // `stampa`: the print key of the payment panel.
    void stampa();
    // The quick contanti key: the amount typed, if any, is the cash handed over.
    void stampaContanti();
    // Whether the printer holds this receipt open from its lines, so that only its fiscal close may go
    // (told; so too a table that cannot be read).
    bool scontrinoInDiretta();
    // The reprint menu's pre-bill ("P") and non-fiscal receipt ("N"): closed as the fiscal close
    // does, printed by the non-fiscal writer of the printer type. True when the receipt ended.
    bool chiudiNonFiscale(const QString& statoRiga);
    // The receipt shown (the recalled previous one) by the non-fiscal writer of the printer type, with
    // one retry; nothing is stored, booked or marked. True when it printed.
    bool stampaNonFiscale();
    // Whether the printer holds part of the receipt in progress (a table that cannot be read says no).
    bool stampaInSospeso() const;
    // The document the printer holds in part of the receipt in progress, if any (a table that cannot
    // be read: told, and none).
    std::optional<StampaInSospeso> documentoInSospeso();
    // After the forced close ended the document the printer held in part: the receipt is booked,
    // marked and ended as printed. A receipt printed while selling that no payment reached (`tenuta`,
    // as it was held, has no closing part) is stored as the printer ended it: at its live lines, paid in
    // cash, without what only the closing part prints (a discount on the subtotal: named to the operator);
    // with every line removed, a receipt of 0,00. False when no document of
    // the receipt was in part on the printer, or the database refused (told).
    bool chiudiDopoChiusuraForzata(const StampaInSospeso& tenuta);
    // After the troubleshooting panel's forced close or retry of `tenuta` ended nothing: the receipt in
    // progress, held as `tenuta` before and held no more (the printer held nothing of it and ended
    // nothing, so its journal row went), is free again exactly as a refused print leaves it. Whether it
    // was freed.
    bool liberaSeNonPiuTenuto(const std::optional<StampaInSospeso>& tenuta);

    // A receipt printed while selling whose stop is unknown (a line or a removal on its way when the till
    // stopped) goes through the door's retry, which asks the operator where the printer stands and sends
    // what its table says. Whether it is settled: it waits for its closing part, or is held no more (any
    // other receipt is). False when the journal cannot be read (told).
    bool risolviFermoInDiretta();
    // Whether the receipt in progress is one printed while selling whose live lines the printer holds and
    // that waits for the closing part its payment composes: the payment keys fill the panel for it. A table
    // that cannot be read says no (told).
    bool attendeLaChiusura();

private:
    // False, after telling the operator, when the table cannot be read.
    bool leggiSospesa(std::optional<StampaInSospeso>& sospesa);
    void chiudiFiscale(bool tastoContanti);
    bool chiudi(bool fiscale, const QString& statoRiga, bool tastoContanti = false);
    bool registraPagamenti();
    bool leggiPagamenti();
    // What the payment lines book.
    struct ImportiPagamento {
        Valuta totale;
        Valuta ticket;
        Valuta carta;
        Valuta bancomat;
        Valuta contanti;
        Valuta resto;
    };
    ImportiPagamento importiDelPannello() const;
    // The payment and points lines in place of any a failed close left, inside the caller's group.
    // `aZero`: a receipt of nothing the printer ended still has its total and its cash, at 0,00.
    void sostituisciPagamenti(const ImportiPagamento& importi, bool aZero = false);
    void scriviPagamenti(const ImportiPagamento& importi, bool aZero);
    // The receipt in progress as a forced close ended it on the printer before the printer took all of
    // its lines; none when the printer took them all. Throws db::ErroreDatabase.
    std::optional<ScontrinoTagliato> tagliatoDallaChiusura(const QSqlDatabase& dati);
    // The print with its retry, from the start or from the commands a held document kept.
    EsitoStampa stampaConRiprova(bool fiscale, const std::optional<StampaInSospeso>& sospesa,
                                 const StampaInSospeso& daTenere);
    EsitoStampa stampaUnaVolta(bool fiscale);
    StampantiVendita stampanti();
    // `conPagamenti`: the payment lines are written in the same transaction. A receipt a forced close ended
    // short, or a type-"4" one it ended at its live lines, books what the printer ended: the lines it never
    // printed leave the receipt, named to the operator, and the printer's total is paid in cash, as the close
    // paid it (a receipt of 0,00 at 0,00).
    bool registraChiusura(const QString& statoRiga, bool conPagamenti = false);
    void registraScontrino(const QList<RigaMovimento>& righe);
    // The printer holds nothing of the receipt: its payment goes from the panel and the database, and it
    // is unpaid and free again. The one way back for a refused print and a receipt the panel freed.
    void liberaScontrino();
    void tieniStampa(const StampaInSospeso& stampa);

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    VistaVendita& vista_;
    VistaPagamento& pannello_;
    TastiPagamento& tasti_;
    FineScontrino& fine_;
    ControlloOrvi& orvi_;
    Punti punti_;
    // The receipt follows a removal the printer took and the store did not (false: nothing may go, told).
    std::function<bool()> rimozioneSeguita_;
    TabellaArticoli articoli_;
    TabellaIncassi incassi_;
};

// What the operator is told when the printer took nothing of the receipt, which stays open and free.
QString messaggioScontrinoNonStampato();
