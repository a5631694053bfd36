#include "till/chiaveBadge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Made once per installation, readable by the till's user alone, the same on every later call.
TEST(ChiaveBadge, FattaUnaVoltaSoloPerLUtenteDellaCassa)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QByteArray chiave = chiaveBadge(cartella.path());
    EXPECT_EQ(chiave.size(), 32);
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("chiavebadge"));
    EXPECT_EQ(QFile::permissions(file),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(chiaveBadge(cartella.path()), chiave);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{QStringLiteral("chiavebadge")});

    QTemporaryDir altra;
    EXPECT_NE(chiaveBadge(altra.path()), chiave);
}

// A damaged key file is reported, never silently replaced: the stored values would stop matching.
TEST(ChiaveBadge, FileRovinatoSegnalato)
{
    QTemporaryDir cartella;
    QFile file(QDir(cartella.path()).filePath(QStringLiteral("chiavebadge")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("corta");
    file.close();
    EXPECT_THROW(chiaveBadge(cartella.path()), std::runtime_error);
}

// The lookup value counts what the password check counts: the first 10 characters without the
// blanks at both ends; nothing left gives no value.
TEST(ChiaveBadge, ImprontaDellaParteCheConta)
{
    const QByteArray chiave(32, 'k');
    const QString impronta = improntaBadge(chiave, QStringLiteral("1234567890"));
    EXPECT_EQ(impronta.size(), 64);
    EXPECT_EQ(improntaBadge(chiave, QStringLiteral("1234567890XYZ  ")), impronta);
    EXPECT_NE(improntaBadge(chiave, QStringLiteral("123456789")), impronta);
    EXPECT_TRUE(improntaBadge(chiave, QStringLiteral("   ")).isEmpty());
}

}  // namespace
