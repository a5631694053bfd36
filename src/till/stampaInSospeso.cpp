/*
 * Keeps the journal of documents the printer may hold in part, one row of `stampeinsospeso` per
 * document, year and number, and turns what it says into refusals for the operator. Rows are read
 * through `righe` and `daRiga` and written by `scriviNellaTransazione`, whose column conversions
 * mirror those of the reading. `scrivi`, `togli` and `sostituisci` wrap the same statements in
 * `nelDiario`, which needs the caller's connection to have no transaction open. The checks at the
 * end pass a reading and a choice of message to `rifiuta`, where a failed reading counts as a
 * refusal.
 */
#include "till/stampaInSospeso.h"

#include "db/connessioneSeparata.h"
#include "db/database.h"
#include "platform/registro.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <utility>

#include <functional>

namespace {

// `primocomando` of each stop.
constexpr int fermoNoto = 0;
// These numbers are stored in `primocomando`, so changing one makes rows already written read back
// as another stop. A new stop needs its number both in `primoComando` and in `fermoDi`.
constexpr int stampataTutta = -1;
constexpr int fermoIgnoto = -2;
constexpr int inChiusura = -3;
constexpr int apertoInDiretta = -4;
constexpr int inAnnullo = -5;
constexpr int alComando = -6;
constexpr int restaLaFattura = -7;

// The documents of the sale screen numbered as its receipts are.
const QString documentiDellaVendita = QStringLiteral("COALESCE(documento, 'S') IN ('S', 'M')");

// `daRiga` reads these columns by position, 0 to 13: a column added or moved here must move there
// too. A row whose `documento` is NULL reads as a receipt.
const QString colonne = QStringLiteral("SELECT COALESCE(documento, 'S'), bannoc, bnumer, statoriga, importocontanti, "
                                       "comandi, primocomando, intero, tipostampante, annovendita, numerovendita, "
                                       "tagliati, rimozione, sonda FROM stampeinsospeso");

// An empty list gives "[]", not a null text. For `intero` the difference counts: `daRiga` takes
// NULL as a row that never kept its whole document, and "[]" as a document kept empty.
QString comandiInTesto(const QStringList& comandi)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(comandi)).toJson(QJsonDocument::Compact));
}

QString rimozioneInTesto(const QList<ComandoRimozione>& rimozione)
{
    // Unlike `comandiInTesto`, an empty list gives a null string; `rimozioneDaTesto` reads that
    // back as an empty list.
    if (rimozione.isEmpty()) return {};
    QJsonArray comandi;
    for (const ComandoRimozione& c : rimozione) comandi.append(QJsonArray{c.riga, c.comando});
    return QString::fromUtf8(QJsonDocument(comandi).toJson(QJsonDocument::Compact));
}

// Reads the pairs by position, so the order line, command must stay that of `rimozioneInTesto`.
// Text that is not a JSON array gives an empty list and no error.
QList<ComandoRimozione> rimozioneDaTesto(const QString& testo)
{
    QList<ComandoRimozione> rimozione;
    for (const QJsonValue& valore : QJsonDocument::fromJson(testo.toUtf8()).array())
        rimozione << ComandoRimozione{valore[0].toInt(), valore[1].toString()};
    return rimozione;
}

// An element that is not a string becomes an empty command instead of being dropped, so the list
// keeps its length and positions.
QStringList comandiDaArray(const QJsonArray& array)
{
    QStringList comandi;
    for (const QJsonValue& valore : array) comandi << valore.toString();
    return comandi;
}

// A null, empty or unparsable text gives an empty list without an error, so a caller that must
// tell NULL from empty has to test the column first, as `daRiga` does for `intero`.
QStringList comandiDaTesto(const QString& testo)
{
    return comandiDaArray(QJsonDocument::fromJson(testo.toUtf8()).array());
}

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a stop is added.
int primoComando(StampaInSospeso::Fermo fermo)
{
    switch (fermo) {
    case StampaInSospeso::Fermo::noto: return fermoNoto;
    case StampaInSospeso::Fermo::stampataTutta: return stampataTutta;
    case StampaInSospeso::Fermo::ignoto: return fermoIgnoto;
    case StampaInSospeso::Fermo::chiusura: return inChiusura;
    case StampaInSospeso::Fermo::inDiretta: return apertoInDiretta;
    case StampaInSospeso::Fermo::annullo: return inAnnullo;
    case StampaInSospeso::Fermo::alComando: return alComando;
    case StampaInSospeso::Fermo::restaLaFattura: return restaLaFattura;
    }
    return fermoNoto;
}

