#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QSerialPort;

// The weight in a scale's reply to the request "W" and a carriage return: characters 2-3 are the
// kilograms and characters 5-7 the grams. Model "DIVA" answers with a number in characters 2-3,
// "ARIVA" in characters 1-2 (the model is compared trimmed); any other reply, and any other model,
// gives no weight.
std::optional<double> interpretaRispostaBilancia(const QByteArray& risposta, const QString& tipoBilancia);

// The scale on its serial port (`MSComm3`). A weight is taken only from the reply to the till's own
// request: what the scale sends unasked is thrown away, so that it can never become the quantity of
// a line.
class LetturaBilancia {
public:
    static constexpr int attesaRispostaMs = 100;

    explicit LetturaBilancia(QSerialPort& porta);

    // `leggiPesoBilancia`: opens the port when closed, drops what is waiting in it, sends the request,
    // gathers the reply for 100 ms, empties the output and closes the port. No value when the port
    // does not open or the reply holds no weight for the model.
    std::optional<double> leggiPesoBilancia(const QString& tipoBilancia);

    // The port's receive event: between weighings the bytes are unasked and dropped.
    void MSComm3_OnComm();

private:
    QSerialPort& porta_;
    bool inAttesa_ = false;  // a weighing is gathering its reply
};
