/*
 * Shows an SQL selection as a table model while holding one page of its rows in memory. Reloading
 * counts the selection and reads the first page; each scroll asks `leggi` for the single row
 * beyond the page's edge, then moves the deque and the 1-based first-row position together. Each
 * row carries its own sort keys after the visible columns, and those keys are what the next read
 * resumes from. Reads come before changes to the page, so a failed query leaves the displayed rows
 * alone.
 */
#include "till/modelloElenco.h"

#include "db/database.h"

#include <QColor>
#include <QFont>
#include <QSqlQuery>

#include <algorithm>

ModelloElenco::ModelloElenco(QObject* parent)
    : QAbstractTableModel(parent)
{}

void ModelloElenco::esegui(const QSqlDatabase& database, QueryElenco query)
{
    // `ricarica` reads the members, so the new query must be in place before it runs. If it
    // throws, the old pair goes back and again matches the page, which was not yet touched.
    const QSqlDatabase precedente = std::exchange(database_, database);
    QueryElenco vecchia = std::exchange(query_, std::move(query));
    try {
        ricarica();
    } catch (...) {
        database_ = precedente;
        query_ = std::move(vecchia);
        throw;
    }
}

void ModelloElenco::ricarica()
{
    // The count stays first in the statement: value 0 is the number of records and the aggregates
    // follow from 1, which is why they are taken with `mid(1)`.
    QStringList conteggi{QStringLiteral("count(*)")};
    conteggi << query_.aggregati;
    QString sql =
        QStringLiteral("SELECT ") + conteggi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + query_.origine;
    if (!query_.condizione.isEmpty()) sql += QStringLiteral(" WHERE ") + query_.condizione;
    QSqlQuery conteggio = db::esegui(database_, sql, query_.valori);
    QVariantList valori;
    if (conteggio.next())
        for (int i = 0; i < conteggi.size(); ++i) valori << conteggio.value(i);
    // Read before the reset starts, because an exception between `beginResetModel` and
    // `endResetModel` would leave attached views waiting.
    std::vector<Riga> righe = leggi(nullptr, Verso::avanti, righePerPagina_);

    beginResetModel();
    numeroRecord_ = valori.value(0).toInt();
    aggregati_ = valori.mid(1);
    rigaIniziale_ = 1;
    pagina_.assign(std::make_move_iterator(righe.begin()), std::make_move_iterator(righe.end()));
    endResetModel();
}

// Never below one row. The page on show is not read again here; the new length counts from the
// next reload or scroll.
void ModelloElenco::impostaRighePerPagina(int righe) { righePerPagina_ = std::max(1, righe); }

bool ModelloElenco::scorriSu()
{
    if (rigaIniziale_ < 2 || pagina_.empty()) return false;
    std::vector<Riga> prima = leggi(&pagina_.front(), Verso::indietro, 1);
    if (prima.empty()) return false;
    // The page keeps its length: the last row gives way to the one before the first.
    if (static_cast<int>(pagina_.size()) >= righePerPagina_) {
        // The row to insert is already held in `prima`, so removing first is harmless even when
        // the page is one row long.
        beginRemoveRows({}, rowCount() - 1, rowCount() - 1);
        pagina_.pop_back();
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    pagina_.push_front(std::move(prima.front()));
    endInsertRows();
    --rigaIniziale_;
    return true;
}

bool ModelloElenco::scorriGiu()
{
    // With 20 records and 13 rows per page, first row 7 may still move (6 < 7) but 8 may not (7 >=
    // 7), since rows 8 to 20 already fill the page.
    if (rigaIniziale_ - 1 >= numeroRecord_ - righePerPagina_ || pagina_.empty()) return false;
    std::vector<Riga> dopo = leggi(&pagina_.back(), Verso::avanti, 1);
    if (dopo.empty()) return false;
    beginRemoveRows({}, 0, 0);
    pagina_.pop_front();
    endRemoveRows();
    beginInsertRows({}, rowCount(), rowCount());
    pagina_.push_back(std::move(dopo.front()));
    endInsertRows();
    ++rigaIniziale_;
    return true;
}

void ModelloElenco::mostraUltimaPagina()
{
    // The rows arrive last one first, so they are stored through reverse iterators to restore the
    // list's order.
    std::vector<Riga> righe = leggi(nullptr, Verso::indietro, righePerPagina_);
    beginResetModel();
    pagina_.assign(std::make_move_iterator(righe.rbegin()), std::make_move_iterator(righe.rend()));
    // Uses the count of the last reload: 200 records with 13 rows read give first row 188. A
    // selection shorter than a page gives 1.
    rigaIniziale_ = std::max(1, numeroRecord_ - static_cast<int>(pagina_.size()) + 1);
    endResetModel();
}

QVariant ModelloElenco::valore(int riga, int colonna) const
{
    if (riga < 0 || riga >= rowCount() || colonna < 0 || colonna >= columnCount()) return {};
    return pagina_[riga].valori.at(colonna);
}

int ModelloElenco::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent reports no rows, as Qt expects of flat models.
    return parent.isValid() ? 0 : static_cast<int>(pagina_.size());
}

