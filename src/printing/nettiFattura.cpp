#include "printing/nettiFattura.h"

#include "till/riepilogoDocumento.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// a / b to the nearest whole number, halves away from zero (b > 0).
qint64 arrotonda(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    const qint64 r = a % b;
    if (2 * std::abs(r) >= b) return a < 0 ? q - 1 : q + 1;
    return q;
}

// A net in cents is exactly numerator / denominator: the VAT-included amount in ten-thousandths times
// 100, over 10000 plus the rate in hundredths of a percent (the stored summary's own division).
qint64 denominatore(double aliquota) { return 10000 + std::llround(aliquota * 100); }
qint64 numeratore(Valuta lordo) { return lordo.decimillesimi() * 100; }

// Pieces of one article at one VAT-included unit price and code: sold, voided, returned. They are
// printed at one net unit price, so that a void finds the pieces it voids.
struct Gruppo {
    QString codice;
    qint64 denominatore = 0;
    qint64 numeratore = 0;  // of the unit price
    qint64 unitario = 0;    // the net unit price printed, cents
    qint64 pezzi = 0;       // what the pieces add to the total: sold less voided and returned
    qint64 stampati = 0;    // pieces on all its lines
    double venduti = 0;     // sold and not voided yet
    bool aPezzi = true;
    bool soloVendite = true;  // no void or return among its lines
};

struct Voce {
    const RigaFiscale* fiscale = nullptr;
    QString codice;
    qint64 denominatore = 0;
    int segno = 1;  // 1 adds to the total, -1 takes off
    VoceFiscale voce = VoceFiscale::vendita;
    int gruppo = -1;               // the pieces it belongs to; -1 for a line printed as its amount
    qint64 pezzi = 1;              // its pieces in the group
    qint64 numeratoreImporto = 0;  // of its VAT-included amount, for a line printed as its amount
    qint64 importo = 0;            // the net amount printed, cents, never negative
};

class Ripartizione {
public:
    Ripartizione(const DocumentoFiscale& documento, const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota)
    {
        for (const RigaFiscale& f : documento.merci) aggiungi(f, aliquota(*f.riga), false);
        merci_ = voci_.size();
        for (const RigaFiscale& f : documento.scontiTotale) aggiungi(f, aliquota(*f.riga), true);
        for (qsizetype g = 0; g < gruppi_.size(); ++g) {
            Gruppo& gruppo = gruppi_[g];
            gruppo.unitario = arrotonda(gruppo.numeratore, gruppo.denominatore);
            // Pieces whose net unit price is off their share by more than a cent go as one amount each.
            const qint64 scarto = std::abs(gruppo.unitario * gruppo.denominatore - gruppo.numeratore);
            for (const Voce& v : voci_)
                if (v.gruppo == g && v.pezzi * scarto > gruppo.denominatore) gruppo.aPezzi = false;
        }
        for (qsizetype g = 0; g < gruppi_.size(); ++g)
            if (!gruppi_[g].aPezzi) sciogli(int(g));
        for (Voce& v : voci_)
            if (v.gruppo < 0) v.importo = arrotonda(v.numeratoreImporto, v.denominatore);
        ripara();
        QStringList codici;
        for (const Voce& v : voci_)
            if (!codici.contains(v.codice)) codici << v.codice;
        for (const QString& codice : codici) pareggia(codice);
    }

