/*
 * Reads and writes the offers table, builds the grid queries for offers and their articles, and
 * converts between stored text and dates or times. An article belongs to an offer through
 * `codean.numpro`, where 0 means none, so removing offers also has to touch that table. The editor
 * takes a number from `numeroNuovaOfferta` or a row from `leggiOffertaEditor`, and hands the row's
 * stamp back to `salvaOfferta`, which uses it to find the same row again. Database failures reach
 * the caller as exceptions.
 */
#include "masterdata/archivioOfferte.h"

#include "db/collazioneTesti.h"
#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/formatiColonna.h"

#include <QSqlRecord>

namespace {

// A time of day is stored as a full moment on this day, the zero date of Visual Basic: 08:30
// becomes 30 December 1899 at 08:30. The day itself carries no meaning.
const QDate giornoOre(1899, 12, 30);

QString comeData(const QVariant& valore)
{
    // Text that cannot be read as a date leaves the grid cell empty.
    const QDateTime momento = db::dataDaTesto(valore.toString());
    return momento.isValid() ? momento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString comeOra(const QVariant& valore)
{
    const std::optional<QTime> ora = leggiOraMemorizzata(valore);
    return ora ? ora->toString(QStringLiteral("HH.mm.ss")) : QString();
}

std::optional<double> numero(const QSqlRecord& riga, const QString& colonna)
{
    if (riga.isNull(colonna)) return std::nullopt;
    return riga.value(colonna).toDouble();
}

}  // namespace

QString testoOra(const QTime& ora) { return db::testoData(QDateTime(giornoOre, ora)); }

std::optional<QTime> leggiOraMemorizzata(const QVariant& valore)
{
    const QString testo = valore.toString().trimmed();
    if (testo.isEmpty()) return std::nullopt;
    // A full moment is tried first and its day dropped; other text goes to `verificaOra` as a bare
    // time. Empty text counts as no time.
    if (const QDateTime momento = db::dataDaTesto(testo); momento.isValid()) return momento.time();
    return verificaOra(testo);
}

QueryElenco queryElencoOfferte(const RicercaOfferte& ricerca)
{
    QueryElenco q;
    q.colonne = {
        {QStringLiteral("offerte.offerta"), QStringLiteral("Offerta"), {}, false},
        {QStringLiteral("offerte.descrizione"), QStringLiteral("Descrizione"), {}, false},
        {QStringLiteral("offerte.data_inizio"), QStringLiteral("Data_Inizio"), comeData, false},
        {QStringLiteral("offerte.ora_inizio"), QStringLiteral("Ora_Inizio"), comeOra, false},
        {QStringLiteral("offerte.data_fine"), QStringLiteral("Data_Fine"), comeData, false},
        {QStringLiteral("offerte.ora_fine"), QStringLiteral("Ora_Fine"), comeOra, false},
    };
    q.origine = QStringLiteral("offerte");
    // `TESTI` is not a built-in collation, so the connection has to have it registered or the
    // query fails.
    q.ordine = QStringLiteral("offerte.descrizione COLLATE TESTI");
    q.chiaveRiga = QStringLiteral("offerte.offerta");
    using Campo = RicercaOfferte::Campo;
    switch (ricerca.campo) {
    case Campo::nessuna: break;
    case Campo::descrizione:
        // An empty search text sets no condition, so the whole list is shown.
        if (!ricerca.testo.isEmpty()) {
            q.condizione = db::condizioneContieneTesti(QStringLiteral("offerte.descrizione"));
            q.valori << ricerca.testo;
        }
        break;
    // Dates are ISO text: a whole day is every moment from its midnight to the next.
    case Campo::dataInizio:
        // Finds the offers that start on the given day or later.
        q.condizione = QStringLiteral("offerte.data_inizio >= ?");
        q.valori << db::testoData(ricerca.data);
        break;
    case Campo::dataFine:
        // Finds the offers that end by the given day, that day included: for 10 March the bound is
        // midnight of 11 March, so an end on 10 March at 18:00 is still found.
        q.condizione = QStringLiteral("offerte.data_fine < ?");
        q.valori << db::testoData(ricerca.data.addDays(1));
        break;
    }
    return q;
}

std::optional<int> numeroNuovaOfferta(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT max(offerta) FROM offerte"));
    // On an empty table `max` still returns a row, holding NULL, which reads as 0 and gives 1 as
    // the first number. With 41 as the highest the result is 42.
    const qint64 massima = q.next() ? q.value(0).toLongLong() : 0;
    // Compared in 64 bits before narrowing to `int`. Once the highest number reaches the limit
    // there is no proposal, even if lower numbers are free.
    if (massima >= offertaMassima) return std::nullopt;
    return static_cast<int>(massima) + 1;
}

void eliminaTutteLeOfferte(const QSqlDatabase& dati)
{
    // Both statements share one transaction, so that no article is left pointing to an offer that
    // is gone.
    db::Transazione transazione(dati);
    db::esegui(dati, QStringLiteral("DELETE FROM offerte"));
    db::esegui(dati, QStringLiteral("UPDATE codean SET numpro = 0, codpro = 0 WHERE numpro <> 0"));
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}

std::optional<OffertaLetta> leggiOffertaEditor(const QSqlDatabase& dati, int offerta)
{
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT descrizione, data_inizio, data_fine, ora_inizio, ora_fine, prezzo, "
                                            "soglia, omaggio, sconto, scoval, puntif, sogliav, soloclienti, timbro "
                                            "FROM offerte WHERE offerta = ?"),
                             {offerta});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    OffertaLetta o;
    o.descrizione = r.value(QStringLiteral("descrizione")).toString();
    // A date that cannot be read becomes an invalid `QDate`; the offer is still returned.
    o.dataInizio = db::dataDaTesto(r.value(QStringLiteral("data_inizio")).toString()).date();
    o.dataFine = db::dataDaTesto(r.value(QStringLiteral("data_fine")).toString()).date();
    o.oraInizio = leggiOraMemorizzata(r.value(QStringLiteral("ora_inizio")));
    o.oraFine = leggiOraMemorizzata(r.value(QStringLiteral("ora_fine")));
    // A missing price becomes 0, while the amounts below keep NULL as no value.
    o.prezzo = numero(r, QStringLiteral("prezzo")).value_or(0);
    // Filled by position, so this order must follow the fields of `importi`.
    o.importi = {numero(r, QStringLiteral("soglia")), numero(r, QStringLiteral("omaggio")),
                 numero(r, QStringLiteral("sconto")), numero(r, QStringLiteral("scoval")),
                 numero(r, QStringLiteral("puntif"))};
    o.sogliav = numero(r, QStringLiteral("sogliav"));
    o.timbro = r.value(QStringLiteral("timbro"));
    // The column is read as text: an empty one leaves the field at its default, and text that is
    // not a number gives 0.
    if (const QString solo = r.value(QStringLiteral("soloclienti")).toString().trimmed(); !solo.isEmpty())
        o.soloclienti = static_cast<int>(leggiNumero(solo).value_or(0));
    return o;
}