int ModelloElenco::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(query_.colonne.size());
}

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
    const Riga& riga = pagina_[indice.row()];
    const ColonnaElenco& colonna = query_.colonne.at(indice.column());
    const QVariant& valore = riga.valori.at(indice.column());
    const bool marcata = riga.evidenziata && colonna.evidenziabile;
    switch (ruolo) {
    case Qt::DisplayRole: return colonna.formato ? colonna.formato(valore) : valore.toString();
    case valoreRole: return valore;
    case Qt::FontRole:
        if (marcata) {
            QFont grassetto;
            grassetto.setBold(true);
            return grassetto;
        }
        return {};
    case Qt::ForegroundRole: return marcata ? QVariant(QColor(0, 0, 255)) : QVariant();
    default: return {};
    }
}

QVariant ModelloElenco::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (ruolo != Qt::DisplayRole) return {};
    // An empty text takes the place of the section numbers the base class would give for the rows.
    if (orientamento == Qt::Vertical) return QString();
    return sezione >= 0 && sezione < columnCount() ? query_.colonne.at(sezione).titolo : QVariant();
}

// The order key, if there is one, and the row key are selected after the visible columns. `rigaDa`
// and `leggi` find them by position from the end, so this order must not change.
QString ModelloElenco::sqlSelezione() const
{
    QStringList colonne;
    for (const ColonnaElenco& colonna : query_.colonne) colonne << colonna.espressione;
    if (!query_.ordine.isEmpty()) colonne << query_.ordine;
    colonne << query_.chiaveRiga;
    return QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + query_.origine;
}

