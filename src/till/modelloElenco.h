#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <deque>
#include <functional>
#include <vector>

class QSqlQuery;

// One column of a list: the SQL expression (the program's own constant), its title and how its
// cells are shown. The stored value stays readable under `ModelloElenco::valoreRole`.
struct ColonnaElenco {
    QString espressione;
    QString titolo;
    std::function<QString(const QVariant&)> formato;  // empty: as stored
    bool evidenziabile = false;                       // bold blue on a row the list marks
};

// What a list shows: its columns over a source, restricted by a condition whose values are bound,
// in the order of one key expression followed by the row key. Every text is the program's own; only
// `valori` come from the operator.
struct QueryElenco {
    QList<ColonnaElenco> colonne;
    QString origine;     // "codean LEFT JOIN reparti ON ..."
    QString condizione;  // without "WHERE"; "?" markers for `valori`; empty: every row
    QVariantList valori;
    QString ordine;      // one key expression (a collation may follow it); empty: the source's row order
    QString chiaveRiga;  // the row key that breaks ties and resumes a page ("codean.rowid")
    // Columns that sort exactly as `chiaveRiga` does, for the ORDER BY, so that an index can give the
    // order ("fatte.numero, fatte.rowid" for a key numero * 2^32 + rowid); empty: the key itself.
    QStringList ordineChiave;
    bool decrescente = false;  // order and row key both from the highest down (Null keys last)
    // Aggregates read by the same statement that counts the rows ("total(fatte.totale)").
    QStringList aggregati;
    // Marks a row in bold blue (its `evidenziabile` columns), from the row's stored values.
    std::function<bool(const QVariantList& riga)> evidenzia;
};

// The list model every back-office grid is bound to. It never holds the whole selection: the count
// is one COUNT(*), the page is the `righePerPagina` rows from `rigaIniziale`, and moving one row
// fetches one row after the last or before the first by its key (never OFFSET), so the first and
// the last rows of 200,000 cost the same. Every call throws db::ErroreDatabase on a database failure,
// the model keeping what it showed before.
class ModelloElenco : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int valoreRole = Qt::UserRole + 1;

    explicit ModelloElenco(QObject* parent = nullptr);

    // Runs a new query on `database`: counts, shows the first page, `rigaIniziale` 1.
    void esegui(const QSqlDatabase& database, QueryElenco query);
    // Runs the current query again from its first row (after an edit elsewhere).
    void ricarica();

    int numeroRecord() const { return numeroRecord_; }
    // The value of the query's aggregate `i`, read with the count.
    QVariant aggregato(int i) const { return aggregati_.value(i); }
    int rigaIniziale() const { return rigaIniziale_; }
    int righePerPagina() const { return righePerPagina_; }
    void impostaRighePerPagina(int righe);
    const QueryElenco& query() const { return query_; }

    // One row up, only when `rigaIniziale` >= 2; one row down, only while `rigaIniziale` - 1 <
    // `numeroRecord` - `righePerPagina`. False when the bound held the page still.
    bool scorriSu();
    bool scorriGiu();
    // The last page, by the key read backwards.
    void mostraUltimaPagina();

    // The stored value of a cell of the page.
    QVariant valore(int riga, int colonna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

private:
    struct Riga {
        QVariantList valori;  // the columns, then the order key (when there is one) and the row key
        bool evidenziata = false;
    };

    enum class Verso { avanti, indietro };

    QString sqlSelezione() const;
    QString sqlCondizione(const QString& chiave) const;
    std::vector<Riga> leggi(const Riga* dopo, Verso verso, int quante) const;
    Riga rigaDa(const QSqlQuery& query) const;

    QSqlDatabase database_;
    QueryElenco query_;
    std::deque<Riga> pagina_;
    int numeroRecord_ = 0;
    QVariantList aggregati_;
    int rigaIniziale_ = 1;
    int righePerPagina_ = 13;
};
