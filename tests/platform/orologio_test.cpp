/*
 * Checks that orologio() gives the fixed clock while an ImpostazioneOrologio is alive and the
 * system clock, within 5 seconds, after its scope.
 */
#include "platform/orologio.h"

#include <gtest/gtest.h>

namespace {

TEST(Orologio, FissoInUsoPerUnoScopoPoiQuelloDiSistema)
{
    const OrologioFisso fisso(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    {
        const ImpostazioneOrologio inUso(fisso);
        EXPECT_EQ(orologio().oggi(), QDate(2024, 3, 5));
        EXPECT_EQ(orologio().adesso().time(), QTime(10, 30));
    }
    EXPECT_LE(qAbs(orologio().adesso().secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
