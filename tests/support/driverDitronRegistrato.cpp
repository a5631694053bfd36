#include "support/driverDitronRegistrato.h"

#include "platform/codificaWindows.h"

#include <QFile>

int DriverDitronRegistrato::ecrApriPorta(const QString& porta)
{
    chiamate << QStringLiteral("ecrApriPorta ") + porta;
    portaAperta = esitoApriPorta == ditronOk;
    return esitoApriPorta;
}

int DriverDitronRegistrato::ecrEsegui(const QString& comando, QString& risposta)
{
    chiamate << QStringLiteral("ecrEsegui ") + comando;
    QList<QByteArray> righe;
    if (comando.startsWith(QLatin1Char('@'))) {
        QFile file(comando.mid(1).section(QLatin1Char(','), 0, 0));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& riga : file.readAll().split('\n'))
                if (!riga.isEmpty()) righe << (riga.endsWith('\r') ? riga.chopped(1) : riga);
        }
    }
    if (!righeCheFalliscono.isEmpty()) {
        const int ferma = righeCheFalliscono.takeFirst();
        QFile log(comando.section(QLatin1Char(','), 1));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (int i = 0; i < righe.size() && i <= ferma; ++i)
                log.write(DriverDitron::rigaLog(righe[i], i < ferma, QStringLiteral("time-out")));
        }
        for (const QByteArray& riga : righe.mid(0, ferma)) righeEseguite << daWindows1252(riga);
        risposta = QStringLiteral("ERRORE");
        return ditronInvioFallito;
    }
    for (const QByteArray& riga : righe) righeEseguite << daWindows1252(riga);
    const int esito = esitiEsegui.isEmpty() ? esitoEsegui : esitiEsegui.takeFirst();
    risposta = esito == ditronOk ? QStringLiteral("OK") : QStringLiteral("ERRORE");
    return esito;
}

void DriverDitronRegistrato::ecrChiudiPorta()
{
    chiamate << QStringLiteral("ecrChiudiPorta");
    portaAperta = false;
}
