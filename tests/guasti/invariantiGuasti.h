#pragma once

#include "casoGuasto.h"
#include "guasti.h"

#include <QMap>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace giroGuasti {

class CassaGuasti;

// What the till's database says it printed and booked.
struct Bilancio {
    // Receipt number -> stored total in cents of the receipts marked printed ("F"), the exempt goods left
    // out where they are listed after the fiscal receipt.
    QMap<int, qint64> fiscali;
    QMap<int, qint64> fatture;  // invoice number -> stored total in cents
    int preconti = 0;
    int nonFiscali = 0;
    int movimenti = 0;        // money documents ended
    QMap<int, qint64> importiMovimenti;  // money document number -> its stored amount in cents
    int chiusi = 0;           // receipts closed as printed in any way ("F", "P", "N"), their total lines
    qint64 venduto = 0;       // the sale lines of those receipts, in cents
    int scontriniOperatore = 0;  // what the bookings say: the operator's receipts and the departments' takings
    qint64 incassoReparti = 0;
};

// `esentiFuori`: the printer type lists the exempt goods after the fiscal receipt (the Orvi device), so
// that they are no part of its total; the XON/XOFF printers sell them on the receipt.
Bilancio bilancio(const QSqlDatabase& dati, bool esentiFuori);

// What the document makes on the device when nothing fails: the non-fiscal documents it prints that the
// database does not store (a copy, a report), and the most lines any of them holds.
struct Riferimento {
    int nonFiscaliLiberi = 0;
    qsizetype righeMassime = 0;
    QList<QStringList> testi;  // the lines of each non-fiscal text it prints
    QList<QStringList> elenchi;  // the lines of each exempt-goods list it prints after a receipt
    int movimentiSenzaDocumento = 0;  // money movements stored that print no money document (a withdrawal slip)
    QList<DocumentoDelDispositivo> documenti;  // every document it ends, as the paper shows it whole
};

Riferimento riferimento(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno);

// The non-fiscal texts the device ended for a document (`finiti`, the other documents are skipped) against
// the `registrati` the database stores and what the document prints when nothing fails (`volte` times
// over): a message when they are too few or too many, empty when they hold. A document whose stop was
// unknown to the till (`fermoIgnoto`: where the device's journal stood right after it) may leave one text
// more: the text the door ended with its own end after the stop, when it is the beginning (cut or whole) of
// a text of the document that the device then ended whole after it.
QString testiNonFiscali(const QList<DocumentoDelDispositivo>& finiti, int registrati, const Riferimento& senzaGuasto,
                        int volte, std::optional<int> fermoIgnoto);

// The exempt-goods lists the device ended against the `scontrini` that list them: one each. A stop in a
// list unknown to the till (`fermoIgnoto`) may leave one list more, as `testiNonFiscali` allows a text:
// the list the door ended with its own "m/" after the stop, the beginning of the list the device then
// ended whole after it.
QString elenchiDegliEsenti(const QList<DocumentoDelDispositivo>& finiti, int scontrini, const Riferimento& senzaGuasto,
                           std::optional<int> fermoIgnoto);

// Right after the fault and the answer: a device that holds a document open is named by the journal.
QString tenutoSenzaDiario(CassaGuasti& cassa, const Guasti& guasti);

// What the door left once the fault and the answer's step are over, before any key ends what it holds:
// a device that holds a document open is named by the journal; a row the journal keeps as printed is one
// the device ended since `segno`, and the device holds nothing open beside it; no document of the case went
// to the paper more often than `volte` times what `senzaGuasto` prints (a receipt, an invoice, a money
// document). Empty when all hold.
QStringList invariantiARiposo(CassaGuasti& cassa, const Guasti& guasti, int segno, const Riferimento& senzaGuasto,
                              int volte);

// Right after the forced close's step (whose first command the device's record holds from `segno` on):
// where the device took a void of the document and holds nothing, the receipt of the sale is free again, as
// the till told the operator (to print it again, change it or cancel it), and no journal row keeps it. Empty
// when that holds.
QString tenutoDopoLAnnullo(CassaGuasti& cassa, const Guasti& guasti, int segno);

// The invariants a case whose operator answered wrongly is still judged by: the till is never locked
// (nothing is open on the device at the end; the journal may keep a document the device holds nothing of,
// which waits whole for its retry, as the wrong answer left it), each booking is whole (the
// operator's and departments' takings follow the receipts closed), a device holding a document open is
// named by the journal, no document handed over was lost, and every key was on the screen. What was
// printed and booked may differ from the paper: the door took the operator at his word.
QStringList soloConRispostaSbagliata(const QStringList& violati);

// At any moment of a case: every receipt and money document booked since `prima` is one the device ended
// from `segno` on (by amount): nothing is booked before its print. `movimentiSenzaDocumento`: the money
// movements of the case print no document of their own (a withdrawal slip), so only receipts are checked.
QString registratoPrimaDellaStampa(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno,
                                   bool movimentiSenzaDocumento);
// Once the case has ended, against what the database held before the document (`prima`) and what the
// device took from `segno` on: every document the device ended equals a stored one (count and total),
// every sale is booked once and only after its print, nothing is open on the device, the journal is
// empty (or, on a device the till hands files to, names the document whose file waits untaken), the
// device refused nothing the case did not make it refuse, no
// document handed over was written over before it was taken, and every key the operator needed was on
// the screen; the documents stored nowhere are no more
// than `senzaGuasto` has (`volte` times over where the operator printed the document again), none longer
// than its longest (no document went into another). Empty when all hold.
// An invoice ends the sale it invoices without marking its lines: the sale on the screen is closed once
// the device ended the invoice, and only then; the invoice printed is the one stored.
QStringList invarianti(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno,
                       Documento documento, const Riferimento& senzaGuasto, int volte = 1);

// The invariants of a receipt case once it has ended, each one broken followed by what the device took from
// `segno` on and what the operator was told; empty when all hold.
QString violazioniDelloScontrino(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno);

}  // namespace giroGuasti
