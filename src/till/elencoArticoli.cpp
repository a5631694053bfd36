// The SQL of the article lists and of their bulk commands (declared in till/tabellaArticoli.h).
#include "db/collazioneTesti.h"
#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/formatiColonna.h"
#include "till/tabellaArticoli.h"

namespace {

// The left join keeps articles whose department has no row in `reparti`; their department
// description is simply Null.
const QString origineGestione = QStringLiteral("codean LEFT JOIN reparti ON codean.codrep = reparti.reparto");
const QString ordineDescrizione = QStringLiteral("codean.desart COLLATE TESTI");
const QString chiaveArticolo = QStringLiteral("codean.rowid");
// The escape character belongs to the patterns made by db::motivoContiene, so this text and that
// function have to be used together.
const QString contiene = QStringLiteral(" LIKE ? ESCAPE '\\'");

// Null stays blank in the list, so that an unknown quantity does not look like 0.
QString comeIntero(const QVariant& valore) { return valore.isNull() ? QString() : formattaIntero(valore.toDouble()); }

// The order of these entries matters: colonnaNrPro finds the offer number by its position here.
QList<ColonnaElenco> colonneGestione()
{
    return {
        {QStringLiteral("codean.eanare"), QStringLiteral("CodiceEan"), {}, true},
        {QStringLiteral("codean.desart"), QStringLiteral("Descrizione"), {}, true},
        {QStringLiteral("codean.ivart"), QStringLiteral("Iva"), {}, false},
        {QStringLiteral("codean.przpub"), QStringLiteral("PrzPub"), colonnaImporto, false},
        {QStringLiteral("reparti.descrizione"), QStringLiteral("Reparto"), {}, false},
        {QStringLiteral("codean.qtaEntrata"), QStringLiteral("Acqu"), comeIntero, false},
        {QStringLiteral("codean.qtaUscita"), QStringLiteral("Vend"), {}, false},
        {QStringLiteral("codean.giacenza"), QStringLiteral("Giac"), {}, false},
        {QStringLiteral("codean.numpro"), QStringLiteral("NrPro"), {}, false},
        {QStringLiteral("codean.codpro"), QStringLiteral("codpro"), {}, false},
        {QStringLiteral("codean.escludopunti"), QStringLiteral("escludopunti"), {}, false},
    };
}

QList<ColonnaElenco> colonnePerOfferta()
{
    return {
        {QStringLiteral("codean.eanare"), QStringLiteral("CodiceEan"), {}, false},
        {QStringLiteral("codean.desart"), QStringLiteral("Descrizione"), {}, false},
        {QStringLiteral("codean.ivart"), QStringLiteral("Iva"), {}, false},
        {QStringLiteral("codean.przpub"), QStringLiteral("PrzPub"), colonnaImporto, false},
        {QStringLiteral("reparti.descrizione"), QStringLiteral("Reparto"), {}, false},
        {QStringLiteral("codean.numpro"), QStringLiteral("numpro"), {}, false},
    };
}

// Counted from 0 in colonneGestione. The shorter list of colonnePerOfferta has `numpro` at 5, so
// this index does not fit it.
constexpr int colonnaNrPro = 8;

// The filter's conditions, each with its bound values, joined with "and" in the filter's order.
void aggiungiCriteri(const CriteriArticoli& c, QStringList& condizioni, QVariantList& valori)
{
    // Conditions and values must be added in the same order, because the marks are bound by
    // position. This one has no mark and so adds no value. The conditions may name only columns of
    // `codean`, since esistonoArticoli uses them without the join.
    if (c.soloInOfferta) condizioni << QStringLiteral("codean.numpro > 0");
    // A box holding only blanks counts as empty and sets no condition.
    if (const QString codice = c.codice.trimmed(); !codice.isEmpty()) {
        condizioni << QStringLiteral("codean.eanare") + contiene;
        valori << db::motivoContiene(codice);
    }
    if (const QString descrizione = c.descrizione.trimmed(); !descrizione.isEmpty()) {
        condizioni << db::condizioneContieneTesti(QStringLiteral("codean.desart"));
        valori << descrizione;
    }
    // Tested for presence and not for a value above 0, so department 0 can be asked for too.
    if (c.reparto) {
        condizioni << QStringLiteral("codean.codrep = ?");
        valori << *c.reparto;
    }
    // Dates are ISO text: a whole day is every time from its midnight to the next.
    if (c.dal) {
        condizioni << QStringLiteral("codean.dataAgg >= ?");
        valori << db::testoData(*c.dal);
        if (c.al) {
            condizioni << QStringLiteral("codean.dataAgg < ?");
            valori << db::testoData(c.al->addDays(1));
        }
    }
    if (c.tipoArticolo > 0) {
        condizioni << QStringLiteral("codean.tipart = ?");
        valori << c.tipoArticolo;
    }
}

// The rows a list shows, as a subquery of article row keys.
QString righeElencate(const QueryElenco& elenco)
{
    // The text still contains the marks of the list's condition, so whoever embeds it must bind
    // `elenco.valori` at the place where it stands. The list's order is left out because the
    // result is only used as a set of keys.
    QString sql = QStringLiteral("SELECT codean.rowid FROM ") + elenco.origine;
    if (!elenco.condizione.isEmpty()) sql += QStringLiteral(" WHERE ") + elenco.condizione;
    return sql;
}

void confermaOLancia(db::Transazione& transazione, const QSqlDatabase& dati)
{
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}

}  // namespace

