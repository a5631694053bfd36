/*
 * Checks the operator password from typed text to stored form. The text is normalised, hashed with
 * a salt and later verified against the stored hash, and PasswordOperatori reads that hash from
 * commessi. An empty password never passes, and neither does a stored value that is not a hash.
 */
#include "till/passwordOperatore.h"

#include "db/database.h"
#include "support/baseTemporanea.h"

#include <gtest/gtest.h>

TEST(PasswordOperatore, OnlyTheFirstTenCharactersWithoutOuterBlanksCount)
{
    const std::pair<QString, QString> casi[] = {
        {"1234", "1234"},
        {"  1234  ", "1234"},
        {"12345678901234", "1234567890"},
        {"1234567   89", "1234567"},  // the cut comes first, then the blanks go
        {"  a b  ", "a b"},
        {"          x", ""},
        {"", ""},
    };
    for (const auto& [digitata, normalizzata] : casi)
        EXPECT_EQ(normalizzaPassword(digitata), normalizzata) << digitata.toStdString();
}

TEST(PasswordOperatore, TheStoredFormIsASaltedHashThatOnlyTheRightTextPasses)
{
    const QString memorizzata = calcolaHashPassword(QStringLiteral("1234567890"));
    EXPECT_FALSE(memorizzata.contains(QStringLiteral("1234567890")));
    EXPECT_TRUE(memorizzata.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(calcolaHashPassword(QStringLiteral("1234567890")), memorizzata);  // salted

    EXPECT_TRUE(verificaPassword(QStringLiteral("1234567890"), memorizzata));
    // Verifying normalises the typed text as well, so whatever follows the tenth character makes
    // no difference.
    EXPECT_TRUE(verificaPassword(QStringLiteral("1234567890XYZ"), memorizzata));
    EXPECT_FALSE(verificaPassword(QStringLiteral(" 1234567890"), memorizzata));  // cut to " 123456789"
    EXPECT_FALSE(verificaPassword(QStringLiteral("123456789"), memorizzata));
    EXPECT_FALSE(verificaPassword(QString(), memorizzata));
}

TEST(PasswordOperatore, NoPasswordPassesNoCheck)
{
    // A password of blanks is empty once normalised and gets no hash, and an empty stored form
    // refuses every attempt, even an empty one.
    EXPECT_TRUE(calcolaHashPassword(QStringLiteral("   ")).isEmpty());
    EXPECT_FALSE(verificaPassword(QString(), QString()));
    EXPECT_FALSE(verificaPassword(QStringLiteral("123"), QString()));
    // A password left in clear by an old database is not a stored form: it passes nothing.
    EXPECT_FALSE(verificaPassword(QStringLiteral("123"), QStringLiteral("123")));
}

TEST(PasswordOperatore, ReadsTheStoredPasswordOfAnOperator)
{
    BaseTemporanea base;
    db::esegui(base.dati(), QStringLiteral("DELETE FROM commessi"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
               {2, QStringLiteral("ROSSI"), QStringLiteral("$argon2id$x")});
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
               {3, QStringLiteral("BIANCHI"), QVariant()});
    // Three outcomes are kept apart: the stored text, an empty text for an operator whose password
    // is NULL, and nullopt when there is no such operator.
    const PasswordOperatori password(base.dati());
    EXPECT_EQ(password.passwordMemorizzata(2), QStringLiteral("$argon2id$x"));
    EXPECT_EQ(password.passwordMemorizzata(3), QString());
    EXPECT_EQ(password.passwordMemorizzata(1), std::nullopt);
}
