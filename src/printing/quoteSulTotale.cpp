#include "printing/quoteSulTotale.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// The goods of each code in the order the codes first hold them: what the lines on the total are spread by.
QList<LordoCodice> lordiMerci(const DocumentoFiscale& documento,
                              const std::function<QString(const RigaMovimento&)>& codice)
{
    QList<LordoCodice> lordi;
    for (const RigaFiscale& f : documento.merci) {
        if (f.sulTotale) continue;
        const QString c = codice(*f.riga);
        auto trovato = std::find_if(lordi.begin(), lordi.end(), [&c](const LordoCodice& l) { return l.codice == c; });
        if (trovato == lordi.end())
            lordi.append({c, f.riga->totrig});
        else
            trovato->lordo += f.riga->totrig;
    }
    return lordi;
}

// Each share added to the amount of its code, codes in the order of `lordi` (then those only a share brings).
void sommaQuote(QList<LordoCodice>& lordi, const QList<QuotaSulTotale>& quote)
{
    for (const QuotaSulTotale& q : quote) {
        auto trovato =
            std::find_if(lordi.begin(), lordi.end(), [&q](const LordoCodice& l) { return l.codice == q.codice; });
        if (trovato == lordi.end())
            lordi.append({q.codice, q.lordo});
        else
            trovato->lordo += q.lordo;
    }
}

// The lines on the total spread over `sopra` (each code above zero) in proportion to what each holds.
void ripartisci(QList<QuotaSulTotale>& quote, const RigaFiscale* f, const QList<LordoCodice>& sopra)
{
    QList<qint64> pesi;
    for (const LordoCodice& l : sopra) pesi << l.lordo.decimillesimi();
    const QList<qint64> centesimi = ripartisciInProporzione(f->riga->totrig.centesimi(), pesi);
    for (qsizetype i = 0; i < sopra.size(); ++i)
        if (centesimi[i] != 0) quote.append({f, sopra[i].codice, Valuta::daCentesimi(centesimi[i])});
}

bool sopraZero(Valuta lordo) { return lordo.centesimi() > 0; }

QList<LordoCodice> sopraZero(QList<LordoCodice> lordi)
{
    lordi.removeIf([](const LordoCodice& l) { return !sopraZero(l.lordo); });
    return lordi;
}

// The codes below zero, each with how far below it is.
QList<LordoCodice> sottoZero(QList<LordoCodice> lordi)
{
    lordi.removeIf([](const LordoCodice& l) { return !sottoZero(l.lordo); });
    for (LordoCodice& l : lordi) l.lordo = -l.lordo;
    return lordi;
}

// The line that carried code `c` below zero: its last goods line that takes money off (else its first),
// else the last share in it that takes off (else its first). A code is only ever held through one of
// them, so there is always one.
const RigaFiscale* rigaDellEccesso(const DocumentoFiscale& documento,
                                   const std::function<QString(const RigaMovimento&)>& codice,
                                   const QList<QuotaSulTotale>& quote, const QString& c)
{
    const RigaFiscale* ultima = nullptr;
    for (const RigaFiscale& f : documento.merci)
        if (!f.sulTotale && codice(*f.riga) == c && (ultima == nullptr || f.importo < Valuta())) ultima = &f;
    if (ultima) return ultima;
    for (const QuotaSulTotale& q : quote)
        if (q.codice == c && (ultima == nullptr || q.lordo < Valuta())) ultima = q.fiscale;
    return ultima;
}

// No code's taxable amount goes below zero: while the invoice's total is not, each code still below zero
// (a voucher or a return larger than its goods) is brought to zero and its excess taken off the codes
// above zero, in proportion to what they hold, one code after another; the shares go to the line that
// carried it below. An invoice below zero is left as it is: nothing prints it.
void spostaEccessi(const DocumentoFiscale& documento, const std::function<QString(const RigaMovimento&)>& codice,
                   QList<QuotaSulTotale>& quote)
{
    QList<LordoCodice> lordi = lordiMerci(documento, codice);
    sommaQuote(lordi, quote);
    Valuta totale;
    for (const LordoCodice& l : lordi) totale += l.lordo;
    if (sottoZero(totale)) return;
    for (LordoCodice& negativo : lordi) {
        const qint64 eccesso = -negativo.lordo.centesimi();
        if (eccesso <= 0) continue;
        QList<LordoCodice*> sopra;
        QList<qint64> pesi;
        for (LordoCodice& l : lordi)
            if (sopraZero(l.lordo)) sopra << &l, pesi << l.lordo.decimillesimi();
        if (sopra.isEmpty()) return;
        const RigaFiscale* riga = rigaDellEccesso(documento, codice, quote, negativo.codice);
        quote.append({riga, negativo.codice, Valuta::daCentesimi(eccesso), true});
        const QList<qint64> parti = ripartisciInProporzione(eccesso, pesi);
        for (qsizetype i = 0; i < sopra.size(); ++i) {
            if (parti[i] == 0) continue;
            quote.append({riga, sopra[i]->codice, Valuta::daCentesimi(-parti[i]), true});
            sopra[i]->lordo -= Valuta::daCentesimi(parti[i]);
        }
        negativo.lordo += Valuta::daCentesimi(eccesso);
    }
}

}  // namespace

