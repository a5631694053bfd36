/*
 * Turns stored port settings into calls on a QSerialPort, by two routes. One writes them as a
 * comma text and reads such a text back; the other takes numeric codes and looks them up in
 * tables. Both check every value before the first setter runs, so an invalid setting leaves the
 * port as it was.
 */
#include "sale/impostazioniSeriali.h"

#include <QSerialPort>

namespace {

// The range is that of QSerialPort::DataBits, whose values equal the bit counts, so a number that
// passes can be cast straight to the enum.
bool bitDatiValidi(int bitDati) { return bitDati >= 5 && bitDati <= 8; }

}  // namespace

QString testoImpostazioniSeriale(int baud, const QString& codiceParita, int bitDati)
{
    QString lettera;
    const QString codice = codiceParita.trimmed();
    if (codice == QLatin1String("0"))
        lettera = QStringLiteral("N");
    else if (codice == QLatin1String("1"))
        lettera = QStringLiteral("O");
    else if (codice == QLatin1String("2"))
        lettera = QStringLiteral("E");
    else
        return {};
    // A speed of 9600, code " 2 " and 7 bits give "9600,E,7,1".
    return QStringLiteral("%1,%2,%3,1").arg(baud).arg(lettera).arg(bitDati);
}

bool applicaImpostazioni(QSerialPort& porta, const QString& impostazioni)
{
    const QStringList parti = impostazioni.split(QLatin1Char(','));
    // An empty text splits into one empty part, so it is refused here, before the other parts are
    // read.
    if (parti.size() != 4) return false;
    bool velocitaOk = false;
    bool bitOk = false;
    const int velocita = parti[0].toInt(&velocitaOk);
    const int bitDati = parti[2].toInt(&bitOk);
    if (!velocitaOk || velocita <= 0 || !bitOk || !bitDatiValidi(bitDati) || parti[3] != QLatin1String("1"))
        return false;
    QSerialPort::Parity parita = QSerialPort::NoParity;
    if (parti[1] == QLatin1String("O"))
        parita = QSerialPort::OddParity;
    else if (parti[1] == QLatin1String("E"))
        parita = QSerialPort::EvenParity;
    else if (parti[1] != QLatin1String("N"))
        return false;
    // The chain stops at the first setter that fails.
    return porta.setBaudRate(velocita) && porta.setDataBits(static_cast<QSerialPort::DataBits>(bitDati))
        && porta.setParity(parita) && porta.setStopBits(QSerialPort::OneStop);
}

bool applicaImpostazioniGrezze(QSerialPort& porta, int baud, int bitDati, int codiceParita, int codiceStop)
{
    static const QSerialPort::Parity parita[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                                 QSerialPort::MarkParity, QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stop[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                 QSerialPort::TwoStop};
    // The upper limits of the two codes are the last indexes of the tables above.
    if (baud <= 0 || !bitDatiValidi(bitDati) || codiceParita < 0 || codiceParita > 4 || codiceStop < 0
        || codiceStop > 2)
        return false;
    return porta.setBaudRate(baud) && porta.setDataBits(static_cast<QSerialPort::DataBits>(bitDati))
        && porta.setParity(parita[codiceParita]) && porta.setStopBits(stop[codiceStop]);
}
