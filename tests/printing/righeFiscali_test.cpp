// Every fiscal writer prints what the till stored: one table of stored receipts goes through each
// receipt and invoice writer, and a small reader of each printer language sums the document it wrote.
// Some receipts are stored by the sale screen's own line writer, so their totals are its own.

#include "printing/riemissioneOrvi.h"
#include "printing/quoteSulTotale.h"
#include "printing/righeFiscali.h"
#include "printing/scontrinoDitron.h"
#include "printing/scontrinoFileOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "printing/scontrinoTagliato.h"
#include "printing/stampaCustom.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaFatturaDitron.h"
#include "printing/stampaFatturaOrvi.h"
#include "sale/composizioneRiga.h"
#include "till/riepilogoDocumento.h"
#include "till/scontrinoCorrente.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// -------- readers of the printer languages: each gives the running total after every goods command

struct Lettura {
    qint64 totale = 0;            // cents
    qint64 minimo = 0;            // the lowest running total met
    qint64 ultimaVendita = 0;     // what the sale just registered still adds, for an item discount
    QStringList scontiNegativi;   // Orvi "4/" commands whose amount is negative
    QStringList scontiOltreRiga;  // item discounts larger than the sale they follow
    // Ditron: what each department holds (cents), voids of pieces the document did not sell at that
    // department and price, which a device refuses, and discounts on the subtotal of a document whose
    // goods lie in more than one department, which the device would spread over their rates itself.
    QMap<int, qint64> reparti;
    QStringList stornoNonVenduto;
    QStringList subtotaleSuPiuReparti;
    QStringList scontiNulli;  // discounts of nothing: a stored discount lost on the way
};

void aggiungi(Lettura& l, qint64 centesimi)
{
    l.totale += centesimi;
    l.minimo = std::min(l.minimo, l.totale);
}

// A sale, void or return: only a sale leaves something an item discount may take off.
void merce(Lettura& l, qint64 centesimi, bool vendita)
{
    aggiungi(l, vendita ? centesimi : -centesimi);
    l.ultimaVendita = vendita ? centesimi : 0;
}

// A device takes an item discount only on what the sale before it added.
void scontoArticolo(Lettura& l, qint64 centesimi, const QString& comando)
{
    if (centesimi > l.ultimaVendita) l.scontiOltreRiga << comando;
    l.ultimaVendita -= centesimi;
    aggiungi(l, -centesimi);
}

qint64 perQuantita(qint64 centesimi, double quantita) { return qRound64(double(centesimi) * quantita); }