// The inverse of `primoComando`: -3 gives `chiusura`, while 0 and each number not listed give
// `noto`. A stop missing from this chain would be written with its own number and come back as
// `noto`.
StampaInSospeso::Fermo fermoDi(int primo)
{
    return primo == stampataTutta  ? StampaInSospeso::Fermo::stampataTutta
        : primo == fermoIgnoto     ? StampaInSospeso::Fermo::ignoto
        : primo == inChiusura      ? StampaInSospeso::Fermo::chiusura
        : primo == apertoInDiretta ? StampaInSospeso::Fermo::inDiretta
        : primo == inAnnullo       ? StampaInSospeso::Fermo::annullo
        : primo == alComando       ? StampaInSospeso::Fermo::alComando
        : primo == restaLaFattura  ? StampaInSospeso::Fermo::restaLaFattura
                                   : StampaInSospeso::Fermo::noto;
}

// The probe's row an invoice's row took the place of, as the column keeps it: its key, stop and commands (the
// printer type is the invoice's own).
QString sondaInTesto(const std::shared_ptr<const StampaInSospeso>& sonda)
{
    // The null string stands for no probe; `sondaDaTesto` turns it back into a null pointer.
    if (!sonda) return {};
    // `sondaDaTesto` looks these keys up by the same names. A key renamed on one side reads as an
    // empty text, 0 or an empty list, with no error.
    const QJsonObject riga{{QStringLiteral("documento"), sonda->documento},
                           {QStringLiteral("bannoc"), sonda->anno},
                           {QStringLiteral("bnumer"), sonda->numero},
                           {QStringLiteral("primocomando"), primoComando(sonda->fermo)},
                           {QStringLiteral("comandi"), QJsonArray::fromStringList(sonda->comandi)},
                           {QStringLiteral("intero"), QJsonArray::fromStringList(sonda->intero)}};
    return QString::fromUtf8(QJsonDocument(riga).toJson(QJsonDocument::Compact));
}

std::shared_ptr<const StampaInSospeso> sondaDaTesto(const QString& testo, TipoStampante tipo)
{
    // Without this return a row with no probe would get a default one, numbered 0, and its `sonda`
    // would no longer be null.
    if (testo.isEmpty()) return nullptr;
    const QJsonObject riga = QJsonDocument::fromJson(testo.toUtf8()).object();
    auto sonda = std::make_shared<StampaInSospeso>();
    sonda->documento = riga.value(QStringLiteral("documento")).toString();
    sonda->anno = riga.value(QStringLiteral("bannoc")).toInt();
    sonda->numero = riga.value(QStringLiteral("bnumer")).toInt();
    sonda->fermo = fermoDi(riga.value(QStringLiteral("primocomando")).toInt());
    sonda->comandi = comandiDaArray(riga.value(QStringLiteral("comandi")).toArray());
    sonda->intero = comandiDaArray(riga.value(QStringLiteral("intero")).toArray());
    sonda->tipo = tipo;
    return sonda;
}

StampaInSospeso daRiga(const QSqlQuery& query)
{
    StampaInSospeso s;
    s.documento = query.value(0).toString();
    s.anno = query.value(1).toInt();
    s.numero = query.value(2).toInt();
    s.statoRiga = query.value(3).toString();
    s.importoContanti = Valuta::daDouble(query.value(4).toDouble());
    s.comandi = comandiDaTesto(query.value(5).toString());
    s.fermo = fermoDi(query.value(6).toInt());
    // Rows from before the whole document was kept have their rest only.
    s.intero = query.value(7).isNull() ? s.comandi : comandiDaTesto(query.value(7).toString());
    s.tipo = tipoStampanteDaCodice(query.value(8).toString());
    s.annoVendita = query.value(9).toInt();
    s.numeroVendita = query.value(10).toInt();
    s.tagliati = comandiDaTesto(query.value(11).toString());
    s.rimozione = rimozioneDaTesto(query.value(12).toString());
    // Must come after `s.tipo` is set: the stored probe has no printer type and takes the one of
    // this row.
    s.sonda = sondaDaTesto(query.value(13).toString(), s.tipo);
    return s;
}

