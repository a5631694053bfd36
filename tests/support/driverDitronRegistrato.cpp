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
    if (comando.startsWith(QLatin1Char('@'))) {
        QFile file(comando.mid(1).section(QLatin1Char(','), 0, 0));
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray contenuto = file.readAll();
            for (const QByteArray& riga : contenuto.split('\n'))
                if (!riga.isEmpty()) righeEseguite << daWindows1252(riga.endsWith('\r') ? riga.chopped(1) : riga);
        }
    }
    const int esito = esitiEsegui.isEmpty() ? esitoEsegui : esitiEsegui.takeFirst();
    risposta = esito == ditronOk ? QStringLiteral("OK") : QStringLiteral("ERRORE");
    return esito;
}

void DriverDitronRegistrato::ecrChiudiPorta()
{
    chiamate << QStringLiteral("ecrChiudiPorta");
    portaAperta = false;
}
