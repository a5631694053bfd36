/*
 * Checks the day-closing archive step against a test database: lines move from movimenti to venmo,
 * the day's totals and counters go back to zero, and the closing time is stamped. Each test starts
 * from the day prepared by GiornataDiProva, adjusts it with raw SQL, runs the closing and reads
 * the tables back. Most call archiviaGiornata directly through archivia(); two also run
 * eseguiChiusuraGiornata with a recording driver, to check the status it returns. The failure
 * cases matter as much as the successes: a refused or interrupted closing must leave the day's
 * rows as they were.
 */
#include "closing/archiviazioneGiornata.h"
#include "closing/chiusuraGiornata.h"
#include "closing/configurazioneChiusura.h"
#include "support/driverDitronRegistrato.h"

#include "giornataDiProva.h"

namespace {

// The order matters: righeDi reads these columns by position, and the literal 29 in the loops
// below must match the length of this list. A column added here without raising those bounds would
// go unchecked.
const QString colonneArchiviate = QStringLiteral(
    "codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, prezzo, quantita, bflag1, bflag2, "
    "bflag3, operatore, descrizione, totrig, eanrig, sconto, codrep, desrep, codofferta, desoff, tessera, "
    "progressivo, iva, codcam, descam, turno, valorenom");

class ArchiviazioneGiornataTest : public GiornataDiProva {
protected:
    // The configuration is read again at every call, so a change a test makes to utenti just
    // before is seen by the closing.
    bool archivia() { return archiviaGiornata(leggiConfigurazioneChiusura(base.cartella(), base.dati()), base.dati()); }

    // Reads a table as a list of rows that can be compared cell by cell. The same column list
    // serves both tables, so index i means the same column before and after the move.
    QList<QVariantList> righeDi(const char* tabella)
    {
        QList<QVariantList> tutte;
        // Sorting by receipt and line number makes row i of movimenti line up with row i of venmo.
        // The year is not in the sort, so test data should not reuse a receipt number across
        // years.
        QSqlQuery query = db::esegui(
            base.dati(),
            QStringLiteral("SELECT %1 FROM %2 ORDER BY bnumer, bns").arg(colonneArchiviate, QLatin1String(tabella)));
        while (query.next()) {
            QVariantList riga;
            for (int i = 0; i < 29; ++i) riga << query.value(i);
            tutte << riga;
        }
        return tutte;
    }
};

TEST_F(ArchiviazioneGiornataTest, LeVentinoveColonneCopiateComeSonoEAltroNo)
{
    // A line with every column set, including the four that stay behind, and a money line.
    esegui("INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, prezzo, "
           "quantita, bflag1, bflag2, bflag3, operatore, descrizione, totrig, eanrig, sconto, codrep, desrep, "
           "codofferta, desoff, tessera, progressivo, iva, codcam, descam, turno, valorenom, tipart, escludopunti, "
           "aggiornogiacenza, tiposconto) VALUES (1, 3, 1, 2025, 42, 1, '2025-06-30 00:00:00', "
           "'2025-06-30 10:11:12', 2.35, 1.5, NULL, 'S', 'S', 7, 'PANE È BUONO', 3.525, '8001234567890', 0.25, 4, "
           "'FORNO', 9, 'OFFERTA', '9900001', 17, '10', 2, 'CAMBIO', 1, 5.5, 5, 1, 'S', 'TP')");
    // Only five columns are given, so this line also carries unset columns through the copy.
    esegui("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, bflag3) VALUES (2025, 43, 1, 17, 'S')");
    // Taken while receipt 43 still has bflag3 'S'. The update to 'P' below must be undone before
    // archiving, or the final comparison would differ on that column.
    const QList<QVariantList> prima = righeDi("movimenti");

    // A receipt still open (never printed) keeps every line where it is.
    esegui("UPDATE movimenti SET bflag3 = 'P' WHERE bnumer = 43");
    // One open receipt blocks the whole day: the lines of 41 and 42 stay in movimenti too, not
    // just those of 43.
    EXPECT_FALSE(archivia());
    EXPECT_EQ(righe("venmo"), 0);
    EXPECT_EQ(righe("movimenti"), prima.size());
    esegui("UPDATE movimenti SET bflag3 = 'S' WHERE bnumer = 43");

    ASSERT_TRUE(archivia());

    EXPECT_EQ(righe("movimenti"), 0);
    const QList<QVariantList> dopo = righeDi("venmo");
    ASSERT_EQ(dopo.size(), prima.size());
    for (int i = 0; i < prima.size(); ++i)
        for (int colonna = 0; colonna < 29; ++colonna) {
            // Null is compared separately because toString gives an empty string both for NULL and
            // for empty text, so the next check alone would miss one turning into the other.
            EXPECT_EQ(dopo[i][colonna].isNull(), prima[i][colonna].isNull()) << i << " " << colonna;
            EXPECT_EQ(dopo[i][colonna].toString(), prima[i][colonna].toString()) << i << " " << colonna;
        }
    // The source line had 'S' and 'TP' in these columns, so NULL in venmo shows that they were not
    // copied.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM venmo WHERE aggiornogiacenza IS NOT NULL "
                                    "OR tiposconto IS NOT NULL"))
                  .toInt(),
              0);
    // The line with its Nulls (desrep, codcam, descam, turno never filled) keeps them.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM venmo WHERE bnumer = 41 AND desrep IS NULL AND codcam IS "
                                    "NULL AND descam IS NULL AND turno IS NULL"))
                  .toInt(),
              3);
}

