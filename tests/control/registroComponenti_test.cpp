/*
 * Drives the control as a shared library loaded through a registry file, the way a client would
 * that knows only a program identifier and numeric member ids. The fixture registers the built
 * library in a temporary folder and creates one component from it, and the tests then read, write
 * and call members through that component. Each access returns an invocation code, separate from
 * the method's own result, and arguments passed by reference come back in the argument list. The
 * last test compares this route with direct use of the class header.
 */
#include "control/lumeraApi.h"
#include "control/orviCTL.h"
#include "platform/registroComponenti.h"

#include "support/simulatoreOrvi.h"
#include "support/variabileAmbiente.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumera;

namespace {

// The library as the build made it, registered in a registry file of a temporary folder.
class ComponenteRegistrato : public ::testing::Test {
protected:
    // The steps depend on each other: the library must be registered before crea can find it by
    // progId. Without VESK_LUMERA_DIR the tests are skipped rather than failed, and a failed
    // ASSERT here keeps the test body from running with a null componente.
    void SetUp() override
    {
        const QString cartella = qEnvironmentVariable("VESK_LUMERA_DIR");
        if (cartella.isEmpty()) GTEST_SKIP() << "VESK_LUMERA_DIR not set";
        ASSERT_TRUE(temporanea.isValid());
        libreria = QDir(cartella).filePath(QStringLiteral("liblumera.so"));
        registro = temporanea.filePath(QStringLiteral("vesk/componenti.ini"));
        QString errore;
        ASSERT_TRUE(registraComponente(libreria, registro, &errore)) << errore.toStdString();
        componente = ComponenteInProcesso::crea(QLatin1String(progId), registro, &errore);
        ASSERT_TRUE(componente) << errore.toStdString();
    }

    // Reads a property and reports a bad invocation code with the member id. The check is an
    // EXPECT, so the caller goes on and its own comparison runs too.
    QVariant leggi(int membro)
    {
        QVariant valore;
        EXPECT_EQ(componente->leggi(membro, valore), invocaOk) << membro;
        return valore;
    }

