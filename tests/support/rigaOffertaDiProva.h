/*
 * Builds one semicolon-separated promotion line from members with ready defaults, so a test
 * changes just the values it cares about and then asks for the text or for the bytes.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A line of a head-office promotion file, 21 fields, with the fields the tests vary named.
struct RigaOffertaDiProva {
    QString anno = QStringLiteral("2024");
    QString numero = QStringLiteral("5");
    QString ean = QStringLiteral("8001234567890");
    QString descrizione = QStringLiteral("PASTA DI SEMOLA");
    QString iva = QStringLiteral("22");
    // "250" is 2.50 here, while "1800" and "1200" below are 1.80 and 1.20.
    QString przpub = QStringLiteral("250");   // hundredths
    QString przpro = QStringLiteral("1800");  // thousandths
    QString costo = QStringLiteral("1200");   // thousandths
    QString dal = QStringLiteral("01/05/2024");
    QString al = QStringLiteral("31/05/2024");
    QString testo = QStringLiteral("OFFERTA MAGGIO");
    QString reparto = QStringLiteral("3");

    QString testoRiga() const
    {
        // This order, not that of the members, sets the field positions: costo is field 12 and
        // przpro field 16. Empty strings hold their places, and a semicolon inside a value would
        // add a field.
        return QStringList{anno,
                           numero,
                           QStringLiteral("20/04/2024"),
                           QStringLiteral("F100"),
                           ean,
                           descrizione,
                           QStringLiteral("6"),
                           QStringLiteral("PZ"),
                           iva,
                           QString(),
                           przpub,
                           costo,
                           dal,
                           al,
                           QStringLiteral("V"),
                           przpro,
                           QString(),
                           QString(),
                           QString(),
                           testo,
                           reparto}
            .join(QLatin1Char(';'));
    }
    // Latin-1 gives one byte per character, and the CR LF that testoRiga leaves out is added here.
    QByteArray riga() const { return testoRiga().toLatin1() + "\r\n"; }
};