bool CriteriArticoli::vuoti() const
{
    // Builds the real conditions instead of testing the fields, so "empty" cannot drift from what
    // aggiungiCriteri does: a code of blanks or an end day alone still counts as empty.
    QStringList condizioni;
    QVariantList valori;
    aggiungiCriteri(*this, condizioni, valori);
    return condizioni.isEmpty();
}

QueryElenco queryElencoArticoli(ElencoArticoli elenco, const CriteriArticoli& criteri, const RicercaArticoli& ricerca)
{
    QueryElenco q;
    q.colonne = elenco == ElencoArticoli::gestione ? colonneGestione() : colonnePerOfferta();
    q.origine = origineGestione;
    q.chiaveRiga = chiaveArticolo;
    q.ordine = ordineDescrizione;
    if (elenco == ElencoArticoli::gestione)
        q.evidenzia = [](const QVariantList& riga) { return riga.value(colonnaNrPro).toDouble() != 0; };

    QStringList condizioni;
    // The filter goes first and the search after it, in the conditions as in the values, so each
    // mark meets its own value.
    aggiungiCriteri(criteri, condizioni, q.valori);
    using Campo = RicercaArticoli::Campo;
    switch (ricerca.campo) {
    case Campo::nessuna: break;
    // Adds no condition: the filter still applies, and only the order by description is dropped.
    case Campo::tuttiReparti: q.ordine.clear(); break;
    case Campo::codice:
        condizioni << QStringLiteral("codean.eanare") + contiene;
        q.valori << db::motivoContiene(ricerca.testo);
        break;
    case Campo::reparto:
        // The search text is matched against department descriptions, while the articles are
        // chosen, and then ordered, by department code. Several departments may match at once.
        condizioni << QStringLiteral("codean.codrep IN (SELECT reparto FROM reparti WHERE %1)")
                          .arg(db::condizioneContieneTesti(QStringLiteral("descrizione")));
        q.valori << ricerca.testo;
        q.ordine = QStringLiteral("codean.codrep");
        break;
    case Campo::descrizione:
        // As the list always did: the text is trimmed only on top of a filter's condition.
        condizioni << db::condizioneContieneTesti(QStringLiteral("codean.desart"));
        // Typing " pane" therefore searches with the leading blank when no filter is set, and for
        // "pane" when there is one.
        q.valori << (criteri.vuoti() ? ricerca.testo : ricerca.testo.trimmed());
        break;
    }
    // Without any condition the result is an empty text, which righeElencate takes as a sign to
    // leave out WHERE.
    q.condizione = condizioni.join(QStringLiteral(" AND "));
    return q;
}

bool esistonoArticoli(const QSqlDatabase& dati, const CriteriArticoli& criteri)
{
    QStringList condizioni;
    QVariantList valori;
    aggiungiCriteri(criteri, condizioni, valori);
    QString sql = QStringLiteral("SELECT 1 FROM codean");
    if (!condizioni.isEmpty()) sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    // One row is enough to answer, so the search stops at the first match.
    return db::esegui(dati, sql + QStringLiteral(" LIMIT 1"), valori).next();
}

void invertiEsclusionePunti(const QSqlDatabase& dati, const QueryElenco& elenco)
{
    // Each article is flipped on its own, so a list with mixed flags stays mixed. Null counts as 0
    // and becomes 1, and any number other than 0 becomes 0.
    db::Transazione transazione(dati);
    db::esegui(dati,
               QStringLiteral("UPDATE codean SET escludopunti = CASE WHEN coalesce(escludopunti, 0) = 0 THEN 1 ELSE 0 "
                              "END WHERE rowid IN (")
                   + righeElencate(elenco) + u')',
               elenco.valori);
    confermaOLancia(transazione, dati);
}

