#include "printing/righeFiscali.h"

#include "till/valoriNominati.h"

#include <QHash>

#include <cmath>

namespace {

const QString scontoTotalePercentuale = QStringLiteral("TP");
const QString scontoTotaleValore = QStringLiteral("TV");

// Sold pieces not yet voided are counted to the thousandth of a kilo: a weight voided whole leaves none.
constexpr double tolleranzaQuantita = 1e-9;

// A discount on the total by its discount kind: a percent ("TP") or a value ("TV").
bool scontoDiTipo(const RigaMovimento& r)
{
    const QString tipo = r.tiposconto.trimmed().toUpper();
    return tipo == scontoTotalePercentuale || tipo == scontoTotaleValore;
}

bool scontoSulTotale(const RigaMovimento& r)
{
    return r.tiporecord == tipoRecord::scontoTotaleValore
        || (r.tiporecord == tipoRecord::scontoTotalePerc && scontoDiTipo(r));
}

bool rigaOfferta(const RigaMovimento& r) { return r.tiporecord == tipoRecord::scontoTotalePerc && !scontoSulTotale(r); }

bool rigaDiMerce(const RigaMovimento& r)
{
    switch (r.tiporecord) {
    case tipoRecord::reparto:
    case tipoRecord::articolo:
    case tipoRecord::rigaCollegata:
    case tipoRecord::scontoArticolo: return true;
    default: return rigaOfferta(r);
    }
}

// What the line adds to the total; a line stored without quantity carries its amount as its price.
Valuta importoRiga(const RigaMovimento& r) { return r.quantita == 0 ? r.prezzo : r.prezzo.perQuantita(r.quantita); }

// The same article at the same price, as the void of it was stored.
QString chiaveVendita(const RigaMovimento& r)
{
    return QStringLiteral("%1|%2|%3").arg(r.tiporecord).arg(r.eanrig.trimmed()).arg(r.prezzo.decimillesimi());
}

RigaFiscale vendita(const RigaMovimento& r, double quantita, Valuta prezzo)
{
    return {VoceFiscale::vendita, &r, quantita, prezzo, prezzo.perQuantita(quantita)};
}

RigaFiscale sconto(const RigaMovimento& r, Valuta importo) { return {VoceFiscale::scontoArticolo, &r, 0, {}, importo}; }

// A line on the total takes off on the subtotal, or gives back as a sale after the goods.
void leggiSulTotale(const RigaMovimento& r, QList<RigaFiscale>& scontiTotale, QList<RigaFiscale>& restituiti)
{
    const Valuta importo = importoRiga(r);
    if (importo <= Valuta()) {
        scontiTotale << sconto(r, importo);
        return;
    }
    RigaFiscale f = vendita(r, 1, importo);
    f.sulTotale = true;
    f.scontoRestituito = scontoDiTipo(r);
    restituiti << f;
}

class Lettore {
public:
    RigaFiscale leggi(const RigaMovimento& r)
    {
        const Valuta importo = importoRiga(r);
        // An offer line and any line that only takes off or gives back an amount: a discount in its
        // place or a sale of that amount.
        if (rigaOfferta(r) || r.prezzo < Valuta() || (r.prezzo == Valuta() && r.quantita <= 0))
            return importo > Valuta() ? vendita(r, 1, importo) : sconto(r, importo);
        if (r.quantita > 0) {
            venduti_[chiaveVendita(r)] += r.quantita;
            return vendita(r, r.quantita, r.prezzo);
        }
        if (r.quantita == 0) return vendita(r, 1, r.prezzo);
        const double pezzi = std::abs(r.quantita);
        double& venduti = venduti_[chiaveVendita(r)];
        const bool storno = venduti >= pezzi - tolleranzaQuantita;
        if (storno) venduti -= pezzi;
        return {storno ? VoceFiscale::storno : VoceFiscale::reso, &r, pezzi, r.prezzo, -r.prezzo.perQuantita(pezzi)};
    }

private:
    QHash<QString, double> venduti_;
};

// An amount given back (an offer's reversal is stored without quantity), as against goods sold.
bool restituisce(const RigaFiscale& f) { return f.voce == VoceFiscale::vendita && f.riga->quantita <= 0; }
bool toglie(const RigaFiscale& f) { return f.voce == VoceFiscale::storno || f.voce == VoceFiscale::reso; }

}  // namespace

const RigaFiscale* DocumentoFiscale::rigaStampata(int bns) const
{
    for (const RigaFiscale& f : merci)
        if (f.riga->bns == bns && !f.sulTotale) return &f;
    return nullptr;
}

const RigaMovimento* primaRigaDelTipo(const QList<RigaMovimento>& righe, int tiporecord)
{
    for (const RigaMovimento& r : righe)
        if (r.tiporecord == tiporecord) return &r;
    return nullptr;
}

PuntiDocumento leggiPunti(const QList<RigaMovimento>& righe)
{
    PuntiDocumento punti;
    if (const RigaMovimento* r = primaRigaDelTipo(righe, tipoRecord::puntiCalcolati)) punti.calcolati = r->quantita;
    if (const RigaMovimento* r = primaRigaDelTipo(righe, tipoRecord::puntiUtilizzati)) punti.utilizzati = r->quantita;
    return punti;
}

DocumentoFiscale leggiDocumentoFiscale(const QList<RigaMovimento>& righe)
{
    DocumentoFiscale d;
    Lettore lettore;
    QList<RigaFiscale> restituiti;
    for (const RigaMovimento& r : righe) {
        if (rigaDiMerce(r))
            d.merci << lettore.leggi(r);
        else if (scontoSulTotale(r) && r.tiporecord == tipoRecord::scontoTotalePerc)
            leggiSulTotale(r, d.scontiTotale, restituiti);
    }
    for (const RigaMovimento& r : righe)
        if (r.tiporecord == tipoRecord::scontoTotaleValore) leggiSulTotale(r, d.scontiTotale, restituiti);
    // The offer written after a void or return gives its discount back first: the device's running total
    // would otherwise go below zero where the stored receipt's does not.
    for (qsizetype i = 0; i + 1 < d.merci.size(); ++i)
        if (toglie(d.merci[i]) && restituisce(d.merci[i + 1])) d.merci.swapItemsAt(i, i + 1), ++i;
    // What the total gives back goes before the subtotal's discounts, so the device never sees a
    // discount larger than what is due.
    d.merci << restituiti;

    d.totale = primaRigaDelTipo(righe, tipoRecord::totale);
    d.ticket = primaRigaDelTipo(righe, tipoRecord::ticket);
    d.carta = primaRigaDelTipo(righe, tipoRecord::carta);
    d.bancomat = primaRigaDelTipo(righe, tipoRecord::bancomat);
    d.contanti = primaRigaDelTipo(righe, tipoRecord::contanti);
    d.resto = primaRigaDelTipo(righe, tipoRecord::resto);
    d.punti = leggiPunti(righe);
    return d;
}