    QList<VoceNetta> voci() const
    {
        QList<VoceNetta> nette;
        for (const Voce& v : voci_) {
            VoceNetta n{v.fiscale, v.codice, v.voce, 1, Valuta::daCentesimi(v.importo)};
            if (v.gruppo >= 0) {
                n.quantita = double(v.pezzi);
                n.prezzo = Valuta::daCentesimi(gruppi_[v.gruppo].unitario);
            }
            nette << n;
        }
        return nette;
    }

private:
    void aggiungi(const RigaFiscale& f, const AliquotaRiga& a, bool sulTotale)
    {
        Voce v;
        v.fiscale = &f;
        v.codice = a.codice;
        v.denominatore = denominatore(a.aliquota);
        v.voce = f.voce;
        const Valuta lordoRiga = f.riga->totrig < Valuta() ? -f.riga->totrig : f.riga->totrig;
        if (sulTotale || f.voce == VoceFiscale::scontoArticolo || f.sulTotale) {
            v.segno = f.importo < Valuta() ? -1 : 1;
            v.numeratoreImporto = numeratore(lordoRiga);
            voci_ << v;
            return;
        }
        v.segno = f.voce == VoceFiscale::vendita ? 1 : -1;
        // Whole pieces at their unit price; a weight as one piece of its amount.
        const bool intero = f.quantita >= 1 && f.quantita == std::floor(f.quantita);
        const Valuta unitario = intero ? f.prezzo : lordoRiga;
        v.pezzi = intero ? qint64(f.quantita) : 1;
        const QString chiave = QStringLiteral("%1|%2|%3|%4")
                                   .arg(a.codice)
                                   .arg(f.riga->tiporecord)
                                   .arg(f.riga->eanrig.trimmed())
                                   .arg(unitario.decimillesimi());
        int g = indici_.value(chiave, -1);
        if (g < 0) {
            g = int(gruppi_.size());
            indici_.insert(chiave, g);
            Gruppo nuovo;
            nuovo.codice = a.codice;
            nuovo.denominatore = v.denominatore;
            nuovo.numeratore = numeratore(unitario);
            gruppi_ << nuovo;
        }
        Gruppo& gruppo = gruppi_[g];
        // A void the printed pieces do not hold (another weight of the article) is a return.
        if (v.voce == VoceFiscale::storno && gruppo.venduti < double(v.pezzi)) v.voce = VoceFiscale::reso;
        if (v.voce == VoceFiscale::vendita) gruppo.venduti += double(v.pezzi);
        if (v.voce == VoceFiscale::storno) gruppo.venduti -= double(v.pezzi);
        gruppo.soloVendite = gruppo.soloVendite && v.voce == VoceFiscale::vendita;
        gruppo.pezzi += v.segno * v.pezzi;
        gruppo.stampati += v.pezzi;
        v.gruppo = g;
        v.numeratoreImporto = gruppo.numeratore * v.pezzi;
        voci_ << v;
    }

    // The group's lines each go as their own amount; its voids, no longer in pieces, as returns.
    void sciogli(int g)
    {
        gruppi_[g].aPezzi = false;
        gruppi_[g].pezzi = 0;
        for (Voce& v : voci_) {
            if (v.gruppo != g) continue;
            v.gruppo = -1;
            if (v.voce == VoceFiscale::storno) v.voce = VoceFiscale::reso;
            v.importo = arrotonda(v.numeratoreImporto, v.denominatore);
        }
    }

    qint64 contributo(const Voce& v) const { return v.gruppo >= 0 ? 0 : v.segno * v.importo; }

    // The least a printed net may become: a line that stores an amount prints one, a cent at least, or
    // the device would get a discount, void or sale of nothing in its place.
    static qint64 minimo(const Voce& v) { return v.numeratoreImporto != 0 ? 1 : 0; }
    static qint64 minimo(const Gruppo& g) { return g.numeratore != 0 ? 1 : 0; }

    qint64 somma(const QString& codice) const
    {
        qint64 s = 0;
        for (const Voce& v : voci_)
            if (v.codice == codice) s += contributo(v);
        for (const Gruppo& g : gruppi_)
            if (g.codice == codice && g.aPezzi) s += g.pezzi * g.unitario;
        return s;
    }

    // The stored taxable amount of the code: its lines' VAT-included amounts together, divided once.
    qint64 obiettivo(const QString& codice) const
    {
        qint64 numeratoreLordo = 0;
        qint64 d = 0;
        for (const Voce& v : voci_) {
            if (v.codice != codice) continue;
            d = v.denominatore;
            numeratoreLordo += v.segno * v.numeratoreImporto;
        }
        const Valuta lordo = Valuta::daDecimillesimi(numeratoreLordo / 100);
        const double aliquota = double(d - 10000) / 100;
        return lordo > Valuta() ? imponibileDaLordo(lordo, aliquota).centesimi() : arrotonda(numeratoreLordo, d);
    }

