#pragma once

#include "db/valuta.h"
#include "documents/testataDocumento.h"
#include "till/riepilogoDocumento.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaMovimenti.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct ConfigurazioneCassa;

// The immediate invoice made from a receipt: its rows (`fatmo`), header (`fatte`), the "FA" counter
// (`numeri`) and the receipt's marks. Rows and header keep the receipt's VAT-included amounts in
// `prezzo` and `totrig`, as the invoice editor writes them and the invoice totals read them.

inline const QString tipoDocumentoFattura = QStringLiteral("FA");
inline const QString descrizioneTipoFattura = QStringLiteral("Fattura immediata di vendita");

struct RichiestaFattura {
    int numeroProposto = 0;  // the number the form shows (or the operator typed)
    int anno = 0;            // the invoice's year
    IntestatarioFattura intestatario;
    int numeroScontrino = 0;
    int annoScontrino = 0;
    int commesso = 0;
    int codiceAzienda = 1;
    QDateTime momento;
};

// Where the invoice goes: the till's own database (receipt rows and marks), the database of the
// invoice (local, or the server's with customers on the server) and that of the counter (the
// server's whenever a server share is set). The same file is the same connection.
struct BasiFattura {
    QSqlDatabase locale;
    QSqlDatabase fattura;
    QSqlDatabase contatore;
};

// The databases of the till's configuration; none when the server one of them lives on does not
// answer (an empty share path with customers on the server counts as such). Throws
// db::ErroreDatabase when a file cannot be opened.
std::optional<BasiFattura> basiFattura(const ConfigurazioneCassa& configurazione);

struct FatturaRegistrata {
    enum class Esito {
        registrata,
        numeroEsistente,    // the number to take is already an invoice: nothing stored
        senzaRighe,         // the receipt has no line below kind 10: nothing stored
        ottavaAliquota,     // an eighth VAT code: nothing stored
        aliquotaNonValida,  // a code's stored rate is outside its kind: nothing stored
        scontoSenzaMerce,   // a discount on the total that no code's goods can bear: nothing stored
    };
    Esito esito = Esito::registrata;
    QString aliquotaRifiutata;     // with `aliquotaNonValida`, the code refused
    QString scontoSenzaCodice;     // with `scontoSenzaMerce`, the discount's description
    int numero = 0;                // the number stored (or refused)
    QList<RigaMovimento> righe;    // the receipt rows invoiced, in line order
    QList<QString> codici;         // their VAT codes as stored, one a row
    RiepilogoDocumento riepilogo;  // the VAT slots of the invoice
    bool righeNonSegnate = false;  // invoice on the server stored, the local marks failed
};

// The invoice's number is reserved when it is stored, under the counter database's write lock: the
// counter's last number + 1, or the number shown when higher; the counter is never lowered. Rows,
// header, counter and (with a local invoice) the receipt's marks are one transaction; with the invoice
// on the server the marks are committed locally right after it. Throws db::ErroreDatabase, nothing
// then being stored.
class FatturaImmediata {
public:
    explicit FatturaImmediata(BasiFattura basi);

    // The counter's next number; none when the counter row is missing.
    std::optional<int> prossimoNumero(int anno, int codiceAzienda = 1) const;
    // Creates the "FA" numbering type and the year's counter row when missing; the type's description
    // and the next number.
    NumerazioneDocumento preparaContatore(int anno, int codiceAzienda = 1) const;

    FatturaRegistrata registra(const RichiestaFattura& richiesta);

private:
    bool esisteFattura(int codiceAzienda, int anno, int numero);
    void chiudiVendita(const RichiestaFattura& richiesta);
    void scriviRighe(const RichiestaFattura& richiesta, int numero, const QList<RigaMovimento>& righe,
                     const QList<QString>& codici);
    void scriviTestata(const RichiestaFattura& richiesta, int numero, const RiepilogoDocumento& riepilogo);

    BasiFattura basi_;
    TabellaMovimenti movimenti_;
    TabellaArticoli articoli_;
    IstruzionePreparata riga_;
    IstruzionePreparata testata_;
    IstruzionePreparata esistente_;
};

// The VAT codes of a document's receipt lines (each line's own code, else, none or 0, its article's in
// `dati`, by `codiceIvaDocumento`) and the seven slots they fill, taxed at the rates of `dati`.
struct RiepilogoRighe {
    QList<QString> codici;  // one a line, in order
    RiepilogoDocumento riepilogo;
    // The first code whose stored rate is outside its kind: the slots are not taxed and the document
    // must not be made.
    std::optional<QString> aliquotaRifiutata;
    // The description of a discount on the total no code can bear (the lines add up below zero): the
    // slots are not filled and the document must not be made.
    std::optional<QString> scontoSenzaCodice;
};
// The operator's message for a document refused for `sconto`, a discount on the total no goods bear.
QString messaggioScontoSenzaMerce(const QString& sconto, const QString& documento);
// None when the lines hold an eighth code.
std::optional<RiepilogoRighe> riepilogaRighe(TabellaArticoli& articoli, const QSqlDatabase& dati,
                                             const QList<RigaMovimento>& righe);
// The same for lines whose codes are known (a stored document's rows), one a line.
std::optional<RiepilogoRighe> riepilogaCodici(const QSqlDatabase& dati, const QList<RigaMovimento>& righe,
                                              const QList<QString>& codici);

// The sum of the receipt rows below kind 10 ("Importo").
Valuta importoScontrino(const QList<RigaMovimento>& righe);