TEST_F(ArchiviazioneGiornataTest, AzzeramentiDellaCassaEDelGiorno)
{
    // A second till with the distinct values 1 to 10, whose sum is 55. The closing belongs to till
    // 1 and must not touch this row.
    esegui("INSERT INTO totali (nrcassa, apertura, bancomat, carte, tickets, contanti, prelievi, versamenti, acconti, "
           "saldo, saldoc) VALUES (2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)");
    // apertura starts as NULL to check that the reset writes a real zero and does not leave the
    // gap in place.
    esegui("UPDATE totali SET apertura = NULL, bancomat = 3, carte = 4, tickets = 5, prelievi = 6, versamenti = 7, "
           "acconti = 8 WHERE nrcassa = 1");
    esegui("INSERT INTO reparti (reparto, descrizione, incasso, \"quantità\") VALUES (2, 'BEVANDE', NULL, NULL)");
    esegui("INSERT INTO commessi (codcommesso, dsccommesso, tot_scontrini_annullati) VALUES (2, 'ANNA', 3)");
    // The working year is 2024: its counter keeps its number, the calendar year's is reset.
    esegui("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, 2024, 'RI', 900), (1, 2025, 'PG', 55)");
    esegui("INSERT INTO stampeinsospeso (bannoc, bnumer, primocomando, statoriga) VALUES (2025, 7, 3, 'F')");

    ASSERT_TRUE(archivia());

    const QString stampo = QStringLiteral("2025-06-30 21:15:00");
    QSqlQuery cassa = db::esegui(base.dati(),
                                 QStringLiteral("SELECT apertura, bancomat, carte, tickets, contanti, prelievi, "
                                                "versamenti, acconti, saldo, saldoc, dataultimachiusura "
                                                "FROM totali WHERE nrcassa = 1"));
    ASSERT_TRUE(cassa.next());
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(cassa.value(i).isNull()) << i;
        EXPECT_EQ(cassa.value(i).toDouble(), 0) << i;
    }
    EXPECT_EQ(cassa.value(9).toDouble(), 20);  // saldoc carries over
    EXPECT_EQ(cassa.value(10).toString(), stampo);
    // 1 + 2 + ... + 10 = 55. In SQL a single NULL would make the whole sum NULL, so this also
    // catches a column that was blanked.
    EXPECT_EQ(valore(QStringLiteral("SELECT apertura + bancomat + carte + tickets + contanti + prelievi + versamenti "
                                    "+ acconti + saldo + saldoc FROM totali WHERE nrcassa = 2"))
                  .toInt(),
              55);
    EXPECT_TRUE(valore(QStringLiteral("SELECT dataultimachiusura FROM totali WHERE nrcassa = 2")).isNull());

    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM reparti WHERE incasso = 0 AND \"quantità\" = 0")).toInt(), 2);
    // A NULL total does not satisfy "= 0", so matching the full row count means that each clerk
    // was reset to an actual zero.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM commessi WHERE tot_scontrini = 0 AND "
                                    "tot_scontrini_annullati = 0 AND tot_incasso = 0"))
                  .toInt(),
              righe("commessi"));
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE anno = 2025 AND tipo = 'RI'")).toInt(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE anno = 2024 AND tipo = 'RI'")).toInt(), 900);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE anno = 2025 AND tipo = 'PG'")).toInt(), 55);
    EXPECT_EQ(righe("stampeinsospeso"), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT dataOra FROM info WHERE codInfo = 1")).toString(), stampo);
    EXPECT_TRUE(valore(QStringLiteral("SELECT dataOra FROM info WHERE codInfo = 2")).isNull());
}