void eliminaOfferteElencate(const QSqlDatabase& dati, const QueryElenco& elenco)
{
    db::Transazione transazione(dati);
    QSqlQuery offerte = db::esegui(
        dati,
        QStringLiteral(
            "SELECT offerta FROM offerte WHERE offerta IN (SELECT codean.numpro FROM codean WHERE rowid IN (")
            + righeElencate(elenco) + QStringLiteral("))"),
        elenco.valori);
    // The offer numbers are collected in full before anything is changed: the next statement
    // clears `numpro`, and afterwards the same subquery would no longer lead to the offers.
    QVariantList eliminate;
    while (offerte.next()) eliminate << offerte.value(0);
    // Frees the listed articles first, including those whose number has no row in `offerte` and so
    // is not among the numbers collected.
    db::esegui(dati,
               QStringLiteral("UPDATE codean SET numpro = 0, codpro = 0 WHERE rowid IN (") + righeElencate(elenco)
                   + u')',
               elenco.valori);
    // An offer can also hold articles outside the list. If offer 7 has A, listed, and B, not
    // listed, the statement above frees A, and this loop deletes offer 7 and frees B, so no
    // article keeps the number of a deleted offer.
    for (const QVariant& offerta : eliminate) {
        db::esegui(dati, QStringLiteral("DELETE FROM offerte WHERE offerta = ?"), {offerta});
        // The value 0 in `numpro` stands for no offer, so without this test an offer numbered 0
        // would rewrite every article that is in none and clear its `codpro`.
        if (offerta.toInt() != 0)
            db::esegui(dati, QStringLiteral("UPDATE codean SET numpro = 0, codpro = 0 WHERE numpro = ?"), {offerta});
    }
    confermaOLancia(transazione, dati);
}

bool articoloElencato(const QSqlDatabase& dati, const QueryElenco& elenco, const QString& codice)
{
    // The code is bound before the list's values because its mark comes before those inside the
    // subquery.
    return db::esegui(dati,
                      QStringLiteral("SELECT 1 FROM codean WHERE eanare = ? AND rowid IN (") + righeElencate(elenco)
                          + u')',
                      QVariantList{codice} + elenco.valori)
        .next();
}

bool inserisciInOfferta(const QSqlDatabase& dati, const QString& codice, int offerta)
{
    // An article already in another offer is moved to this one. The result is false when no
    // article has the code; whether the offer itself exists is not checked here.
    return db::esegui(dati, QStringLiteral("UPDATE codean SET numpro = ? WHERE eanare = ?"), {offerta, codice})
               .numRowsAffected()
        > 0;
}

std::optional<SchedaArticolo> leggiSchedaArticolo(const QSqlDatabase& dati, const QString& codice)
{
    // The values below are taken by position, so a column added or moved in this SELECT shifts the
    // indexes of those after it.
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT eanare, desart, przpub, valore_app, codrep, ivart, tipart, "
                                            "escludopunti, qlimite, qtaEntrata, qtaUscita, giacenza, dataAgg, codbil, "
                                            "numpro, codrepsolopunti, unico, immagine, posimage, timbro FROM codean "
                                            "WHERE eanare = ?"),
                             {codice});
    if (!q.next()) return std::nullopt;
    SchedaArticolo s;
    s.eanare = q.value(0).toString();
    s.desart = q.value(1).toString();
    s.przpub = Valuta::daDouble(q.value(2).toDouble());
    s.valoreApp = q.value(3).toDouble();
    s.codrep = q.value(4).toInt();
    // Keeps a missing VAT apart from a stored 0, since both convert to 0 in the next line. The
    // save uses it to give back Null as the loaded value.
    s.ivaPresente = !q.value(5).isNull() && !q.value(5).toString().trimmed().isEmpty();
    s.ivart = q.value(5).toInt();
    s.tipart = q.value(6).toInt();
    s.escludopunti = q.value(7).toInt();
    // A Null limit stays unset rather than becoming 0, and the save writes it back as Null.
    if (!q.value(8).isNull()) s.qlimite = q.value(8).toLongLong();
    s.qtaEntrata = q.value(9).toDouble();
    s.qtaUscita = q.value(10).toDouble();
    s.giacenza = q.value(11).toDouble();
    s.dataagg = db::dataDaTesto(q.value(12).toString()).date();
    s.codbil = q.value(13).toString();
    s.numpro = q.value(14).toInt();
    s.codrepsolopunti = q.value(15).toInt();
    s.unico = q.value(16).toInt();
    s.immagine = q.value(17).toString();
    s.posimage = q.value(18).toInt();
    // Kept exactly as the database gave it, since it is only handed back to the update as the mark
    // of the row that was loaded.
    s.timbro = q.value(19);
    return s;
}

