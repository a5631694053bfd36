#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A line of the head office's change file: 25 fields, the ones the till reads set, the rest "x".
inline QByteArray rigaVariazioneDiProva(const QString& codice, const QString& descrizione,
                                        const QString& prezzo01 = QStringLiteral("1,50"),
                                        const QString& prezzo02 = QStringLiteral("1,40"))
{
    QStringList campi(25, QStringLiteral("x"));
    campi[1] = descrizione;
    campi[3] = codice;
    campi[5] = QStringLiteral("22");
    campi[15] = prezzo01;
    campi[18] = QStringLiteral("3");
    campi[23] = prezzo02;
    campi[24] = QStringLiteral("1");
    return campi.join(QLatin1Char(';')).toLatin1();
}