namespace {

// `valoriOfferta` lists its values in this same order, and both insert and update pair the two by
// position. A new column has to go into both at the same place.
const QStringList colonneOfferta = {
    QStringLiteral("ora_inizio"), QStringLiteral("ora_fine"),    QStringLiteral("data_inizio"),
    QStringLiteral("data_fine"),  QStringLiteral("descrizione"), QStringLiteral("prezzo"),
    QStringLiteral("sconto"),     QStringLiteral("scoval"),      QStringLiteral("soglia"),
    QStringLiteral("omaggio"),    QStringLiteral("puntif"),      QStringLiteral("soloclienti"),
};

// The values of `colonneOfferta`, in their order.
QVariantList valoriOfferta(const DatiOfferta& o)
{
    return {testoOra(o.oraInizio),
            testoOra(o.oraFine),
            db::testoData(o.dataInizio),
            db::testoData(o.dataFine),
            o.descrizione,
            o.prezzo.toDouble(),
            o.sconto,
            o.scoval.toDouble(),
            o.soglia,
            o.omaggio,
            o.puntif,
            o.soloClienti ? QStringLiteral("1") : QStringLiteral("0")};
}

}  // namespace

OffertaSalvata salvaOfferta(const QSqlDatabase& dati, int numero, bool nuova, const DatiOfferta& o,
                            const QDateTime& adesso, const std::optional<OffertaCaricata>& caricata)
{
    // Opened for writing at the start, so that the search for a free number and the insert that
    // uses it belong to one transaction.
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    if (!nuova) {
        // The values loaded pass through the same conversion as the new ones, so the two lists
        // match column by column in their stored form. Without loaded values there is nothing to
        // compare with.
        const std::optional<QVariantList> caricati =
            caricata && caricata->valori ? std::optional(valoriOfferta(*caricata->valori)) : std::nullopt;
        // False means no row matched the number and, when given, the stamp: the offer is reported
        // as deleted and nothing is committed.
        if (!aggiornaColonneCambiate(
                dati, QStringLiteral("offerte"), colonneSalvate(colonneOfferta, valoriOfferta(o), caricati),
                QStringLiteral("offerta = ?"), {numero}, caricata ? std::optional(caricata->timbro) : std::nullopt))
            return {OffertaSalvata::Esito::eliminata, numero};
        if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
        return {OffertaSalvata::Esito::salvata, numero};
    }
    // `numero` is only the proposal made when the editor opened. The number really used can
    // differ, so the caller must go on with the one in the result.
    const std::optional<qint64> libero =
        numeroLibero(dati, QStringLiteral("offerte"), QStringLiteral("offerta"), numero, offertaMassima);
    if (!libero) return {OffertaSalvata::Esito::esaurite, numero};
    const QString colonne = colonneOfferta.join(QStringLiteral(", "));
    // These three fill the first placeholders: the number goes into both `offerta` and
    // `progressivo`, the moment into `bdat_lett`.
    QVariantList valori{*libero, *libero, db::testoData(adesso)};
    valori << valoriOfferta(o);
    // `%2` adds one placeholder for each of the 12 names in `colonneOfferta`; with the three fixed
    // ones that makes 15, the length of `valori`. Each brings its own leading comma, which is why
    // `0%2` has none.
    db::esegui(dati,
               QStringLiteral("INSERT INTO offerte (offerta, progressivo, tipo, bdator, bdat_lett, operazione, "
                              "pezzi_app, valore_app, %1) VALUES (?, ?, 1, NULL, ?, 'I', 0, 0%2)")
                   .arg(colonne, QStringLiteral(", ?").repeated(colonneOfferta.size())),
               valori);
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    return {OffertaSalvata::Esito::salvata, int(*libero)};
}

