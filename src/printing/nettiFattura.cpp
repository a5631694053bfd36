#include "printing/nettiFattura.h"

#include "db/totaleRiga.h"
#include "printing/quoteSulTotale.h"
#include "till/riepilogoDocumento.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace {

// A net in cents is exactly numerator / denominator: the VAT-included amount in ten-thousandths times
// 100, over 10000 plus the rate in hundredths of a percent (the stored summary's own division).
qint64 denominatore(double aliquota) { return 10000 + std::llround(aliquota * 100); }
qint64 numeratore(Valuta lordo) { return lordo.decimillesimi() * 100; }

// The nets a VAT-included amount (0 or more) may print at: the floor and ceiling cent of its exact
// share, and how far the share lies above the floor. An amount above 0 prints a cent at least: the
// device would otherwise get a sale, void or discount of nothing in its place.
struct Prezzi {
    qint64 basso = 0;
    qint64 alto = 0;
    double frazione = 0;
};

Prezzi prezziDellaFrazione(__int128 n, __int128 d)
{
    if (n > 0 && n < d) return {1, 1, 0};
    return {qint64(n / d), qint64((n + d - 1) / d), double(qint64(n % d)) / double(d)};
}

Prezzi prezziAmmessi(Valuta lordo, qint64 d) { return prezziDellaFrazione(numeratore(lordo), d); }

// What a line of whole pieces takes off its pieces at their price, as the fraction `parte` / `intero` of
// that price: its total over the pieces at their price (a customer's discount of list 01 comes off the
// line's total and is not rounded to cents again: 0,15 less 10 % is 0,135). 1 / 1 for a line at its price.
struct Frazione {
    qint64 parte = 1;
    qint64 intero = 1;
};

Frazione frazioneDelTotale(const RigaFiscale& f)
{
    const qint64 totale = std::abs(f.riga->totrig.decimillesimi());
    const qint64 aPrezzo = std::abs(totaleRiga(f.prezzo, f.quantita).decimillesimi());
    if (aPrezzo == 0 || totale == aPrezzo) return {};
    const qint64 comune = std::gcd(totale, aPrezzo);
    return {totale / comune, aPrezzo / comune};
}

// A line printed as one amount: a discount on one article, or one code's share of a line on the total.
struct Importo {
    const RigaFiscale* fiscale = nullptr;
    QString codice;
    int segno = -1;  // 1 adds to the total
    bool sulTotale = false;
    bool eccedenza = false;
    bool residuo = false;  // it prints only the cents the pieces cannot hold: from none up
    Prezzi prezzi;
    qint64 netto = 0;
};

// Pieces of one article at one VAT-included unit price and code: its sales, voids and returns print at
// two adjacent net unit prices at most, `basso` and `alto`.
struct Gruppo {
    QString codice;
    Prezzi prezzi;
    // The exact VAT-included amount of a piece is `unitario` * `frazione`; `lordo` what the lines store.
    Valuta unitario;
    Frazione frazione;
    Valuta lordo;
    const RigaFiscale* prima = nullptr;  // the group's first line: what its residue is named after
    qint64 venduti = 0;
    qint64 stornati = 0;
    qint64 resi = 0;
    qint64 altiRimasti = 0;  // sold pieces left at the higher price once the voids took theirs
    qint64 altiResi = 0;     // returned pieces at the higher price
    bool dueprezzi() const { return prezzi.alto > prezzi.basso; }
};

// A stored line of pieces (a weight is one piece of its amount) and how many of them print higher.
struct Pezzi {
    const RigaFiscale* fiscale = nullptr;
    int gruppo = 0;
    VoceFiscale voce = VoceFiscale::vendita;
    qint64 pezzi = 1;
    qint64 alti = 0;
};

// One move of the balancing: `quanti` cents up on the code's total, each moving a price `priorita` near
// its exact share (the higher, the nearer).
struct Passo {
    double priorita = 0;
    enum class Tipo { importo, rimasti, resi } tipo = Tipo::importo;
    int indice = 0;
    qint64 quanti = 0;
};

// A goods line in its place: a discount (an index in the amounts) or a line of pieces.
struct Posto {
    bool sconto = false;
    int indice = 0;
};

