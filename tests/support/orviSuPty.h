#pragma once

#include "support/baseTemporanea.h"
#include "support/lumeraDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/simulatoreOrvi.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

#include <memory>

// A till whose Orvi device, the simulator, hangs on the printer's serial port (COM 3) through the
// build's control; its journal of documents is the till's own database, its link the till's own, made
// anew for each test.
class OrviSuPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        bool manca = false;
        const QString errore = registraLumeraDellaBuild(manca);
        if (manca) GTEST_SKIP() << "VESK_LUMERA_DIR not set";
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        ASSERT_TRUE(dispositivo.avviaPty());
        com = std::make_unique<VariabileAmbiente>("VESK_COM3", dispositivo.percorsoPty().toLocal8Bit());
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.interfacciaStampante = QStringLiteral("SERIALE");
        configurazione.portaStampante = 3;
    }

    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    SimulatoreOrvi dispositivo;
    std::unique_ptr<VariabileAmbiente> com;
    OrviDellaCassa orviDellaCassa;
    ConfigurazioneCassa configurazione;
};
