/*
 * Checks the table model of the receipt grid against a temporary database: which lines mostraRighe
 * loads for a year and a receipt number, and how cells and headers present them. The tests change
 * movimenti by SQL and call mostraRighe again, so a result kept from an earlier call would show up
 * as a wrong list.
 */
#include "datiVendita.h"

#include "sale/modelloRigheScontrino.h"
#include "support/baseTemporanea.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace datiVendita;

namespace {

using M = ModelloRigheScontrino;

// Reads the cells through index and data as a view does, in row order, so comparing the list
// checks the order of the lines as well as their presence.
QList<int> numeriRiga(const M& modello)
{
    QList<int> bns;
    for (int r = 0; r < modello.rowCount(); ++r) bns << modello.index(r, M::colonnaBns).data().toInt();
    return bns;
}

// The grid's statements are prepared once: every refresh must still read the receipt as it is now.
TEST(ModelloRigheScontrino, ogniAggiornamentoRileggeLeRigheDelloScontrino)
{
    BaseTemporanea base;
    inserisciScontrino(base.dati(), 2024, 7, 12);
    inserisciScontrino(base.dati(), 2024, 8, 2);
    M modello;
    QSignalSpy azzeramenti(&modello, &QAbstractItemModel::modelReset);

    modello.mostraRighe(base.dati(), 2024, 7);
    EXPECT_EQ(numeriRiga(modello).size(), 12);
    // The last argument is the first line number to show: of 12 lines, starting at 4 leaves 9.
    modello.mostraRighe(base.dati(), 2024, 7, 4);
    EXPECT_EQ(numeriRiga(modello), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // A line deleted and the following ones renumbered.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM movimenti WHERE bnumer = 7 AND bns = 5"));
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET bns = bns - 1 WHERE bnumer = 7 AND bns > 5"));
    modello.mostraRighe(base.dati(), 2024, 7, 4);
    EXPECT_EQ(numeriRiga(modello), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(modello.index(1, M::colonnaDescrizione).data().toString(), QStringLiteral("RIGA 6"));

    modello.mostraRighe(base.dati(), 2024, 8);
    EXPECT_EQ(numeriRiga(modello), (QList<int>{1, 2}));
    modello.mostraRighe(base.dati(), 2024, 9);
    EXPECT_EQ(modello.rowCount(), 0);
    EXPECT_EQ(modello.columnCount(), M::colonnaTessera + 1);  // an empty receipt keeps the columns
    // Five calls, five resets: the empty receipt resets the model too.
    EXPECT_EQ(azzeramenti.size(), 5);
}

TEST(ModelloRigheScontrino, colonneIntestazioniEFormati)
{
    BaseTemporanea base;
    Riga r;
    r.quantita = 2.5;
    r.prezzo = 1234.5;
    r.totrig = 3086.25;
    r.tessera = QStringLiteral("T1");
    inserisciRiga(base.dati(), r);
    M modello;
    modello.mostraRighe(base.dati(), r.anno, r.numero);

    ASSERT_EQ(modello.rowCount(), 1);
    EXPECT_EQ(modello.headerData(M::colonnaDescrizione, Qt::Horizontal).toString(), QStringLiteral("Descrizione"));
    EXPECT_EQ(modello.headerData(M::colonnaQuantita, Qt::Horizontal).toString(), QStringLiteral("Qtà"));
    EXPECT_EQ(modello.headerData(M::colonnaBns, Qt::Horizontal).toString(), QStringLiteral("bns"));
    EXPECT_EQ(modello.index(0, M::colonnaPrezzo).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(modello.index(0, M::colonnaTotale).data().toString(), QStringLiteral("3.086,25"));
    EXPECT_EQ(modello.index(0, M::colonnaQuantita).data().toString(), QStringLiteral("2,5"));
    // The display text is formatted for reading, while the edit role keeps the plain number.
    EXPECT_DOUBLE_EQ(modello.index(0, M::colonnaPrezzo).data(Qt::EditRole).toDouble(), 1234.5);
    EXPECT_EQ(modello.index(0, M::colonnaPrezzo).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(modello.index(0, M::colonnaTessera).data().toString(), QStringLiteral("T1"));
    EXPECT_TRUE(modello.index(0, M::colonnaCodOfferta).data().isValid());
}

}  // namespace
