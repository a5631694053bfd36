#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// One receipt line as it is stored in `movimenti`. `bflag1` and `bflag2` stay empty until the
// receipt is suspended, closed or booked.
struct RigaMovimento {
    int bns = 0;
    int bannoc = 0;
    int bnumer = 0;
    double progressivo = 0;
    QDateTime momento;  // `bdator` takes its date, `bora` the whole moment
    int numcassa = 0;
    int codutente = 0;
    int tiporecord = 3;
    int tipart = 0;
    int escludopunti = 0;
    Valuta prezzo;
    double quantita = 0;
    Valuta totrig;
    double sconto = 0;
    QString descrizione;
    QString desoff;
    int codofferta = 0;
    int codrep = 0;
    QString aggiornogiacenza = QStringLiteral("N");
    QString iva;
    Valuta valorenom;
    QString tiposconto;
    QString eanrig;
    int operatore = 0;
    QString tessera;  // empty: the column stays Null
    std::optional<double> percsconto;  // the percent of a percent-on-total line, Null for the others
    QString bflag3 = QStringLiteral("P");
    QString bflag1;  // as read back: `inserisci` stores a new line without it
};

// A line of the receipt in progress as the void check reads it.
struct RigaVenduta {
    Valuta prezzo;
    double quantita = 0;
};

// A line's total and the offer that priced it (0: none).
struct TotaleRiga {
    int bns = 0;
    Valuta totrig;
    int codofferta = 0;
};

// A line as the reload of a receipt reads it.
struct RigaRicaricata {
    int tiporecord = 0;
    double quantita = 0;
    Valuta totrig;
    int codofferta = 0;
    QString tessera;  // empty when the column is Null
};

// The open line (`bflag3` "P") a till's receipt numbering starts from.
struct RigaAperta {
    int bnumer = 0;
    double progressivo = 0;
    bool sospesa = false;  // `bflag2` "S": the receipt was suspended
};

// A line as its removal from the receipt reads it.
struct RigaCancellabile {
    int bns = 0;
    int tiporecord = 0;
    QString descrizione;
    Valuta prezzo;
    double quantita = 0;
    Valuta totrig;
    int codofferta = 0;
    QString tiposconto;
};

// A line as the points of a receipt count it.
struct RigaPunti {
    QString eanrig;
    int codrep = 0;
    Valuta totrig;
    double quantita = 0;
};

// A receipt with open lines (`bflag3` "P"), of whatever year or till: what the daily closing waits for.
struct ScontrinoAperto {
    std::optional<int> anno;    // `bannoc`; none when Null
    std::optional<int> numero;  // `bnumer`; none when Null
    bool sospeso = false;       // one of its open lines is suspended
    bool dellaCassa = false;    // one of its open lines carries the till's code
};

// The first line of a suspended receipt.
struct RigaSospesa {
    int bnumer = 0;
    double progressivo = 0;
};

// One operator's lines of the period by what the till totals count of them, each in money units.
struct MovimentiOperatore {
    Valuta contanti;  // fiscal contanti payments less fiscal change
    Valuta bancomat;
    Valuta carte;
    Valuta tickets;
    Valuta prelievi;  // money movements that are no fiscal line
    Valuta versamenti;
    Valuta acconti;
    Valuta aperture;    // opening-float movements
    Valuta nonFiscale;  // totals of non-fiscal receipts
};

// The lines of a receipt as the receipt grid shows them: the grid's column names and, for each line,
// its row as `rigaGriglia` makes it, in line order.
struct RigheGriglia {
    QStringList colonne;
    QList<QVariantList> righe;
};

// A stored line as a row of the receipt grid, a value for each of its columns: numbers as stored,
// texts as stored with an empty one as Null, `bdator` and `bora` from `momento`. The grid's reload and
// the line just written both become rows here, so that the two never differ.
QVariantList rigaGriglia(const RigaMovimento& riga);

// The SQL of the receipt lines (`movimenti`) that the sale screen writes and reads, each statement
// prepared once for the life of its owner. Every function throws db::ErroreDatabase when the database
// refuses.
class TabellaMovimenti {
public:
    TabellaMovimenti();

    // `bns` of the last line of the receipt, 0 when it has none.
    int ultimaRiga(const QSqlDatabase& dati, int anno, int numero);
    // Whether the receipt already holds a line of kind `tiporecord`.
    bool haTipoRecord(const QSqlDatabase& dati, int anno, int numero, int tiporecord);
    void inserisci(const QSqlDatabase& dati, const RigaMovimento& riga);

    // The lines of the receipt of that kind and code, in line order.
    QList<RigaVenduta> righeVendute(const QSqlDatabase& dati, int anno, int numero, int tiporecord,
                                    const QString& eanrig);
    // The quantity of line `bns` when it is of that kind and code; none otherwise.
    std::optional<double> quantitaRiga(const QSqlDatabase& dati, int anno, int numero, int bns, int tiporecord,
                                       const QString& eanrig);
    // What the receipt sells in one department, lines of every kind.
    Valuta totaleReparto(const QSqlDatabase& dati, int anno, int numero, int codrep);

