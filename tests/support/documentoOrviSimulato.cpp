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
    totale_ = pagato_ = 0;
    return {};
}

QByteArray DocumentoOrviSimulato::esegui(const QString& comando)
{
    const QStringList campi = comando.split(QLatin1Char('/'));
    const QString codice = campi.value(0);
    // An invoice opens as "3/F/OPEN/...".
    const bool fattura = codice == u"3" && campi.value(1) == u"F";
    if (codice == u"W" || codice == u"-" || fattura) return apri(Stato::fiscale, fattura);
    if (codice == u"6") return apri(Stato::movimento, false);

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
        return aperto() ? ricevutaAperta : QByteArray();
    }

    const bool fiscale = codice == u"3" || codice == u"4" || codice == u"5" || codice == u"+";
    if (!fiscale) return {};
    if (stato_ == Stato::testo) return testoAperto;
    if (stato_ == Stato::nessuno) return nessunaRicevuta;

    if (codice == u"3") {
        // "3/S|V|R|N/description//quantity/price/...": a sale adds, a void or a return takes off.
        const qint64 importo = std::llround(campi.value(4).toDouble() * double(centesimi(campi.value(5))));
        totale_ += campi.value(1) == u"S" ? importo : -importo;
    } else if (codice == u"4") {
        totale_ -= centesimi(campi.value(1));
    } else if (codice == u"5") {
        // A money document's amounts are payments of their own: only its closing payment ends it.
        const qint64 importo = centesimi(campi.value(2));
        const bool fiscaleAperto = stato_ == Stato::fiscale;
        pagato_ = importo == 0 ? totale_ : pagato_ + importo;
        if (fiscaleAperto ? pagato_ >= totale_ : importo == 0) {
            if (fiscaleAperto) chiusi_ << totale_;
            stato_ = Stato::nessuno;
        }
    } else {
        ++annullati_;
        stato_ = Stato::nessuno;
    }
    return {};
}

void DocumentoOrviSimulato::spegniEAccendi()
{
    if (aperto()) ++persi_;
    stato_ = Stato::nessuno;
    fattura_ = false;
    totale_ = pagato_ = 0;
}
