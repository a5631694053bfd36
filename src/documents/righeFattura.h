#pragma once

#include "db/numeriDigitati.h"
#include "db/valuta.h"
#include "documents/editorFattura.h"
#include "till/tabellaArticoli.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

// The entry line of the invoice editor: its boxes as typed and the row it stands for.
struct RigaEditor {
    QString codarw, eanw, descrw, quanw, prezzow, scow, ivaw, umw;
    QString statow = QStringLiteral("V");
    QString nota;                  // the note frame's text (`box1`)
    bool rigaNota = false;         // `genereRiga` "NO"
    int rigaSelezionata = 0;       // the row picked in the grid; 0 a new row
    QVariant timbro;               // the identity stamp of the picked row, as the grid loaded it
    QString codiceArticoloScelto;  // `codarw` when the row was picked; empty: none picked
    QString codiceCorrente;        // the EAN, empty for none
    int codiceArticoloCorrente = 0;
    QString coloreArticolo;
    QString tagliaArticolo;
    NumeriCaricati caricati;  // the numbers of a picked row, by box name: left as shown, stored exactly

    // Back to a new article row of kind "V" (a store, "Annulla" keeps kind and note mode).
    void svuota();
};

// Enter in the article code box: what the code is and whether `dear` runs.
struct PassoArticolo {
    enum class Esito { nulla, nonValido, codice };
    Esito esito = Esito::nulla;
    QString codiceCorrente;  // more than 6 characters: an EAN (its first 13)
    int codiceArticolo = 0;  // 6 characters or fewer: the internal code
    bool cerca = false;      // false when the box begins with a blank
};
PassoArticolo passoArticolo(const QString& codarw);

// A change of the date box: four characters are a date typed short and become day/month/year; any
// other text stays as typed. `ultimaNormalizzata` is what the box gets back for a bad date (the
// operator has then been told).
struct PassoData {
    bool cambiata = false;  // the box gets `testo`
    bool rifiutata = false;
    QString testo;
};
PassoData passoData(const QString& dataw, const QString& ultimaNormalizzata, const QDate& oggi);

// Why a row store wrote nothing: the message (empty: none) and the box that takes the focus.
struct RifiutoRiga {
    QString messaggio;
    QString casella;  // object name of the box, empty: none
    bool informazione = false;
};

// One row of the grid: the `fatmo` columns of the editor's row query, by their grid names, and the
// row's identity stamp.
struct RigaGriglia {
    QVariantList valori;
    QVariant timbro;
};

// The grid's columns after the fixed one: title and `fatmo` column.
struct ColonnaGriglia {
    const char* titolo;
    const char* colonna;
};
extern const ColonnaGriglia colonneGrigliaFattura[28];
namespace colonnaRiga {
constexpr int ns = 0, codice = 1, ean = 2, descrizione = 3, quantita = 4, prezzo = 5, prezzoP = 6, sconto = 7, iva = 8,
              um = 9, totale = 10, stato = 11, tipmov = 22, note = 27;
}  // namespace colonnaRiga

// The first row number of the page before or after the page that starts at `primoNs` (none: the
// page is empty): pages move by 12 row numbers; an empty page moves to row 1.
int paginaPrecedente(std::optional<int> primoNs);
int paginaSuccessiva(std::optional<int> primoNs);
// The page `caltot` shows after a store of row `numeroRiga`.
int paginaDellaRiga(int numeroRiga);

// The rows, article lookup and row store of the editor, the statements of a row store prepared once.
// Throws db::ErroreDatabase.
class RigheFattura {
public:
    explicit RigheFattura(QSqlDatabase dati);

    ArchivioFattura& archivio() { return archivio_; }

    // The rows of the invoice from row number `inizio` on, in row order.
    QList<RigaGriglia> leggiPagina(const ChiaveFattura& chiave, int inizio);
    // A picked row into the entry line (the grid pick).
    static void prendiRiga(RigaEditor& riga, const RigaGriglia& griglia);

    // `dear`: the article of `codiceCorrente` or `codiceArticoloCorrente` into the line, with the
    // customer's last price and discount where the boxes are empty; the message of a failed lookup.
    std::optional<QString> dear(RigaEditor& riga, int cliente, int codutente);

    // `carica`: checks the line, then stores the row, the header and the counter and moves the stock
    // in one transaction. On success the line is empty again and the stored row number returned.
    struct Esito {
        std::optional<RifiutoRiga> rifiuto;
        int numeroRiga = 0;
    };
    Esito carica(DocumentoEditor& documento, RigaEditor& riga, const TestataDigitata& testata, const QString& codcliw,
                 int commesso);

    // The stock of an article row given back (`tipmov` "AR" with an EAN, a type that moves stock).
    void restituisciGiacenza(const DocumentoEditor& documento, const QString& tipmov, const QVariant& eanrig,
                             int articoli, double quantita);

    // The stock of an article, by its EAN (an in-store code as the row store finds it) or, without
    // one, its internal code: `quantita` leaves it (`scaricaGiacenza`).
    void muoviGiacenza(const QString& ean, int codiceArticolo, int quantita);

private:
    // What a checked line stores: its amounts and the EAN its stock moves by.
    struct ValoriRiga {
        Valuta prezzo;
        double quantita = 0;
        double sconto = 0;
        QString eanGiacenza;
    };
    // The row picked for change as stored: what its stock was.
    struct RigaMemorizzata {
        double quantita = 0;
        QString ean;
        int articolo = 0;
        bool articoloRiga = true;
    };

    // The checks of a row store in their order; the refusal, none when the line may be stored.
    std::optional<RifiutoRiga> controllaRiga(const DocumentoEditor& documento, RigaEditor& riga,
                                             const TestataDigitata& testata, const QString& codcliw,
                                             ValoriRiga& valori);
    std::optional<RigaMemorizzata> leggiRigaMemorizzata(const ChiaveFattura& chiave, int bns);
    int prossimoNumeroRiga(const ChiaveFattura& chiave);
    // False when the picked row is no longer the one loaded (deleted and stored again by another till).
    bool scriviRiga(const ChiaveFattura& chiave, int numeroRiga, bool nuova, const RigaEditor& riga,
                    const ValoriRiga& valori, int commesso);
    void muoviGiacenzaRiga(const RigaEditor& riga, const ValoriRiga& valori,
                           const std::optional<RigaMemorizzata>& precedente);

    // The article of a row's EAN: the code itself or, for an in-store or short code that is not an
    // article, "00000", its first seven characters and their check digit.
    std::optional<CodiciArticolo> articoloDellEan(const QString& ean);

    static QString sqlPagina();

    QSqlDatabase dati_;
    ArchivioFattura archivio_;
    TabellaArticoli articoli_;
    IstruzionePreparata pagina_;
    IstruzionePreparata precedente_;
    IstruzionePreparata ultimaRiga_;
};

// A quantity as the stock moves it: whole pieces, halves to the even number.
int pezziGiacenza(double quantita);
