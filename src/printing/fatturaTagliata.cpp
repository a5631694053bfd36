#include "printing/fatturaTagliata.h"

#include "platform/registro.h"
#include "till/riepilogoDocumento.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a gross may move from the rows' sum to reach the code's printed net: a few cents at most, one
// for each row whose net was a floor or ceiling cent of its share.
constexpr qint64 scartoMassimo = 100;

// What the printed lines of one stored row did.
struct Stampa {
    int voci = 0;
    int stampate = 0;
    qint64 pezzi = 0;       // pieces printed
    bool quota = false;     // shares of a line on the total
    bool vendite = true;    // only sales of pieces (a weight is one piece)
};

// The taxable amount of a code's gross, as the stored summary takes it.
qint64 imponibile(Valuta lordo, double aliquota)
{
    return lordo > Valuta() ? imponibileDaLordo(lordo, aliquota).centesimi() : 0;
}

// The cents to add to `lordo` so that its taxable amount is `netto`, nearest first; none when no gross
// near it gives that net.
std::optional<qint64> scartoVerso(Valuta lordo, double aliquota, qint64 netto)
{
    for (qint64 d = 0; d <= scartoMassimo; ++d) {
        if (imponibile(lordo + Valuta::daCentesimi(d), aliquota) == netto) return d;
        if (d > 0 && imponibile(lordo - Valuta::daCentesimi(d), aliquota) == netto) return -d;
    }
    return std::nullopt;
}

bool unPezzo(double quantita) { return quantita == 1 || quantita != std::floor(quantita); }

}  // namespace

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
        s.vendite = s.vendite && v.pezzi > 0;
        if (k >= stampate) continue;
        ++s.stampate;
        s.pezzi += v.pezzi;
        netti[v.codice] += v.netto;
    }

    FatturaTagliata t;
    QMap<QString, Valuta> lordi;  // what the rows kept hold in each code
    QMap<QString, double> aliquote;
    for (qsizetype i = 0; i < fattura.righe.size(); ++i) {
        const RigaFatturaDitron& r = fattura.righe[i];
        const Stampa& s = righe[i];
        aliquote.insert(r.iva, r.aliquota);
        if (s.voci > 0 && s.stampate == 0) {
            t.tolte << int(i);
            continue;
        }
        // A line on the total kept would be spread again over the goods kept, not as it printed.
        if (s.quota) t.esatta = false;
        Valuta lordo = r.totrig;
        if (s.stampate < s.voci) {
            if (!s.vendite) {
                t.esatta = false;
            } else {
                // A row of pieces printed at two unit prices, only one of them on the paper: the pieces printed.
                lordo = r.prezzo * s.pezzi;
                t.corrette.insert(int(i), {double(s.pezzi), r.prezzo, lordo});
            }
        }
        lordi[r.iva] += lordo;
    }

    QStringList codici = lordi.keys() + netti.keys();
    codici.removeDuplicates();
    for (const QString& codice : codici) {
        const double aliquota = aliquote.value(codice);
        const std::optional<qint64> scarto = scartoVerso(lordi.value(codice), aliquota, netti.value(codice));
        if (!scarto) {
            t.esatta = false;
            continue;
        }
        if (*scarto == 0) continue;
        const Valuta d = Valuta::daCentesimi(*scarto);
        // The last sale of one piece (or a weight) of the code that stays above zero takes the cents.
        bool presa = false;
        for (qsizetype i = fattura.righe.size() - 1; i >= 0 && !presa; --i) {
            const RigaFatturaDitron& r = fattura.righe[i];
            if (r.iva != codice || t.tolte.contains(int(i)) || !righe[i].vendite || righe[i].voci == 0) continue;
            RigaFatturaCorretta c = t.corrette.value(int(i), {r.quantita, r.prezzo, r.totrig});
            if (!unPezzo(c.quantita) || c.totrig + d <= Valuta()) continue;
            c.totrig += d;
            if (c.quantita == 1) c.prezzo += d;
            t.corrette.insert(int(i), c);
            presa = true;
        }
        t.esatta = t.esatta && presa;
    }
    // Where no stored form gives what was printed, only the rows never printed go.
    if (!t.esatta) t.corrette.clear();
    for (qsizetype i = 0; i < fattura.righe.size(); ++i)
        if (!t.tolte.contains(int(i))) t.totale += t.corrette.value(int(i), {0, {}, fattura.righe[i].totrig}).totrig;
    return t;
}
