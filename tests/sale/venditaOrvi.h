#pragma once

#include "pagamentoSchermo.h"

#include "support/lumeraDellaBuild.h"
#include "support/simulatoreOrvi.h"
#include "support/tempiOrviBrevi.h"

#include <memory>

// The sale screen of printer type "7": the Orvi control from the library the build made, registered
// in the till's folder, in front of the device simulator on a pty (COM 3).
class VenditaOrvi : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        bool manca = false;
        const QString errore = registraLumeraDellaBuild(manca);
        if (manca) GTEST_SKIP() << "VESK_LUMERA_DIR not set";
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        ASSERT_TRUE(dispositivo.avviaPty());
        com = std::make_unique<VariabileAmbiente>("VESK_COM3", dispositivo.percorsoPty().toLocal8Bit());
        StatoCondiviso& c = statoCondiviso();
        c.tipoStampante = TipoStampante::orviControllo;
        c.interfacciaStampante = QStringLiteral("SERIALE");
        c.portaStampante = 3;
        c.larghezzaDisplay = 20;
        c.numeroCassetto = 1;  // as a new till has it
    }

    QVariant valore(const QString& sql) const { return PagamentoSchermo::valore(sql); }

    SimulatoreOrvi dispositivo;
    std::unique_ptr<VariabileAmbiente> com;
};
