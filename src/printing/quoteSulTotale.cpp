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

QList<QuotaSulTotale> quoteSulTotale(const DocumentoFiscale& documento,
                                     const std::function<QString(const RigaMovimento&)>& codice)
{
    QList<LordoCodice> positivi = lordiMerci(documento, codice);
    positivi.removeIf([](const LordoCodice& l) { return l.lordo <= Valuta(); });
    QList<qint64> pesi;
    for (const LordoCodice& l : positivi) pesi << l.lordo.decimillesimi();

    QList<const RigaFiscale*> sulTotale;
    for (const RigaFiscale& f : documento.merci)
        if (f.sulTotale) sulTotale << &f;
    for (const RigaFiscale& f : documento.scontiTotale) sulTotale << &f;

    QList<QuotaSulTotale> quote;
    for (const RigaFiscale* f : sulTotale) {
        const Valuta lordo = f->riga->totrig;
        if (positivi.isEmpty()) {
            if (lordo != Valuta()) quote.append({f, codice(*f->riga), lordo});
            continue;
        }
        const QList<qint64> centesimi = ripartisciInProporzione(lordo.centesimi(), pesi);
        for (qsizetype i = 0; i < positivi.size(); ++i)
            if (centesimi[i] != 0) quote.append({f, positivi[i].codice, Valuta::daCentesimi(centesimi[i])});
    }
    return quote;
}

QList<LordoCodice> lordiPerCodice(const DocumentoFiscale& documento,
                                  const std::function<QString(const RigaMovimento&)>& codice)
{
    QList<LordoCodice> lordi = lordiMerci(documento, codice);
    for (const QuotaSulTotale& q : quoteSulTotale(documento, codice)) {
        auto trovato =
            std::find_if(lordi.begin(), lordi.end(), [&q](const LordoCodice& l) { return l.codice == q.codice; });
        if (trovato == lordi.end())
            lordi.append({q.codice, q.lordo});
        else
            trovato->lordo += q.lordo;
    }
    return lordi;
}

QList<ImportoCodice> importiPerCodice(const QList<RigaMovimento>& righe,
                                      const std::function<QString(const RigaMovimento&)>& codice)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    QSet<const RigaMovimento*> sulTotale;
    for (const RigaFiscale& f : documento.merci)
        if (f.sulTotale) sulTotale << f.riga;
    for (const RigaFiscale& f : documento.scontiTotale) sulTotale << f.riga;
    QList<ImportoCodice> importi;
    for (const RigaMovimento& riga : righe)
        if (!sulTotale.contains(&riga)) importi.append({&riga, codice(riga), riga.totrig});
    for (const QuotaSulTotale& quota : quoteSulTotale(documento, codice))
        importi.append({quota.fiscale->riga, quota.codice, quota.lordo});
    return importi;
}