class Composizione {
public:
    Composizione(const DocumentoFiscale& documento, const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota)
        : aliquota_(aliquota)
    {
        for (const RigaFiscale& f : documento.merci)
            if (!f.sulTotale) aggiungi(f);
        const auto codice = [this](const RigaMovimento& r) { return aliquota_(r).codice; };
        const QuoteSulTotale quote = quoteSulTotale(documento, codice);
        // A discount on the total no goods bear: the lines add up below zero.
        if (quote.senzaCodice) {
            rifiuta(NettiFattura::Rifiuto::totaleNegativo, codice(*quote.senzaCodice->riga));
            return;
        }
        for (const QuotaSulTotale& q : quote.quote) {
            Importo i;
            i.fiscale = q.fiscale;
            i.codice = q.codice;
            i.segno = q.lordo < Valuta() ? -1 : 1;
            i.sulTotale = true;
            i.eccedenza = q.eccedenza;
            i.prezzi = prezziAmmessi(q.lordo < Valuta() ? -q.lordo : q.lordo, denominatore(aliquotaDi(q)));
            importi_ << i;
        }
        for (const Gruppo& g : gruppi_) aggiungiResiduo(g);
        // The shares leave no code below zero unless the whole invoice is.
        for (const LordoCodice& l : lordiPerCodice(documento, codice)) {
            if (sottoZero(l.lordo)) {
                rifiuta(NettiFattura::Rifiuto::totaleNegativo, l.codice);
                return;
            }
            const double percento = double(aliquote_.value(l.codice) - 10000) / 100;
            if (!pareggiaEntroIlCentesimo(l, imponibileDaLordo(l.lordo, percento).centesimi())) {
                rifiuta(NettiFattura::Rifiuto::imponibileIrraggiungibile, l.codice);
                return;
            }
        }
        for (int g = 0; g < gruppi_.size(); ++g) realizza(g);
        ordina();
    }

    NettiFattura esito() const { return esito_; }

private:
    double aliquotaDi(const QuotaSulTotale& q)
    {
        if (!aliquote_.contains(q.codice)) aliquote_.insert(q.codice, denominatore(aliquota_(*q.fiscale->riga).aliquota));
        return double(aliquote_.value(q.codice) - 10000) / 100;
    }

    // What the group's lines store beyond its pieces left at their exact share, as an amount of the
    // code that prints from none up to its ceiling cent: the balancing gives it cents only where the
    // pieces cannot take them (and takes off one that is below zero first).
    void aggiungiResiduo(const Gruppo& g)
    {
        const qint64 rimasti = g.venduti - g.stornati - g.resi;
        const __int128 residuo = __int128(g.lordo.decimillesimi()) * g.frazione.intero
            - __int128(rimasti) * g.unitario.decimillesimi() * g.frazione.parte;
        if (residuo == 0) return;
        const __int128 n = (residuo < 0 ? -residuo : residuo) * 100;
        const __int128 d = __int128(aliquote_.value(g.codice)) * g.frazione.intero;
        Importo i;
        i.fiscale = g.prima;
        i.codice = g.codice;
        i.segno = residuo < 0 ? -1 : 1;
        i.sulTotale = true;
        i.residuo = true;
        i.prezzi = {0, qint64((n + d - 1) / d), 0};
        importi_ << i;
    }

    void rifiuta(NettiFattura::Rifiuto motivo, const QString& codice)
    {
        esito_.rifiuto = motivo;
        esito_.codiceRifiutato = codice;
    }

