/*
 * Checks that printer types survive the trip to their code and back, and that unknown codes give
 * nessuna.
 */
#include "till/valoriNominati.h"

#include <gtest/gtest.h>

namespace {

TEST(TipoStampante, OgniCodiceAndataERitorno)
{
    for (const TipoStampante tipo :
         {TipoStampante::xonXoffCustom, TipoStampante::senzaStampa, TipoStampante::orviDriver,
          TipoStampante::xonXoffDravenol, TipoStampante::ditron, TipoStampante::orviControllo})
        EXPECT_EQ(tipoStampanteDaCodice(codiceTipoStampante(tipo)), tipo);
    // Blanks around a code are ignored.
    EXPECT_EQ(tipoStampanteDaCodice(QStringLiteral(" 7 ")), TipoStampante::orviControllo);
    for (const char* ignoto : {"", "5", "8", "17", "x"})
        EXPECT_EQ(tipoStampanteDaCodice(QString::fromLatin1(ignoto)), TipoStampante::nessuna) << ignoto;
    // nessuna has no code, so it is left out of the round trip above.
    EXPECT_EQ(codiceTipoStampante(TipoStampante::nessuna), QString());
}

}  // namespace
