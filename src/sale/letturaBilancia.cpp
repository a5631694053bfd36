/*
 * Asks a scale for one weight and turns its reply into kilograms. A weighing blocks its caller
 * while the reply gathers in the port's buffer, and inAttesa_ tells the receive handler to leave
 * those bytes alone. The reply is interpreted only after the port is closed.
 */
#include "sale/letturaBilancia.h"

#include "sale/controlloImporto.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSerialPort>

namespace {

const QByteArray richiestaPeso = QByteArrayLiteral("W\r");

// Two characters that read as a number: digits, with blanks around or a sign before them.
bool numerico(const QByteArray& caratteri)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    return caratteri.size() == 2 && numero.match(QString::fromLatin1(caratteri)).hasMatch();
}

}  // namespace

std::optional<double> interpretaRispostaBilancia(const QByteArray& risposta, const QString& tipoBilancia)
{
    const QString modello = tipoBilancia.trimmed();
    const bool accettata = (modello == QLatin1String("DIVA") && numerico(risposta.mid(1, 2)))
        || (modello == QLatin1String("ARIVA") && numerico(risposta.mid(0, 2)));
    if (!accettata) return std::nullopt;
    // With DIVA, a reply of " 01,250" gives 1 and 250, so 1.25 kg; the character between the two
    // fields is not looked at.
    const double chili = valoreIniziale(QString::fromLatin1(risposta.mid(1, 2)));
    const double grammi = valoreIniziale(QString::fromLatin1(risposta.mid(4, 3)));
    return chili + grammi / 1000;
}

LetturaBilancia::LetturaBilancia(QSerialPort& porta)
    : porta_(porta)
{}

std::optional<double> LetturaBilancia::leggiPesoBilancia(const QString& tipoBilancia)
{
    if (!porta_.isOpen() && !porta_.open(QIODevice::ReadWrite)) return std::nullopt;
    QByteArray risposta;
    {
        const QScopedValueRollback attesa(inAttesa_, true);
        porta_.clear(QSerialPort::Input);
        porta_.readAll();
        porta_.write(richiestaPeso);
        porta_.flush();
        const QDeadlineTimer scadenza(attesaRispostaMs);
        // The reply may come in pieces, so an arrival does not end the wait; only the deadline or
        // a failed wait does.
        while (!scadenza.hasExpired()) {
            if (!porta_.waitForReadyRead(int(scadenza.remainingTime()))) break;
        }
        risposta = porta_.readAll();
    }
    porta_.clear(QSerialPort::Output);
    // Closing comes last because clearing needs an open port; the next weighing opens it again.
    porta_.close();
    return interpretaRispostaBilancia(risposta, tipoBilancia);
}

void LetturaBilancia::MSComm3_OnComm()
{
    if (inAttesa_) return;
    porta_.readAll();
}