QueryElenco queryArticoliOfferta(int offerta)
{
    QueryElenco q;
    q.colonne = {
        {QStringLiteral("codean.eanare"), QStringLiteral("CodiceEan"), {}, false},
        {QStringLiteral("codean.desart"), QStringLiteral("Descrizione"), {}, false},
        {QStringLiteral("codean.przpub"), QStringLiteral("przpub"), colonnaImporto, false},
        {QStringLiteral("reparti.descrizione"), QStringLiteral("Reparto"), {}, false},
        {QStringLiteral("codean.numpro"), QStringLiteral("numpro"), {}, false},
    };
    // The left join keeps articles whose department does not exist; their `Reparto` cell is empty.
    q.origine = QStringLiteral("codean LEFT JOIN reparti ON codean.codrep = reparti.reparto");
    q.condizione = QStringLiteral("codean.numpro = ?");
    q.valori << offerta;
    q.ordine = QStringLiteral("codean.desart COLLATE TESTI");
    q.chiaveRiga = QStringLiteral("codean.rowid");
    return q;
}

bool togliArticoloDaOfferta(const QSqlDatabase& dati, const QString& codice, int offerta)
{
    // The offer number in the condition protects an article that has meanwhile moved to another
    // offer: it stays there, and the result is false.
    return db::esegui(dati, QStringLiteral("UPDATE codean SET numpro = 0 WHERE eanare = ? AND numpro = ?"),
                      {codice, offerta})
               .numRowsAffected()
        > 0;
}
