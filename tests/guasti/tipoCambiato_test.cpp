// A document a printer holds open, the printer type then changed in the settings: no key of the other
// type books its sale or sends it anywhere, and the journal keeps naming what the first printer holds.
#include "cassaGuasti.h"

#include "printing/dispositivoFiscale.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <gtest/gtest.h>

namespace giroGuasti {
namespace {

// A Dravenol receipt whose live line the printer holds open (the sale goes on), the type then set to
// one that prints nothing: CONTANTI must not close the sale as printed while the Dravenol printer keeps
// the receipt open and the journal names it.
TEST(TipoCambiato, scontrinoInDirettaNonChiusoDaUnAltroTipo)
{
    CassaGuasti cassa(4);
    ASSERT_TRUE(cassa.avviata());
    cassa.vendita();
    cassa.digita(QStringLiteral("1250"));
    cassa.premi("rep1");
    ASSERT_TRUE(cassa.xonXoff->stato(30).aperto()) << "the live line opens the receipt";
    const QByteArray prima = cassa.xonXoff->presi();
    const int numero = cassa.stato().numeroDocumento;

    cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    cassa.premi("contanti");

    EXPECT_EQ(cassa.stato().numeroDocumento, numero) << cassa.detti.join('\n').toStdString();
    EXPECT_EQ(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto);
    EXPECT_TRUE(cassa.xonXoff->stato(30).aperto());
    EXPECT_EQ(cassa.xonXoff->presi(), prima);
    EXPECT_TRUE(cassa.detti.contains(messaggioAltroTipoStampante())) << cassa.detti.join('\n').toStdString();
}

}  // namespace
}  // namespace giroGuasti