double numero(QString testo) { return testo.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

Lettura leggiXonXoff(const QStringList& comandi)
{
    static const QRegularExpression vendita(QStringLiteral(R"(^(0M|9M)?(?:([-\d,]+)\*)?(?:"[^"]*")?(\d+)H\d+R$)"));
    static const QRegularExpression sconto(QStringLiteral(R"(^(\d+)H3M"[^"]*"@$)"));
    static const QRegularExpression subtotale(QStringLiteral(R"(^=(\d+)H4M$)"));
    Lettura l;
    for (const QString& c : comandi) {
        if (const auto m = vendita.match(c); m.hasMatch()) {
            const double q = m.captured(2).isEmpty() ? 1 : std::abs(numero(m.captured(2)));
            merce(l, perQuantita(m.captured(3).toLongLong(), q), m.captured(1).isEmpty());
        } else if (const auto s = sconto.match(c); s.hasMatch()) {
            scontoArticolo(l, s.captured(1).toLongLong(), c);
        } else if (const auto t = subtotale.match(c); t.hasMatch()) {
            aggiungi(l, -t.captured(1).toLongLong());
        }
    }
    return l;
}

Lettura leggiDitron(const QStringList& comandi)
{
    static const QRegularExpression prezzo(QStringLiteral(R"(PREZZO=(\d+))"));
    static const QRegularExpression quantita(QStringLiteral(R"(QTY=(\d+))"));
    static const QRegularExpression reparto(QStringLiteral(R"(REP=(\d+))"));
    static const QRegularExpression sconto(QStringLiteral(R"(^SCONTO VALORE=(\d+))"));
    Lettura l;
    QHash<QString, double> venduti;  // pieces by department and unit price
    int ultimoReparto = 0;
    for (const QString& c : comandi) {
        if (c.startsWith(QLatin1String("VEND "))) {
            const auto q = quantita.match(c);
            const double pezzi = q.hasMatch() ? q.captured(1).toDouble() : 1;
            const qint64 unitario = prezzo.match(c).captured(1).toLongLong();
            const qint64 importo = perQuantita(unitario, pezzi);
            const int rep = reparto.match(c).captured(1).toInt();
            const bool storno = c.endsWith(QLatin1String(", STORNO"));
            const bool toglie = storno || c.endsWith(QLatin1String(", RESO"));
            double& disponibili = venduti[QStringLiteral("%1|%2").arg(rep).arg(unitario)];
            if (storno && disponibili < pezzi) l.stornoNonVenduto << c;
            disponibili += toglie ? (storno ? -pezzi : 0) : pezzi;
            merce(l, importo, !toglie);
            l.reparti[rep] += toglie ? -importo : importo;
            if (!toglie) ultimoReparto = rep;
        } else if (const auto s = sconto.match(c); s.hasMatch()) {
            const qint64 valore = s.captured(1).toLongLong();
            if (valore == 0) l.scontiNulli << c;
            if (c.endsWith(QLatin1String(", SUBT"))) {
                aggiungi(l, -valore);
                if (l.reparti.size() == 1)
                    l.reparti.first() -= valore;
                else
                    l.subtotaleSuPiuReparti << c;
            } else {
                scontoArticolo(l, valore, c);
                l.reparti[ultimoReparto] -= valore;
            }
        }
    }
    return l;
}

Lettura leggiOrvi(const QStringList& comandi)
{
    Lettura l;
    for (const QString& c : comandi) {
        const QStringList campi = c.split(QLatin1Char('/'));
        if (campi.value(0) == u"3" && (campi.value(1) == u"S" || campi.value(1) == u"V" || campi.value(1) == u"R")) {
            const qint64 importo = perQuantita(qRound64(numero(campi.value(5)) * 100), numero(campi.value(4)));
            aggiungi(l, campi.value(1) == u"S" ? importo : -importo);
        } else if (campi.value(0) == u"4") {
            const qint64 importo = qRound64(numero(campi.value(1)) * 100);
            if (importo < 0) l.scontiNegativi << c;
            aggiungi(l, -importo);
        }
    }
    return l;
}

// -------- the stored receipts

RigaMovimento riga(int tiporecord, const QString& descrizione, double quantita, double prezzo,
                   const QString& ean = QString(), const QString& tiposconto = QString())
{
    RigaMovimento r;
    r.bannoc = 2024;
    r.bnumer = 7;
    r.tiporecord = tiporecord;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
    r.valorenom = -r.totrig;
    r.iva = QStringLiteral("22");
    r.codrep = 1;
    r.eanrig = ean;
    r.tiposconto = tiposconto;
    return r;
}

const QString pasta = QStringLiteral("8001234567890");
const QString latte = QStringLiteral("8001234567891");

RigaMovimento vendita(const QString& ean, double quantita, double prezzo)
{
    return riga(tipoRecord::articolo, ean == pasta ? QStringLiteral("PASTA") : QStringLiteral("LATTE"), quantita,
                prezzo, ean);
}
// The same line under another VAT code.
RigaMovimento alCodice(RigaMovimento r, const char* iva)
{
    r.iva = QString::fromLatin1(iva);
    return r;
}
// An article of its own, `n` of the many an invoice may hold.
RigaMovimento articolo(int n, double quantita, double prezzo, const char* iva = "22")
{
    RigaMovimento r = riga(tipoRecord::articolo, QStringLiteral("ARTICOLO %1").arg(n), quantita, prezzo,
                           QStringLiteral("80000000%1").arg(n, 5, 10, QLatin1Char('0')));
    return alCodice(r, iva);
}
RigaMovimento offerta(double importo, const QString& tipo)
{
    return riga(tipoRecord::scontoTotalePerc, QStringLiteral("OFFERTA PASTA"), 0, importo, pasta, tipo);
}
RigaMovimento stornoOfferta(double importo, const QString& tipo)
{
    return riga(tipoRecord::scontoTotalePerc, QStringLiteral("STORNO OFFERTA PASTA"), 0, importo, pasta, tipo);
}

struct Caso {
    const char* nome;
    QList<RigaMovimento> righe;  // goods and discounts; the total and payments are added
    double totale;
    bool maiNegativo = true;  // the stored receipt never goes below zero, nor may the printed one
    QList<RigaMovimento> pagamenti = {};
};

// A line as the sale screen hands it to its writer.
struct Battuta {
    RigaCorrente riga;
    QString tipoSconto;
    bool senzaQuantita = false;  // an offer or discount line, stored with its amount as its price
};

Battuta battuta(int tiporecord, const QString& descrizione, const QString& codice, double importo, double quantita = 1)
{
    Battuta b;
    b.riga.tipoRecordCorrente = tiporecord;
    b.riga.descrizioneCorrente = descrizione;
    b.riga.codiceCorrente = codice;
    b.riga.importoCorrente = Valuta::daDouble(importo);
    b.riga.quantitaCorrente = quantita;
    b.riga.repartoCorrente = 1;
    b.riga.codiceIvaCorrente = QStringLiteral("22");
    return b;
}

Battuta rigaOfferta(const QString& descrizione, double importo, const QString& tipoSconto)
{
    Battuta b = battuta(tipoRecord::scontoTotalePerc, descrizione, pasta, importo);
    b.tipoSconto = tipoSconto;
    b.senzaQuantita = true;
    return b;
}

// The receipt as the sale screen's writer stores it; its total is what the sale screen adds up, the
// stored line totals.
Caso dallaVendita(const char* nome, const QList<Battuta>& battute)
{
    Caso caso{nome, {}, 0};
    Valuta totale;
    for (const Battuta& b : battute) {
        ContestoRiga contesto;
        contesto.bns = int(caso.righe.size()) + 1;
        contesto.anno = 2024;
        contesto.numero = 7;
        contesto.listino = QStringLiteral("01");
        contesto.tipoSconto = b.tipoSconto;
        contesto.rigaSenzaQuantita = b.senzaQuantita;
        caso.righe << componiRigaMovimento(b.riga, contesto);
        totale += caso.righe.last().totrig;
    }
    caso.totale = totale.toDouble();
    return caso;
}

// A gift article (type 2) that works as a discount, keyed in goods-return mode: the only key that
// takes it, which stores it as a line of kind 5 that gives its amount back.
Battuta buonoRegaloReso(double prezzo)
{
    Battuta b = battuta(tipoRecord::articolo, QStringLiteral("REGALO BUONO REGALO"), QStringLiteral("2000000000017"),
                        prezzo, -1);
    b.riga.tipoArticoloCorrente = 2;
    return b;
}

QList<Caso> casi()
{
    const RigaMovimento tp = riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO 10%"), 1, -1.00, {}, "TP");
    const RigaMovimento tv = riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO"), 1, -2.00, {}, "TV");
    const RigaMovimento cinque = riga(tipoRecord::scontoTotaleValore, QStringLiteral("SCONTO VALORE"), 1, -1.50);
    return {
        {"vendita", {vendita(pasta, 2, 1.50)}, 3.00},
        {"pesata", {riga(tipoRecord::reparto, QStringLiteral("FORMAGGIO"), 0.345, 12.90)}, 4.45},
        {"storno", {vendita(pasta, 1, 3.10), vendita(latte, 1, 1.00), vendita(pasta, -1, 3.10)}, 1.00},
        {"reso", {vendita(pasta, -1, 2.00), vendita(latte, 1, 5.00)}, 3.00, false},
        {"due storni di una vendita",
         {vendita(pasta, 1, 2.00), vendita(latte, 1, 5.00), vendita(pasta, -1, 2.00), vendita(pasta, -1, 2.00)},
         3.00},
        {"reso prima di una vendita",
         {vendita(pasta, -1, 2.00), vendita(latte, 1, 5.00), vendita(pasta, 1, 2.00)},
         5.00,
         false},
        {"offerta AV stornata e rivenduta",
         {vendita(pasta, 1, 3.10), offerta(-0.50, "AV"), vendita(pasta, -1, 3.10), stornoOfferta(0.50, ""),
          vendita(pasta, 1, 3.10), offerta(-0.50, "AV")},
         2.60},
        {"offerta AP stornata e rivenduta",
         {vendita(pasta, 1, 1.25), offerta(-0.12, "AP"), vendita(pasta, -1, 1.25), stornoOfferta(0.12, "AP"),
          vendita(pasta, 1, 1.25), offerta(-0.12, "AP")},
         1.13},
        {"TP", {vendita(latte, 1, 10.00), tp}, 9.00},
        {"TV", {vendita(latte, 1, 10.00), tv}, 8.00},
        {"tipo 5", {vendita(latte, 1, 10.00), cinque}, 8.50},
        {"sconti sul totale insieme", {vendita(latte, 1, 10.00), cinque, tp}, 7.50},
        // A discount on the total never lands on the return before it, which it would exceed.
        {"sconto sul totale dopo un reso",
         {vendita(pasta, 2, 10.00), vendita(latte, -1, 1.40),
          riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO 5,00 %"), 1, -0.93, {}, "TP"),
          riga(tipoRecord::scontoTotaleValore, QStringLiteral("SCONTO VALORE"), 1, -1.50)},
         16.17},
        {"buono",
         {vendita(latte, 1, 20.00), riga(tipoRecord::scontoArticolo, QStringLiteral("BUONO"), 1, -5.00)},
         15.00},
        // Many pieces of a cheap article: a net unit price times the pieces is not the net of the row.
        {"molti pezzi", {vendita(latte, 100, 0.10)}, 10.00},
        // An article given free in pieces: the discount is all of its row, never more.
        {"pezzi in omaggio",
         {vendita(pasta, 2, 1.00), vendita(latte, 10, 0.10),
          riga(tipoRecord::scontoArticolo, QStringLiteral("OMAGGIO"), 1, -1.00)},
         2.00},
        {"punti",
         {vendita(latte, 1, 4.00), riga(tipoRecord::puntiCalcolati, QStringLiteral("PUNTI"), 4, 0),
          riga(tipoRecord::puntiUtilizzati, QStringLiteral("PUNTI"), 1, 0)},
         4.00},
        {"buono regalo reso",
         {vendita(latte, 1, 10.00),
          riga(tipoRecord::scontoTotaleValore, QStringLiteral("REGALO BUONO REGALO"), -1, -3.00)},
         13.00},
        // A percent of a base that returns made negative gives money back.
        {"TP su base negativa",
         {vendita(latte, 1, 10.00), vendita(pasta, -1, 2.00),
          riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO 10%"), 1, 0.20, {}, "TP")},
         8.20},
        dallaVendita("dalla vendita: pesata, offerta stornata, buono regalo reso",
                     {battuta(tipoRecord::articolo, QStringLiteral("VINO"), latte, 10.00),
                      [] {
                          Battuta b = battuta(tipoRecord::articolo, QStringLiteral("FORMAGGIO"),
                                              QStringLiteral("2100000000000"), 12.90);
                          b.riga.pesoBilancia = 0.345;
                          return b;
                      }(),
                      battuta(tipoRecord::articolo, QStringLiteral("PASTA"), pasta, 1.25),
                      rigaOfferta(QStringLiteral("OFFERTA PASTA"), -0.12, "AP"),
                      battuta(tipoRecord::articolo, QStringLiteral("PASTA"), pasta, 1.25, -1),
                      rigaOfferta(QStringLiteral("STORNO OFFERTA PASTA"), 0.12, "AP"), buonoRegaloReso(-3.00),
                      [] {
                          Battuta b = battuta(tipoRecord::articolo, QStringLiteral("OMAGGIO"),
                                              QStringLiteral("2000000000024"), 0);
                          b.riga.tipoArticoloCorrente = 2;  // only a gift sells at no price
                          return b;
                      }()}),
        // Many rows of odd cents: the rounding of each row's net must not add up.
        {"venti righe da 1,08",
         [] {
             QList<RigaMovimento> r;
             for (int i = 0; i < 20; ++i) r << vendita(latte, 1, 1.08);
             return r;
         }(),
         21.60},
        {"molte righe a centesimi dispari su due aliquote",
         [] {
             QList<RigaMovimento> r;
             const double prezzi[] = {0.99, 1.07, 3.33, 0.01, 2.49, 7.77, 0.03, 12.91, 1.01, 0.55, 4.99, 0.07};
             for (int i = 0; i < 24; ++i) r << articolo(i, 1, prezzi[i % 12], i % 3 == 0 ? "10" : "22");
             r << articolo(30, 3, 1.19) << articolo(31, 2, 0.33, "10") << articolo(32, 7, 0.29);
             return r;
         }(),
         76.70},
        // Pieces of a net unit price: 2 x 10,00 at 22% are 2 x 8,20 while another row takes the cent.
        {"pezzi al prezzo netto con un centesimo altrove", {vendita(pasta, 2, 10.00), vendita(latte, 1, 1.07)}, 21.07},
        // A void of part of a row of pieces goes at the unit price the row was sold at.
        {"storno parziale di una riga di pezzi",
         {vendita(pasta, 3, 2.99), vendita(latte, 1, 0.51), vendita(pasta, -1, 2.99)},
         6.49},
        // A discount on the total over two rates: the stored summary keeps it in its own code.
        {"sconto sul totale su due aliquote",
         {vendita(latte, 1, 12.20), alCodice(vendita(pasta, 1, 11.00), "10"),
          alCodice(riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO 10%"), 1, -2.32, {}, "TP"), "10")},
         20.88},
        // A discount of one cent is a discount still, though spreading the cents would make it none.
        {"sconto di un centesimo sul totale",
         {vendita(latte, 2, 0.03), riga(tipoRecord::scontoTotalePerc, QStringLiteral("SCONTO"), 1, -0.01, {}, "TV")},
         0.05},
        {"sconto di un centesimo sull'articolo",
         {vendita(pasta, 1, 0.06), riga(tipoRecord::scontoArticolo, QStringLiteral("SCONTO"), 1, -0.01),
          vendita(latte, 2, 0.32)},
         0.69},
        {"pagamenti misti con resto",
         {vendita(latte, 1, 18.00)},
         18.00,
         true,
         {riga(tipoRecord::ticket, QStringLiteral("TICKET"), 1, 5.00),
          riga(tipoRecord::contanti, QStringLiteral("CONTANTI"), 1, 20.00),
          riga(tipoRecord::resto, QStringLiteral("RESTO"), 1, 7.00)}},
    };
}

QList<RigaMovimento> righeCaso(const Caso& caso)
{
    QList<RigaMovimento> righe = caso.righe;
    righe << riga(tipoRecord::totale, QStringLiteral("TOTALE"), 1, caso.totale);
    if (caso.pagamenti.isEmpty())
        righe << riga(tipoRecord::contanti, QStringLiteral("CONTANTI"), 1, caso.totale);
    else
        righe << caso.pagamenti;
    for (int i = 0; i < righe.size(); ++i) righe[i].bns = i + 1;
    return righe;
}

// -------- the writers

struct Scrittore {
    const char* nome;
    std::function<Lettura(const QList<RigaMovimento>&)> leggi;
    // An invoice of net amounts, each department at the rate of its VAT code: the printed taxable
    // amount, VAT and total are compared with the stored summary's.
    bool netta = false;
};

ScontrinoXonXoff xonXoff(const QList<RigaMovimento>& righe)
{
    ScontrinoXonXoff s;
    s.righe = righe;
    s.larghezzaScontrino = 40;
    s.larghezzaDescrizione = 24;
    s.nomeOperatore = QStringLiteral("MASTER");
    return s;
}

ScontrinoOrvi orvi(const QList<RigaMovimento>& righe)
{
    ScontrinoOrvi s;
    s.righe = righe;
    s.reparti = {{1, QStringLiteral("22")}};
    s.larghezzaScontrino = 40;
    s.larghezzaDescrizione = 24;
    s.numeroCassetto = 1;
    return s;
}

// The text of each command, of a receipt or of an invoice.
template <typename Comando>
QStringList soloComandi(const QList<Comando>& comandi)
{
    QStringList righe;
    for (const Comando& c : comandi) righe << c.riga;
    return righe;
}

QList<RigaMovimento> merceFattura(const QList<RigaMovimento>& righe)
{
    QList<RigaMovimento> merce;
    for (const RigaMovimento& r : righe)
        if (r.tiporecord < 10) merce << r;
    return merce;
}

// The rate of a VAT code of the table: "22" is 22%.
double aliquotaDelCodice(const QString& codice) { return codice.toDouble(); }

FatturaDitron fatturaDitron(const QList<RigaMovimento>& righe)
{
    FatturaDitron f;
    for (const RigaMovimento& m : merceFattura(righe))
        f.righe.append({m.iva, m.prezzo, m.quantita, m.totrig, m.descrizione,
                        aliquotaDelCodice(m.iva), m.eanrig, m.tiporecord, m.tiposconto});
    return f;
}

// The invoice's department of a VAT code, as the Ditron invoice prints it.
int repartoDelCodice(const QString& codice)
{
    if (codice == u"10") return 2;
    if (codice == u"22") return 3;
    return 1;
}

// The VAT a device adds to a department's net, in cents, halves away from zero.
qint64 ivaDelDispositivo(qint64 netto, double aliquota)
{
    const qint64 centesimiAliquota = qRound64(aliquota * 100);
    const qint64 prodotto = netto * centesimiAliquota;
    const qint64 q = prodotto / 10000;
    const qint64 r = prodotto % 10000;
    return 2 * std::abs(r) >= 10000 ? q + (prodotto < 0 ? -1 : 1) : q;
}

// Whether some net, with the VAT a device adds to it, comes to this VAT-included amount: where none
// does (21,60 at 22%: 17,70 gives 21,59 and 17,71 gives 21,61), a document of net prices cannot print
// the stored VAT, and the stored taxable amount leaves it the one cent no net avoids.
bool lordoRaggiungibile(Valuta lordo, double aliquota)
{
    const qint64 imponibile = imponibileDaLordo(lordo, aliquota).centesimi();
    return imponibile + ivaDelDispositivo(imponibile, aliquota) == lordo.centesimi();
}

// The printed invoice against the summary stored with it: each row's VAT-included amount in the slot of
// its code, the taxable amount and VAT of each slot.
void confrontaConIlRiepilogo(const char* caso, const Scrittore& scrittore, const QList<RigaMovimento>& righe,
                             const Lettura& l, bool conAliquote)
{
    // A line on the whole total in every code of the goods, in proportion to them.
    const QList<RigaMovimento> merce = merceFattura(righe);
    RiepilogoDocumento riepilogo;
    for (const LordoCodice& l : lordiPerCodice(leggiDocumentoFiscale(merce), [](const RigaMovimento& m) { return m.iva; }))
        riepilogo.aggiungi(l.codice, l.lordo);
    riepilogo.calcola([conAliquote](const QString& codice) { return conAliquote ? aliquotaDelCodice(codice) : 0.0; });
    qint64 totaleStampato = 0;
    bool tuttiRaggiungibili = true;
    for (const RiepilogoDocumento::Slot& slot : riepilogo.slot()) {
        if (slot.codice == RiepilogoDocumento::codiceLibero) continue;
        const double aliquota = conAliquote ? aliquotaDelCodice(slot.codice) : 0;
        const qint64 imponibile = l.reparti.value(repartoDelCodice(slot.codice));
        const qint64 iva = ivaDelDispositivo(imponibile, aliquota);
        totaleStampato += imponibile + iva;
        // Where the Ditron printer (halves to even) reaches the stored amount with no net and the lines'
        // prices cannot give the stored taxable amount, the invoice prints the neighbouring net, within that
        // cent.
        const qint64 memorizzato = slot.imponibile.centesimi();
        const auto lordoAlPari = [&](qint64 n) { return lordoRepartoFattura(n, slot.codice); };
        if (conAliquote && imponibile != memorizzato && std::abs(imponibile - memorizzato) == 1
            && lordoAlPari(memorizzato) != slot.lordo.centesimi()
            && std::abs(lordoAlPari(imponibile) - slot.lordo.centesimi()) == 1) {
            tuttiRaggiungibili = false;
            continue;
        }
        EXPECT_EQ(imponibile, memorizzato) << caso << " / " << scrittore.nome << " / " << slot.codice.toStdString();
        if (lordoRaggiungibile(slot.lordo, aliquota)) {
            EXPECT_EQ(iva, slot.iva.centesimi())
                << caso << " / " << scrittore.nome << " / " << slot.codice.toStdString();
        } else {
            tuttiRaggiungibili = false;
            EXPECT_EQ(std::abs(iva - slot.iva.centesimi()), 1) << caso << " / " << scrittore.nome;
        }
    }
    if (tuttiRaggiungibili) {
        EXPECT_EQ(totaleStampato, riepilogo.totaleLordo().centesimi()) << caso << " / " << scrittore.nome;
    }
    EXPECT_TRUE(l.subtotaleSuPiuReparti.isEmpty())
        << caso << " / " << scrittore.nome << ": " << l.subtotaleSuPiuReparti.join(u' ').toStdString();
}

QStringList comandiCustom(const QList<RigaMovimento>& r)
{
    QString iva;
    return comandiCUSTOM(xonXoff(r), iva);
}

// The Dravenol printer takes the lines while selling as the sale screen sends them, then the closing part.
QStringList comandiDravenol(const QList<RigaMovimento>& r)
{
    QList<int> numeri;
    for (const RigaMovimento& m : r) numeri << m.bns;
    QStringList comandi;
    for (const int bns : righeInDirettaDRAVENOL(r, numeri)) comandi << comandiRigaDRAVENOL(r, bns, false, 24);
    return comandi << comandiDRAVENOL(xonXoff(r), Valuta());
}

QStringList comandiDitron(const QList<RigaMovimento>& r)
{
    StatoCondiviso cassa;
    cassa.larghezzaScontrino = 40;
    VenditaDitron v;
    v.larghezzaDescrizione = 24;
    return righeScontrinoDitron(r, cassa, v, std::nullopt);
}

// The receipt writers of the printers that can neither be asked nor void a receipt.
struct ScrittoreSenzaAnnullo {
    const char* nome;
    TipoStampante tipo;
    QStringList (*comandi)(const QList<RigaMovimento>&);
    Lettura (*leggi)(const QStringList&);
};

const ScrittoreSenzaAnnullo senzaAnnullo[] = {
    {"Custom", TipoStampante::xonXoffCustom, comandiCustom, leggiXonXoff},
    {"Dravenol", TipoStampante::xonXoffDravenol, comandiDravenol, leggiXonXoff},
    {"Ditron", TipoStampante::ditron, comandiDitron, leggiDitron},
};

QList<Scrittore> scrittori()
{
    QList<Scrittore> tutti;
    for (const ScrittoreSenzaAnnullo& s : senzaAnnullo)
        tutti.append({s.nome, [s](const QList<RigaMovimento>& r) { return s.leggi(s.comandi(r)); }});
    return tutti + QList<Scrittore>{
        {"Orvi controllo",
         [](const QList<RigaMovimento>& r) { return leggiOrvi(soloComandi(comandiScontrinoOrvi(orvi(r)))); }},
        {"Orvi file", [](const QList<RigaMovimento>& r) { return leggiOrvi(comandiScontrinoFileOrvi(orvi(r))); }},
        {"riemissione Orvi",
         [](const QList<RigaMovimento>& r) {
             ScontrinoRistampa s;
             s.righe = r;
             return leggiOrvi(comandiRistampa2ORVI(s, QStringLiteral("MASTER"), 1));
         }},
        {"fattura Tamno",
         [](const QList<RigaMovimento>& r) {
             FatturaOrvi f;
             f.righe = merceFattura(r);
             f.reparti = {{1, QStringLiteral("22")}};
             return leggiOrvi(soloComandi(comandiFatturaTamno(f)));
         }},
        {"fattura Pel",
         [](const QList<RigaMovimento>& r) {
             FatturaOrvi f;
             f.righe = merceFattura(r);
             return leggiOrvi(soloComandi(comandiFatturaPel(f)));
         }},
        {"fattura Ditron",
         [](const QList<RigaMovimento>& r) { return leggiDitron(righeFatturaDITRON(fatturaDitron(r)).righe); }, true},
    };
}

// An invoice made up from `caso`: up to 40 rows of odd cents at up to three rates, in pieces or by
// weight, partial voids of rows sold, returns, item discounts up to the row before them and a discount
// on the total in the last row's code; each amount in whole cents, as the sale screen stores it.
QList<RigaMovimento> fatturaGenerata(std::mt19937& caso)
{
    const auto tra = [&caso](int da, int a) { return da + int(caso() % unsigned(a - da + 1)); };
    const auto inCentesimi = [](RigaMovimento r) {
        r.totrig = Valuta::daCentesimi(qRound64(r.totrig.toDouble() * 100));
        return r;
    };
    const char* codici[] = {"22", "10", "04"};
    const double pezzi[] = {1, 1, 1, 2, 3, 5, 12, 0.125, 0.345, 1.5};
    const int aliquote = tra(1, 3);
    QList<RigaMovimento> righe;
    QList<std::pair<qsizetype, double>> vendute;  // a row sold and its pieces not voided yet
    Valuta totale;
    for (int n = tra(1, 40); n > 0; --n) {
        const int scelta = tra(0, 9);
        if (scelta <= 5 || vendute.isEmpty()) {
            const double quantita = pezzi[tra(0, 9)];
            const double prezzo = (tra(0, 2) == 0 ? tra(1, 99) : tra(1, 3000)) / 100.0;
            RigaMovimento r = articolo(tra(0, 5), quantita, prezzo, codici[tra(0, aliquote - 1)]);
            if (tra(0, 10) == 0) {
                r.quantita = -quantita;  // a return
                r.totrig = -r.totrig;
            } else {
                vendute.append({righe.size(), quantita});
            }
            righe << inCentesimi(r);
        } else if (scelta <= 7) {
            auto& [indice, restanti] = vendute[tra(0, int(vendute.size()) - 1)];
            if (restanti <= 0) continue;
            RigaMovimento r = righe[indice];
            const double quantita = restanti == std::floor(restanti) ? tra(1, int(restanti)) : restanti;
            restanti -= quantita;
            r.quantita = -quantita;
            r.totrig = r.prezzo.perQuantita(-quantita);
            righe << inCentesimi(r);
        } else if (const RigaMovimento ultima = righe.last(); ultima.quantita > 0 && ultima.totrig > Valuta()) {
            const qint64 sconto = std::max<qint64>(1, ultima.totrig.centesimi() * tra(1, 100) / 100);
            RigaMovimento r = riga(tipoRecord::scontoArticolo, QStringLiteral("SCONTO"), 1, -sconto / 100.0);
            r.iva = ultima.iva;
            righe << r;
        }
        totale += righe.last().totrig;
    }
    if (tra(0, 2) == 0 && totale > Valuta()) {
        const qint64 sconto = std::max<qint64>(1, totale.centesimi() * tra(1, tra(0, 3) == 0 ? 90 : 30) / 100);
        const bool valore = tra(0, 1) == 0;
        RigaMovimento r = riga(valore ? tipoRecord::scontoTotaleValore : tipoRecord::scontoTotalePerc,
                               QStringLiteral("SCONTO"), 1, -sconto / 100.0, {}, valore ? "" : "TV");
        r.iva = righe.last().iva;
        righe << r;
    }
    return righe;
}

}  // namespace

TEST(RigheFiscali, OgniScrittoreStampaIlTotaleMemorizzato)
{
    for (const Caso& caso : casi()) {
        const QList<RigaMovimento> righe = righeCaso(caso);
        for (const Scrittore& scrittore : scrittori()) {
            const Lettura l = scrittore.leggi(righe);
            const qint64 atteso = qRound64(caso.totale * 100);
            if (scrittore.netta) {
                confrontaConIlRiepilogo(caso.nome, scrittore, righe, l, true);
            } else {
                EXPECT_EQ(l.totale, atteso) << caso.nome << " / " << scrittore.nome;
            }
            EXPECT_TRUE(l.scontiNulli.isEmpty())
                << caso.nome << " / " << scrittore.nome << ": " << l.scontiNulli.join(u' ').toStdString();
            EXPECT_TRUE(l.stornoNonVenduto.isEmpty())
                << caso.nome << " / " << scrittore.nome << ": " << l.stornoNonVenduto.join(u' ').toStdString();
            EXPECT_TRUE(l.scontiNegativi.isEmpty())
                << caso.nome << " / " << scrittore.nome << ": " << l.scontiNegativi.join(u' ').toStdString();
            EXPECT_TRUE(l.scontiOltreRiga.isEmpty())
                << caso.nome << " / " << scrittore.nome << ": " << l.scontiOltreRiga.join(u' ').toStdString();
            if (caso.maiNegativo) {
                EXPECT_GE(l.minimo, 0) << caso.nome << " / " << scrittore.nome;
            }
        }
    }
}

// The forced close ends a receipt wherever the printer stopped taking it: cut after every command of every
// receipt of the table, what the till books (the stored lines less those left out) is what the printer
// ended, and only lines whose amount never reached the printer are left out.
TEST(RigheFiscali, ChiusuraForzataRegistraCioCheLaStampanteHaChiuso)
{
    for (const Caso& caso : casi()) {
        const QList<RigaMovimento> righe = righeCaso(caso);
        for (const ScrittoreSenzaAnnullo& s : senzaAnnullo) {
            const QStringList intero = s.comandi(righe);
            for (qsizetype presi = 0; presi < intero.size(); ++presi) {
                const QString dove = QStringLiteral("%1 / %2, tagliato a %3")
                                         .arg(QString::fromLatin1(caso.nome), QString::fromLatin1(s.nome))
                                         .arg(presi);
                const std::optional<ScontrinoTagliato> t = scontrinoTagliato(s.tipo, intero, intero.mid(presi), righe);
                const qint64 stampato = s.leggi(intero.mid(0, presi)).totale;
                if (!t) {
                    // Whole: the printer took every amount.
                    EXPECT_EQ(stampato, qRound64(caso.totale * 100)) << dove.toStdString();
                    continue;
                }
                EXPECT_EQ(t->stampato.centesimi(), stampato) << dove.toStdString();
                QList<RigaMovimento> registrate;
                for (const RigaMovimento& r : righe)
                    if (std::none_of(t->tolte.cbegin(), t->tolte.cend(),
                                     [&r](const RigaMovimento& tolta) { return tolta.bns == r.bns; }))
                        registrate << r;
                const DocumentoFiscale rimasto = leggiDocumentoFiscale(registrate);
                Valuta totale;
                for (const RigaFiscale& f : rimasto.merci + rimasto.scontiTotale) totale += f.importo;
                EXPECT_EQ(totale, t->stampato) << dove.toStdString();
                for (const RigaMovimento& tolta : t->tolte)
                    EXPECT_LT(tolta.tiporecord, 10) << dove.toStdString() << ": " << tolta.descrizione.toStdString();
            }
        }
    }
}

// One reading: the void rule counts sold pieces not yet voided, and an offer's reversal goes before its void.
TEST(RigheFiscali, StorniResiEStornoOffertaPrimaDelloStorno)
{
    const auto voci = [](const QList<RigaMovimento>& righe) {
        QStringList v;
        for (const RigaFiscale& f : leggiDocumentoFiscale(righe).merci) {
            const char* nomi[] = {"vendita", "storno", "reso", "sconto"};
            v << QString::fromLatin1(nomi[int(f.voce)]) + u' ' + f.riga->descrizione;
        }
        return v;
    };
    Caso due = casi()[4];
    EXPECT_EQ(voci(righeCaso(due)), (QStringList{"vendita PASTA", "vendita LATTE", "storno PASTA", "reso PASTA"}));
    EXPECT_EQ(voci(righeCaso(casi()[5])), (QStringList{"reso PASTA", "vendita LATTE", "vendita PASTA"}));
    EXPECT_EQ(voci(righeCaso(casi()[7])),
              (QStringList{"vendita PASTA", "sconto OFFERTA PASTA", "vendita STORNO OFFERTA PASTA", "storno PASTA",
                           "vendita PASTA", "sconto OFFERTA PASTA"}));
}

// Kind 4 discounts on the total go before those of kind 5, whatever their stored order.
TEST(RigheFiscali, ScontiSulTotalePercentualePrima)
{
    const QList<RigaMovimento> righe = righeCaso(casi()[11]);
    QString iva;
    const QStringList comandi = comandiCUSTOM(xonXoff(righe), iva);
    const QStringList sconti = comandi.filter(QRegularExpression(QStringLiteral("^=")));
    EXPECT_EQ(sconti, (QStringList{QStringLiteral("=100H4M"), QStringLiteral("=150H4M")}));
}

// Invoices made up by the thousand: the Ditron invoice prints each rate's stored taxable amount and VAT,
// and no sale, void or discount of nothing. A rate whose rows add up below zero is left out: its stored
// summary keeps no taxable amount, which no net can print.
TEST(RigheFiscali, FatturaDitronDiFattureGenerate)
{
    std::mt19937 caso(73);
    for (int n = 0; n < 1500; ++n) {
        QList<RigaMovimento> righe = fatturaGenerata(caso);
        Valuta totale;
        for (const RigaMovimento& r : righe) totale += r.totrig;
        righe = righeCaso(Caso{"generata", righe, totale.toDouble()});
        const QList<LordoCodice> lordi =
            lordiPerCodice(leggiDocumentoFiscale(merceFattura(righe)), [](const RigaMovimento& m) { return m.iva; });
        if (std::any_of(lordi.begin(), lordi.end(), [](const LordoCodice& l) { return l.lordo < Valuta(); })) continue;
        // An invoice no arrangement prints is refused, not sent: the Ditron invoice table checks why.
        const FatturaDitronComposta composta = righeFatturaDITRON(fatturaDitron(righe));
        if (!composta.rifiuto.isEmpty()) continue;
        const QStringList& comandi = composta.righe;
        SCOPED_TRACE(comandi.join(u'\n').toStdString());
        const Lettura l = leggiDitron(comandi);
        confrontaConIlRiepilogo("generata", Scrittore{"fattura Ditron", {}, true}, righe, l, true);
        EXPECT_TRUE(l.scontiNulli.isEmpty() && l.stornoNonVenduto.isEmpty() && l.scontiOltreRiga.isEmpty())
            << l.scontiNulli.join(u' ').toStdString() << l.stornoNonVenduto.join(u' ').toStdString()
            << l.scontiOltreRiga.join(u' ').toStdString();
        if (::testing::Test::HasFailure()) return;
    }
}