    // The first discount in its place (the discounts on the total, after the goods, take off the
    // subtotal) larger than what the sale before it still holds, as a device checks it; -1 when none.
    int scontoOltreRiga() const
    {
        qint64 ultimaVendita = 0;
        for (qsizetype i = 0; i < merci_; ++i) {
            const Voce& v = voci_[i];
            const qint64 importo = v.gruppo >= 0 ? v.pezzi * gruppi_[v.gruppo].unitario : v.importo;
            if (v.voce == VoceFiscale::scontoArticolo) {
                if (importo > ultimaVendita) return int(i);
                ultimaVendita -= importo;
            } else if (v.voce == VoceFiscale::vendita) {
                ultimaVendita = importo;
            } else {
                ultimaVendita = 0;
            }
        }
        return -1;
    }

    // Several discounts after one sale, each rounded, may come to a cent more than it holds.
    void ripara()
    {
        for (int i = scontoOltreRiga(); i >= 0 && voci_[i].importo > minimo(voci_[i]); i = scontoOltreRiga())
            --voci_[i].importo;
    }

    // How far a printed net lies from its exact share, weighed by the lines that print it.
    qint64 scarto(const Voce& v) const { return std::abs(v.importo * v.denominatore - v.numeratoreImporto); }
    qint64 scarto(const Gruppo& g) const { return std::abs(g.unitario * g.denominatore - g.numeratore) * g.stampati; }

    // The code's nets brought to its stored taxable amount, one cent (or one unit price) at a time
    // where it moves a printed price least.
    void pareggia(const QString& codice)
    {
        const qint64 atteso = obiettivo(codice);
        for (qint64 resto = atteso - somma(codice); resto != 0; resto = atteso - somma(codice)) {
            const int verso = resto > 0 ? 1 : -1;
            qint64 migliore = std::numeric_limits<qint64>::max();
            std::function<void()> applica;
            for (Voce& v : voci_) {
                if (v.codice != codice || v.gruppo >= 0 || v.importo + verso * v.segno < minimo(v)) continue;
                v.importo += verso * v.segno;
                if (scarto(v) < migliore && scontoOltreRiga() < 0) {
                    migliore = scarto(v);
                    applica = [&v, verso] { v.importo += verso * v.segno; };
                }
                v.importo -= verso * v.segno;
            }
            for (Gruppo& g : gruppi_) {
                if (g.codice != codice || !g.aPezzi || g.pezzi == 0 || std::abs(g.pezzi) > std::abs(resto)) continue;
                const qint64 passo = g.pezzi > 0 ? verso : -verso;
                if (g.unitario + passo < minimo(g)) continue;
                g.unitario += passo;
                if (scarto(g) < migliore && scontoOltreRiga() < 0) {
                    migliore = scarto(g);
                    applica = [&g, passo] { g.unitario += passo; };
                }
                g.unitario -= passo;
            }
            if (applica) {
                applica();
                continue;
            }
            // No cent fits: pieces of the code go as amounts, those without a void first.
            int sciolto = -1;
            for (const bool soloVendite : {true, false})
                for (qsizetype g = 0; g < gruppi_.size() && sciolto < 0; ++g) {
                    const Gruppo& gruppo = gruppi_[g];
                    if (gruppo.codice == codice && gruppo.aPezzi && gruppo.pezzi != 0
                        && (gruppo.soloVendite || !soloVendite))
                        sciolto = int(g);
                }
            if (sciolto < 0) return;
            sciogli(sciolto);
            ripara();
        }
    }

    QList<Voce> voci_;
    qsizetype merci_ = 0;  // the goods' lines come first in `voci_`
    QList<Gruppo> gruppi_;
    QHash<QString, int> indici_;
};

}  // namespace

QList<VoceNetta> vociNette(const DocumentoFiscale& documento,
                           const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota)
{
    return Ripartizione(documento, aliquota).voci();
}
