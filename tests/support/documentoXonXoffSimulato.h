#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a real XON/XOFF fiscal printer (Custom, Dravenol) keeps between the bytes it is sent: it reads
// them as keys of a register (digits, "*" quantity, "H" amount, "R" sale, "M" modifier, "T" payment,
// "=" subtotal, "@" line end, texts in double quotes) and holds one document at a time:
// - a fiscal receipt opens with its first sale line and ends when its payments cover the total ("<k>T"
//   without amount pays the rest); "K" clears the entry in progress and neither opens nor ends anything;
// - a non-fiscal document runs from "j" to "J";
// - a deposit or withdrawal runs from "10M" or "11M" to "=".
// It refuses what a real one cannot do: a second opening while a document is open, a void, return,
// discount, payment or subtotal with no receipt open, a fiscal line inside a non-fiscal document, "J"
// with no non-fiscal document open, a text line outside any document, a line that would take the
// receipt's total below zero, the daily closing while a document is open. The printer answers nothing,
// so a refusal is only recorded, with the command's bytes and the reason; it changes nothing.
class DocumentoXonXoffSimulato {
public:
    // A document the printer ended, in the order it ended them.
    struct Finito {
        enum class Tipo { scontrino, nonFiscale, movimento };
        Tipo tipo = Tipo::scontrino;
        qint64 totale = 0;  // cents: a receipt's or a money document's
        QStringList righe;  // a non-fiscal document's text lines
    };

    void ricevi(const QByteArray& byte);
    // Switched off: the document open and the entry in progress are lost; what it ended stays printed.
    void spegni();

    bool scontrinoAperto() const { return stato_ == Stato::scontrino; }
    bool nonFiscaleAperto() const { return stato_ == Stato::nonFiscale; }
    bool movimentoAperto() const { return stato_ == Stato::movimento; }
    bool aperto() const { return stato_ != Stato::nessuno; }
    // The running total, in cents, of the receipt open.
    qint64 totaleAperto() const { return totale_; }
    // The commands of the lines of an amount printed on the receipt open (sales, voids, returns, discounts),
    // as the printer took them.
    QStringList importiAperti() const { return importi_; }
    // The totals, in cents, of the fiscal receipts ended by their payments, in order.
    QList<qint64> totaliChiusi() const { return chiusi_; }
    // The lines of each non-fiscal document ended by "J", in order.
    QList<QStringList> nonFiscaliChiusi() const { return nonFiscali_; }
    // The totals, in cents, of the deposits and withdrawals ended by "=".
    QList<qint64> movimentiChiusi() const { return movimenti_; }
    int chiusureGiornaliere() const { return chiusureGiornaliere_; }
    // Every document ended, in order.
    QList<Finito> finiti() const { return finiti_; }
    // Each refusal: the command's bytes, ": ", the reason.
    QStringList rifiuti() const { return rifiuti_; }

private:
    enum class Stato { nessuno, scontrino, nonFiscale, movimento };
    enum class Modificatore { nessuno, storno, reso };

    void tasto(char c);
    void vendita();
    void modificatore(const QString& codice);
    void pagamento();
    void subtotale();
    void fineRiga();
    void chiusuraGiornaliera();
    void apriNonFiscale();
    void chiudiNonFiscale();
    // The receipt's total less `importo`, refused when it would go below zero.
    bool togli(qint64 importo);
    void rifiuta(const QString& motivo);
    void azzeraImmissione();
    qint64 importoImmesso() const;

    Stato stato_ = Stato::nessuno;
    qint64 totale_ = 0;
    qint64 pagato_ = 0;
    QStringList righe_;
    QStringList importi_;

    // The entry in progress.
    QByteArray comando_;  // its bytes so far, for the record of a refusal
    QString cifre_;
    QString quantita_;
    QString importo_;
    QString testo_;
    bool haTesto_ = false;
    bool dentroTesto_ = false;
    Modificatore modificatore_ = Modificatore::nessuno;
    bool descrizioneSconto_ = false;  // the text line that follows is an item discount's description
    bool scontoRifiutato_ = false;
    QByteArray letterale_;  // the daily closing's "z1Fc" under way

    QList<qint64> chiusi_;
    QList<QStringList> nonFiscali_;
    QList<qint64> movimenti_;
    QList<Finito> finiti_;
    int chiusureGiornaliere_ = 0;
    QStringList rifiuti_;
};
