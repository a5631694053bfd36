#include "support/cassaDiProva.h"

#include "shell/formShell.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"
#include "widgets/statoTastiere.h"
#include "widgets/tastiere.h"

#include <QCoreApplication>

namespace {

void azzeraStato()
{
    FormShell& form = formShell();
    delete form.formMainA.data();
    delete form.formMain.data();
    delete form.formSvideo.data();
    chiudiTastiereCaricate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = FormShell{};
    statoTastiere() = StatoTastiere{};
    statoCondiviso() = StatoCondiviso{};
}

}  // namespace

CassaDiProva::CassaDiProva()
{
    azzeraStato();
    impostaPercorsi(statoCondiviso(), base.unita(), cartellaProgrammi());
}

CassaDiProva::~CassaDiProva() { azzeraStato(); }

StatoCondiviso& CassaDiProva::stato() const { return statoCondiviso(); }

QString CassaDiProva::cartellaProgrammi()
{
    const QString impostata = qEnvironmentVariable("VESK_BIN_DIR");
    return impostata.isEmpty() ? QCoreApplication::applicationDirPath() : impostata;
}
