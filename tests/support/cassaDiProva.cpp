#include "support/cassaDiProva.h"

#include "shell/percorsi.h"
#include "shell/statoCondiviso.h"
#include "shell/tastiere.h"

#include <QCoreApplication>

namespace {

void azzeraStato()
{
    StatoCondiviso& stato = statoCondiviso();
    delete stato.formMainA.data();
    delete stato.formMain.data();
    delete stato.formSvideo.data();
    chiudiTastiereCaricate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stato = StatoCondiviso{};
}

}  // namespace

CassaDiProva::CassaDiProva()
{
    azzeraStato();
    impostaPercorsi(statoCondiviso(), base.unita(), cartellaProgrammi());
}

CassaDiProva::~CassaDiProva()
{
    azzeraStato();
}

StatoCondiviso& CassaDiProva::stato() const
{
    return statoCondiviso();
}

QString CassaDiProva::cartellaProgrammi()
{
    const QString impostata = qEnvironmentVariable("VESK_BIN_DIR");
    return impostata.isEmpty() ? QCoreApplication::applicationDirPath() : impostata;
}
