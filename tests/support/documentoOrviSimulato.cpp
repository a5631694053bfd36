#include "support/documentoOrviSimulato.h"

#include <QStringList>

#include <cmath>

namespace {

qint64 centesimi(const QString& testo) { return std::llround(testo.toDouble() * 100); }

}  // namespace

QByteArray DocumentoOrviSimulato::apri(Stato stato, bool fattura)
{
    if (stato_ == Stato::testo) return testoAperto;
    // The invoice's opening is also the probe of invoices: asked again, it stands.
    if (stato_ != Stato::nessuno) return fattura && fattura_ ? QByteArray() : ricevutaAperta;
    stato_ = stato;
    fattura_ = fattura;
    giornata_ = true;
    righe_ = 0;
    totale_ = pagato_ = 0;
    return {};
}

QByteArray DocumentoOrviSimulato::paga(qint64 importo)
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
    pagato_ = importo == 0 ? totale_ : pagato_ + importo;
    if (pagato_ >= totale_) {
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
        if (rifiuto.isEmpty()) uscita_ = campi.value(1) == u"1";
        return rifiuto;
    }

    if ((codice == u"7" && campi.value(1) == u"1") || codice == u"w") {
        if (stato_ == Stato::nessuno) stato_ = Stato::testo;
        // Styles 6 and 9 print the last line of a document: a text ends with it.
        const bool ultima = codice == u"7" && (campi.value(2) == u"6" || campi.value(2) == u"9");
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
        if (campi.value(1) == u"7") giornata_ = false;
        return {};
    }

    const bool fiscale = codice == u"3" || codice == u"4" || codice == u"5" || codice == u"+";
    if (!fiscale) return {};
    if (stato_ == Stato::testo) return testoAperto;
    // A sale line with nothing open opens a receipt, as the device's own sample receipts begin.
    if (stato_ == Stato::nessuno && codice == u"3" && campi.value(1) == u"S") apri(Stato::fiscale, false);
    if (stato_ == Stato::nessuno) return nessunaRicevuta;
    if (stato_ == Stato::movimento && codice != u"5") return movimentoInCorso;

    if (codice == u"3") {
        // "3/S|V|R|N/description//quantity/price/...": a sale adds, a void or a return takes off.
        const qint64 importo = std::llround(campi.value(4).toDouble() * double(centesimi(campi.value(5))));
        totale_ += campi.value(1) == u"S" ? importo : -importo;
        ++righe_;
    } else if (codice == u"4") {
        totale_ -= centesimi(campi.value(1));
    } else if (codice == u"5") {
        return paga(centesimi(campi.value(2)));
    } else {
        ++annullati_;
        stato_ = Stato::nessuno;
    }
    return {};
}

int DocumentoOrviSimulato::flagFiscali() const
{
    int flag = giornata_ ? giornataAperta : 0;
    if (stato_ == Stato::fiscale) flag |= transazione;
    if (stato_ == Stato::fiscale && pagato_ > 0 && pagato_ < totale_) flag |= inPagamento;
    if (stato_ == Stato::movimento) flag |= uscita_ ? uscita : entrata;
    return flag;
}

QByteArray DocumentoOrviSimulato::statoFiscale() const
{
    return QByteArray::number(flagFiscali(), 16).rightJustified(2, '0').toUpper();
}

void DocumentoOrviSimulato::spegniEAccendi()
{
    if (aperto()) ++persi_;
    stato_ = Stato::nessuno;
    fattura_ = false;
    righe_ = 0;
    totale_ = pagato_ = 0;
}
