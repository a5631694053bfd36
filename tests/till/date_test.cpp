/*
 * Checks how a typed date is completed and accepted or refused. One form of normalizzaData works
 * on a text and a given day and returns the result; the other works on the caller's two strings,
 * takes today from the clock in use and shows a message on refusal.
 */
#include "till/date.h"

#include "platform/orologio.h"
#include "till/msgBox.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizzaData, CasiDigitati)
{
    const QDate oggi(2025, 6, 30);
    struct Caso {
        const char* digitata;
        bool accettata;
        const char* testo;
    };
    // Without two slashes, the text is cut after the second and fourth characters: "0503" becomes
    // 05/03 plus the current year. The same cut turns "12/3" into "12", "/3" and 2025, hence the
    // double slash.
    const Caso casi[] = {
        {"0503", true, "05/03/2025"},  // year of today
        {"05032024", true, "05/03/2024"},   {"050324", true, "05/03/24"},
        {"0503      ", true, "05/03/2025"},                                 // a fixed-length box padded with blanks
        {"29022024", true, "29/02/2024"},   {"3213", false, "32/13/2025"},  // day 32 of month 13
        {"29022025", false, "29/02/2025"},  {"0503202", false, "05/03/202"},
        {"ab03", false, "ab/03/2025"},      {"5/3/24", true, "5/3/24"},          // two slashes: taken as typed
        {"05/03/2024", true, "05/03/2024"}, {"99/99/9999", true, "99/99/9999"},  // likewise, unchecked
        {"12/3", false, "12//3/2025"},  // one slash only: rewritten and refused
    };
    for (const auto& c : casi) {
        const DataNormalizzata esito = normalizzaData(QString::fromUtf8(c.digitata), oggi);
        EXPECT_EQ(esito.accettata, c.accettata) << c.digitata;
        EXPECT_EQ(esito.testo, QString::fromUtf8(c.testo)) << c.digitata;
    }
    EXPECT_EQ(messaggioDataNonCorretta, QString::fromUtf8("La data inserita non è corretta !!!"));
}

TEST(NormalizzaData, CasellaDataConMessaggioSullaDataRifiutata)
{
    const OrologioFisso fisso(QDateTime(QDate(2025, 6, 30), QTime(9, 0)));
    const ImpostazioneOrologio inUso(fisso);
    // Declared before the replacement handler, which holds a reference to it and must not outlive
    // it. Answering 1 lets the call return without a window.
    QList<RichiestaMsgBox> mostrati;
    const SostituzioneMsgBox msgBox([&](const RichiestaMsgBox& r) {
        mostrati.append(r);
        return 1;
    });

    QString digitata = QStringLiteral("0503");
    QString normalizzata = QStringLiteral("01/01/2025");
    EXPECT_TRUE(normalizzaData(digitata, normalizzata, nullptr));
    EXPECT_EQ(normalizzata, "05/03/2025");
    // An accepted date moves to the second string and empties the typed one; a refused date stays
    // in the typed string, rewritten with slashes.
    EXPECT_TRUE(digitata.isEmpty());
    EXPECT_TRUE(mostrati.isEmpty());

    digitata = QStringLiteral("3213");
    EXPECT_FALSE(normalizzaData(digitata, normalizzata, nullptr));
    EXPECT_EQ(normalizzata, "05/03/2025");  // keeps the last good date
    EXPECT_EQ(digitata, "32/13/2025");
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].prompt, messaggioDataNonCorretta);
    EXPECT_EQ(mostrati[0].stile, 64);
    EXPECT_EQ(mostrati[0].titolo, "VESK");
}

}  // namespace