    // Declared first and so destroyed last: the component is released before the folder holding
    // the registry, and in one test the copied library, is deleted.
    QTemporaryDir temporanea;
    QString libreria;
    QString registro;
    std::unique_ptr<ComponenteInProcesso> componente;
};

// A registry entry naming a file that is not the control (a text file, another library, nothing) is
// replaced by the program's own library; a good entry stays.
TEST_F(ComponenteRegistrato, VoceCheNonEIlControlloSostituitaDallaLibreriaPropria)
{
    const QString testo = temporanea.filePath(QStringLiteral("finta.so"));
    QFile file(testo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("non una libreria\n");
    // Closed here so that the text is on disk before the file is tried as a library.
    file.close();
    const QString altraLibreria = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    const QString copia = temporanea.filePath(QStringLiteral("copia/liblumera.so"));
    // QFile::copy does not create missing folders, so the target folder must exist first.
    QDir().mkpath(QFileInfo(copia).path());
    ASSERT_TRUE(QFile::copy(libreria, copia));
    // The three entries fail in different ways: one is no library at all, one loads but is not the
    // control, and one does not exist.
    for (const QString& voce : {testo, altraLibreria, temporanea.filePath(QStringLiteral("mancante.so"))}) {
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // entry out before assicuraRegistrazione reads the registry.
        QSettings(registro, QSettings::IniFormat).setValue(QLatin1String(progId) + QStringLiteral("/libreria"), voce);
        QString errore;
        EXPECT_TRUE(assicuraRegistrazione(QLatin1String(progId), copia, registro, &errore)) << errore.toStdString();
        // Canonical paths are compared so that symbolic links or relative parts in either path do
        // not matter.
        EXPECT_EQ(QFileInfo(libreriaRegistrata(QLatin1String(progId), registro)).canonicalFilePath(),
                  QFileInfo(copia).canonicalFilePath())
            << voce.toStdString();
        EXPECT_TRUE(ComponenteInProcesso::crea(QLatin1String(progId), registro)) << voce.toStdString();
    }
    // The registry now names copia, which is a valid control, so offering libreria instead must
    // leave the entry alone.
    EXPECT_TRUE(assicuraRegistrazione(QLatin1String(progId), libreria, registro));
    EXPECT_EQ(QFileInfo(libreriaRegistrata(QLatin1String(progId), registro)).canonicalFilePath(),
              QFileInfo(copia).canonicalFilePath());
}

TEST_F(ComponenteRegistrato, LaRegistrazioneScriveProgIdEPercorso)
{
    EXPECT_EQ(QFileInfo(libreriaRegistrata(QLatin1String(progId), registro)).canonicalFilePath(),
              QFileInfo(libreria).canonicalFilePath());
    QString errore;
    EXPECT_FALSE(ComponenteInProcesso::crea(QStringLiteral("altro.Componente"), registro, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST_F(ComponenteRegistrato, ProprietaPerIdentificatore)
{
    EXPECT_EQ(leggi(idTCPPort).toInt(), 9101);
    EXPECT_EQ(leggi(idTCPAddress).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(leggi(idUsaDebug).toBool(), false);
    EXPECT_EQ(componente->scrivi(idDest, 2), invocaOk);
    EXPECT_EQ(leggi(idDest).toInt(), 2);
    // Text holding a number is converted on the way in, so "20" reads back as 20.
    EXPECT_EQ(componente->scrivi(idSleepENQ, QStringLiteral("20")), invocaOk);
    EXPECT_EQ(leggi(idSleepENQ).toInt(), 20);
    // A number too large for the property and a text that is no number give different codes, and
    // neither write disturbs the stored 20.
    EXPECT_EQ(componente->scrivi(idSleepENQ, 70000), overflow);
    EXPECT_EQ(componente->scrivi(idSleepENQ, QStringLiteral("venti")), tipoNonCorrispondente);
    EXPECT_EQ(leggi(idSleepENQ).toInt(), 20);
    QVariant nessuno;
    EXPECT_EQ(componente->leggi(999, nessuno), membroSconosciuto);
}

TEST_F(ComponenteRegistrato, MetodiConArgomentiPerRiferimento)
{
    QVariant risultato;
    // Both arguments are outputs as well: hexadecimal 1A comes back as decimal "26" and the empty
    // text as the message, while the returned 1 is the post-action.
    QVariantList argomenti{QStringLiteral("1A"), QString()};
    ASSERT_EQ(componente->chiama(idCheckSubErr, argomenti, risultato), invocaOk);
    EXPECT_EQ(risultato.toInt(), 1);
    EXPECT_EQ(argomenti, QVariantList({QStringLiteral("26"), QStringLiteral("Busy, reinvia il comando")}));

    // On a failed conversion the call returns a code instead of letting the exception out. The
    // field stays as passed, but the old message has already been emptied.
    argomenti = {QStringLiteral("ZZ"), QStringLiteral("vecchio")};
    EXPECT_EQ(componente->chiama(idCheckSubErr, argomenti, risultato), tipoNonCorrispondente);
    EXPECT_EQ(argomenti, QVariantList({QStringLiteral("ZZ"), QString()}));
    // Nine hexadecimal digits need more than 32 bits, hence overflow and not a type mismatch.
    argomenti = {QStringLiteral("123456789"), QString()};
    EXPECT_EQ(componente->chiama(idCheckSubErr, argomenti, risultato), overflow);

    argomenti = {QStringLiteral("x/")};
    ASSERT_EQ(componente->chiama(idLoadSingleTicketCommand, argomenti, risultato), invocaOk);
    EXPECT_EQ(risultato.toInt(), 1);
    const VariabileAmbiente porta("VESK_COM42", "/nonexistent/ttyORVI");
    ASSERT_EQ(componente->scrivi(idCOMPortNum, 42), invocaOk);
    argomenti = {QStringLiteral("prima")};
    // The invocation succeeds even though the method itself reports failure: invocaOk says only
    // that the call was made, and the outcome is in risultato.
    ASSERT_EQ(componente->chiama(idInitCommunication, argomenti, risultato), invocaOk);
    EXPECT_FALSE(risultato.toBool());
    EXPECT_EQ(argomenti.at(0).toString(), QStringLiteral("Inizializzazione Seriale fallita"));

    // The line count goes in as 5 and must come back as 0 through the third argument.
    argomenti = {0, 0, 5};
    ASSERT_EQ(componente->chiama(idReadDebug, argomenti, risultato), invocaOk);
    EXPECT_EQ(risultato.toString(), QStringLiteral("N/A"));
    EXPECT_EQ(argomenti.at(2).toInt(), 0);

    // checksum takes one argument, so an empty list is rejected by count.
    argomenti = {};
    EXPECT_EQ(componente->chiama(idChecksum, argomenti, risultato), numeroArgomentiErrato);
    argomenti = {QStringLiteral("?/")};
    ASSERT_EQ(componente->chiama(idChecksum, argomenti, risultato), invocaOk);
    EXPECT_EQ(risultato.toString(), QStringLiteral("10"));
}

TEST_F(ComponenteRegistrato, DispatchEHeaderVedonoLoStessoStato)
{
    SimulatoreOrvi sim;
    ASSERT_TRUE(sim.avviaUdp(QHostAddress(QStringLiteral("127.0.0.2"))));
    SimulatoreOrvi::RispostaComando r;
    r.dati = "DAL DISPATCH/";
    // The reply is queued before anything is sent, so it is ready when the command reaches the
    // simulator.
    sim.accodaComando(r);
    ASSERT_EQ(componente->scrivi(idDest, orviOCX::TCPIP), invocaOk);
    // The model must be set to Zir, because InitCommunication refuses a Pel over TCPIP.
    ASSERT_EQ(componente->scrivi(idMFType, orviOCX::OrviZir), invocaOk);
    ASSERT_EQ(componente->scrivi(idTCPAddress, QStringLiteral("127.0.0.2")), invocaOk);
    ASSERT_EQ(componente->scrivi(idTCPPort, sim.porta()), invocaOk);
    QVariant risultato;
    QVariantList argomenti{QString()};
    ASSERT_EQ(componente->chiama(idInitCommunication, argomenti, risultato), invocaOk);
    ASSERT_TRUE(risultato.toBool()) << argomenti.at(0).toString().toStdString();
    argomenti = {QStringLiteral("?"), QStringLiteral("prima")};
    ASSERT_EQ(componente->chiama(idPrintSingleCMD, argomenti, risultato), invocaOk);
    EXPECT_TRUE(risultato.toBool());
    // The reply handed back is the queued text with three "00" fields in front of it.
    EXPECT_EQ(argomenti.at(1).toString(), QStringLiteral("00/00/00/DAL DISPATCH/"));

    // The instance behind the dispatch is an orviCTL, and the status record is one per process.
    auto* stessoOggetto = static_cast<orviCTL*>(componente->oggetto());
    EXPECT_EQ(stessoOggetto->TCPPort(), sim.porta());
    // This second control has sent nothing and was created outside the component, so the reply it
    // reads can only come from the shared status record.
    orviCTL altro;
    EXPECT_EQ(altro.ReadPstatus(orviOCX::PS_FullReply), QStringLiteral("00/00/00/DAL DISPATCH/"));
}

}  // namespace
