/*
 * Plays the Orvi device's side of a document. `esegui` splits a command at its slashes, chooses by
 * the first field and returns an empty answer when it accepts, an error code when it refuses.
 * Openings go through `apri`, sale lines through `riga` and payments through `paga`, which ends
 * the document once it is covered. Money is kept in cents and quantities in thousandths; the
 * status methods derive their flags from this same state.
 */
#include "support/documentoOrviSimulato.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Rounds instead of cutting: 0.29 * 100 is 28.999999999999996 in a double and must give 29. Text
// that is no number gives 0.
qint64 centesimi(const QString& testo) { return std::llround(testo.toDouble() * 100); }

}  // namespace

QByteArray DocumentoOrviSimulato::apri(Stato stato, bool fattura)
{
    if (stato_ == Stato::testo) return testoAperto;
    // The invoice's opening is also the probe of invoices: asked again, it stands.
    if (stato_ != Stato::nessuno) return fattura && fattura_ ? QByteArray() : ricevutaAperta;
    stato_ = stato;
    fattura_ = fattura;
    // Any opening also opens the fiscal day, which then lasts until "x/7".
    giornata_ = true;
    righe_ = 0;
    totale_ = pagato_ = 0;
    vendite_.clear();
    return {};
}

QByteArray DocumentoOrviSimulato::riga(const QStringList& campi)
{
    // "3/S|V|R|N/description//quantity/price/...": a sale adds, a void or a return takes off.
    if (pagamentoIniziato()) return venditaNonValida;
    const QString descrizione = campi.value(2);
    const qint64 prezzo = centesimi(campi.value(5));
    const qint64 millesimi = std::llround(campi.value(4).toDouble() * 1000);
    // A void needs as much still standing under the same description and price, summed over the
    // sales, and takes it from the oldest first: of sales of 1000 and 2000 thousandths, a void of
    // 1500 leaves 0 and 1500. The check comes before the first change, so a refused void alters
    // nothing.
    if (campi.value(1) == u"V") {
        const auto stessa = [&](const Vendita& v) { return v.descrizione == descrizione && v.prezzo == prezzo; };
        qint64 inPiedi = 0;
        for (const Vendita& v : std::as_const(vendite_))
            if (stessa(v)) inPiedi += v.millesimi;
        if (inPiedi < millesimi) return venditaNonValida;
        qint64 daTogliere = millesimi;
        for (Vendita& v : vendite_) {
            if (!stessa(v)) continue;
            const qint64 tolti = std::min(v.millesimi, daTogliere);
            v.millesimi -= tolti;
            daTogliere -= tolti;
        }
    } else if (campi.value(1) == u"S") {
        vendite_.append({descrizione, prezzo, millesimi});
    }
    // 1.250 at 2.99 is 1250 * 299 / 1000 = 373.75, rounded to 374 cents.
    const qint64 importo = std::llround(double(millesimi) * double(prezzo) / 1000);
    totale_ += campi.value(1) == u"S" ? importo : -importo;
    ++righe_;
    return {};
}

QByteArray DocumentoOrviSimulato::paga(const QString& tipo, qint64 importo)
{
    if (stato_ == Stato::movimento) {
        // A money document's amounts are payments of their own: only the payment with no amount ends it,
        // once it holds one.
        if (importo != 0) {
            ++righe_;
            pagato_ += importo;
            return {};
        }
        if (righe_ == 0) return pagamentoNonValido;
        stato_ = Stato::nessuno;
        return {};
    }
    if (righe_ == 0) return pagamentoNonValido;
    // Only contanti gives change.
    if (tipo != u"1" && pagato_ + importo > totale_) return restoNonAmmesso;
    // An amount of 0 pays the rest. With 600 of 1000 paid, 500 more is refused above for any type
    // but "1", for which it ends the document.
    pagato_ = importo == 0 ? totale_ : pagato_ + importo;
    if (pagato_ >= totale_) {
        // What is recorded is the total, not the amount handed over.
        chiusi_ << totale_;
        stato_ = Stato::nessuno;
    }
    return {};
}

