/*
 * Kills a process that is storing receipt lines and checks that the till reopens on the same file
 * without losing them. The writer prints how many lines it has stored; the test keeps the last
 * number read, reopens the sale on that database and compares the number with the shared state,
 * the screen and the table itself.
 */
#include "schermoVendita.h"

#include "sale/righeScontrino.h"
#include "till/tabellaMovimenti.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>

namespace {

// Gives an empty string when neither place holds an executable, and the test then fails rather
// than skips.
QString programmaScriviRighe()
{
    const QString cartella = qEnvironmentVariable("VESK_BIN_DIR");
    for (const QString& percorso :
         {cartella + QStringLiteral("/tests/scriviRighe"), cartella + QStringLiteral("/scriviRighe")})
        if (QFileInfo(percorso).isExecutable()) return percorso;
    return {};
}

// A sale killed while its lines were being written: the reload gives back every line the writer
// reported as stored.
TEST_F(SchermoVendita, ricaricaDopoUnaVenditaInterrotta)
{
    const QString programma = programmaScriviRighe();
    ASSERT_FALSE(programma.isEmpty()) << "scriviRighe not found under VESK_BIN_DIR";

    QProcess scrittore;
    scrittore.start(programma,
                    {base.percorsoDati(), QString::number(anno), QStringLiteral("42"), QStringLiteral("1000"),
                     QStringLiteral("5")});
    ASSERT_TRUE(scrittore.waitForStarted());
    int scritte = 0;
    // Ends at 25 lines, or when nothing arrives for five seconds. The inner loop takes every
    // complete line waiting, so the last number may be past 25.
    while (scritte < 25 && scrittore.waitForReadyRead(5000)) {
        while (scrittore.canReadLine()) scritte = scrittore.readLine().trimmed().toInt();
    }
    scrittore.kill();
    // Numbers printed just before the kill may still be unread, so the output is read once more
    // after the process has ended; without them the upper bound below would be too low.
    scrittore.waitForFinished();
    while (scrittore.canReadLine()) scritte = scrittore.readLine().trimmed().toInt();
    ASSERT_GE(scritte, 25);
    ASSERT_LT(scritte, 1000) << "the writer should have been killed in the middle";

    db::chiudiDatabase(base.percorsoDati());  // the till starts again on its file
    ASSERT_TRUE(apri());
    // numeroRiga is the number the next line will get, hence one less.
    const int ricaricate = statoCondiviso().numeroRiga - 1;
    EXPECT_GE(ricaricate, scritte);
    EXPECT_LE(ricaricate, scritte + 1);  // at most the line stored after the last report
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QString::number(ricaricate));

    TabellaMovimenti movimenti;
    const RigheScontrino righe = leggiRigheScontrino(movimenti, base.dati(), anno, 42);
    EXPECT_EQ(righe.numeroRighe, ricaricate);
    QSqlQuery verifica = db::esegui(base.dati(), QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(verifica.next());
    EXPECT_EQ(verifica.value(0).toString(), QStringLiteral("ok"));
    // Thirty lines with number 12 missing would give a count of 29 and a max of 30.
    QSqlQuery buchi = db::esegui(
        base.dati(),
        QStringLiteral("SELECT count(*), min(bns), max(bns) FROM movimenti WHERE bannoc = ? AND bnumer = 42"), {anno});
    ASSERT_TRUE(buchi.next());
    EXPECT_EQ(buchi.value(1).toInt(), 1);
    EXPECT_EQ(buchi.value(2).toInt(), buchi.value(0).toInt());  // numbered without gaps
}

}  // namespace
