#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a real Orvi device keeps between commands: the one document it holds open, and the fiscal
// receipts it ended. It takes or refuses each command as the device's error table says:
// - a fiscal receipt opens with "W/", a credit note with "-/", an invoice with "3/F/" and a money
//   document with "6/"; the payment that covers the total ("5/", an empty or zero amount pays the rest)
//   ends any of them, "+/" voids it;
// - a non-fiscal text opens with a printed line ("7/1/") or a spacing line ("w/") while nothing is open,
//   and "m/" ends it, as does a line of style 6 or 9 (the last line of a document); inside a fiscal
//   document those lines are part of it;
// - while a fiscal document is open another opening, "m/" and the daily report ("x/") are refused with
//   14 (a fiscal receipt open); the invoice's opening asked again stands (it is also the probe);
// - a sale, void or return line ("3/"), a discount ("4/"), a payment ("5/") or a void ("+/") with no
//   fiscal document open is refused with 41 (no receipt open);
// - while a non-fiscal text is open every fiscal command (an opening, "3/", "4/", "5/", "+/", "x/") is
//   refused with 1E (a user's report open).
// "m/" with nothing open is taken and changes nothing: the tables give no refusal for it.
class DocumentoOrviSimulato {
public:
    static inline const QByteArray ricevutaAperta = "14";
    static inline const QByteArray nessunaRicevuta = "41";
    static inline const QByteArray testoAperto = "1E";

    // The refusal code of the command in the present state, empty when the device takes it; a command
    // taken changes the state.
    QByteArray esegui(const QString& comando);
    // The device switched off and on: whatever was open is gone, unprinted; the receipts ended stay.
    void spegniEAccendi();

    // Something is open: a fiscal document, a money document or a non-fiscal text.
    bool aperto() const { return stato_ != Stato::nessuno; }
    // What the status request names "transaction open": a receipt, an invoice or a money document.
    bool transazioneAperta() const { return stato_ == Stato::fiscale || stato_ == Stato::movimento; }
    bool testoNonFiscaleAperto() const { return stato_ == Stato::testo; }
    // The running total, in cents, of the fiscal document open.
    qint64 totaleAperto() const { return totale_; }
    // The totals, in cents, of the fiscal receipts ended by a payment, in order.
    QList<qint64> totaliChiusi() const { return chiusi_; }
    int annullati() const { return annullati_; }
    // Non-fiscal texts ended by "m/".
    int testiChiusi() const { return testiChiusi_; }
    // Documents lost open when the device was switched off.
    int persiAllaSpegnimento() const { return persi_; }

private:
    enum class Stato { nessuno, fiscale, movimento, testo };

    QByteArray apri(Stato stato, bool fattura);

    Stato stato_ = Stato::nessuno;
    bool fattura_ = false;
    qint64 totale_ = 0;
    qint64 pagato_ = 0;
    QList<qint64> chiusi_;
    int annullati_ = 0;
    int testiChiusi_ = 0;
    int persi_ = 0;
};
