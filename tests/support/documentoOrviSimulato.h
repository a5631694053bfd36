#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a real Orvi device keeps between commands: the one document it holds open. A fiscal receipt
// opens with "W/", an invoice with "3/F/" and a money document with "6/"; the payment that covers the total ("5/", an
// empty or zero amount pays the rest) ends either, and "+/" voids it. While one is open the device refuses another
// opening and a non-fiscal document's end with 14, as the real one does, so that a document sent twice or over another
// shows in the journal.
class DocumentoOrviSimulato {
public:
    // The refusal code of the command in the present state, empty when the device takes it; a command
    // taken changes the state.
    QByteArray esegui(const QString& comando);

    bool aperto() const { return aperto_; }
    // What the status request names "transaction open": a receipt, an invoice or a money document.
    bool transazioneAperta() const { return aperto_; }
    // The totals, in cents, of the fiscal receipts ended by a payment, in order.
    QList<qint64> totaliChiusi() const { return chiusi_; }
    int annullati() const { return annullati_; }

private:
    bool aperto_ = false;
    bool fiscale_ = false;
    bool fattura_ = false;
    qint64 totale_ = 0;
    qint64 pagato_ = 0;
    QList<qint64> chiusi_;
    int annullati_ = 0;
};