SchedaScritta scriviSchedaArticolo(const QSqlDatabase& dati, const SchedaArticolo& s,
                                   const std::optional<SchedaArticolo>& caricata)
{
    const auto limite = [](const SchedaArticolo& scheda) {
        return scheda.qlimite ? QVariant(*scheda.qlimite) : QVariant();
    };
    // Without a loaded record the article is new and is inserted whole; with one, the two records
    // are compared so that the update can tell which columns the editor changed.
    if (!caricata) {
        // The test for the code and the insert share one write transaction, so another till cannot
        // add the same code between them. When the code is found, the function leaves with nothing
        // written.
        db::Transazione transazione(dati, db::ModoTransazione::scrittura);
        if (db::esegui(dati, QStringLiteral("SELECT 1 FROM codean WHERE eanare = ?"), {s.eanare}).next())
            return SchedaScritta::codicePresente;
        // A new article takes the quantities and the stock as the record gives them, because there
        // is no earlier row to work them out from. The last two columns have fixed values and no
        // marks.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO codean (desart, przpub, valore_app, codrep, ivart, tipart, escludopunti, "
                                  "qlimite, qtaEntrata, qtaUscita, giacenza, dataAgg, codrepsolopunti, unico, immagine, "
                                  "posimage, eanare, pezzi_app, flagAgg) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'A')"),
                   {s.desart, s.przpub.toDouble(), s.valoreApp, s.codrep, s.ivart, s.tipart, s.escludopunti, limite(s),
                    s.qtaEntrata, s.qtaUscita, s.giacenza, db::testoData(s.dataagg), s.codrepsolopunti, s.unico,
                    s.immagine, s.posimage, s.eanare});
        if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
        return SchedaScritta::scritta;
    }
    // The sold quantity belongs to the sale, which may have moved it since the editor read the row (here
    // or on another till): the edit never writes it, and takes the stock from it.
    const SchedaArticolo& c = *caricata;
    // Each entry names a column, its loaded value and its new value; std::nullopt means there is
    // no loaded value to compare with. For the stock, take a row with 10 in and 4 out: changing
    // the quantity in to 15 gives 15 - 4 = 11, while leaving it alone binds Null, and the row's
    // own 10 gives 6.
    const QList<ColonnaSalvata> colonne = {
        {QStringLiteral("desart"), c.desart, s.desart},
        {QStringLiteral("przpub"), c.przpub.toDouble(), s.przpub.toDouble()},
        {QStringLiteral("valore_app"), c.valoreApp, s.valoreApp},
        {QStringLiteral("codrep"), c.codrep, s.codrep},
        {QStringLiteral("ivart"), c.ivaPresente ? QVariant(c.ivart) : QVariant(), s.ivart},
        {QStringLiteral("tipart"), c.tipart, s.tipart},
        {QStringLiteral("escludopunti"), c.escludopunti, s.escludopunti},
        {QStringLiteral("qlimite"), limite(c), limite(s)},
        {QStringLiteral("qtaEntrata"), c.qtaEntrata, s.qtaEntrata},
        // The stock follows the quantity in less the row's quantity out: the new quantity in when it was
        // changed, else the row's own.
        {QStringLiteral("giacenza"), std::nullopt,
         stessoNumeroSalvato(c.qtaEntrata, s.qtaEntrata) ? QVariant() : QVariant(s.qtaEntrata),
         QStringLiteral("COALESCE(?, qtaEntrata, 0) - COALESCE(qtaUscita, 0)")},
        {QStringLiteral("dataAgg"), std::nullopt, db::testoData(s.dataagg)},
        {QStringLiteral("codrepsolopunti"), c.codrepsolopunti, s.codrepsolopunti},
        {QStringLiteral("unico"), c.unico, s.unico},
        {QStringLiteral("immagine"), c.immagine, s.immagine},
        {QStringLiteral("posimage"), c.posimage, s.posimage},
        {QStringLiteral("pezzi_app"), std::nullopt, 0},
        {QStringLiteral("flagAgg"), std::nullopt, QStringLiteral("A")},
    };
    // The article's code is the key of the update and not one of the columns, so an edit cannot
    // rename an article. When the update reports false, the caller is told that the article is
    // gone.
    return aggiornaColonneCambiate(dati, QStringLiteral("codean"), colonne, QStringLiteral("eanare = ?"), {s.eanare},
                                   c.timbro)
        ? SchedaScritta::scritta
        : SchedaScritta::eliminata;
}