    void aggiungi(const RigaFiscale& f)
    {
        const AliquotaRiga a = aliquota_(*f.riga);
        const qint64 d = denominatore(a.aliquota);
        if (!aliquote_.contains(a.codice)) aliquote_.insert(a.codice, d);
        const Valuta lordoRiga = f.riga->totrig < Valuta() ? -f.riga->totrig : f.riga->totrig;
        if (f.voce == VoceFiscale::scontoArticolo) {
            Importo i;
            i.fiscale = &f;
            i.codice = a.codice;
            i.prezzi = prezziAmmessi(lordoRiga, d);
            posti_.append({true, int(importi_.size())});
            importi_ << i;
            return;
        }
        // Whole pieces at their unit price less what the line's total takes off it, so that a void meets
        // its sale's pieces; a weight as one piece of its amount.
        const bool intero = f.quantita >= 1 && f.quantita == std::floor(f.quantita);
        const Valuta unitario = intero ? f.prezzo : lordoRiga;
        const Frazione frazione = intero ? frazioneDelTotale(f) : Frazione{};
        const QString chiave = QStringLiteral("%1|%2|%3|%4|%5/%6")
                                   .arg(a.codice)
                                   .arg(f.riga->tiporecord)
                                   .arg(f.riga->eanrig.trimmed())
                                   .arg(unitario.decimillesimi())
                                   .arg(frazione.parte)
                                   .arg(frazione.intero);
        int g = indici_.value(chiave, -1);
        if (g < 0) {
            g = int(gruppi_.size());
            indici_.insert(chiave, g);
            Gruppo nuovo;
            nuovo.codice = a.codice;
            nuovo.prezzi =
                prezziDellaFrazione(__int128(numeratore(unitario)) * frazione.parte, __int128(d) * frazione.intero);
            nuovo.unitario = unitario;
            nuovo.frazione = frazione;
            nuovo.prima = &f;
            gruppi_.append(nuovo);
        }
        Gruppo& gruppo = gruppi_[g];
        gruppo.lordo += f.voce == VoceFiscale::vendita ? lordoRiga : -lordoRiga;
        Pezzi p{&f, g, f.voce, intero ? qint64(f.quantita) : 1};
        // A void the printed pieces do not hold (another weight of the article) is a return.
        if (p.voce == VoceFiscale::storno && gruppo.venduti - gruppo.stornati < p.pezzi) p.voce = VoceFiscale::reso;
        (p.voce == VoceFiscale::vendita ? gruppo.venduti : p.voce == VoceFiscale::storno ? gruppo.stornati : gruppo.resi) +=
            p.pezzi;
        posti_.append({false, int(pezzi_.size())});
        pezzi_ << p;
    }

    // The code's nets brought to its stored taxable amount; where the prices allowed cannot give it and no
    // net gives the stored VAT-included amount anyway (the cent no net reaches: 21,60 at 22% lies between
    // 17,70 and 17,71), to the neighbouring net whose VAT-included amount is within that cent.
    // A stored amount below the cent (a line total below the cent) is one that no net reaches either: the
    // taxable amount's own net goes first where its VAT-included amount is within that cent.
    bool pareggiaEntroIlCentesimo(const LordoCodice& l, qint64 imponibile)
    {
        const qint64 d = aliquote_.value(l.codice);
        // How far a net's VAT-included amount lies from the stored one, in ten-thousandths.
        const auto scarto = [&](qint64 netto) {
            return std::abs(lordoDelReparto(netto, d) * 100 - l.lordo.decimillesimi());
        };
        // A net reaches it: no cent to spend.
        if (scarto(imponibile) == 0) return pareggia(l.codice, imponibile);
        for (const qint64 netto : {imponibile, imponibile - 1, imponibile + 1})
            if (netto >= 0 && scarto(netto) <= 100 && pareggia(l.codice, netto)) return true;
        return false;
    }

    // The VAT-included amount a printer makes of a department's net: the net with its VAT, halves to even.
    static qint64 lordoDelReparto(qint64 netto, qint64 d)
    {
        const qint64 q = netto * d / 10000;
        const qint64 r = netto * d % 10000;
        return q + (2 * r > 10000 || (2 * r == 10000 && q % 2 != 0) ? 1 : 0);
    }

