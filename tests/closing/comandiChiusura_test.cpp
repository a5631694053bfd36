/*
 * Checks the texts sent to each family of printer and the choice of the printer step, with no
 * database or device. The stored printer type selects a step through passoChiusuraZ, and the other
 * functions build the command lines for it. Expected values are written out in full, since a
 * shifted field or a changed letter would alter the command.
 */
#include "closing/chiusuraZ.h"
#include "closing/comandiChiusura.h"

#include <gtest/gtest.h>

namespace {

TEST(ComandiChiusura, TipoDiChiusuraDitronConfrontoEsatto)
{
    // Just the capital letters M and L have lines of their own; everything else, lower case and
    // blank included, falls to TIPO=2.
    const struct {
        const char* tipoRapporto;
        const char* riga;
    } casi[] = {
        {"M", "AZZGIO TIPO=3"}, {"L", "AZZGIO TIPO=1"}, {"C", "AZZGIO TIPO=2"},
        {"m", "AZZGIO TIPO=2"}, {"l", "AZZGIO TIPO=2"}, {" ", "AZZGIO TIPO=2"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(
            righeChiusuraDitron(QString::fromLatin1(caso.tipoRapporto)),
            (QStringList{QStringLiteral("CHIAVE AZZ"), QString::fromLatin1(caso.riga), QStringLiteral("CHIAVE REG")}))
            << caso.tipoRapporto;
    }
}

TEST(ComandiChiusura, RigaOperatoreOrvi)
{
    // The 25 letters from A to Y stop at T, the twentieth. "ROSSI/M.", CR, LF and "X" become
    // "ROSSIM.X". An empty name leaves its field empty but keeps the slash, so the till number
    // stays in place.
    const struct {
        QString nome;
        QString cassa;
        QString riga;
    } casi[] = {
        {QStringLiteral("MASTER"), QStringLiteral("1"), QStringLiteral("j/OPERATORE: MASTER/CASSA NUM. 1///////0")},
        {QString(), QStringLiteral("12"), QStringLiteral("j/OPERATORE: /CASSA NUM. 12///////0")},
        // Cut to 20 characters.
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("1"),
         QStringLiteral("j/OPERATORE: ABCDEFGHIJKLMNOPQRST/CASSA NUM. 1///////0")},
        // A "/" or a line end in the name would shift the command's fields: dropped.
        {QStringLiteral("ROSSI/M.\r\nX"), QStringLiteral("1"),
         QStringLiteral("j/OPERATORE: ROSSIM.X/CASSA NUM. 1///////0")},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(rigaOperatoreOrvi(caso.nome, caso.cassa), caso.riga) << caso.nome.toStdString();
    EXPECT_EQ(comandoChiusuraOrvi(), QStringLiteral("x/7////"));
    EXPECT_EQ(comandoChiusuraXonXoff(), QByteArray("z1Fc"));
}

TEST(ComandiChiusura, PassoDalTipoDiStampanteMemorizzato)
{
    // The type is compared as stored, without trimming, so " 7" is not a Zir. Null, empty and
    // unknown types give no printer step rather than an error.
    const struct {
        QVariant tipo;
        PassoChiusuraZ passo;
    } casi[] = {
        {QStringLiteral("1"), PassoChiusuraZ::xonXoff},
        {QStringLiteral("2"), PassoChiusuraZ::nessuno},
        {QStringLiteral("3"), PassoChiusuraZ::orviPel},
        {QStringLiteral("4"), PassoChiusuraZ::xonXoff},
        {QStringLiteral("5"), PassoChiusuraZ::orviFile},
        {QStringLiteral("6"), PassoChiusuraZ::ditron},
        {QStringLiteral("7"), PassoChiusuraZ::orviZir},
        {QVariant(), PassoChiusuraZ::nessuno},
        {QString(), PassoChiusuraZ::nessuno},
        {QStringLiteral(" 7"), PassoChiusuraZ::nessuno},
        {QStringLiteral("8"), PassoChiusuraZ::nessuno},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(passoChiusuraZ(caso.tipo), caso.passo) << caso.tipo.toString().toStdString();
}

}  // namespace