// The journal's rows, in the order they were written (the table holds a few at most).
QList<StampaInSospeso> righe(const QSqlDatabase& dati)
{
    QList<StampaInSospeso> lette;
    // An update leaves a row in its place, so the order is that of the inserts, not of the latest
    // writes. The searches below that return at the first match rely on it.
    QSqlQuery query = db::esegui(dati, colonne + QStringLiteral(" ORDER BY rowid"));
    while (query.next()) lette << daRiga(query);
    return lette;
}

// The door's record: a transaction of its own on the journal's own connection, committed before it
// returns. While the caller's connection holds a transaction open, nothing is written: a print inside
// a caller's transaction is a fault of the program, which must print outside it.
void nelDiario(const QSqlDatabase& dati, const std::function<void(const QSqlDatabase&)>& scrittura)
{
    // Tested on the caller's connection before the separate one is opened, so a refused write
    // leaves the table untouched.
    if (db::transazioneAperta(dati)) {
        qCCritical(logTill) << "The printing journal was written inside a transaction of" << dati.databaseName()
                            << ": nothing may print inside a transaction";
        throw db::ErroreDatabase(dati.databaseName()
                                     + QStringLiteral(": printing journal written inside the caller's transaction"),
                                 dati.databaseName());
    }
    const QSqlDatabase diario = db::apriConnessioneSeparata(dati, db::Posizione::Locale, QStringLiteral("diario"));
    db::Transazione transazione(diario, db::ModoTransazione::scrittura);
    // The callback must write through the connection it is handed: a statement on `dati` would
    // fall outside this transaction. If it throws, the commit below is not reached.
    scrittura(diario);
    // A failed commit becomes an exception, so a normal return means that the record is in the
    // table.
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("stampeinsospeso: commit failed"));
}

}  // namespace

