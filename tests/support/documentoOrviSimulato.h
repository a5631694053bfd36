#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a real Orvi device keeps between commands: the one document it holds open, and the fiscal
// receipts it ended. It takes or refuses each command as the device's error table says:
// - a fiscal receipt opens with "W/" or with its first sale line ("3/S/" while nothing is open), a
//   credit note with "-/", an invoice with "3/F/", a money document with "6/0" (money in) or "6/1"
//   (money out); the payment that covers the total ("5/", an empty or zero amount pays the rest) ends a
//   fiscal document, the payment with no amount ends a money document; "+/" voids a fiscal document;
// - a non-fiscal text opens with a printed line ("7/1/") while nothing is open, and "m/" ends it, as
//   does a line of style 6 or 9 (the last line of a document); inside a fiscal document those lines are
//   part of it. Spacing ("w/") feeds paper wherever it comes and opens nothing;
// - while a fiscal document is open another opening, "m/" and the daily report ("x/") are refused with
//   14 (a fiscal receipt open); the invoice's opening asked again stands (it is also the probe);
// - a void or return line ("3/V/", "3/R/"), a discount ("4/"), a payment ("5/") or a void ("+/") with no
//   fiscal document open is refused with 41 (no receipt open);
// - in a money document a sale, void or return line, a discount or a void ("+/") is refused with 16
//   (money in or out in progress): "+/" voids only a fiscal document;
// - the payment that would end a document with no line (no sale in a fiscal document, no amount in a
//   money document) is refused with 15 (payment not valid), as is any payment of a fiscal document that
//   has no line;
// - once a fiscal document's payment has begun, a sale, void or return line is refused with 1B (sale
//   operation not valid) and a discount with 1C (discount not valid); a void line that no sale standing
//   in the document covers (same description and price, pieces not voided yet) with 1B too;
// - a discount of no amount is refused with 44 (zero discount);
// - a payment other than contanti beyond what is left to pay is refused with 4D (no change for that
//   payment type);
// - while a non-fiscal text is open every fiscal command (an opening, "3/", "4/", "5/", "+/", "x/", the
//   closing and customer lines "j/", "J/", "I/", "'/") is refused with 1E (a user's report open).
// "m/" with nothing open is taken and changes nothing: the tables give no refusal for it.
// Its fiscal status, the reply's characters 7-8, is two hexadecimal digits of flags: day open (bit 1,
// from the first document of the day to the daily closing "x/7"), a fiscal document open (TROpen, bit 2),
// a receipt in payment (PayM, bit 4: a payment taken that does not cover the total), money in (CIN,
// bit 5) or out (COut, bit 6) open.
class DocumentoOrviSimulato {
public:
    static inline const QByteArray ricevutaAperta = "14";
    static inline const QByteArray pagamentoNonValido = "15";
    static inline const QByteArray movimentoInCorso = "16";
    static inline const QByteArray nessunaRicevuta = "41";
    static inline const QByteArray testoAperto = "1E";
    static inline const QByteArray venditaNonValida = "1B";
    static inline const QByteArray scontoNonValido = "1C";
    static inline const QByteArray scontoZero = "44";
    static inline const QByteArray restoNonAmmesso = "4D";

    // The fiscal status flags.
    static constexpr int giornataAperta = 0x02;
    static constexpr int transazione = 0x04;
    static constexpr int inPagamento = 0x10;
    static constexpr int entrata = 0x20;
    static constexpr int uscita = 0x40;

    // The refusal code of the command in the present state, empty when the device takes it; a command
    // taken changes the state.
    QByteArray esegui(const QString& comando);
    // The code the device gives a command it refuses for what the command holds, whatever the device
    // holds: a wrong price for a line, an invalid discount or payment, a day to be closed before a
    // document opens, a field to check for any other command.
    static QByteArray rifiutoDelComando(const QString& comando);
    // The device switched off and on: whatever was open is gone, unprinted; the receipts ended stay, and
    // so does the day.
    void spegniEAccendi();

    // Something is open: a fiscal document, a money document or a non-fiscal text.
    bool aperto() const { return stato_ != Stato::nessuno; }
    // What the status request names "transaction open": a receipt, an invoice or a money document.
    bool transazioneAperta() const { return stato_ == Stato::fiscale || stato_ == Stato::movimento; }
    bool testoNonFiscaleAperto() const { return stato_ == Stato::testo; }
    // The fiscal status flags, and the two hexadecimal digits the device writes of them.
    int flagFiscali() const;
    QByteArray statoFiscale() const;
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

    // A sale line standing in the fiscal document open: its pieces in thousandths, less those voided.
    struct Vendita {
        QString descrizione;
        qint64 prezzo = 0;
        qint64 millesimi = 0;
    };

    QByteArray apri(Stato stato, bool fattura);
    QByteArray riga(const QStringList& campi);
    QByteArray paga(const QString& tipo, qint64 importo);
    bool pagamentoIniziato() const { return stato_ == Stato::fiscale && pagato_ > 0; }

    Stato stato_ = Stato::nessuno;
    bool fattura_ = false;
    bool uscita_ = false;  // the money document open is money out
    bool giornata_ = false;
    int righe_ = 0;  // lines of the document open: sales, voids and returns, or a money document's amounts
    qint64 totale_ = 0;
    qint64 pagato_ = 0;
    QList<Vendita> vendite_;
    QList<qint64> chiusi_;
    int annullati_ = 0;
    int testiChiusi_ = 0;
    int persi_ = 0;
};
