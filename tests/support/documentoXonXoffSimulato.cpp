/*
 * Replays a byte stream as register keys, keeping at most one document open and recording what it
 * refuses. Bytes reach `tasto` one at a time: digits, texts and modifiers gather in the entry
 * fields until a key such as R, T or @ acts on them, and that entry is then cleared. Key handlers
 * change the document state and the running total. A document that ends goes into the list of its
 * kind and into the common list of finished ones, which outlive a power off.
 */
#include "support/documentoXonXoffSimulato.h"

#include <cmath>

namespace {

// Matched byte by byte after a "z", because its "1" would otherwise count as a digit and its "F"
// and "c" as unknown keys.
const QByteArray chiusuraGiornalieraTasti = "z1Fc";

// No quantity typed means one piece; the comma is the decimal mark, so "1,5" gives 1.5.
double quantita(const QString& testo)
{
    if (testo.isEmpty()) return 1;
    QString punto = testo;
    return punto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

}  // namespace

// State lives in the fields, not in the call, so a command may arrive split over several calls.
void DocumentoXonXoffSimulato::ricevi(const QByteArray& byte)
{
    for (const char c : byte) tasto(c);
}

void DocumentoXonXoffSimulato::spegni()
{
    stato_ = Stato::nessuno;
    totale_ = pagato_ = 0;
    righe_.clear();
    letterale_.clear();
    // `azzeraImmissione` leaves the open quote and the pending "z" alone, so both are reset here;
    // otherwise the first bytes after a restart would be read as their continuation.
    dentroTesto_ = false;
    azzeraImmissione();
}

void DocumentoXonXoffSimulato::tasto(char c)
{
    if (!letterale_.isEmpty()) {
        letterale_ += c;
        comando_ += c;
        if (letterale_ == chiusuraGiornalieraTasti) {
            letterale_.clear();
            chiusuraGiornaliera();
            azzeraImmissione();
        } else if (!chiusuraGiornalieraTasti.startsWith(letterale_)) {
            // The byte that breaks the sequence is consumed with it: "z2" is one refusal, and the
            // "2" does not start a new entry.
            letterale_.clear();
            rifiuta(QStringLiteral("unknown command"));
            azzeraImmissione();
        }
        return;
    }
    // Appended before the key acts, so that a refusal or a recorded line includes the key itself.
    comando_ += c;
    if (dentroTesto_) {
        if (c == '"')
            dentroTesto_ = false;
        else
            testo_ += QChar::fromLatin1(c);
        return;
    }
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') {
        cifre_ += QLatin1Char(c);
        return;
    }
    switch (c) {
    case '"':
        dentroTesto_ = haTesto_ = true;
        testo_.clear();
        return;
    case '*':
        // Each of these keys takes the digits typed so far and empties them for the next number.
        // In "2*500H1R" the quantity becomes "2", the amount "500", and the "1" left before R is
        // dropped when the entry is cleared: the sale is 1000 cents.
        quantita_ = cifre_;
        cifre_.clear();
        return;
    case 'H':
        importo_ = cifre_;
        cifre_.clear();
        return;
    case 'M':
        // Returns without clearing the entry, since the modifier must still hold when the R or @
        // that completes it arrives.
        modificatore(cifre_);
        cifre_.clear();
        return;
    case '=':
        subtotale();
        return;
    case 'R':
        vendita();
        break;
    case 'T':
        pagamento();
        break;
    case '@':
        fineRiga();
        break;
    case 'j':
        apriNonFiscale();
        break;
    case 'J':
        chiudiNonFiscale();
        break;
    case 'z':
        letterale_ = QByteArray(1, c);
        return;
    case '%':  // a line of the customer display
    case 'K':  // clears the entry in progress
    case 'a':  // the drawer
    case '\0':  // the line break that wakes the printer
        break;
    default:
        rifiuta(QStringLiteral("unknown key"));
    }
    azzeraImmissione();
}

// Cents as a whole number; an empty amount, or one holding a comma, gives 0.
qint64 DocumentoXonXoffSimulato::importoImmesso() const { return importo_.toLongLong(); }

void DocumentoXonXoffSimulato::vendita()
{
    if (stato_ == Stato::nonFiscale || stato_ == Stato::movimento) {
        rifiuta(QStringLiteral("fiscal line inside another document"));
        return;
    }
    // The quantity's sign is dropped, as the modifier alone decides whether the line adds or
    // subtracts. Halves round away from zero: "0,5" of 333 cents is 166.5, hence 167.
    const qint64 importo = std::llround(std::fabs(quantita(quantita_)) * double(importoImmesso()));
    if (modificatore_ != Modificatore::nessuno) {
        if (stato_ != Stato::scontrino)
            rifiuta(QStringLiteral("void or return with no receipt open"));
        else if (togli(importo))
            importi_ << QString::fromLatin1(comando_);
        return;
    }
    if (stato_ == Stato::nessuno) {
        // Only a plain sale gets here, so a void or return cannot open a receipt.
        stato_ = Stato::scontrino;
        totale_ = pagato_ = 0;
        righe_.clear();
        importi_.clear();
    }
    totale_ += importo;
    importi_ << QString::fromLatin1(comando_);
}

