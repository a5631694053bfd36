#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "support/variabileAmbiente.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The server's database is the share's dati.mdb under the folder where the share is mounted, opened
// as a shared file; a path that is not a server share is refused rather than read as a local folder.
TEST(BasiDati, ServerDatabaseIsTheSharesFileOpenedAsShared)
{
    QTemporaryDir radice;
    const VariabileAmbiente montaggio("VESK_SHARE_ROOT", QFile::encodeName(radice.path()));
    ASSERT_TRUE(QDir(radice.path()).mkpath(QStringLiteral("server/vesk")));
    const QString file = radice.filePath(QStringLiteral("server/vesk/dati.mdb"));
    ConfigurazioneCassa configurazione;
    configurazione.percorsoServer = QStringLiteral("\\\\server\\vesk");

    try {
        datiServer(configurazione);
        FAIL() << "a missing server file was opened";
    } catch (const db::ErroreDatabase& errore) {
        EXPECT_EQ(errore.causa(), db::CausaErrore::fileMancante);
        EXPECT_EQ(errore.file(), file);
    }

    ASSERT_TRUE(preparaDatabase(file, db::TipoDatabase::Server).riuscito);
    {
        const QSqlDatabase server = datiServer(configurazione);
        EXPECT_EQ(server.connectionName(), db::nomeConnessione(file));
        QSqlQuery modo = db::esegui(server, QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(modo.next());
        EXPECT_EQ(modo.value(0).toString(), QStringLiteral("delete"));
    }
    db::chiudiDatabase(file);

    for (const char* percorso : {"C:\\vesk", "\\\\server", "\\\\server\\..\\vesk", ""}) {
        configurazione.percorsoServer = QString::fromLatin1(percorso);
        EXPECT_THROW(datiServer(configurazione), db::ErroreDatabase) << percorso;
    }
}
