#include "sale/righeOfferta.h"

#include "sale/offerte.h"

#include <cmath>

namespace {

const QString prefissoStorno = QStringLiteral("STORNO ");
const QString scontoValore = QStringLiteral("AV");
const QString scontoPercentuale = QStringLiteral("AP");

// Quantities are counted in whole pieces, halves to the even neighbour.
double pezziInteri(double quantita) { return std::nearbyint(quantita); }

// Groups needed to take back `pezzi` pieces that went below zero: every group started counts.
qint64 gruppiDaRestituire(double pezzi, double soglia) { return qint64(std::trunc(std::abs(pezzi) / soglia + 0.9999)); }

qint64 gruppiCompleti(double pezzi, double soglia) { return qint64(std::trunc(pezzi / soglia)); }

// A line for `gruppi` groups that together take `totale` off. The stored line keeps only its total,
// so a total that does not split evenly into thousandths per group is written as one line of one.
RigaOfferta rigaPerGruppi(const QString& descrizione, Valuta totale, qint64 gruppi)
{
    constexpr qint64 millesimo = Valuta::decimillesimiPerUnita / 1000;
    if (gruppi > 0 && totale.decimillesimi() % (gruppi * millesimo) == 0)
        return {descrizione, Valuta::daDecimillesimi(totale.decimillesimi() / gruppi), double(gruppi), scontoValore};
    return {descrizione, totale, 1, scontoValore};
}

PassoOfferta pezziOmaggio(const Offerta& o, double q, Valuta p)
{
    PassoOfferta passo;
    passo.contatori = true;
    passo.sommaValoreSoglia = o.sommaValoreSoglia;
    const double n = o.pezziApp;
    const double t = pezziInteri(n + q);
    if (t < 0) {
        const qint64 k = gruppiDaRestituire(t, o.soglia);
        passo.riga = RigaOfferta{prefissoStorno + o.descrizione, p, double(k) * o.omaggio, {}};
        passo.pezziApp = t + double(k) * o.soglia;
    } else if (t < o.soglia) {
        passo.pezziApp = n + q;
    } else {
        const qint64 k = gruppiCompleti(t, o.soglia);
        passo.riga = RigaOfferta{o.descrizione, -p, double(k) * o.omaggio, scontoValore};
        passo.pezziApp = t - double(k) * o.soglia;
    }
    return passo;
}

PassoOfferta prezzoGruppo(const Offerta& o, double q, Valuta p)
{
    PassoOfferta passo;
    passo.contatori = true;
    const double n = o.pezziApp;
    const double s = o.soglia;
    const Valuta valoreContato = o.sommaValoreSoglia.value_or(Valuta());
    const double t = pezziInteri(n + q);
    const Valuta prezzoPezziGruppo = p.perQuantita(s);  // S pieces at this entry's price

    // The value counted toward the next group: this entry's pieces, or the pieces of its whole groups.
    Valuta valoreSoglia = valoreContato + (q < s ? p.perQuantita(q) : p.perQuantita(double(gruppiCompleti(q, s)) * s));

    if (t < 0) {
        const qint64 k = gruppiDaRestituire(t, s);
        passo.riga = RigaOfferta{prefissoStorno + o.descrizione, prezzoPezziGruppo - o.prezzo, double(k), {}};
        passo.pezziApp = t + s * double(k);
        // The pieces of the groups taken back are counted again, with their value.
        valoreSoglia += prezzoPezziGruppo * k;
    } else if (t >= s) {
        qint64 k = gruppiCompleti(t, s);
        const double pezziAvanzati = t - s * double(k);
        const bool sogliaValore = o.sogliav && Valuta::daDouble(*o.sogliav) < valoreSoglia;
        if (sogliaValore && *o.sogliav != 0) {
            k = gruppiCompleti(t, *o.sogliav);
            const Valuta unitario = (o.prezzo - Valuta::daDouble(*o.sogliav)) * k;
            passo.riga = RigaOfferta{o.descrizione, unitario, double(k), scontoValore};
            valoreSoglia = {};
        } else if (sogliaValore) {
            passo.riga = RigaOfferta{o.descrizione, o.prezzo - prezzoPezziGruppo, double(k), scontoValore};
            valoreSoglia = {};
        } else {
            // Each completed group costs the offer price: the value counted so far and this entry's
            // pieces that fill the groups; the pieces left over stay counted with their value.
            const Valuta valoreAvanzati = p.perQuantita(pezziAvanzati);
            const Valuta valoreGruppi = valoreContato + p.perQuantita(q) - valoreAvanzati;
            passo.riga = rigaPerGruppi(o.descrizione, o.prezzo * k - valoreGruppi, k);
            valoreSoglia = valoreAvanzati;
        }
        // By the groups the line counted: with a threshold value, those it recounted.
        passo.pezziApp = t - s * double(k);
    } else {
        passo.pezziApp = n + q;
    }
    passo.sommaValoreSoglia = valoreSoglia;
    return passo;
}

PassoOfferta scontoPerPezzo(const Offerta& o, double q, Valuta p, bool storno)
{
    PassoOfferta passo;
    const QString descrizione = storno ? prefissoStorno + o.descrizione : o.descrizione;
    if (o.sconto > 0)
        passo.riga = RigaOfferta{descrizione, -p.percentuale(o.sconto).arrotondata(2), q, scontoPercentuale};
    else if (o.scoval != Valuta())
        passo.riga = RigaOfferta{descrizione, -o.scoval.arrotondata(2), q, scontoValore};
    return passo;
}

}  // namespace

PassoOfferta calcolaRigaOfferta(const Offerta& offerta, double quantita, Valuta importo, bool storno)
{
    if (offerta.soglia <= 0) return scontoPerPezzo(offerta, quantita, importo, storno);
    if (offerta.omaggio > 0) return pezziOmaggio(offerta, quantita, importo);
    return prezzoGruppo(offerta, quantita, importo);
}
