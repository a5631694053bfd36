#include "support/documentoOrviSimulato.h"

#include <QStringList>

#include <cmath>

namespace {

const QByteArray documentoAperto = "14";

qint64 centesimi(const QString& testo) { return std::llround(testo.toDouble() * 100); }

}  // namespace

QByteArray DocumentoOrviSimulato::esegui(const QString& comando)
{
    const QStringList campi = comando.split(QLatin1Char('/'));
    const QString codice = campi.value(0);
    // An invoice opens as "3/F/OPEN/...".
    const bool fattura = codice == u"3" && campi.value(1) == u"F";
    if (codice == u"W" || codice == u"6" || fattura) {
        // The invoice's opening is also the probe of invoices: asked again, it stands.
        if (aperto_ && !(fattura && fattura_)) return documentoAperto;
        if (aperto_) return {};
        aperto_ = true;
        fiscale_ = codice != u"6";
        fattura_ = fattura;
        totale_ = pagato_ = 0;
    } else if (codice == u"m") {
        if (aperto_) return documentoAperto;
    } else if (codice == u"3" && aperto_) {
        // "3/S|V|R/description//quantity/price/...": a sale adds, a void or a return takes off.
        const qint64 importo = std::llround(campi.value(4).toDouble() * double(centesimi(campi.value(5))));
        totale_ += campi.value(1) == u"S" ? importo : -importo;
    } else if (codice == u"4" && aperto_) {
        totale_ -= centesimi(campi.value(1));
    } else if (codice == u"5" && aperto_) {
        // A money document's amounts are payments of their own: only its closing payment ends it.
        const qint64 importo = centesimi(campi.value(2));
        pagato_ = importo == 0 ? totale_ : pagato_ + importo;
        if (fiscale_ ? pagato_ >= totale_ : importo == 0) {
            if (fiscale_) chiusi_ << totale_;
            aperto_ = false;
        }
    } else if (codice == u"+" && aperto_) {
        ++annullati_;
        aperto_ = false;
    }
    return {};
}
