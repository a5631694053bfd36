#pragma once

#include "support/baseTemporanea.h"
#include "support/orviDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

// A till whose Orvi device, the simulator, hangs on the printer's serial port (COM 3) through the
// build's control; its journal of documents is the till's own database, its link the till's own, made
// anew for each test.
class OrviSuPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dispositivo.avviaSuPty()) return;
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.interfacciaStampante = QStringLiteral("SERIALE");
        configurazione.portaStampante = 3;
    }

    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    OrviDellaCassa orviDellaCassa;
    ConfigurazioneCassa configurazione;
};