// The rows after (or before) a row in the list's order. SQLite puts the empty (Null) keys first, so
// the rows past a key are read in at most two stretches, each a range of the order's index: a
// comparison on the key pair alone would read the whole table.
std::vector<ModelloElenco::Riga> ModelloElenco::leggi(const Riga* da, Verso verso, int quante) const
{
    // Reading a descending list onwards walks its index backwards.
    const bool avanti = (verso == Verso::avanti) != query_.decrescente;
    const QString& chiave = query_.chiaveRiga;
    // The parentheses keep the order expression a single operand when a comparison or IS NULL is
    // put after it.
    const QString o = query_.ordine.isEmpty() ? QString() : u'(' + query_.ordine + u')';
    struct Tratto {
        QString condizione;
        QVariantList valori;
    };
    std::vector<Tratto> tratti;
    // With no starting row there is one unrestricted stretch, and the sort direction alone decides
    // which end of the list is read.
    if (!da) {
        tratti.push_back({});
    } else {
        const QVariant valoreChiave = da->valori.last();
        const QString confronto = avanti ? QStringLiteral(">") : QStringLiteral("<");
        if (o.isEmpty()) {
            tratti.push_back({chiave + u' ' + confronto + QStringLiteral(" ?"), {valoreChiave}});
        } else if (const QVariant valoreOrdine = da->valori.at(da->valori.size() - 2); valoreOrdine.isNull()) {
            // Starting from a Null order key, the other Null rows are told apart by row key alone.
            // Onwards along the index the rows with a value come next; backwards nothing precedes
            // the Nulls, so one stretch is enough.
            tratti.push_back({QStringLiteral("%1 IS NULL AND %2 %3 ?").arg(o, chiave, confronto), {valoreChiave}});
            if (avanti) tratti.push_back({o + QStringLiteral(" IS NOT NULL"), {}});
        } else {
            const QString largo = avanti ? QStringLiteral(">=") : QStringLiteral("<=");
            // The first comparison bounds the index range and the bracket drops rows already
            // passed. Going up from order key 5 and row key 20, the pairs 5/21 and 6/1 qualify
            // while 5/20 and 5/19 do not. The order value is bound twice, once for each
            // comparison.
            tratti.push_back({QStringLiteral("%1 %3 ? AND (%1 %4 ? OR %2 %4 ?)").arg(o, chiave, largo, confronto),
                              {valoreOrdine, valoreOrdine, valoreChiave}});
            // Going down, the Null rows lie beyond the lowest value and need a stretch of their
            // own, because a comparison with Null never holds.
            if (!avanti) tratti.push_back({o + QStringLiteral(" IS NULL"), {}});
        }
    }

    // The direction is added to every term of the ORDER BY, so that a backward read is the exact
    // reverse of a forward one, ties included.
    const QString direzione = avanti ? QString() : QStringLiteral(" DESC");
    QString ordinamento = QStringLiteral(" ORDER BY ");
    if (!o.isEmpty()) ordinamento += query_.ordine + direzione + QStringLiteral(", ");
    const QStringList terminiChiave = query_.ordineChiave.isEmpty() ? QStringList{chiave} : query_.ordineChiave;
    for (const QString& termine : terminiChiave) ordinamento += termine + direzione + QStringLiteral(", ");
    ordinamento.chop(2);
    ordinamento += QStringLiteral(" LIMIT ");

    std::vector<Riga> righe;
    for (const Tratto& tratto : tratti) {
        // The stretches are listed in reading order, so the second is queried only if the first
        // fell short, and only for the remainder: 4 rows found of 13 leave LIMIT 9.
        if (static_cast<int>(righe.size()) >= quante) break;
        QStringList condizioni;
        QVariantList valori;
        if (!query_.condizione.isEmpty()) {
            // Bracketed so that an OR inside the list's condition cannot escape the AND with the
            // stretch. Its values are bound first, matching the order of the markers in the text.
            condizioni << u'(' + query_.condizione + u')';
            valori = query_.valori;
        }
        if (!tratto.condizione.isEmpty()) {
            condizioni << tratto.condizione;
            valori << tratto.valori;
        }
        QString sql = sqlSelezione();
        if (!condizioni.isEmpty()) sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
        sql += ordinamento + QString::number(quante - static_cast<int>(righe.size()));
        QSqlQuery query = db::esegui(database_, sql, valori);
        while (query.next()) righe.push_back(rigaDa(query));
    }
    return righe;
}

ModelloElenco::Riga ModelloElenco::rigaDa(const QSqlQuery& query) const
{
    Riga riga;
    const int colonne = static_cast<int>(query_.colonne.size()) + (query_.ordine.isEmpty() ? 1 : 2);
    riga.valori.reserve(colonne);
    for (int i = 0; i < colonne; ++i) riga.valori << query.value(i);
    // The marking function receives the visible columns only, without the trailing keys.
    if (query_.evidenzia) riga.evidenziata = query_.evidenzia(riga.valori.mid(0, query_.colonne.size()));
    return riga;
}
