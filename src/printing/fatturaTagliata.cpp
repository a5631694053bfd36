#include "printing/fatturaTagliata.h"

#include "platform/registro.h"

#include <algorithm>
#include <cmath>

namespace {

// What the printed lines of one stored row did.
struct Stampa {
    int voci = 0;
    int stampate = 0;
    qint64 pezzi = 0;       // pieces printed
    bool quota = false;     // shares of a line on the total
    bool soloQuote = true;  // nothing but shares: a line on the total
    bool vendite = true;    // only sales of pieces (a weight is one piece)
    QMap<QString, qint64> netti;  // what its printed lines did to the net of each code
};

// The gross the printer ended in a code, against the gross its rows kept hold: what a row must take.
// None where the printed net is below zero, which no stored summary holds.
std::optional<Valuta> scartoVerso(Valuta lordo, const QString& codice, qint64 netto)
{
    if (netto < 0) return std::nullopt;
    return Valuta::daCentesimi(lordoRepartoFattura(netto, codice)) - lordo;
}

bool unPezzo(double quantita) { return quantita == 1 || quantita != std::floor(quantita); }

// A line on the total whose printed shares all lie in `codice`, kept as a line of that code (without
// quantity, as the sale stores it) at the gross of the net they printed: the VAT the department adds to it,
// the line's sign kept.
RigaFatturaCorretta rigaNelCodice(const QString& codice, qint64 netto)
{
    const Valuta lordo = Valuta::daCentesimi(netto < 0 ? -lordoRepartoFattura(-netto, codice)
                                                       : lordoRepartoFattura(netto, codice));
    return {0, lordo, lordo, RigaNelCodice{codice, tipoRecord::scontoTotalePerc, QString()}};
}

// The last line on the total kept in `codice` takes `d`, the cents its gross, derived from its net, leaves
// between the code's rows and what the printer ended: its amount is the one the printer made. False when
// the code keeps no such line, or `d` would turn it into a line of the other sign or of nothing.
bool prendiNellaQuota(const QString& codice, Valuta d, FatturaTagliata& t)
{
    for (auto c = t.corrette.end(); c != t.corrette.begin();) {
        --c;
        if (!c->nelCodice || c->nelCodice->iva != codice) continue;
        const Valuta nuovo = c->totrig + d;
        if (nuovo == Valuta() || (nuovo < Valuta()) != (c->totrig < Valuta())) return false;
        c->totrig = c->prezzo = nuovo;
        return true;
    }
    return false;
}

// The row of the code `codice` that takes `d`: the last sale of one piece (or a weight) that stays above
// zero, at its new amount; otherwise the last sale of pieces, its pieces at their mean unit price. False
// when no row of the code can.
bool prendiScarto(const FatturaDitron& fattura, const QList<Stampa>& righe, const QString& codice, Valuta d,
                  FatturaTagliata& t)
{
    if (prendiNellaQuota(codice, d, t)) return true;
    for (const bool pezzoSolo : {true, false}) {
        for (qsizetype i = fattura.righe.size() - 1; i >= 0; --i) {
            const RigaFatturaDitron& r = fattura.righe[i];
            if (r.iva != codice || t.tolte.contains(int(i)) || !righe[i].vendite || righe[i].voci == 0) continue;
            RigaFatturaCorretta c = t.corrette.value(int(i), rigaComeRegistrata(r));
            if (unPezzo(c.quantita) != pezzoSolo || c.totrig + d <= Valuta()) continue;
            c.totrig += d;
            if (c.quantita == 1) c.prezzo += d;
            else if (!pezzoSolo) c.prezzo = c.totrig.proporzione(1, qint64(c.quantita));
            t.corrette.insert(int(i), c);
            return true;
        }
    }
    return false;
}

}  // namespace

RigaFatturaCorretta rigaComeRegistrata(const RigaFatturaDitron& r) { return {r.quantita, r.prezzo, r.totrig, std::nullopt}; }

