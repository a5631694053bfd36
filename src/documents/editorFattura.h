#pragma once

#include "db/numeriDigitati.h"

#include "db/istruzionePreparata.h"
#include "printing/chiaveFattura.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The invoice the editor holds, in the editor's own values: opening it never touches the receipt in
// progress nor leaves a customer, discount or price list in the shared state.
struct DocumentoEditor {
    ChiaveFattura chiave;        // `numeroDocumento`, `annoDocumento`, `numeratoreDocumento`
    QString tipoDocumento;       // `fatte.tipodoc`
    QString movimentaMagazzino;  // `tipodoc.maga`: "SI" moves stock
    QString descrizioneTipo;     // `tipodoc.dscdoc`
    bool nuovo = false;          // no header when it was opened (`documentoNuovo` at load)
    QDate data;                  // `dataDocumento`
    int cliente = 0;             // `clienteSelezionato`
    int sede = 0;                // `codiceSede`
    QString descrizioneCliente;  // `descrizioneCliente`
    int scontoCliente = 0;       // `scontoCliente`
    int codicePagamento = 0;     // 12 for an active customer
    QString codiceListino;       // `codiceListino`
    QString bolli;               // the header's stamp duty as text, empty without a value
    NumeriCaricati caricati;     // the stamp duty as stored, while its box shows it as loaded
    QString codtra;              // the header's carrier, empty without one
    QHash<int, QVariant> numeriPropri;  // headers loaded or added by this editor (same year and type), with
                                        // the identity stamp of each row
};

// The shipped type of an invoice the editor starts.
inline const QString tipoDocumentoNuovaFattura = QStringLiteral("FATTIMM");

// `anagr`: the customer and branch of a header.
struct AnagraficaFattura {
    enum class Stato { nonTrovato, attivo, sospeso };
    Stato stato = Stato::nonTrovato;
    QString cognome;
    int sconto = 0;
    QString codiceListino;
    bool sedeTrovata = false;
    QString descrizioneSede;
    QString indirizzoSede;
};

// The header boxes as the header store reads them.
struct TestataDigitata {
    QString numero;   // `numerw`
    QString data;     // `dataw`
    QString sede;     // `codsedw`
    QString dscsede;  // `desedew`
    QString bolli;    // `bolliw`
    QString codtra;   // `codtraw`
};

// Why a header store wrote nothing; each has the operator's message, `nessuno` none.
enum class RifiutoTestata {
    nessuno,
    numeroNonValido,  // a number box that holds no whole number
    numeroZero,
    annoZero,
    senzaCliente,  // no message: the header waits for a customer
    clienteNonTrovato,
    clienteSospeso,
    numeroUsato,  // the number of another stored invoice
    eliminata,    // the editor's own header, deleted by another till meanwhile
    trasmessa,    // `fl1ts` "T"
    dataNonValida,
    datiNonValidi,  // stamp duty, carrier or branch that is not a number
};

QString messaggioRifiutoTestata(RifiutoTestata rifiuto);

inline const QString messaggioFatturaTrasmessa =
    QStringLiteral("ATTENZIONE!!! Fattura non modificabile già trasmessa in Contabilità ...");
inline const QString messaggioDatiNonValidi = QStringLiteral("Attenzione !!!  Dati non validi ...");

// The invoice editor's number boxes. Codes and the number are whole (an empty box is none, 0); the
// stamp duty an amount; a row's price (empty on a note row) an amount, its quantity signed for credit
// notes, its discount a percent.
inline const RegolaNumero regolaCodiceFattura{TipoNumero::intero, messaggioDatiNonValidi, false, true, {}, {}, {}};
// The invoice's number is never blank; a number read as 0 has the store's own message.
inline const RegolaNumero regolaNumeroFattura{TipoNumero::intero, messaggioDatiNonValidi, false, false, {}, {}, {}};
// The stamp-duty box, by which its loaded number is remembered.
inline const QString casellaBolliFattura = QStringLiteral("bolliw");
inline const RegolaNumero regolaBolliFattura{TipoNumero::importo, messaggioDatiNonValidi, false, true, {}, {}, {}};
inline const RegolaNumero regolaPrezzoRiga{TipoNumero::prezzo, messaggioDatiNonValidi, false, true, {}, {}, {}};
inline const RegolaNumero regolaQuantitaRiga{TipoNumero::quantita, messaggioDatiNonValidi, true, true, {}, {}, {}};
inline const RegolaNumero regolaScontoRiga{TipoNumero::percentuale, messaggioDatiNonValidi, false, true, {}, {}, {}};

inline const QString messaggioClienteSospeso =
    QStringLiteral(" Il cliente selezionato è SOSPESO. Selezionare altro cliente.");
inline const QString messaggioClienteNonTrovato =
    QStringLiteral("ATTENZIONE !!!! Codice Cliente non esistente in Archivio ...");


// The SQL of the invoice header, counter, document types, customers and branches as the editor uses
// them, the statements of every row store prepared once. Throws db::ErroreDatabase.
class ArchivioFattura {
public:
    explicit ArchivioFattura(QSqlDatabase dati);

    // The load: the header's customer, branch, type, date, stamp duty and carrier, and its type's
    // description and stock flag. A new invoice gets the shipped type.
    void carica(DocumentoEditor& documento);
    AnagraficaFattura anagr(int cliente, int sede);
    // `anagr` into the document's customer values.
    AnagraficaFattura applicaAnagrafica(DocumentoEditor& documento);

    // `fl1ts` of the header, none without a header.
    std::optional<QString> statoTestata(const ChiaveFattura& chiave);
    std::optional<int> ultimoNumero(int codutente, const QString& tipo, int anno);

    // `creot` inside the caller's transaction: every check comes before the first write, so a refusal
    // writes nothing and leaves the document as it was; a header of this editor's is written only into
    // the row it loaded or added (another till's header stored again under its number is refused as
    // gone). Otherwise the header of the number typed is
    // added (the counter raised to it) or changed. Every header stored becomes the editor's own
    // (`regis` empty, `fl1ts` "F"): an invoice made from a receipt and then edited has its totals
    // follow its rows from then on, rather than keep the receipt's amount.
    RifiutoTestata scriviTestata(DocumentoEditor& documento, const TestataDigitata& testata, int commesso);
    // The same in a transaction of its own.
    RifiutoTestata creot(DocumentoEditor& documento, const TestataDigitata& testata, int commesso);

    QSqlDatabase dati() const { return dati_; }

private:
    QSqlDatabase dati_;
    IstruzionePreparata cliente_;
    IstruzionePreparata sede_;
    IstruzionePreparata stato_;
};
