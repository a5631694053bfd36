/*
 * Checks scriviFileComandi() in a temporary folder: each command goes out as one Windows-1252 line
 * ended by CR LF, a second write replaces the first file whole, and a missing folder gives false
 * with no file created.
 */
#include "platform/fileComandi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contenuto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileComandi, RigheInWindows1252ConCrLfAlPostoDelFilePrecedente)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("scontrino.tx"));
    ASSERT_TRUE(scriviFileComandi(percorso, {QStringLiteral("1/1/2/3/4/"), QStringLiteral("j/NICOLÒ 5€/")}));
    ASSERT_TRUE(scriviFileComandi(percorso, {QStringLiteral("x/7////"), QStringLiteral("j/NICOLÒ €/")}));
    // Windows-1252 holds Ò in the single byte D2 and € in 80; UTF-8 would take two and three.
    EXPECT_EQ(contenuto(percorso), QByteArray("x/7////\r\nj/NICOL\xD2 \x80/\r\n"));
}

TEST(FileComandi, CartellaMancanteFalsoENessunFile)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("orvi/scontrino.tx"));
    EXPECT_FALSE(scriviFileComandi(percorso, {QStringLiteral("x/7////")}));
    EXPECT_FALSE(QFile::exists(percorso));
}

}  // namespace
