#pragma once

#include "pagamentoSchermo.h"

#include "support/orviDellaBuild.h"
#include "support/tempiOrviBrevi.h"

// The sale screen of printer type "7": the Orvi control from the library the build made, registered
// in the till's folder, in front of the device simulator on a pty (COM 3).
class VenditaOrvi : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        if (!dispositivo.avviaSuPty()) return;
        StatoCondiviso& c = statoCondiviso();
        c.tipoStampante = TipoStampante::orviControllo;
        c.interfacciaStampante = QStringLiteral("SERIALE");
        c.portaStampante = 3;
        c.larghezzaDisplay = 20;
        c.numeroCassetto = 1;  // as a new till has it
    }

    QVariant valore(const QString& sql) const { return PagamentoSchermo::valore(sql); }

    OrviDellaBuild dispositivo;
};
