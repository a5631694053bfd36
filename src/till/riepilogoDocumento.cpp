/*
 * Groups a document's rows by VAT code, then splits each group's gross into taxable part and VAT.
 * calcola must run after the last aggiungi, because it works on the slot sums; totaleImponibile
 * reads what calcola left, while totaleLordo needs only the added rows. Rounding happens once per
 * slot, not per row.
 */
#include "till/riepilogoDocumento.h"

#include "till/valoriCampo.h"

#include <cmath>

namespace {

QString dueCifre(int valore) { return QStringLiteral("%1").arg(valore, 2, 10, QLatin1Char('0')); }

// The rate in hundredths of a percent (22 -> 2200), so the split stays in whole numbers.
qint64 centesimiAliquota(double aliquota) { return std::llround(aliquota * 100); }

// a / b rounded to the nearest whole number, halves away from zero (b > 0).
qint64 dividiArrotondando(qint64 a, qint64 b)
{
    // Division truncates toward zero and the remainder takes the sign of a, hence the absolute
    // value and the step away from zero: 7 / 2 gives 4 and -7 / 2 gives -4.
    const qint64 q = a / b;
    const qint64 r = a % b;
    if (2 * std::abs(r) >= b) return a < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

bool RiepilogoDocumento::aggiungi(const QString& codice, Valuta lordo)
{
    for (int i = numeroSlot - 1; i >= 0; --i) {
        if (slot_[i].codice == codice) {
            slot_[i].lordo += lordo;
            return true;
        }
    }
    for (Slot& s : slot_) {
        if (s.codice == codiceLibero) {
            s.codice = codice;
            s.lordo += lordo;
            return true;
        }
    }
    return false;
}

void RiepilogoDocumento::calcola(const std::function<std::optional<double>(const QString& codice)>& aliquota)
{
    for (Slot& s : slot_) {
        s.imponibile = s.lordo > Valuta() ? imponibileDaLordo(s.lordo, aliquota(s.codice).value_or(0)) : Valuta();
        // Taking VAT as the difference keeps the two parts equal to the gross: 10.00 at 22 gives
        // 8.20 and 1.80.
        s.iva = s.lordo - s.imponibile;
    }
}

Valuta RiepilogoDocumento::totaleImponibile() const
{
    Valuta totale;
    for (const Slot& s : slot_) totale += s.imponibile;
    return totale;
}

Valuta RiepilogoDocumento::totaleLordo() const
{
    Valuta totale;
    for (const Slot& s : slot_) totale += s.lordo;
    return totale;
}

Valuta imponibileDaLordo(Valuta lordo, double aliquota)
{
    if (lordo <= Valuta()) return {};
    // cents = gross cents * 100 / (100 + rate), the rate in hundredths of a percent.
    const qint64 centesimi = dividiArrotondando(lordo.decimillesimi() * 100, 10000 + centesimiAliquota(aliquota));
    // 10.00 at 22 is 100000 ten-thousandths: 10000000 / 12200 is 819.67, so 820 cents.
    return Valuta::daCentesimi(centesimi);
}

Valuta nettoDaLordo(Valuta lordo, double aliquota)
{
    // Unlike imponibileDaLordo, amounts of 0 or less are not cut off here.
    return lordo.proporzione(10000, 10000 + centesimiAliquota(aliquota));
}

QString codiceIvaDocumento(const QString& ivaRiga, const std::optional<double>& ivaArticolo)
{
    // Only a null string leaves here; an empty one goes on to be read as a number.
    if (ivaRiga.isNull()) return QStringLiteral("10");
    if (const int valore = int(numeroIniziale(ivaRiga)); valore != 0) return dueCifre(valore);
    if (!ivaArticolo) return QStringLiteral("10");
    return dueCifre(int(std::lround(*ivaArticolo)));
}