QByteArray DocumentoOrviSimulato::esegui(const QString& comando)
{
    const QStringList campi = comando.split(QLatin1Char('/'));
    const QString codice = campi.value(0);
    // An invoice opens as "3/F/OPEN/...".
    const bool fattura = codice == u"3" && campi.value(1) == u"F";
    if (codice == u"W" || codice == u"-" || fattura) return apri(Stato::fiscale, fattura);
    if (codice == u"6") {
        const QByteArray rifiuto = apri(Stato::movimento, false);
        // The direction is set only once the opening is accepted; a refused "6" must not turn the
        // money document already open.
        if (rifiuto.isEmpty()) uscita_ = campi.value(1) == u"1";
        return rifiuto;
    }

    if (codice == u"7" && campi.value(1) == u"1") {
        // A text opens only when nothing else is open; inside another document the line is
        // accepted and the state stays.
        if (stato_ == Stato::nessuno) stato_ = Stato::testo;
        // Styles 6 and 9 print the last line of a document: a text ends with it.
        const bool ultima = campi.value(2) == u"6" || campi.value(2) == u"9";
        if (ultima && stato_ == Stato::testo) {
            ++testiChiusi_;
            stato_ = Stato::nessuno;
        }
        return {};
    }
    if (codice == u"m") {
        if (transazioneAperta()) return ricevutaAperta;
        if (stato_ == Stato::testo) ++testiChiusi_;
        stato_ = Stato::nessuno;
        return {};
    }
    if (codice == u"x") {
        if (stato_ == Stato::testo) return testoAperto;
        if (aperto()) return ricevutaAperta;
        // Reached only with no document open, so the day never closes over one.
        if (campi.value(1) == u"7") giornata_ = false;
        return {};
    }
    // The closing and customer lines belong to a fiscal or money document, or follow the daily closing.
    const bool righeDiChiusura = codice == u"j" || codice == u"J" || codice == u"I" || codice == u"'";
    if (righeDiChiusura) return stato_ == Stato::testo ? testoAperto : QByteArray();

    const bool fiscale = codice == u"3" || codice == u"4" || codice == u"5" || codice == u"+";
    // Any other command is accepted and changes nothing.
    if (!fiscale) return {};
    if (stato_ == Stato::testo) return testoAperto;
    // A sale line with nothing open opens a receipt, as the device's own sample receipts begin.
    if (stato_ == Stato::nessuno && codice == u"3" && campi.value(1) == u"S") apri(Stato::fiscale, false);
    if (stato_ == Stato::nessuno) return nessunaRicevuta;
    if (stato_ == Stato::movimento && codice != u"5") return movimentoInCorso;

    if (codice == u"3") return riga(campi);
    if (codice == u"4") {
        if (pagamentoIniziato()) return scontoNonValido;
        const qint64 sconto = centesimi(campi.value(1));
        if (sconto == 0) return scontoZero;
        totale_ -= sconto;
    } else if (codice == u"5") {
        return paga(campi.value(1), centesimi(campi.value(2)));
    } else {
        // Only "+" is left here: it cancels the whole document, and its sums stay until the next
        // `apri` clears them.
        ++annullati_;
        stato_ = Stato::nessuno;
    }
    return {};
}

// Names the code for a refusal by the kind of command alone; the document's state is neither read
// nor changed.
QByteArray DocumentoOrviSimulato::rifiutoDelComando(const QString& comando)
{
    const QStringList campi = comando.split(QLatin1Char('/'));
    const QString codice = campi.value(0);
    const bool apertura = codice == u"W" || codice == u"-" || codice == u"6" || (codice == u"3" && campi.value(1) == u"F");
    if (apertura) return "10";  // the day must be closed first
    if (codice == u"3") return "18";  // price error
    if (codice == u"4") return scontoNonValido;
    if (codice == u"5") return pagamentoNonValido;
    if (codice == u"+") return venditaNonValida;
    return "05";  // check the command's fields
}

int DocumentoOrviSimulato::flagFiscali() const
{
    int flag = giornata_ ? giornataAperta : 0;
    if (stato_ == Stato::fiscale) flag |= transazione;
    // Set only while part of the total is paid: not before the first payment, nor once it is
    // covered.
    if (stato_ == Stato::fiscale && pagato_ > 0 && pagato_ < totale_) flag |= inPagamento;
    if (stato_ == Stato::movimento) flag |= uscita_ ? uscita : entrata;
    return flag;
}

QByteArray DocumentoOrviSimulato::statoFiscale() const
{
    // Two hexadecimal digits in capitals: a value of 10 would read "0A".
    return QByteArray::number(flagFiscali(), 16).rightJustified(2, '0').toUpper();
}

// Loses the open document and counts it in `persi_`; the fiscal day and the documents already
// closed outlast the power cut.
void DocumentoOrviSimulato::spegniEAccendi()
{
    if (aperto()) ++persi_;
    stato_ = Stato::nessuno;
    fattura_ = false;
    righe_ = 0;
    totale_ = pagato_ = 0;
    vendite_.clear();
}
