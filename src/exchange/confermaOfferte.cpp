/*
 * Turns the marked lines of a head-office promotion into numbered offers and updates the matching
 * articles. One query description selects the marked lines both for the quick check and for the
 * confirmation, so the two agree on what counts as marked. The confirmation reads all lines into
 * memory, then writes offer, article and deletion line by line, and finally removes the
 * promotion's header, all within one transaction.
 */
#include "exchange/confermaOfferte.h"

#include "db/database.h"
#include "exchange/elencoRevisione.h"
#include "till/tabellaArticoli.h"

#include <QDateTime>
#include <QSqlQuery>

#include <vector>

namespace {

// A marked line as the confirmation reads it.
struct RigaMarcata {
    // Identifies the line within its promotion; together with number and year it is the key for
    // deleting it.
    int bns = 0;
    QString ean;
    QString descrizione;
    QString iva;
    int codrep = 0;
    // Becomes the price of the offer, while przpub goes to the article.
    double przpro = 0;
    double przpub = 0;
    // Ends up as the description of the offer, not of the article.
    QString taglia;
    QString data1;
    QString data2;
};

// The column order is fixed by the numeric indexes used in conferma. The condition carries
// placeholders, so the caller must bind q.valori with it.
QString sqlMarcate(const QueryRevisione& q)
{
    return QStringLiteral("SELECT bns, eanrig, descrizione, iva, codrep, przpro, przpub, taglia, data1, data2 "
                          "FROM locmo WHERE ")
        + q.condizione + QStringLiteral(" ORDER BY ") + q.ordine;
}

// Offer times are stored like every date, on the day the database counts from.
QString ora(int ore, int minuti, int secondi)
{
    return db::testoData(QDateTime(QDate(1899, 12, 30), QTime(ore, minuti, secondi)));
}

}  // namespace

ConfermaOfferte::ConfermaOfferte(const QSqlDatabase& dati, TabellaArticoli& articoli)
    : dati_(dati)
    , articoli_(articoli)
    , esisteOfferta_(QStringLiteral("SELECT 1 FROM offerte WHERE offerta = ?"))
    , nuovaOfferta_(QStringLiteral(
          "INSERT INTO offerte (offerta, progressivo, flag, tipo, descrizione, ora_inizio, ora_fine, data_inizio, "
          "data_fine, bdator, bdat_lett, prezzo, sconto, soglia, omaggio, puntif, scoval) "
          "VALUES (?, ?, '0', 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)"))
    , cancellaRiga_(QStringLiteral("DELETE FROM locmo WHERE bnumer = ? AND bannoc = ? AND bns = ?"))
{}

// Stops at the first match, since only the existence of a marked line matters.
bool ConfermaOfferte::ciSonoMarcate(const QSqlDatabase& dati, int numero, int anno)
{
    const QueryRevisione q = queryRevisione(numero, anno, {RicercaRevisione::Campo::marcate, {}});
    return db::esegui(dati, QStringLiteral("SELECT 1 FROM locmo WHERE ") + q.condizione + QStringLiteral(" LIMIT 1"),
                      q.valori)
        .next();
}

// Returns the number of lines confirmed, or 0 before anything is written when none is marked.
int ConfermaOfferte::conferma(int numero, int anno, const QDate& oggi)
{
    db::Transazione transazione(dati_);
    const QueryRevisione q = queryRevisione(numero, anno, {RicercaRevisione::Campo::marcate, {}});
    // The lines are copied out and the reading query is closed before the loop below deletes from
    // the same table.
    std::vector<RigaMarcata> righe;
    {
        QSqlQuery lettura = db::esegui(dati_, sqlMarcate(q), q.valori);
        while (lettura.next()) {
            RigaMarcata r;
            r.bns = lettura.value(0).toInt();
            r.ean = lettura.value(1).toString().trimmed();
            r.descrizione = lettura.value(2).toString();
            r.iva = lettura.value(3).toString().trimmed();
            r.codrep = lettura.value(4).toInt();
            r.przpro = lettura.value(5).toDouble();
            r.przpub = lettura.value(6).toDouble();
            r.taglia = lettura.value(7).toString();
            r.data1 = lettura.value(8).toString();
            r.data2 = lettura.value(9).toString();
            righe.push_back(std::move(r));
        }
    }
    if (righe.empty()) return 0;

    // Numbering continues from the offer with the highest number, taking its progressivo too:
    // after 41 with 17, two lines get 42 with 18 and 43 with 19. An empty table leaves both at 0,
    // so the first offer is 1 with 1.
    int offerta = 0;
    int progressivo = 0;
    {
        QSqlQuery ultima =
            db::esegui(dati_, QStringLiteral("SELECT offerta, progressivo FROM offerte ORDER BY offerta DESC LIMIT 1"));
        if (ultima.next()) {
            offerta = ultima.value(0).toInt();
            progressivo = ultima.value(1).toInt();
        }
    }
    const QString oggiTesto = db::testoData(oggi);
    const QString inizio = ora(0, 0, 0);
    const QString fine = ora(23, 59, 59);
    for (const RigaMarcata& r : righe) {
        ++offerta;
        ++progressivo;
        QSqlQuery& esiste = esisteOfferta_.esegui(dati_, {offerta});
        const bool presente = esiste.next();
        // Ends the result set, so the statement holds no open read during the writes and can run
        // again for the next line.
        esiste.finish();
        if (!presente)
            nuovaOfferta_.esegui(
                dati_,
                {offerta, progressivo, r.taglia, inizio, fine, r.data1, r.data2, oggiTesto, oggiTesto, r.przpro});
        ArticoloInOfferta articolo;
        articolo.eanare = r.ean;
        articolo.desart = r.descrizione.left(35);
        articolo.ivart = r.iva;
        // A missing or zero department falls back to 1, because a NULL also reads as 0.
        articolo.codrep = r.codrep != 0 ? r.codrep : 1;
        // Links the article to the offer number assigned in this pass.
        articolo.numpro = offerta;
        articolo.przpub = Valuta::daDouble(r.przpub);
        articolo.dataagg = oggi;
        articoli_.applicaOffertaSede(dati_, articolo);
        cancellaRiga_.esegui(dati_, {numero, anno, r.bns});
    }
    db::esegui(dati_, QStringLiteral("DELETE FROM locte WHERE numero = ? AND anno = ?"), {numero, anno});
    // A failed commit is raised as an error, so the caller cannot mistake the count for a
    // completed confirmation.
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commit della conferma non riuscito"));
    return static_cast<int>(righe.size());
}
