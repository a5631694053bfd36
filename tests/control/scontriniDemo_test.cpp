/*
 * Checks how many lines each demo ticket puts into a control, for both printer models, and that
 * loading a ticket replaces the previous one. The count is obtained by loading the sample, adding
 * one more line and subtracting it from the returned total, so each measurement leaves the ticket
 * one line longer.
 */
#include "control/orviCTL.h"

#include <gtest/gtest.h>

using namespace orviOCX;

namespace {

// The number of lines a sample holds: one more line appended tells it. The texts themselves are
// checked on the wire, as the device receives them.
int righeDemo(orviCTL& controllo, qint32 tipo)
{
    auto tipoScontrino = DemoTicketTypeEnum(tipo);
    // LoadDemoTicket takes the type by reference and returns false even when it has loaded the
    // sample; the type must come back unchanged.
    EXPECT_FALSE(controllo.LoadDemoTicket(tipoScontrino));
    EXPECT_EQ(tipoScontrino, tipo);
    QString segnaposto = QStringLiteral("#");
    return controllo.LoadSingleTicketCommand(segnaposto) - 1;
}

struct CasoDemo {
    MFTypeEnum modello;
    qint32 tipo;
    int righe;
};

class ScontriniDemo : public ::testing::TestWithParam<CasoDemo> {};

TEST_P(ScontriniDemo, NumeroDiRighePerModello)
{
    const CasoDemo& caso = GetParam();
    orviCTL controllo;
    controllo.setMFType(caso.modello);
    EXPECT_EQ(righeDemo(controllo, caso.tipo), caso.righe);
}

// The model matters for some samples only: Generico has 4 lines on both, GenericoConDatiCliente 13
// on Pel and 23 on Zir. Numbers that are no known type, such as 12 or -1, also give 4 lines, as
// Generico does.
INSTANTIATE_TEST_SUITE_P(
    Casi, ScontriniDemo,
    ::testing::Values(CasoDemo{OrviPel, Generico, 4}, CasoDemo{OrviZir, Generico, 4}, CasoDemo{OrviPel, Parlante, 5},
                      CasoDemo{OrviZir, Parlante, 5}, CasoDemo{OrviPel, GenericoConBarcode, 13},
                      CasoDemo{OrviZir, GenericoConBarcode, 7}, CasoDemo{OrviPel, GenericoConDatiCliente, 13},
                      CasoDemo{OrviZir, GenericoConDatiCliente, 23}, CasoDemo{OrviPel, Fattura, 6},
                      CasoDemo{OrviZir, Fattura, 8}, CasoDemo{OrviPel, ChiusuraGiornaliera, 1},
                      CasoDemo{OrviPel, NonFiscale, 23}, CasoDemo{OrviZir, NonFiscale, 15},
                      CasoDemo{OrviZir, MessaggioAVideo, 2}, CasoDemo{OrviPel, RistampaUltimoScontrino, 2},
                      CasoDemo{OrviPel, AnnulloScontrino, 4}, CasoDemo{OrviZir, NotaDiCredito, 4},
                      CasoDemo{OrviZir, ReportVenditeGIornaliero, 1}, CasoDemo{OrviPel, TestSpeed_100Linee, 51},
                      CasoDemo{OrviZir, TestSpeed_100Linee, 51}, CasoDemo{OrviPel, 12, 4}, CasoDemo{OrviPel, 50, 4},
                      CasoDemo{OrviPel, 98, 4}, CasoDemo{OrviPel, 100, 4}, CasoDemo{OrviPel, -1, 4}));

TEST(ScontriniDemoContenuto, UnSecondoCaricamentoSostituisceIlPrimo)
{
    orviCTL controllo;
    QString riga = QStringLiteral("3/S/x//1/1/1/4/");
    controllo.LoadSingleTicketCommand(riga);
    auto tipo = DemoTicketTypeEnum(NonFiscale);
    controllo.LoadDemoTicket(tipo);
    tipo = ChiusuraGiornaliera;
    controllo.LoadDemoTicket(tipo);
    // ChiusuraGiornaliera has 1 line, and this one makes 2. Had the loads piled up, the total
    // would be 1 + 23 + 1 + 1 = 26.
    EXPECT_EQ(controllo.LoadSingleTicketCommand(riga), 2);
}

}  // namespace