    // The totals of the receipt's article and department lines, in line order.
    QList<TotaleRiga> totaliVendita(const QSqlDatabase& dati, int anno, int numero);
    // The first line of that kind with that discount kind (`tiposconto`).
    std::optional<TotaleRiga> rigaSconto(const QSqlDatabase& dati, int anno, int numero, int tiporecord,
                                         const QString& tiposconto);
    // The last line of that kind with that discount kind.
    std::optional<TotaleRiga> ultimaRigaSconto(const QSqlDatabase& dati, int anno, int numero, int tiporecord,
                                               const QString& tiposconto);
    // The unit price and the total of line `bns` both become `importo`.
    void aggiornaImporto(const QSqlDatabase& dati, int anno, int numero, int bns, Valuta importo);
    // The percent a percent-on-total line keeps (`percsconto`); none for a line written without it.
    std::optional<double> percentualeSconto(const QSqlDatabase& dati, int anno, int numero, int bns);
    void aggiornaPercentualeSconto(const QSqlDatabase& dati, int anno, int numero, int bns, double percentuale);

    // Every line of the receipt with what the printers print of it, in line order: `bns`,
    // `tiporecord`, `codrep`, `iva`, `prezzo`, `quantita`, `totrig`, `descrizione`, `eanrig`,
    // `tiposconto`, `codofferta`, `tessera` (a Null text reads as empty), `tipart` and `valorenom`.
    QList<RigaMovimento> righeDocumento(const QSqlDatabase& dati, int anno, int numero);
    // Every line of the receipt with what its close books of it (stock, takings, points), in line
    // order: `bns`, `tiporecord`, `codrep`, `quantita`, `totrig` and `eanrig`.
    QList<RigaMovimento> righeDaRegistrare(const QSqlDatabase& dati, int anno, int numero);
    // The goods and discount lines (kinds below 10) of the receipt, whatever their state, in line
    // order: the fields of `righeDocumento` with `bdator` (as `momento`) and `operatore`.
    QList<RigaMovimento> righeDaFatturare(const QSqlDatabase& dati, int anno, int numero);
    // Those lines invoiced: `bflag1` "G", `bflag3` "S"; the open ones end on `giorno`.
    void segnaFatturate(const QSqlDatabase& dati, int anno, int numero, const QDate& giorno);
    // The open lines (`bflag3` "P") of the receipt, of every kind, in line order, with the fields of
    // `righeDaFatturare`: what a customer credit books.
    QList<RigaMovimento> righeDaAccreditare(const QSqlDatabase& dati, int anno, int numero);
    // Those lines booked as credit: `bflag1` "G", `bflag3` "S", ended on `giorno`.
    void segnaAccreditate(const QSqlDatabase& dati, int anno, int numero, const QDate& giorno);
    // Every line of the receipt, in line order, as the points count reads it.
    QList<RigaPunti> righePunti(const QSqlDatabase& dati, int anno, int numero);
    // Every line of the receipt, in line order.
    QList<RigaRicaricata> righeScontrino(const QSqlDatabase& dati, int anno, int numero);
    // The last open line of the highest receipt of the till (`codutente`) with open lines, leaving out
    // receipt `escludiNumero` when given; none when there is no such line.
    std::optional<RigaAperta> ultimaRigaAperta(const QSqlDatabase& dati, int anno, int codutente,
                                               std::optional<int> escludiNumero = std::nullopt);
    // The receipt's lines from line `dallaRiga` on (0: every line); the columns are there even when
    // the receipt has no line. The lines read back the fields the grid shows.
    RigheGriglia righeGriglia(const QSqlDatabase& dati, int anno, int numero, int dallaRiga = 0);

    // Line `bns` of the receipt; none when there is no such line.
    std::optional<RigaCancellabile> riga(const QSqlDatabase& dati, int anno, int numero, int bns);
    void elimina(const QSqlDatabase& dati, int anno, int numero, int bns);
    // The receipt's lines numbered 1..n again in their order; returns n.
    int rinumera(const QSqlDatabase& dati, int anno, int numero);

