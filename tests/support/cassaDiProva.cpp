#include "support/cassaDiProva.h"

#include "shell/formShell.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"
#include "widgets/statoTastiere.h"
#include "widgets/tastiere.h"

#include <QCoreApplication>
#include <QUuid>

void azzeraStatoCassa()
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

void impostaPercorsiDiProva(StatoCondiviso& stato, const QString& unita)
{
    impostaPercorsi(stato, unita, CassaDiProva::cartellaProgrammi());
    // The menus end the companion programs by name: names of this test's own, so that a till or a
    // neighbour's test run on the same machine is never touched.
    const QString proprio = QUuid::createUuid().toString(QUuid::Id128).left(10);
    stato.nomeQuilbet = QStringLiteral("Qb") + proprio;
    stato.nomeDriverOrvi = QStringLiteral("Od") + proprio;
    stato.nomeDriverDitron = QStringLiteral("Dd") + proprio;
}

CassaDiProva::CassaDiProva()
{
    azzeraStatoCassa();
    impostaPercorsiDiProva(statoCondiviso(), base.unita());
}

CassaDiProva::~CassaDiProva() { azzeraStatoCassa(); }

StatoCondiviso& CassaDiProva::stato() const { return statoCondiviso(); }

QString CassaDiProva::cartellaProgrammi()
{
    const QString impostata = qEnvironmentVariable("VESK_BIN_DIR");
    return impostata.isEmpty() ? QCoreApplication::applicationDirPath() : impostata;
}