QList<qint64> ripartisciInProporzione(qint64 totale, const QList<qint64>& pesi)
{
    const qint64 somma = std::accumulate(pesi.begin(), pesi.end(), qint64(0));
    QList<qint64> quote;
    QList<std::pair<qint64, qsizetype>> resti;
    const qint64 assoluto = std::abs(totale);
    qint64 assegnato = 0;
    for (qsizetype i = 0; i < pesi.size(); ++i) {
        // In 128 bits: a large total times a large weight does not fit in 64.
        const __int128 prodotto = __int128(assoluto) * pesi[i];
        quote << qint64(prodotto / somma);
        resti.append({qint64(prodotto % somma), i});
        assegnato += quote.last();
    }
    std::stable_sort(resti.begin(), resti.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype k = 0; k < resti.size() && assegnato < assoluto; ++k, ++assegnato) ++quote[resti[k].second];
    if (totale < 0)
        for (qint64& q : quote) q = -q;
    return quote;
}

bool sottoZero(Valuta lordo) { return lordo.centesimi() < 0; }

QuoteSulTotale quoteSulTotale(const DocumentoFiscale& documento,
                              const std::function<QString(const RigaMovimento&)>& codice)
{
    const QList<LordoCodice> merci = sopraZero(lordiMerci(documento, codice));
    const QList<LordoCodice> resi = sottoZero(lordiMerci(documento, codice));
    QuoteSulTotale esito;
    QList<QuotaSulTotale>& quote = esito.quote;
    // What the total gives back: over the goods, else in its own code. A discount that gives back (a
    // percent of a base below zero) is the discount of the goods brought back: over their codes.
    for (const RigaFiscale& f : documento.merci) {
        if (!f.sulTotale || f.riga->totrig == Valuta()) continue;
        if (f.scontoRestituito && !resi.isEmpty())
            ripartisci(quote, &f, resi);
        else if (merci.isEmpty())
            quote.append({&f, codice(*f.riga), f.riga->totrig});
        else
            ripartisci(quote, &f, merci);
    }
    // The discounts: over the goods, else over what the amounts given back hold; never in a code of nothing.
    QList<LordoCodice> portatori = merci;
    if (portatori.isEmpty()) {
        portatori = lordiMerci(documento, codice);
        sommaQuote(portatori, quote);
        portatori = sopraZero(portatori);
    }
    for (const RigaFiscale& f : documento.scontiTotale) {
        if (f.riga->totrig == Valuta()) continue;
        if (portatori.isEmpty()) {
            if (!esito.senzaCodice) esito.senzaCodice = &f;
            continue;
        }
        ripartisci(quote, &f, portatori);
    }
    spostaEccessi(documento, codice, quote);
    return esito;
}

QList<LordoCodice> lordiPerCodice(const DocumentoFiscale& documento,
                                  const std::function<QString(const RigaMovimento&)>& codice)
{
    QList<LordoCodice> lordi = lordiMerci(documento, codice);
    sommaQuote(lordi, quoteSulTotale(documento, codice).quote);
    return lordi;
}

ImportiPerCodice importiPerCodice(const QList<RigaMovimento>& righe,
                                  const std::function<QString(const RigaMovimento&)>& codice)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    QSet<const RigaMovimento*> sulTotale;
    for (const RigaFiscale& f : documento.merci)
        if (f.sulTotale) sulTotale << f.riga;
    for (const RigaFiscale& f : documento.scontiTotale) sulTotale << f.riga;
    ImportiPerCodice esito;
    for (const RigaMovimento& riga : righe)
        if (!sulTotale.contains(&riga)) esito.importi.append({&riga, codice(riga), riga.totrig});
    const QuoteSulTotale quote = quoteSulTotale(documento, codice);
    for (const QuotaSulTotale& quota : quote.quote) esito.importi.append({quota.fiscale->riga, quota.codice, quota.lordo});
    if (quote.senzaCodice) esito.senzaCodice = quote.senzaCodice->riga;
    return esito;
}
