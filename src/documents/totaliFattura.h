#pragma once

#include "db/istruzionePreparata.h"
#include "db/numeriDigitati.h"
#include "db/valuta.h"
#include "printing/chiaveFattura.h"
#include "till/tabellaMovimenti.h"
#include "till/riepilogoIva.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// One row of the editor's VAT summary on screen: code, taxable amount, VAT and description.
struct RigaRiepilogoFattura {
    QString codice;
    Valuta imponibile;
    Valuta iva;
    QString descrizione;
};

// What `caltot` computed for the editor's summary and totals boxes.
struct TotaliFattura {
    static constexpr int righeRiepilogo = 5;

    bool righePresenti = false;
    bool testataTrovata = false;  // without the header only the quantity total is meaningful
    bool testataScritta = false;  // false for an invoice transmitted to accounting (`fl1ts` "T")
    RiepilogoIva riepilogo;       // finished and rounded to cents
    // The summary rows written by this run; a row left empty keeps what the screen showed.
    std::array<std::optional<RigaRiepilogoFattura>, righeRiepilogo> righeSchermo;
    double quantita = 0;              // `quantiw`
    Valuta omaggi;                    // `totscw`
    Valuta imponibile;                // `timpw`, after the kept-total adjustment
    Valuta iva;                       // `tivaw`
    Valuta totale;                    // `totalew`
    Valuta sconti;                    // `tsconw`
    Valuta imponibileCalcolato;       // `timplw`, before the kept-total adjustment
    QString bolli;                    // the stamp-duty text as stored ("0" for an empty box)
    QList<int> righeFuoriRiepilogo;   // `bns` of priced rows that reached no slot (rate deleted, eighth rate)
    std::optional<int> prossimaRiga;  // the last row's `bns` + 1; none without rows (the box's number + 1)
    // A code of the rows whose stored rate is outside its kind: nothing is summed or written.
    std::optional<QString> aliquotaRifiutata;
};

// What `caltot` reads of the invoice's header.
struct TestataTotali {
    std::optional<Valuta> spese;  // `spese`, none without value
    Valuta ivaSpese;              // `imspes`
    bool trasmessa = false;       // `fl1ts` "T"
    std::optional<Valuta> totaleTenuto;  // the stored total of an invoice made from a receipt
};

// `caltot`: recomputes an invoice's VAT summary and totals from its rows (`totrig` VAT included) and
// writes them into its header, unless the invoice was transmitted to accounting. The invoices made
// from a receipt (`regis` "R" or without value) keep their stored total and the rule their summary was
// stored with (each rate's taxable amount taken once out of its VAT-included sum): what differs still
// goes into the first rate's taxable amount. A row made from a receipt's line on the whole total (the kind the row
// keeps) is spread over the codes of the goods as the stored summary spreads it, and so is a code's
// excess below zero; every other row counts in its own code. Throws db::ErroreDatabase when the database refuses.
class CalcoloTotaliFattura {
public:
    explicit CalcoloTotaliFattura(QSqlDatabase dati);

    // `bolli` is the stamp-duty box's text, read by the box's rule (its loaded number while it shows the
    // loaded text); none when the rule refuses it (nothing is read or written then). An invoice without
    // rows gets zero totals.
    std::optional<TotaliFattura> caltot(const ChiaveFattura& chiave, const QString& bolli,
                                        const NumeriCaricati& caricati = {});

private:
    // The rows in order, each as a receipt line of goods (`bflag1` the kind it is summed as), counted
    // into `t`'s quantity and row numbers.
    QList<RigaMovimento> leggiRighe(const ChiaveFattura& chiave, TotaliFattura& t);
    // The document sum, and each code's VAT-included amount of the sale rows summed into a slot.
    struct SommaRighe {
        Valuta totale;
        QHash<QString, Valuta> lordiVendite;
    };
    // The rows summed by VAT rate into `t`.
    static SommaRighe sommaRighe(const QList<RigaMovimento>& righe, const AliquoteRiepilogo& aliquote, TotaliFattura& t);
    std::optional<TestataTotali> leggiTestata(const ChiaveFattura& chiave);
    void scriviTestata(const ChiaveFattura& chiave, const TotaliFattura& t, Valuta bolli, bool conTotale);

    QSqlDatabase dati_;
    IstruzionePreparata righe_;
    IstruzionePreparata testata_;
    IstruzionePreparata scriviTestata_;  // the kept total left as it is
    IstruzionePreparata scriviTestataETotale_;
};
