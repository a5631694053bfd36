#pragma once

#include "till/tabellaMovimenti.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

class QTableView;

// The receipt grid `flex1`: the lines of one receipt in line order. Column 0 is the grid's fixed
// column; columns 1 to 21 keep the positions the line procedures read a touched row by
// (1 Codice, 2 Descrizione, 3 Qtà, 4 Prezzo, 5 desoff, 6 Sconto, 7 bannoc, 8 bnumer, 9 bns, 10 bdator,
// 11 bora, 12 bflag1, 13 operatore, 14 Totale, 15 codutente, 16 tiporecord, 17 bflag3, 18 codofferta,
// 19 desoff, 20 codrep, 21 tessera). A line written at the end of the receipt is added to the rows
// shown; anything else reads the shown lines again, with statements prepared once.
class ModelloRigheScontrino : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonna {
        colonnaFissa = 0,
        colonnaCodice = 1,
        colonnaDescrizione = 2,
        colonnaQuantita = 3,
        colonnaPrezzo = 4,
        colonnaDesoff = 5,
        colonnaBns = 9,
        colonnaTotale = 14,
        colonnaTipoRecord = 16,
        colonnaCodOfferta = 18,
        colonnaTessera = 21
    };

    explicit ModelloRigheScontrino(QObject* genitore = nullptr);

    // Points the grid at the lines of receipt `numero` of year `anno`, from line `dallaRiga` on
    // (0: every line). Throws db::ErroreDatabase when the query fails, leaving the grid as it was.
    void mostraRighe(const QSqlDatabase& database, int anno, int numero, int dallaRiga = 0);
    // Adds `riga`, just stored as the next line of the receipt shown, and shows the lines from line
    // `dallaRiga` on (0: every line), which is where the grid's window was or further down. False, and
    // the grid as it was, when the grid does not end at the line before or the window moved up: the
    // caller reads the lines again.
    bool aggiungiRiga(const RigaMovimento& riga, int dallaRiga);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    // The amounts shown as "#,###,##0.00", quantities as plain numbers with a decimal comma.
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    // The column names of the query.
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

private:
    int ultimaRigaMostrata() const;

    TabellaMovimenti movimenti_;
    QStringList intestazioni_;
    QList<QVariantList> righe_;
    // The receipt the rows are of (year, number), none before the first reload, and the first line of
    // the window they show.
    std::optional<std::pair<int, int>> scontrino_;
    int dallaRiga_ = 0;
};

// `formattaGrigliaRighe`: the widths the grid shows its columns at (code and offer description
// hidden; description, quantity and price shown).
void formattaGrigliaRighe(QTableView& griglia);
