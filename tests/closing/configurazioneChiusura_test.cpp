/*
 * Checks how the till's settings are read from the database, above all what replaces null, empty
 * or malformed values. Each test changes rows through SQL and then reads the configuration again,
 * because the returned structure is a copy that does not follow later updates.
 */
#include "closing/configurazioneChiusura.h"

#include "giornataDiProva.h"

namespace {

using ConfigurazioneChiusuraTest = GiornataDiProva;

TEST_F(ConfigurazioneChiusuraTest, RigaDellaCassaConLeRegoleDeiNull)
{
    ConfigurazioneChiusura c = leggiConfigurazioneChiusura(base.cartella(), base.dati());
    EXPECT_EQ(c.percorsoDati, base.percorsoDati());
    EXPECT_EQ(c.fileScontrinoOrvi, base.cartella() + QStringLiteral("/orvi/scontrino.tx"));
    EXPECT_EQ(c.fileComandiDitron, base.cartella() + QStringLiteral("/ditron/comandi.txt"));
    EXPECT_EQ(c.fileLogDitron, base.cartella() + QStringLiteral("/ditron/log_ditron.txt"));
    EXPECT_EQ(c.numeroCassa, QStringLiteral("1"));
    EXPECT_EQ(c.nomeOperatore, QStringLiteral("MASTER"));
    EXPECT_EQ(c.stampanteConfigurata.toString(), QStringLiteral("2"));
    EXPECT_EQ(c.tipoRapportoChiusura, QStringLiteral("M"));
    EXPECT_EQ(c.portaStampante, 3);

    // 'abc' matches no operator code, so the name comes back empty.
    esegui("UPDATE utenti SET lscontri = NULL, interfacciaporta = NULL, ipporta = NULL, tipoporta = NULL, "
           "codcommesso = 'abc'");
    // The port is read as a leading number: the blank is skipped and reading stops at the x,
    // giving 12. Text with no leading digits, such as 'abc' further down, gives 0.
    esegui("UPDATE comunicazioni SET param2 = ' 12x' WHERE codCom = 1");
    c = leggiConfigurazioneChiusura(base.cartella(), base.dati());
    EXPECT_EQ(c.tipoRapportoChiusura, QStringLiteral("C"));
    EXPECT_EQ(c.interfacciaStampante, QStringLiteral("USB"));
    EXPECT_EQ(c.ipStampante, QString());
    // The printer type remains a QVariant, so a null stays distinct from an empty text.
    EXPECT_TRUE(c.stampanteConfigurata.isNull());
    EXPECT_EQ(c.nomeOperatore, QString());
    EXPECT_EQ(c.portaStampante, 12);

    // An empty closing kind is a blank; an operator that does not exist gives no name.
    esegui("UPDATE utenti SET lscontri = '', codcommesso = 9");
    esegui("UPDATE comunicazioni SET param2 = 'abc' WHERE codCom = 1");
    c = leggiConfigurazioneChiusura(base.cartella(), base.dati());
    EXPECT_EQ(c.tipoRapportoChiusura, QStringLiteral(" "));
    EXPECT_EQ(c.nomeOperatore, QString());
    EXPECT_EQ(c.portaStampante, 0);
}

// Missing rows are not an error: the fields come back empty or null, and the port is 0.
TEST_F(ConfigurazioneChiusuraTest, SenzaRigaDellaCassaNeRigaDellaPorta)
{
    esegui("DELETE FROM utenti");
    esegui("DELETE FROM comunicazioni WHERE codCom = 1");
    const ConfigurazioneChiusura c = leggiConfigurazioneChiusura(base.cartella(), base.dati());
    EXPECT_EQ(c.numeroCassa, QString());
    EXPECT_TRUE(c.stampanteConfigurata.isNull());
    EXPECT_EQ(c.codOperatore.toString(), QString());
    EXPECT_EQ(c.portaStampante, 0);
}

}  // namespace