namespace diarioStampe {

// Matches the kind of document as well as the number, since an invoice and a receipt may both be
// 12 of the same year. A row with a NULL `documento` is found as "S".
std::optional<StampaInSospeso> leggi(const QSqlDatabase& dati, const QString& documento, int anno, int numero)
{
    for (const StampaInSospeso& s : righe(dati))
        if (s.documento == documento && s.anno == anno && s.numero == numero) return s;
    return std::nullopt;
}

// Gives the first such row in writing order. Rows at `stampataTutta` or `restaLaFattura` are
// passed over: the device is done with them though they stay in the journal.
std::optional<StampaInSospeso> sulDispositivo(const QSqlDatabase& dati)
{
    for (const StampaInSospeso& s : righe(dati))
        if (s.sulDispositivo()) return s;
    return std::nullopt;
}

// The pairs compare the year first, then the number: invoice 1 of 2025 comes after invoice 900 of
// 2024. An invoice at `restaLaFattura` counts too, as `stampataTutta()` covers both stops.
std::optional<StampaInSospeso> fatturaStampata(const QSqlDatabase& dati)
{
    std::optional<StampaInSospeso> ultima;
    for (const StampaInSospeso& s : righe(dati))
        if (s.documento == documentoInSospeso::fattura && s.stampataTutta()
            && (!ultima || std::pair(s.anno, s.numero) > std::pair(ultima->anno, ultima->numero)))
            ultima = s;
    return ultima;
}

// Updates the document's row and inserts one if none matched, so writing the same document again
// replaces what its row said instead of adding a second row.
void scriviNellaTransazione(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    // An invoice has no line state; the column holds an empty one.
    const QString statoRiga = s.statoRiga.isNull() ? QStringLiteral("") : s.statoRiga;
    // One list serves both statements: eleven values first, then the three of the key, which fill
    // the WHERE of the update and the last three columns of the insert. A new column goes before
    // the key, at the same place in the list and in both statements.
    const QVariantList valori{primoComando(s.fermo),
                              statoRiga,
                              s.importoContanti.toDouble(),
                              comandiInTesto(s.comandi),
                              comandiInTesto(s.intero),
                              codiceTipoStampante(s.tipo),
                              s.annoVendita,
                              s.numeroVendita,
                              comandiInTesto(s.tagliati),
                              rimozioneInTesto(s.rimozione),
                              sondaInTesto(s.sonda),
                              s.documento,
                              s.anno,
                              s.numero};
    const QSqlQuery aggiornata =
        db::esegui(dati,
                   QStringLiteral("UPDATE stampeinsospeso SET primocomando = ?, statoriga = ?, importocontanti = ?, "
                                  "comandi = ?, intero = ?, tipostampante = ?, annovendita = ?, numerovendita = ?, "
                                  "tagliati = ?, rimozione = ?, sonda = ? "
                                  "WHERE COALESCE(documento, 'S') = ? AND bannoc = ? AND bnumer = ?"),
                   valori);
    if (aggiornata.numRowsAffected() > 0) return;
    db::esegui(dati,
               QStringLiteral("INSERT INTO stampeinsospeso "
                              "(primocomando, statoriga, importocontanti, comandi, intero, tipostampante, annovendita, "
                              "numerovendita, tagliati, rimozione, sonda, documento, bannoc, bnumer) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               valori);
}

// Only the key of `s` is used, so a copy read earlier still removes the row after its stop or
// commands have changed. A row already gone is no error.
void togliNellaTransazione(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    db::esegui(dati,
               QStringLiteral(
                   "DELETE FROM stampeinsospeso WHERE COALESCE(documento, 'S') = ? AND bannoc = ? AND bnumer = ?"),
               {s.documento, s.anno, s.numero});
}

// Takes away both the receipt and the money document of that number, if both are there; an invoice
// with the same year and number stays.
void togliNellaTransazione(const QSqlDatabase& dati, int anno, int numero)
{
    db::esegui(dati,
               QStringLiteral("DELETE FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ? AND ")
                   + documentiDellaVendita,
               {anno, numero});
}

// Moves the sale to book together with the key: a receipt held as 12 and moved to 15 also books
// sale 15. The list gives the new numbers twice, for the key and the sale, then the old ones for
// the WHERE.
void spostaNellaTransazione(const QSqlDatabase& dati, int annoPrima, int numeroPrima, int anno, int numero)
{
    db::esegui(dati,
               QStringLiteral("UPDATE stampeinsospeso SET bannoc = ?, bnumer = ?, annovendita = ?, numerovendita = ? "
                              "WHERE bannoc = ? AND bnumer = ? AND ")
                   + documentiDellaVendita,
               {anno, numero, anno, numero, annoPrima, numeroPrima});
}

void scrivi(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    nelDiario(dati, [&s](const QSqlDatabase& diario) { scriviNellaTransazione(diario, s); });
}

void togli(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    nelDiario(dati, [&s](const QSqlDatabase& diario) { togliNellaTransazione(diario, s); });
}

// The removal comes first because both may have the same key: written first, the new row would be
// deleted by the removal. One transaction covers both, so a stop in between cannot leave the
// journal without either row.
void sostituisci(const QSqlDatabase& dati, const StampaInSospeso& via, const StampaInSospeso& nuova)
{
    nelDiario(dati, [&via, &nuova](const QSqlDatabase& diario) {
        togliNellaTransazione(diario, via);
        scriviNellaTransazione(diario, nuova);
    });
}

}  // namespace diarioStampe

std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    // One reading of the journal, the receipt before the money document: every line entered asks.
    std::optional<StampaInSospeso> movimento;
    // A receipt ends the search at once, even when a money document of the same number was read
    // before it. Other kinds sharing the number match neither test and are passed over.
    for (const StampaInSospeso& s : righe(dati)) {
        if (s.anno != anno || s.numero != numero) continue;
        if (s.documento == documentoInSospeso::scontrino) return s;
        if (s.documento == documentoInSospeso::movimento && !movimento) movimento = s;
    }
    return movimento;
}

std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& c)
{
    return leggiStampaInSospeso(datiCassa(c), c.annoLavoro, c.numeroDocumento);
}

std::optional<StampaInSospeso> leggiFatturaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    return diarioStampe::leggi(dati, documentoInSospeso::fattura, anno, numero);
}

std::optional<StampaInSospeso> documentoSulDispositivo(const QSqlDatabase& dati)
{
    return diarioStampe::sulDispositivo(dati);
}

void salvaStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& s) { diarioStampe::scrivi(dati, s); }

void togliStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& s) { diarioStampe::togli(dati, s); }

// The stop is not looked at: a document printed whole that still waits for its booking holds its
// number too.
bool numeroInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    // Read from the table, as the move is: an invoice or copy has a number of another series.
    return db::esegui(dati,
                      QStringLiteral("SELECT 1 FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ? AND ")
                          + documentiDellaVendita + QStringLiteral(" LIMIT 1"),
                      {anno, numero})
        .next();
}

QString messaggioScontrinoInStampa()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
}

QString messaggioScontrinoApertoInDiretta()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino è già aperto sulla stampante con le sue righe: chiuderlo con il "
                          "pagamento...");
}

QString messaggioStampanteOccupata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante ha un documento stampato in parte: completarlo dalla Vendita, "
                          "ripetendo la stampa o con la chiusura forzata...");
}

// The kind is tested besides the number because invoices have their own series: with receipt 12 in
// progress, invoice 12 of the same year is not the current document.
bool documentoCorrente(const StatoCondiviso& c, const StampaInSospeso& tenuto)
{
    return (tenuto.documento == documentoInSospeso::scontrino || tenuto.documento == documentoInSospeso::movimento)
        && tenuto.anno == c.annoLavoro && tenuto.numero == c.numeroDocumento;
}

namespace {

// Whether `leggi` finds a document held in part, told with the message `messaggio` picks for it; a
// table that cannot be read refuses too, told.
bool rifiuta(QWidget* proprietario, const std::function<std::optional<StampaInSospeso>()>& leggi,
             const std::function<QString(const StampaInSospeso&)>& messaggio)
{
    // The reading is inside the try, so a database error ends in a message and a refusal.
    // Exceptions of other types pass through to the caller.
    try {
        const std::optional<StampaInSospeso> tenuto = leggi();
        // The one way to answer false, and the one that shows nothing.
        if (!tenuto) return false;
        ShowMsg(messaggio(*tenuto), stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, proprietario);
    }
    // Reached after either message: an unreadable journal cannot show that the printer is free, so
    // it blocks as a held document does.
    return true;
}

}  // namespace

// Looks up the receipt in progress by number whatever its stop, so one printed whole but not yet
// booked is refused here, while `stampanteOccupata` lets it pass.
bool scontrinoInStampa(const StatoCondiviso& c, QWidget* proprietario)
{
    return rifiuta(
        proprietario,
        [&c] {
            std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(c);
            // A receipt at `inDiretta` is dropped here, so the message below meets
            // `attendeLaChiusura()` just in its other form: a Dravenol receipt at `noto` with no
            // commands left and `intero` not empty.
            if (tenuto && tenuto->inDiretta()) tenuto.reset();
            return tenuto;
        },
        [](const StampaInSospeso& tenuto) {
            // A receipt printed while selling that waits for its closing part is ended by its payment.
            return tenuto.attendeLaChiusura() ? messaggioScontrinoApertoInDiretta() : messaggioScontrinoInStampa();
        });
}

// Here a receipt at `inDiretta` does refuse, unlike in `scontrinoInStampa`: it can take more
// lines, but no other document can be printed while it is open.
bool stampanteOccupata(const StatoCondiviso& c, QWidget* proprietario)
{
    return rifiuta(
        proprietario, [&c] { return documentoSulDispositivo(datiCassa(c)); },
        [&c](const StampaInSospeso& tenuto) {
            // Tested before the number, so a receipt waiting for its closing part gets this
            // message even if it is not the one in progress.
            if (tenuto.attendeLaChiusura()) return messaggioScontrinoApertoInDiretta();
            return documentoCorrente(c, tenuto) ? messaggioScontrinoInStampa() : messaggioStampanteOccupata();
        });
}

// With no receipt in progress to compare, a document held in part gets the general message
// whatever its number.
bool stampanteOccupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return rifiuta(
        proprietario, [&configurazione] { return documentoSulDispositivo(datiCassa(configurazione)); },
        [](const StampaInSospeso& tenuto) {
            return tenuto.attendeLaChiusura() ? messaggioScontrinoApertoInDiretta() : messaggioStampanteOccupata();
        });
}