std::optional<FatturaTagliata> fatturaTagliata(const FatturaDitron& fattura, const QStringList& intero,
                                               const QStringList& tagliati)
{
    const FatturaDitronComposta composta = righeFatturaDITRON(fattura);
    const qsizetype n = composta.voci.size();
    if (!composta.rifiuto.isEmpty() || intero.size() < n + 1 || tagliati.size() > intero.size()) return std::nullopt;
    // The goods lines stand right before the close, in the document and in its composition.
    const qsizetype primaMerce = intero.size() - 1 - n;
    const bool inCoda = std::equal(tagliati.cbegin(), tagliati.cend(), intero.cend() - tagliati.size());
    if (!inCoda || intero.mid(primaMerce, n) != composta.righe.mid(composta.righe.size() - 1 - n, n)) {
        qCWarning(logPrinting).noquote() << "The invoice's commands do not match its rows: stored whole";
        return std::nullopt;
    }
    const qsizetype stampate = std::clamp<qsizetype>(intero.size() - tagliati.size() - primaMerce, 0, n);
    if (stampate == n) return std::nullopt;

    QList<Stampa> righe(fattura.righe.size());
    QMap<QString, qint64> netti;  // what the printer printed in each code
    for (qsizetype k = 0; k < n; ++k) {
        const VoceFatturaDitron& v = composta.voci[k];
        Stampa& s = righe[v.riga];
        ++s.voci;
        s.quota = s.quota || v.quota;
        s.soloQuote = s.soloQuote && v.quota;
        s.vendite = s.vendite && v.pezzi > 0;
        if (k >= stampate) continue;
        ++s.stampate;
        s.pezzi += v.pezzi;
        s.netti[v.codice] += v.netto;
        netti[v.codice] += v.netto;
    }

    FatturaTagliata t;
    QMap<QString, Valuta> lordi;  // what the rows kept hold in each code
    for (qsizetype i = 0; i < fattura.righe.size(); ++i) {
        const RigaFatturaDitron& r = fattura.righe[i];
        const Stampa& s = righe[i];
        if (s.voci > 0 && s.stampate == 0) {
            t.tolte << int(i);
            continue;
        }
        // A line on the total printed in one code stays in that code, at what it printed there.
        if (s.voci > 0 && s.soloQuote && s.netti.size() == 1) {
            const RigaFatturaCorretta c = rigaNelCodice(s.netti.firstKey(), s.netti.first());
            t.corrette.insert(int(i), c);
            lordi[c.nelCodice->iva] += c.totrig;
            continue;
        }
        // Kept in several codes, or beside a goods row's own line, it would be spread again over the goods
        // kept, not as it printed.
        if (s.quota) t.esatta = false;
        Valuta lordo = r.totrig;
        if (s.stampate < s.voci) {
            if (!s.vendite) {
                t.esatta = false;
            } else {
                // A row of pieces printed at two unit prices, only one of them on the paper: the pieces printed.
                lordo = r.prezzo * s.pezzi;
                t.corrette.insert(int(i), {double(s.pezzi), r.prezzo, lordo, std::nullopt});
            }
        }
        lordi[r.iva] += lordo;
    }

    QStringList codici = lordi.keys() + netti.keys();
    codici.removeDuplicates();
    for (const QString& codice : codici) {
        const std::optional<Valuta> scarto = scartoVerso(lordi.value(codice), codice, netti.value(codice));
        if (!scarto) {
            t.esatta = false;
            continue;
        }
        if (*scarto != Valuta()) t.esatta = prendiScarto(fattura, righe, codice, *scarto, t) && t.esatta;
    }
    // Where no stored form gives what was printed, only the rows never printed go.
    if (!t.esatta) t.corrette.clear();
    for (qsizetype i = 0; i < fattura.righe.size(); ++i)
        if (!t.tolte.contains(int(i))) t.totale += t.corrette.value(int(i), rigaComeRegistrata(fattura.righe[i])).totrig;
    return t;
}
