#pragma once

#include "printing/controlloOrvi.h"
#include "support/baseTemporanea.h"
#include "support/orviDellaBuild.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

#include <memory>

// A till that prints through the build's Orvi control to the device, the simulator, on UDP; its
// journal of documents is the till's own database and its base folder the test's own.
class OrviSuUdp : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dispositivo.avviaSuUdp()) return;
        orvi = std::make_unique<ControlloOrvi>(dispositivo.porta());
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.cartellaBase = base.cartella() + QLatin1Char('/');
        configurazione.interfacciaStampante = QStringLiteral("ETH");
        configurazione.ipStampante = QStringLiteral("127.0.0.2");
    }

    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    std::unique_ptr<ControlloOrvi> orvi;
    ConfigurazioneCassa configurazione;
};
