#include "sale/modelloRigheScontrino.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "shell/coloriVb.h"

#include <QHeaderView>
#include <QSqlError>
#include <QTableView>

namespace {

const QString sqlSelezione = QStringLiteral(
    "SELECT '' AS fissa, eanrig AS Codice, descrizione AS Descrizione, quantita AS \"Qtà\", prezzo AS Prezzo, "
    "desoff, sconto AS Sconto, bannoc, bnumer, bns, bdator, bora, bflag1, operatore, totrig AS Totale, "
    "codutente, tiporecord, bflag3, codofferta, desoff, codrep, tessera FROM movimenti ");
const QString sqlCondizione = QStringLiteral(" WHERE bnumer = ? AND bannoc = ?");
const QString sqlFinestra = QStringLiteral(" AND bns >= ?");
const QString sqlOrdinamento = QStringLiteral(" ORDER BY bannoc, bnumer, bns");

}  // namespace

void ModelloRigheScontrino::mostraRighe(const QSqlDatabase& database, int anno, int numero, int dallaRiga)
{
    QVariantList valori{numero, anno};
    QString sql = sqlSelezione + sqlCondizione;
    if (dallaRiga > 0) {
        sql += sqlFinestra;
        valori << dallaRiga;
    }
    // The model scrolls its query, so it cannot take a forward-only one.
    QSqlQuery query(database);
    if (!query.prepare(sql + sqlOrdinamento)) throw db::ErroreDatabase(query.lastError().text());
    for (const QVariant& valore : valori) query.addBindValue(valore);
    if (!query.exec()) throw db::ErroreDatabase(query.lastError().text());
    setQuery(std::move(query));
    while (canFetchMore()) fetchMore();
}

QVariant ModelloRigheScontrino::data(const QModelIndex& indice, int ruolo) const
{
    const bool numerica = indice.column() == colonnaPrezzo || indice.column() == colonnaTotale ||
                          indice.column() == colonnaQuantita;
    if (ruolo == Qt::TextAlignmentRole && numerica) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const QVariant valore = QSqlQueryModel::data(indice, ruolo);
    if (ruolo != Qt::DisplayRole || valore.isNull()) return valore;
    switch (indice.column()) {
    case colonnaPrezzo:
    case colonnaTotale:
        return formattaImporto(valore.toDouble());
    case colonnaQuantita:
        return testoNumero(valore.toDouble());
    default:
        return valore;
    }
}

void formattaGrigliaRighe(QTableView& griglia)
{
    struct Larghezza {
        int colonna;
        int twip;
    };
    static const Larghezza larghezze[] = {
        {ModelloRigheScontrino::colonnaFissa, 0},        {ModelloRigheScontrino::colonnaCodice, 0},
        {ModelloRigheScontrino::colonnaDescrizione, 4400}, {ModelloRigheScontrino::colonnaQuantita, 1000},
        {ModelloRigheScontrino::colonnaPrezzo, 1300},    {ModelloRigheScontrino::colonnaDesoff, 0},
    };
    for (const Larghezza& l : larghezze) {
        griglia.setColumnHidden(l.colonna, l.twip == 0);
        if (l.twip > 0) griglia.setColumnWidth(l.colonna, pixelDaTwips(l.twip));
    }
}
