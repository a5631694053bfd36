/*
 * Reads the stored receipts of the current or the closed period and writes nothing. A filter
 * becomes one condition text with its bound values, and the list query and the totals are both
 * built from it, so that count and sum follow the same selection as the list. The list query is
 * only described here, as columns, source, condition and order, while the other reads run at once
 * on the connection passed in. No state is kept between calls.
 */
#include "till/storicoScontrini.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/formatiColonna.h"

#include <QSqlQuery>

namespace {

// A table name cannot be bound like a value, so these constants go into the SQL text itself.
const QString movimenti = QStringLiteral("movimenti");
const QString venmo = QStringLiteral("venmo");

// The condition of a list with its bound values; the day is a range so that the day index serves it.
struct Condizione {
    // Holds one `?` for each entry of `valori`, in the same order, since binding goes by position.
    QString testo;
    QVariantList valori;
};

Condizione condizione(const FiltroScontrini& filtro)
{
    // Qualified with the table name, because the same text serves the list's join with `commessi`
    // and the plain FROM of the totals.
    const QString t = tabellaPeriodo(filtro.periodo) + u'.';
    QStringList parti;
    Condizione c;
    if (filtro.tiporecord) {
        parti << t + QStringLiteral("tiporecord = ?");
        c.valori << *filtro.tiporecord;
    }
    // Added whatever the filter holds, so the condition is never empty and the WHERE in `totali`
    // always has a test after it.
    parti << t + QStringLiteral("bflag1 = ?");
    c.valori << filtro.statoRiga;
    if (filtro.operatore) {
        parti << t + QStringLiteral("operatore = ?");
        c.valori << *filtro.operatore;
    }
    if (filtro.giorno) {
        // The upper bound is excluded: 5 March runs from the text of that day up to, but without,
        // the text of 6 March. This relies on the texts of dates sorting in date order.
        parti << t + QStringLiteral("bdator >= ?") << t + QStringLiteral("bdator < ?");
        c.valori << db::testoData(*filtro.giorno) << db::testoData(filtro.giorno->addDays(1));
    }
    c.testo = parti.join(QStringLiteral(" AND "));
    return c;
}

QString interoVisto(const QVariant& valore) { return QString::number(valore.toLongLong()); }

}  // namespace

QString tabellaPeriodo(PeriodoScontrini periodo) { return periodo == PeriodoScontrini::chiusure ? venmo : movimenti; }

// Undoes `tabellaPeriodo`, so the two must change together. The comparison is exact, letter case
// included, and the caller gets a period, not a name to put into SQL.
std::optional<PeriodoScontrini> periodoDaTabella(const QString& tabella)
{
    if (tabella == movimenti) return PeriodoScontrini::corrente;
    if (tabella == venmo) return PeriodoScontrini::chiusure;
    return std::nullopt;
}

Valuta TotaliElenco::media() const
{
    // Also keeps the divisions below from a zero divisor.
    if (numero <= 0) return {};
    const qint64 s = somma.decimillesimi();
    // Division truncates toward zero and the remainder takes the sign of the sum: -7 over 2 gives
    // -3 and -1.
    qint64 q = s / numero;
    const qint64 r = s % numero;
    // The remainder against half the divisor decides; a tie goes to the even quotient.
    const qint64 doppio = 2 * (r < 0 ? -r : r);
    // 5 over 2 is a tie at 2, which is even and stays; 7 over 2 is a tie at 3 and becomes 4. The
    // direction comes from the sum and not from the quotient, which may be 0: -2 over 3 gives
    // quotient 0 and remainder -2, and 4 exceeds 3, so the result is -1.
    if (doppio > numero || (doppio == numero && q % 2 != 0)) q += s < 0 ? -1 : 1;
    return Valuta::daDecimillesimi(q);
}

QueryElenco StoricoScontrini::queryElenco(const FiltroScontrini& filtro)
{
    const QString tabella = tabellaPeriodo(filtro.periodo);
    const QString t = tabella + u'.';
    const Condizione c = condizione(filtro);
    QueryElenco q;
    // The order has to follow the indexes in `colonnaScontrini`.
    q.colonne = {
        {t + QStringLiteral("bnumer"), QStringLiteral("Nr"), interoVisto},
        {t + QStringLiteral("bflag1"), QStringLiteral("Tipo"), {}},
        {t + QStringLiteral("bdator"), QStringLiteral("Data"), colonnaData},
        {t + QStringLiteral("bora"), QStringLiteral("Ora"), colonnaOra},
        {QStringLiteral("coalesce(commessi.dsccommesso, %1operatore)").arg(t), QStringLiteral("CodCommesso"), {}},
        {t + QStringLiteral("prezzo"), QStringLiteral("Totale"), colonnaImporto},
        {t + QStringLiteral("progressivo"), QStringLiteral("Progressivo"), interoVisto},
    };
    // A LEFT JOIN keeps the lines whose operator is not in `commessi`; the coalesce above then
    // shows the bare code.
    q.origine = QStringLiteral("%1 LEFT JOIN commessi ON commessi.codcommesso = %1.operatore").arg(tabella);
    q.condizione = c.testo;
    q.valori = c.valori;
    // `bora` holds the whole moment: the newest receipt first, days never interleaved.
    q.ordine = t + QStringLiteral("bora");
    // In a join a bare `rowid` could mean the row of either table.
    q.chiaveRiga = t + QStringLiteral("rowid");
    q.decrescente = true;
    return q;
}