void DocumentoXonXoffSimulato::modificatore(const QString& codice)
{
    if (codice == u"0" || codice == u"9") {
        modificatore_ = codice == u"0" ? Modificatore::storno : Modificatore::reso;
    } else if (codice == u"3" || codice == u"4") {
        // A discount on the sale just made (3) or on the subtotal (4); after an item discount comes its
        // description line.
        descrizioneSconto_ = codice == u"3";
        // Kept for `fineRiga`, which must know whether the discount was taken when its description
        // line ends.
        scontoRifiutato_ = stato_ != Stato::scontrino;
        if (scontoRifiutato_)
            rifiuta(QStringLiteral("discount with no receipt open"));
        else
            scontoRifiutato_ = !togli(importoImmesso());
        // A subtotal discount is whole here; an item discount once its description line ends.
        if (!scontoRifiutato_ && !descrizioneSconto_) importi_ << QString::fromLatin1(comando_);
        // The entry goes on after a discount, so an amount left here would be read by a following
        // "1T" as the sum paid instead of paying the rest.
        importo_.clear();
    } else if (codice == u"10" || codice == u"11") {
        if (aperto()) {
            rifiuta(QStringLiteral("deposit or withdrawal while a document is open"));
            return;
        }
        stato_ = Stato::movimento;
        totale_ = 0;
    } else {
        rifiuta(QStringLiteral("unknown modifier"));
    }
}

void DocumentoXonXoffSimulato::pagamento()
{
    if (stato_ == Stato::movimento) {
        totale_ += importoImmesso();
        return;
    }
    if (stato_ != Stato::scontrino) {
        rifiuta(QStringLiteral("payment with no receipt open"));
        return;
    }
    // Partial payments add up: on a total of 1000, 400 leaves the receipt open, and 700 more makes
    // 1100 and ends it. The total recorded is still 1000, not the sum handed over.
    pagato_ = importo_.isEmpty() ? totale_ : pagato_ + importoImmesso();
    if (pagato_ < totale_) return;
    chiusi_ << totale_;
    finiti_ << Finito{Finito::Tipo::scontrino, totale_, righe_};
    stato_ = Stato::nessuno;
}

void DocumentoXonXoffSimulato::subtotale()
{
    if (stato_ == Stato::movimento) {
        movimenti_ << totale_;
        finiti_ << Finito{Finito::Tipo::movimento, totale_, {}};
        stato_ = Stato::nessuno;
        // `tasto` does not clear the entry after "=", so that on a receipt it runs on into the
        // next key; the end of a money document clears it here.
        azzeraImmissione();
    } else if (stato_ != Stato::scontrino) {
        rifiuta(QStringLiteral("subtotal with no receipt open"));
    }
}

void DocumentoXonXoffSimulato::fineRiga()
{
    const QString riga = haTesto_ ? testo_ : QString();
    // Checked before the document state, so the description of a refused discount is swallowed
    // without adding a second refusal.
    if (descrizioneSconto_) {
        descrizioneSconto_ = false;
        if (!scontoRifiutato_) {
            righe_ << riga;
            importi_ << QString::fromLatin1(comando_);
        }
        return;
    }
    if (stato_ == Stato::nessuno) {
        rifiuta(QStringLiteral("text line outside any document"));
        return;
    }
    righe_ << riga;
}

void DocumentoXonXoffSimulato::apriNonFiscale()
{
    if (aperto()) {
        rifiuta(QStringLiteral("non-fiscal document opened while a document is open"));
        return;
    }
    stato_ = Stato::nonFiscale;
    righe_.clear();
}

void DocumentoXonXoffSimulato::chiudiNonFiscale()
{
    if (stato_ != Stato::nonFiscale) {
        rifiuta(QStringLiteral("non-fiscal document closed with none open"));
        return;
    }
    nonFiscali_ << righe_;
    finiti_ << Finito{Finito::Tipo::nonFiscale, 0, righe_};
    stato_ = Stato::nessuno;
}

void DocumentoXonXoffSimulato::chiusuraGiornaliera()
{
    if (aperto())
        rifiuta(QStringLiteral("daily closing while a document is open"));
    else
        ++chiusureGiornaliere_;
}

bool DocumentoXonXoffSimulato::togli(qint64 importo)
{
    // Compared before subtracting, so a refusal leaves the total as it was; an amount equal to the
    // total is taken and brings it to zero.
    if (importo > totale_) {
        rifiuta(QStringLiteral("receipt total below zero"));
        return false;
    }
    totale_ -= importo;
    return true;
}

void DocumentoXonXoffSimulato::rifiuta(const QString& motivo)
{
    // Reads the bytes of the entry, so it has to run before `azzeraImmissione` empties them.
    rifiuti_ << QString::fromLatin1(comando_) + QStringLiteral(": ") + motivo;
}

void DocumentoXonXoffSimulato::azzeraImmissione()
{
    comando_.clear();
    cifre_.clear();
    quantita_.clear();
    importo_.clear();
    testo_.clear();
    haTesto_ = false;
    modificatore_ = Modificatore::nessuno;
    descrizioneSconto_ = false;
}
