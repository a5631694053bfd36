/*
 * Drives ClientFtp against a real FTP server started by each test, through login, folder changes,
 * listing, upload, download and deletion. A session goes in order: settings, ftpConnetti,
 * ftpCambiaCartella, then the file calls, which work in the folder entered. The calls give 1 for
 * success and 0 for failure, while ftpContaFile gives a count.
 */
#include "exchange/clientFtp.h"
#include "support/serverFtp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only stores the settings; the connection is opened later by ftpConnetti. It can be called again
// on the same object, as after a refused login.
void imposta(ClientFtp& ftp, const ServerFtp& server, const QString& password = ServerFtp::password())
{
    ftp.ftpServer(QStringLiteral("127.0.0.1"));
    ftp.ftpPorta(server.porta());
    ftp.ftpUtente(ServerFtp::utente());
    ftp.ftpPassword(password);
    ftp.impostaTempiMassimi(5, 5);
}

TEST(ClientFtp, PasswordErrataECartellaMancante)
{
    ServerFtp server;
    server.scrivi(QStringLiteral("clienti/articoli/001023A.txt"), "x");
    ClientFtp ftp;
    imposta(ftp, server, QStringLiteral("sbagliata"));
    EXPECT_EQ(ftp.ftpConnetti(), 0);
    // The error text must not repeat the password that was tried.
    EXPECT_FALSE(ftp.ultimoErrore().contains(QStringLiteral("sbagliata")));

    imposta(ftp, server);
    ASSERT_EQ(ftp.ftpConnetti(), 1);
    // A failed change must leave the session usable, since the next call goes on without a new
    // login.
    EXPECT_EQ(ftp.ftpCambiaCartella(QStringLiteral("clienti/manca")), 0);
    // Backslashes are accepted as path separators.
    ASSERT_EQ(ftp.ftpCambiaCartella(QStringLiteral("clienti\\articoli")), 1);
    ASSERT_EQ(ftp.ftpContaFile(), 1);
    EXPECT_EQ(ftp.ftpNomeFile(0), QStringLiteral("001023A.txt"));
}

TEST(ClientFtp, CartellaRifiutata)
{
    // The folder exists but the server refuses it, and the caller sees the same 0 as for a missing
    // one.
    ServerFtp server({.cartellaRifiutata = QStringLiteral("download")});
    server.scrivi(QStringLiteral("download/vesk.zip"), "x");
    ClientFtp ftp;
    imposta(ftp, server);
    ASSERT_EQ(ftp.ftpConnetti(), 1);
    EXPECT_EQ(ftp.ftpCambiaCartella(QStringLiteral("download")), 0);
}

TEST(ClientFtp, CartellaDiSolaScritturaSiEntraSenzaElencarla)
{
    // The server lets the client enter this folder but not list it, so entering must not depend on
    // a listing.
    ServerFtp server({.cartellaSoloScrittura = QStringLiteral("clienti/vendite")});
    QTemporaryDir locale;
    QFile file(locale.filePath(QStringLiteral("001023.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("riga\r\n");
    file.close();
    ClientFtp ftp;
    imposta(ftp, server);
    ASSERT_EQ(ftp.ftpConnetti(), 1);
    ASSERT_EQ(ftp.ftpCambiaCartella(QStringLiteral("clienti/vendite")), 1);
    // -1 means that the listing failed, as distinct from 0 files in an empty folder.
    EXPECT_EQ(ftp.ftpContaFile(), -1);
    ASSERT_EQ(ftp.ftpInvia(file.fileName(), QStringLiteral("001023.txt")), 1);
    EXPECT_EQ(server.leggi(QStringLiteral("clienti/vendite/001023.txt")), QByteArray("riga\r\n"));
    // The next folder is found from the login folder again, not from the one entered before.
    server.scrivi(QStringLiteral("clienti/articoli/001023A.txt"), "x");
    ASSERT_EQ(ftp.ftpCambiaCartella(QStringLiteral("clienti/articoli")), 1);
    ASSERT_EQ(ftp.ftpContaFile(), 1);
    EXPECT_EQ(ftp.ftpNomeFile(0), QStringLiteral("001023A.txt"));
}

TEST(ClientFtp, FileWindowsAndataERitornoByteSuByte)
{
    ServerFtp server;
    QDir(server.radice()).mkpath(QStringLiteral("clienti/vendite"));
    QTemporaryDir locale;
    // CRLF line ends and bytes above 127 that are not valid UTF-8: any text conversion on the way
    // would change them. With 27 bytes here and 20000 lines of 15 bytes, the file has 300027
    // bytes.
    QByteArray contenuto = "001023;CAFF\xC8 \x80 1;\r\nriga 2\r\n";
    for (int i = 0; i < 20000; ++i) contenuto += "0123456789;\x92\x93\r\n";
    QFile file(locale.filePath(QStringLiteral("uscita.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
    file.close();

    ClientFtp ftp;
    imposta(ftp, server);
    qint64 ultimo = 0;
    // Keeps the highest count reported, which must reach the full size of the file by the end of
    // the upload.
    ftp.impostaAvanzamento([&](qint64 fatti, qint64) { ultimo = std::max(ultimo, fatti); });
    ASSERT_EQ(ftp.ftpConnetti(), 1);
    ASSERT_EQ(ftp.ftpCambiaCartella(QStringLiteral("clienti/vendite/")), 1);
    ASSERT_EQ(ftp.ftpInvia(file.fileName(), QStringLiteral("001023.txt")), 1);
    EXPECT_EQ(server.leggi(QStringLiteral("clienti/vendite/001023.txt")), contenuto);
    // No partial file under the hidden temporary name may stay beside the finished one.
    EXPECT_FALSE(server.esiste(QStringLiteral("clienti/vendite/.001023.txt.part")));
    EXPECT_EQ(ultimo, contenuto.size());

    const QString ritorno = locale.filePath(QStringLiteral("ritorno.txt"));
    ASSERT_EQ(ftp.ftpScarica(QStringLiteral("001023.txt"), ritorno), 1);
    QFile letto(ritorno);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), contenuto);

    ASSERT_EQ(ftp.ftpCancellaFile(QStringLiteral("001023.txt")), 1);
    EXPECT_FALSE(server.esiste(QStringLiteral("clienti/vendite/001023.txt")));
    EXPECT_EQ(ftp.ftpCancellaFile(QStringLiteral("manca.txt")), 0);
    ftp.ftpDisconnetti();
}

TEST(ClientFtp, ServerFermoFallisceEntroIlTempoMassimo_Lento)
{
    ServerFtp server;
    server.scrivi(QStringLiteral("download/vesk.zip"), "x");
    ClientFtp ftp;
    imposta(ftp, server);
    ftp.impostaTempiMassimi(2, 2);
    // The login is done while the server still answers, so the stall hits a session already open.
    ASSERT_EQ(ftp.ftpConnetti(), 1);
    server.sospendi();
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_EQ(ftp.ftpCambiaCartella(QStringLiteral("download")), 0);
    // The limit is well above the timeouts set, to allow for a slow machine, yet still catches a
    // call that hangs.
    EXPECT_LT(tempo.elapsed(), 8000);
    EXPECT_FALSE(ftp.ultimoErrore().isEmpty());
    // The server is resumed before its destructor runs at the end of the test.
    server.riprendi();
}

}  // namespace