    // The code's nets brought to its stored taxable amount: every price starts where it lowers the total
    // most, then the cents still due go where each moves a price nearest its exact share. False when the
    // prices allowed cannot give the amount.
    bool pareggia(const QString& codice, qint64 imponibile)
    {
        qint64 minimo = 0;
        QList<Passo> passi;
        for (int i = 0; i < importi_.size(); ++i) {
            Importo& importo = importi_[i];
            if (importo.codice != codice) continue;
            const Prezzi& p = importo.prezzi;
            importo.netto = importo.segno > 0 ? p.basso : p.alto;
            minimo += importo.segno * importo.netto;
            // A residue's cents: taken back first where it takes off, given last where it adds.
            const double priorita = importo.residuo ? (importo.segno > 0 ? -1 : 2)
                : importo.segno > 0                 ? p.frazione
                                                    : 1 - p.frazione;
            if (p.alto > p.basso) passi.append({priorita, Passo::Tipo::importo, i, p.alto - p.basso});
        }
        for (int g = 0; g < gruppi_.size(); ++g) {
            Gruppo& gruppo = gruppi_[g];
            if (gruppo.codice != codice) continue;
            gruppo.altiRimasti = 0;
            const qint64 rimasti = gruppo.venduti - gruppo.stornati;
            minimo += gruppo.prezzi.basso * (rimasti - gruppo.resi);
            if (!gruppo.dueprezzi()) continue;
            gruppo.altiResi = gruppo.resi;
            minimo -= gruppo.resi;
            passi.append({gruppo.prezzi.frazione, Passo::Tipo::rimasti, g, rimasti});
            passi.append({1 - gruppo.prezzi.frazione, Passo::Tipo::resi, g, gruppo.resi});
        }
        qint64 dovuto = imponibile - minimo;
        if (dovuto < 0) return false;
        std::stable_sort(passi.begin(), passi.end(), [](const Passo& a, const Passo& b) { return a.priorita > b.priorita; });
        for (const Passo& passo : passi) {
            const qint64 presi = std::min(dovuto, passo.quanti);
            if (presi <= 0) continue;
            dovuto -= presi;
            switch (passo.tipo) {
            case Passo::Tipo::importo: importi_[passo.indice].netto += importi_[passo.indice].segno * presi; break;
            case Passo::Tipo::rimasti: gruppi_[passo.indice].altiRimasti += presi; break;
            case Passo::Tipo::resi: gruppi_[passo.indice].altiResi -= presi; break;
            }
        }
        return dovuto == 0;
    }

    // The higher-priced pieces of a group over its lines: the returns first ones first; the sold pieces
    // from the last sales back, as many as leave `altiRimasti` once each void took the lower-priced
    // pieces it finds before the higher.
    void realizza(int g)
    {
        const Gruppo& gruppo = gruppi_[g];
        qint64 resi = gruppo.altiResi;
        for (Pezzi& p : pezzi_) {
            if (p.gruppo != g || p.voce != VoceFiscale::reso) continue;
            p.alti = std::min(p.pezzi, resi);
            resi -= p.alti;
        }
        for (qint64 venduti = gruppo.altiRimasti; venduti <= gruppo.venduti; ++venduti)
            if (simula(g, venduti) == gruppo.altiRimasti) return;
    }

    qint64 simula(int g, qint64 altiVenduti)
    {
        for (auto p = pezzi_.rbegin(); p != pezzi_.rend(); ++p) {
            if (p->gruppo != g || p->voce != VoceFiscale::vendita) continue;
            p->alti = std::min(p->pezzi, altiVenduti);
            altiVenduti -= p->alti;
        }
        qint64 bassi = 0;
        qint64 alti = 0;
        for (Pezzi& p : pezzi_) {
            if (p.gruppo != g) continue;
            if (p.voce == VoceFiscale::vendita) {
                bassi += p.pezzi - p.alti;
                alti += p.alti;
            } else if (p.voce == VoceFiscale::storno) {
                const qint64 presiBassi = std::min(p.pezzi, bassi);
                p.alti = p.pezzi - presiBassi;
                bassi -= presiBassi;
                alti -= p.alti;
            }
        }
        return alti;
    }

    // The printed lines of a stored line of pieces: one, or two at adjacent prices, the larger last (a
    // discount after it takes off from that one). What the last line comes to.
    qint64 emetti(const Pezzi& p, VoceNetta::Stampa stampa)
    {
        const Gruppo& gruppo = gruppi_[p.gruppo];
        QList<std::pair<qint64, qint64>> parti;  // pieces, unit price
        if (p.pezzi - p.alti > 0) parti.append({p.pezzi - p.alti, gruppo.prezzi.basso});
        if (p.alti > 0) parti.append({p.alti, gruppo.prezzi.alto});
        if (parti.size() == 2 && parti[0].first * parti[0].second > parti[1].first * parti[1].second)
            parti.swapItemsAt(0, 1);
        for (const auto& [quanti, prezzo] : parti)
            esito_.voci.append({p.fiscale, gruppo.codice, stampa, quanti, Valuta::daCentesimi(prezzo)});
        return parti.last().first * parti.last().second;
    }

    static qint64 importoDi(const Pezzi& p, const Gruppo& g) { return p.pezzi * g.prezzi.basso + p.alti * (g.prezzi.alto - g.prezzi.basso); }

