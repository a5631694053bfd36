/*
 * Checks that marking an open form leaves just that one flag set, both on a local set and on the
 * shared state, and that the on-screen keyboard is off for orviDriver and on for the other printer
 * types listed.
 */
#include "till/formAperti.h"

#include "till/configurazioneCassa.h"
#include "till/statoCondiviso.h"

#include <gtest/gtest.h>

namespace {

TEST(FormAperti, UnSoloIndiceSegnato)
{
    FormAperti flag;
    segnaFormAperto(flag, formApertoArt06);
    segnaFormAperto(flag, formApertoCli03);
    EXPECT_EQ(flag.count(), 1u);
    EXPECT_TRUE(flag.test(formApertoCli03));
    segnaFormAperto(flag, 51);  // out of range: everything cleared, nothing marked
    EXPECT_TRUE(flag.none());
    segnaFormAperto(flag, 50);
    azzeraFormAperti(flag);
    EXPECT_TRUE(flag.none());

    // The overload without a set works on statoCondiviso(), so the test clears it again.
    segnaFormAperto(formApertoVen02a);
    EXPECT_TRUE(statoCondiviso().formAperti.test(formApertoVen02a));
    azzeraFormAperti();
    EXPECT_TRUE(statoCondiviso().formAperti.none());
}

TEST(ConfigurazioneCassa, TastieraVideoTranneConStampante3)
{
    EXPECT_FALSE(usaTastieraVideo(TipoStampante::orviDriver));
    for (TipoStampante tipo :
         {TipoStampante::xonXoffCustom, TipoStampante::ditron, TipoStampante::orviControllo, TipoStampante::nessuna})
        EXPECT_TRUE(usaTastieraVideo(tipo)) << codiceTipoStampante(tipo).toStdString();
}

}  // namespace