// CAST drops the fraction, so the product is rounded first: a hair under 12345 would otherwise
// become 12344. A line without a price adds nothing to the sum but still counts in `numero`, and
// so in the average. With no lines at all the sum is Null, which coalesce turns into 0.
TotaliElenco StoricoScontrini::totali(const QSqlDatabase& dati, const FiltroScontrini& filtro)
{
    const Condizione c = condizione(filtro);
    // Amounts are summed as whole ten-thousandths, never as floating point.
    QSqlQuery query =
        db::esegui(dati,
                   QStringLiteral("SELECT count(*), coalesce(sum(CAST(round(prezzo * 10000) AS INTEGER)), 0) "
                                  "FROM %1 WHERE %2")
                       .arg(tabellaPeriodo(filtro.periodo), c.testo),
                   c.valori);
    TotaliElenco totali;
    if (query.next()) {
        totali.numero = query.value(0).toInt();
        totali.somma = Valuta::daDecimillesimi(query.value(1).toLongLong());
    }
    return totali;
}

ScontrinoStorico StoricoScontrini::scontrino(const QSqlDatabase& dati, PeriodoScontrini periodo, const QDate& giorno,
                                             qint64 progressivo)
{
    // The columns are read back by position, so this SELECT list and the indexes 0 to 20 below
    // must change together.
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("SELECT bns, bannoc, bnumer, progressivo, bora, numcassa, codutente, tiporecord, prezzo, "
                       "quantita, totrig, sconto, descrizione, codofferta, codrep, iva, tiposconto, eanrig, "
                       "operatore, tessera, bflag1 FROM %1 WHERE progressivo = ? AND bdator >= ? AND bdator < ? "
                       "ORDER BY rowid")
            .arg(tabellaPeriodo(periodo)),
        {progressivo, db::testoData(giorno), db::testoData(giorno.addDays(1))});
    // Stays without lines and without a letter when nothing matches; that is not an error.
    ScontrinoStorico scontrino;
    while (query.next()) {
        RigaMovimento r;
        r.bns = query.value(0).toInt();
        r.bannoc = query.value(1).toInt();
        r.bnumer = query.value(2).toInt();
        r.progressivo = query.value(3).toDouble();
        r.momento = db::dataDaTesto(query.value(4).toString());
        r.numcassa = query.value(5).toInt();
        r.codutente = query.value(6).toInt();
        r.tiporecord = query.value(7).toInt();
        r.prezzo = Valuta::daDouble(query.value(8).toDouble());
        r.quantita = query.value(9).toDouble();
        r.totrig = Valuta::daDouble(query.value(10).toDouble());
        r.sconto = query.value(11).toDouble();
        r.descrizione = query.value(12).toString();
        r.codofferta = query.value(13).toInt();
        r.codrep = query.value(14).toInt();
        r.iva = query.value(15).toString();
        r.tiposconto = query.value(16).toString();
        r.eanrig = query.value(17).toString();
        r.operatore = query.value(18).toInt();
        r.tessera = query.value(19).toString();
        // Has to come before the append: afterwards the list is never empty and the letter would
        // never be set.
        if (scontrino.righe.isEmpty()) scontrino.statoRiga = query.value(20).toString();
        scontrino.righe << r;
    }
    return scontrino;
}

QList<std::pair<int, QString>> StoricoScontrini::operatori(const QSqlDatabase& dati)
{
    // The code as second key gives operators of the same name a fixed order.
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("SELECT codcommesso, dsccommesso FROM commessi ORDER BY dsccommesso COLLATE %1, codcommesso")
            .arg(QLatin1String(db::collazioneTesti)));
    QList<std::pair<int, QString>> operatori;
    while (query.next()) operatori.append({query.value(0).toInt(), query.value(1).toString()});
    return operatori;
}

std::optional<TitolareScontrino> StoricoScontrini::titolare(const QSqlDatabase& dati, const QString& tessera)
{
    // The order by `rowid` makes the choice repeatable when several customers hold the same card.
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("SELECT cognome, nome, puntisal, sel FROM clienti WHERE tessera = ? ORDER BY rowid LIMIT 1"),
        {tessera});
    if (!query.next()) return std::nullopt;
    return TitolareScontrino{query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble(),
                             query.value(3).toString() == QLatin1String("S")};
}