    static VoceNetta::Stampa stampaDi(VoceFiscale voce)
    {
        return voce == VoceFiscale::vendita ? VoceNetta::Stampa::vendita
            : voce == VoceFiscale::storno   ? VoceNetta::Stampa::storno
                                            : VoceNetta::Stampa::reso;
    }

    // The goods in their places where the running total and the line before a discount allow it, then
    // what the total gives back, the take-offs that did not fit, and the shares of the discounts on the
    // total: from there on every line takes off, down to the invoice's total.
    void ordina()
    {
        QSet<QString> codici;
        for (const Gruppo& g : gruppi_) codici << g.codice;
        for (const Importo& i : importi_) codici << i.codice;
        const VoceNetta::Stampa toltoInFondo =
            codici.size() == 1 ? VoceNetta::Stampa::scontoSubtotale : VoceNetta::Stampa::reso;

        // What each code's department holds so far: a device refuses a department below zero.
        QHash<QString, qint64> corsa;
        std::optional<std::pair<QString, qint64>> ultima;  // the sale line a discount would take off, what it holds
        QList<Posto> rinviati;
        for (const Posto& posto : posti_) {
            if (posto.sconto) {
                const Importo& sconto = importi_[posto.indice];
                if (sconto.netto == 0) continue;  // a discount of nothing
                if (ultima && ultima->first == sconto.codice && sconto.netto <= ultima->second) {
                    esito_.voci.append({sconto.fiscale, sconto.codice, VoceNetta::Stampa::sconto, 1,
                                        Valuta::daCentesimi(sconto.netto)});
                    ultima->second -= sconto.netto;
                    corsa[sconto.codice] -= sconto.netto;
                } else {
                    rinviati << posto;
                }
                continue;
            }
            const Pezzi& p = pezzi_[posto.indice];
            const QString& codice = gruppi_[p.gruppo].codice;
            const qint64 importo = importoDi(p, gruppi_[p.gruppo]);
            if (p.voce == VoceFiscale::vendita) {
                ultima.emplace(codice, emetti(p, VoceNetta::Stampa::vendita));
                corsa[codice] += importo;
            } else if (corsa.value(codice) >= importo) {
                emetti(p, stampaDi(p.voce));
                corsa[codice] -= importo;
                ultima.reset();
            } else {
                rinviati << posto;
            }
        }
        // From here on every line takes off: each code's department ends at its taxable amount, not below.
        for (const Importo& i : importi_)
            if (i.sulTotale && i.segno > 0 && i.netto > 0)
                esito_.voci.append({i.fiscale, i.codice, VoceNetta::Stampa::vendita, 1, Valuta::daCentesimi(i.netto), true,
                                    i.eccedenza, i.residuo});
        for (const Posto& posto : rinviati) {
            if (posto.sconto) {
                const Importo& sconto = importi_[posto.indice];
                esito_.voci.append({sconto.fiscale, sconto.codice, toltoInFondo, 1, Valuta::daCentesimi(sconto.netto)});
            } else {
                const Pezzi& p = pezzi_[posto.indice];
                emetti(p, stampaDi(p.voce));
            }
        }
        for (const Importo& i : importi_)
            if (i.sulTotale && i.segno < 0 && i.netto > 0)
                esito_.voci.append(
                    {i.fiscale, i.codice, toltoInFondo, 1, Valuta::daCentesimi(i.netto), true, i.eccedenza, i.residuo});
    }

    std::function<AliquotaRiga(const RigaMovimento&)> aliquota_;
    QHash<QString, qint64> aliquote_;  // each code's denominator
    QList<Importo> importi_;
    QList<Pezzi> pezzi_;
    QList<Gruppo> gruppi_;
    QHash<QString, int> indici_;
    QList<Posto> posti_;  // the goods' lines in printing order
    NettiFattura esito_;
};

}  // namespace

NettiFattura vociNette(const DocumentoFiscale& documento,
                       const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota)
{
    return Composizione(documento, aliquota).esito();
}

QString descrizioneVoce(const VoceNetta& voce, const QString& descrizione)
{
    if (voce.eccedenza) return QStringLiteral("ECCEDENZA ") + descrizione.trimmed();
    if (voce.residuo) return QStringLiteral("RESIDUO ") + descrizione.trimmed();
    // It adds to the total, so it prints as a sale: of the discount taken back, never as a discount.
    if (voce.fiscale->scontoRestituito) return QStringLiteral("RECUPERO ") + descrizione.trimmed();
    return descrizione;
}
