#pragma once

#include "db/database.h"
#include "db/valuta.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>

#include <optional>

class DisplayStampante;
struct Offerta;
struct StatoCondiviso;
struct StatoVendita;
class VistaCancellazione;

// An offer's counters of the receipt in progress.
struct ContatoriOfferta {
    double pezziApp = 0;
    Valuta sommaValoreSoglia;
};

// The counters of a threshold offer once a counted sale line of `quantita` pieces and `totale` is
// removed: the pieces still counted are the pieces minus the removed ones, modulo the threshold
// `soglia`, as the sale path leaves them after each group; the value likewise modulo `sogliav` (a
// Null value counts 0) or, without a threshold value, modulo the value of one group at the line's
// unit price `prezzo`. Offers of free pieces count no value. None when the offer has no threshold.
std::optional<ContatoriOfferta> stornaContatoriOfferta(const Offerta& offerta, double quantita, Valuta totale,
                                                       Valuta prezzo);

// The removal of a receipt line by touching it in the grid: the line goes from `movimenti` with the
// line tied to it, the rest is renumbered and the offer's counters are taken back, all in one
// transaction; the running totals, the grid and the displays follow once it is stored.
class CancellazioneRiga {
public:
    CancellazioneRiga(StatoCondiviso& condiviso, StatoVendita& vendita, VistaCancellazione& vista);

    // Removes line `bns` of the open receipt after the operator's confirmation; a number that
    // matches no line does nothing. The displays of the other printers show the removal through
    // `display`; a Dravenol printer prints the removal of every line that goes on the receipt it holds
    // open, outside the removal's transaction: a removal it took nothing of is not made, one it took all
    // or part of is (its journal row keeps the rest, which goes before the closing part).
    void cancellaRiga(int bns, DisplayStampante& display);
    // Takes line `bns` off the open receipt without asking and without the lines tied to it (a
    // discount key taking its own line back), as the removal through the grid does otherwise. False
    // when there is no such line or it could not be removed (the operator has been told).
    bool togliRiga(int bns, DisplayStampante& display);
    // The receipt follows a removal the Dravenol printer took in part or whole but the store has not followed
    // yet (a till stopped in between): the lines it took back go; a rest it stopped at goes first, before
    // anything else of the receipt. False when that rest did not go, or the store failed (told): nothing
    // else of the receipt may go then.
    bool rimozioneSeguita();
    // The same without sending anything: only the lines the printer is known to have taken back go (the
    // sale screen opened on the receipt after a restart).
    bool rimozioneStampataSeguita();
    // Line `bns` of the open receipt. Throws db::ErroreDatabase.
    std::optional<RigaCancellabile> riga(int bns);
    // `verificaUltimaRiga`: whether the receipt's last line may take an article discount, and its
    // unit price into the line in preparation. Throws db::ErroreDatabase.
    void verificaUltimaRiga();

private:
    struct Variazione {
        int quantita = 0;
        Valuta importo;
        bool offerta = false;
    };

    // The lines that go: `riga`, and the one after it tied to it when `conCollegate`.
    QList<RigaCancellabile> righeDaTogliere(const QSqlDatabase& dati, const RigaCancellabile& riga, bool conCollegate);
    // The removal of `righe` stored in one transaction with the journal row `diario`, committed when `conferma`
    // (otherwise tried and rolled back); returns the lines left. Throws db::ErroreDatabase.
    int registraRimozione(const QSqlDatabase& dati, const QList<RigaCancellabile>& righe, QList<Variazione>& variazioni,
                          bool conferma, const std::optional<StampaInSospeso>& diario = std::nullopt);
    bool rimuoviRiga(const RigaCancellabile& riga, DisplayStampante& display, bool conCollegate);
    // The removal of `righe` printed on the Dravenol printer, which holds the receipt open; the store follows
    // what it took. False when it took nothing (told).
    bool rimuoviSullaStampante(const QList<RigaCancellabile>& righe);
    // The lines of the journaled removal the printer took, stored as gone. Throws db::ErroreDatabase.
    void seguiStampante();
    // Totals, numbering, grid and discount keys after `tolte` lines from `bns` on went, `rimaste` left.
    void mostraRigheTolte(const QList<Variazione>& variazioni, int rimaste, int bns, int tolte);
    void spostaRigheScontoArticolo(int bns, int tolte);
    void segnalaRigaNonCancellata(const db::ErroreDatabase& errore);
    bool rimossaConLaRiga(const QSqlDatabase& dati, const RigaCancellabile& riga, const RigaCancellabile& seguente);
    void mostraRimozione(const RigaCancellabile& riga, DisplayStampante& display);
    void aggiornaUltimaRiga(int righe);
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaCancellazione& vista_;
    TabellaMovimenti movimenti_;
};