    // `bflag2` of every line of the receipt: "S" suspends it.
    void sospendi(const QSqlDatabase& dati, int anno, int numero);
    // The first open line of the year's first suspended receipt; none when no open line is suspended.
    std::optional<RigaSospesa> rigaSospesa(const QSqlDatabase& dati, int anno);
    // The suspended lines of that receipt get `bflag2` " " again; another suspended receipt stays so.
    void riprendiSospese(const QSqlDatabase& dati, int anno, int numero);
    // Whether the receipt holds a total, payment or change line: a close stored them for its print.
    bool haPagamenti(const QSqlDatabase& dati, int anno, int numero);
    // Takes off the total, payment, change and points lines a close stored for its print: the receipt
    // is unpaid again. Its other lines keep their numbers. Returns how many lines it took off.
    int togliPagamenti(const QSqlDatabase& dati, int anno, int numero);
    // Every line of the receipt carries the card.
    void assegnaTessera(const QSqlDatabase& dati, int anno, int numero, const QString& tessera);
    // What the till totals count of the operator's lines (kinds 13 and up) of the period: payments of
    // fiscal receipts, money movements that are not fiscal, totals of non-fiscal receipts. Lines whose
    // amount or state is Null count nowhere. One aggregate over the operator's index, summed exactly.
    MovimentiOperatore movimentiOperatore(const QSqlDatabase& dati, int operatore);
    // Every line of the receipt gets `bflag1` = `statoRiga` and `bflag3` "S" (closed), and the day it
    // ends on, `giorno`: a receipt is the lines of one day, whenever each was rung up (before a
    // suspension over midnight, or in the year a receipt was taken over from).
    void chiudiRighe(const QSqlDatabase& dati, int anno, int numero, const QString& statoRiga, const QDate& giorno);
    // The highest receipt of the year that was neither cancelled nor suspended; none without one.
    std::optional<int> ultimoScontrino(const QSqlDatabase& dati, int anno);

    // The highest daily progressive and the highest receipt number of every line in the table, each
    // rounded to a whole number; 0 when the table is empty.
    qint64 progressivoMassimo(const QSqlDatabase& dati);
    qint64 numeroMassimo(const QSqlDatabase& dati);

    // Takes the receipt's lines from line `dallaRiga` on off the receipt, in one statement.
    void togliRigheDa(const QSqlDatabase& dati, int anno, int numero, int dallaRiga);
    // Deletes every line of the period (the daily closing, once they are archived); how many it deleted.
    static int eliminaTutte(const QSqlDatabase& dati);
    // Every receipt with open lines (`bflag3` "P"), of any year and till, in year and number order:
    // lines that were never printed, which the daily closing must not archive as sold. `dellaCassa`
    // tells the lines of till `codiceAzienda`.
    static QList<ScontrinoAperto> scontriniAperti(const QSqlDatabase& dati, int codiceAzienda);
    // Every line of the receipt `da` becomes a line of receipt `numero` of `anno` and of till
    // `codutente`, with the daily progressive `progressivo`; `sospendi` marks it suspended.
    static void riportaScontrino(const QSqlDatabase& dati, const ScontrinoAperto& da, int anno, int numero,
                                 double progressivo, int codutente, bool sospendi);

private:
    IstruzionePreparata ultimaRiga_;
    IstruzionePreparata tipoRecord_;
    IstruzionePreparata inserimento_;
    IstruzionePreparata righeVendute_;
    IstruzionePreparata quantitaRiga_;
    IstruzionePreparata totaleReparto_;
    IstruzionePreparata totaliVendita_;
    IstruzionePreparata rigaSconto_;
    IstruzionePreparata ultimaRigaSconto_;
    IstruzionePreparata righePunti_;
    IstruzionePreparata aggiornaImporto_;
    IstruzionePreparata righeScontrino_;
    IstruzionePreparata righeDocumento_;
    IstruzionePreparata righeDaRegistrare_;
    IstruzionePreparata righeDaFatturare_;
    IstruzionePreparata segnaFatturate_;
    IstruzionePreparata righeDaAccreditare_;
    IstruzionePreparata segnaAccreditate_;
    IstruzionePreparata rigaAperta_;
    IstruzionePreparata rigaApertaAltra_;
    IstruzionePreparata grigliaTutte_;
    IstruzionePreparata grigliaDallaRiga_;
    IstruzionePreparata riga_;
    IstruzionePreparata elimina_;
    IstruzionePreparata numeriRiga_;
    IstruzionePreparata numeraRiga_;
    IstruzionePreparata sospendi_;
    IstruzionePreparata rigaSospesa_;
    IstruzionePreparata riprendiSospese_;
    IstruzionePreparata chiudiRighe_;
    IstruzionePreparata pagamenti_;
    IstruzionePreparata togliPagamenti_;
    IstruzionePreparata tessera_;
    IstruzionePreparata movimentiOperatore_;
    IstruzionePreparata ultimoScontrino_;
    IstruzionePreparata progressivoMassimo_;
    IstruzionePreparata numeroMassimo_;
    IstruzionePreparata togliRigheDa_;
};

// The sale lines of a day from the current period (`movimenti`) and the closed ones (`venmo`)
// together, whether or not a closing came in between: every line of that day, of whatever kind, the
// latest `bora` first. Columns: bannoc, bnumer, bns, tiporecord, bdator, bora, eanrig, descrizione,
// prezzo, quantita, tessera, iva, totrig, codrep. Throws db::ErroreDatabase.
QSqlQuery righeVenditeDelGiorno(const QSqlDatabase& dati, const QDate& giorno);