TEST_F(ArchiviazioneGiornataTest, SecondaChiusuraNonSpostaNullaERinnovaGliStampi)
{
    ASSERT_TRUE(archivia());
    // Moves the clock from 21:15 to 22:00, so the second closing's stamps can be told from the
    // first's. With movimenti already empty, the closing must still succeed.
    orologioFisso.imposta(QDateTime(QDate(2025, 6, 30), QTime(22, 0, 0)));
    ASSERT_TRUE(archivia());
    EXPECT_EQ(righe("venmo"), 3);
    EXPECT_EQ(righe("movimenti"), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT dataOra FROM info WHERE codInfo = 1")).toString(),
              QStringLiteral("2025-06-30 22:00:00"));
    EXPECT_EQ(valore(QStringLiteral("SELECT dataultimachiusura FROM totali WHERE nrcassa = 1")).toString(),
              QStringLiteral("2025-06-30 22:00:00"));
    // No counter row made where there was none.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM numeri")).toInt(), 1);
}

TEST_F(ArchiviazioneGiornataTest, SenzaNumeroDiCassaNienteSiMuove)
{
    esegui("UPDATE utenti SET nrcassa = NULL");
    EXPECT_FALSE(archivia());
    // ASSERT rather than EXPECT, since the lines below index the first message and must not run on
    // an empty list.
    ASSERT_EQ(messaggi.mostrati().size(), 1);
    EXPECT_EQ(messaggi.mostrati()[0].stile, 48);
    EXPECT_EQ(messaggi.mostrati()[0].titolo, QStringLiteral("chiusura"));
    giornataIntatta();

    // No till row at all: no device step, the same stop, status non-zero.
    esegui("DELETE FROM utenti");
    DriverDitronRegistrato ditron;
    EXPECT_EQ(eseguiChiusuraGiornata(base.cartella(), ditron), archiviazioneFallita);
    EXPECT_TRUE(ditron.chiamate.isEmpty());
    giornataIntatta();
}

TEST_F(ArchiviazioneGiornataTest, UnErroreAMetaNonPerdeNeDuplicaRighe)
{
    esegui("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
           "INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord) SELECT 2025, 100, i, 3 FROM n");
    // The first 999 inserts pass and the 1000th fails, partway through the 1503 lines.
    // RAISE(ABORT) undoes only the statement that failed, so rows copied by earlier statements
    // would disappear only through a rollback of the transaction.
    esegui("CREATE TRIGGER venmo_pieno BEFORE INSERT ON venmo WHEN (SELECT COUNT(*) FROM venmo) >= 999 "
           "BEGIN SELECT RAISE(ABORT, 'venmo pieno'); END");

    DriverDitronRegistrato ditron;
    EXPECT_EQ(eseguiChiusuraGiornata(base.cartella(), ditron), archiviazioneFallita);
    ASSERT_EQ(messaggi.mostrati().size(), 1);
    EXPECT_TRUE(messaggi.mostrati()[0].prompt.startsWith(QStringLiteral("ATTENZIONE! ")));
    EXPECT_EQ(messaggi.mostrati()[0].titolo, QStringLiteral("chiusura"));
    EXPECT_EQ(righe("movimenti"), 1503);
    EXPECT_EQ(righe("venmo"), 0);
    // The balance, the receipt counter and the stamp still hold their values from before the
    // closing, so the resets must not survive a failed move.
    EXPECT_EQ(valore(QStringLiteral("SELECT saldo FROM totali WHERE nrcassa = 1")).toInt(), 70);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI'")).toInt(), 41);
    EXPECT_TRUE(valore(QStringLiteral("SELECT dataOra FROM info WHERE codInfo = 1")).isNull());

    // Once the archive takes them, the next closing moves every line exactly once.
    esegui("DROP TRIGGER venmo_pieno");
    EXPECT_EQ(eseguiChiusuraGiornata(base.cartella(), ditron), chiusuraRiuscita);
    // Exactly 1503 shows that the failed attempt left no copies behind to be counted twice.
    EXPECT_EQ(righe("venmo"), 1503);
    EXPECT_EQ(righe("movimenti"), 0);
}

}  // namespace
