/*
 * Holds the lines of one receipt as rows for a table view. A full read replaces everything, while
 * a line just stored is appended without a query when it directly follows the last one shown; the
 * receipt, the window's first line and the rows must therefore change together. Raw values stay in
 * the rows and are formatted only when displayed.
 */
#include "sale/modelloRigheScontrino.h"

#include "db/numeriItaliani.h"
#include "widgets/coloriVb.h"

#include <QHeaderView>
#include <QTableView>

ModelloRigheScontrino::ModelloRigheScontrino(QObject* genitore)
    : QAbstractTableModel(genitore)
{}

void ModelloRigheScontrino::mostraRighe(const QSqlDatabase& database, int anno, int numero, int dallaRiga)
{
    // Read before the reset begins, so a query that throws leaves the model and its views
    // untouched.
    RigheGriglia griglia = movimenti_.righeGriglia(database, anno, numero, dallaRiga);
    beginResetModel();
    intestazioni_ = std::move(griglia.colonne);
    righe_ = std::move(griglia.righe);
    scontrino_ = {anno, numero};
    dallaRiga_ = dallaRiga;
    endResetModel();
}

// aggiungiRiga expects the next line to be one above this number. An empty window that starts
// further down cannot tell the last line and gives -1.
int ModelloRigheScontrino::ultimaRigaMostrata() const
{
    // An empty window from the first line is a receipt without lines.
    if (righe_.isEmpty()) return dallaRiga_ <= 1 ? 0 : -1;
    return righe_.last()[colonnaBns].toInt();
}

bool ModelloRigheScontrino::aggiungiRiga(const RigaMovimento& riga, int dallaRiga)
{
    // Before the first read scontrino_ is empty and differs from every pair, so the line is
    // refused.
    if (scontrino_ != std::pair(riga.bannoc, riga.bnumer) || riga.bns != ultimaRigaMostrata() + 1
        || dallaRiga < dallaRiga_)
        return false;
    qsizetype uscite = 0;
    while (uscite < righe_.size() && righe_[uscite][colonnaBns].toInt() < dallaRiga) ++uscite;
    // beginRemoveRows takes an inclusive last row, so with nothing to remove the range would end
    // at -1.
    if (uscite > 0) {
        beginRemoveRows({}, 0, int(uscite) - 1);
        righe_.remove(0, uscite);
        endRemoveRows();
    }
    dallaRiga_ = dallaRiga;
    beginInsertRows({}, int(righe_.size()), int(righe_.size()));
    righe_.append(rigaGriglia(riga));
    endInsertRows();
    return true;
}

int ModelloRigheScontrino::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(righe_.size());
}

int ModelloRigheScontrino::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(intestazioni_.size());
}

QVariant ModelloRigheScontrino::data(const QModelIndex& indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const bool numerica =
        indice.column() == colonnaPrezzo || indice.column() == colonnaTotale || indice.column() == colonnaQuantita;
    if (ruolo == Qt::TextAlignmentRole && numerica) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return {};
    const QVariant& valore = righe_[indice.row()][indice.column()];
    // EditRole gets the raw value, and a null one stays null rather than turning into a formatted
    // zero.
    if (ruolo != Qt::DisplayRole || valore.isNull()) return valore;
    switch (indice.column()) {
    case colonnaPrezzo:
    case colonnaTotale: return formattaImporto(valore.toDouble());
    case colonnaQuantita: return testoNumero(valore.toDouble());
    default: return valore;
    }
}

QVariant ModelloRigheScontrino::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < intestazioni_.size())
        return intestazioni_[sezione];
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
}

void formattaGrigliaRighe(QTableView& griglia)
{
    struct Larghezza {
        int colonna;
        int twip;
    };
    static const Larghezza larghezze[] = {
        {ModelloRigheScontrino::colonnaFissa, 0},          {ModelloRigheScontrino::colonnaCodice, 0},
        {ModelloRigheScontrino::colonnaDescrizione, 4400}, {ModelloRigheScontrino::colonnaQuantita, 1000},
        {ModelloRigheScontrino::colonnaPrezzo, 1300},      {ModelloRigheScontrino::colonnaDesoff, 0},
    };
    // Columns missing from the table keep the width and visibility they had.
    for (const Larghezza& l : larghezze) {
        griglia.setColumnHidden(l.colonna, l.twip == 0);
        if (l.twip > 0) griglia.setColumnWidth(l.colonna, pixelDaTwips(l.twip));
    }
}
