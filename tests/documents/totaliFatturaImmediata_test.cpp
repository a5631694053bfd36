#include "fatturaDiProva.h"

#include "documents/fatturaImmediata.h"
#include "documents/totaliFattura.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

struct RigaScontrino {
    int tipo;
    double quantita;
    double prezzo;
    const char* iva;
    const char* tiposconto = "";
    double totale = 0;  // 0: its pieces at its price; else less a list-01 customer's discount, below the cent
};

struct Scontrino {
    const char* nome;
    QList<RigaScontrino> righe;
    double totale;
    double imponibile;
    double iva;
};

// The header's figures in ten-thousandths, so that a cent's difference shows and a float's residue does not.
QMap<QString, qint64> cifreTestata(const QSqlDatabase& dati, int numero)
{
    QStringList colonne{QStringLiteral("totale"), QStringLiteral("totimp"), QStringLiteral("totiva")};
    for (int n = 1; n <= RiepilogoIva::numeroSlot; ++n)
        colonne << QStringLiteral("imp0%1").arg(n) << QStringLiteral("ims0%1").arg(n);
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT %1 FROM fatte WHERE numero = ?").arg(colonne.join(u',')), {numero});
    QMap<QString, qint64> cifre;
    if (!q.next()) return cifre;
    for (int i = 0; i < colonne.size(); ++i)
        cifre[colonne.at(i)] = Valuta::daDouble(q.value(i).toDouble()).decimillesimi();
    return cifre;
}

// The figures that differ from the stored ones to the cent: a stored figure below the cent (the VAT of a
// rate whose lines' totals fall below the cent) is kept by any figure within that cent.
QStringList diversiAlCentesimo(const QMap<QString, qint64>& letti, const QMap<QString, qint64>& memorizzati)
{
    QStringList diversi;
    for (auto m = memorizzati.cbegin(); m != memorizzati.cend(); ++m) {
        const qint64 letto = letti.value(m.key());
        const bool alCentesimo = m.value() % 100 == 0 ? letto == m.value() : std::abs(letto - m.value()) < 100;
        if (!alCentesimo) diversi << QStringLiteral("%1 %2, memorizzato %3").arg(m.key()).arg(letto).arg(m.value());
    }
    return diversi;
}

// The invoice stored from receipt `s` and its totals recomputed, each figure as it was stored.
void controllaRicalcolo(const Scontrino& s)
{
    SCOPED_TRACE(s.nome);
    FatturaDiProva p;
    for (const RigaScontrino& r : s.righe) {
        p.riga(r.tipo, QStringLiteral("RIGA"), r.quantita, r.prezzo,
               r.iva ? QVariant(QString::fromLatin1(r.iva)) : QVariant(), QString::fromLatin1(r.tiposconto));
        if (r.totale != 0)
            db::esegui(
                p.dati(),
                QStringLiteral("UPDATE movimenti SET totrig = ? WHERE bns = (SELECT max(bns) FROM movimenti)"),
                {r.totale});
    }
    const FatturaRegistrata registrata =
        FatturaImmediata({p.dati(), p.dati(), p.dati()}).registra(FatturaDiProva::richiestaFattura());
    ASSERT_EQ(registrata.esito, FatturaRegistrata::Esito::registrata);
    const QMap<QString, qint64> memorizzate = cifreTestata(p.dati(), registrata.numero);
    EXPECT_EQ(memorizzate.value(QStringLiteral("totale")), Valuta::daDouble(s.totale).decimillesimi());
    EXPECT_EQ(memorizzate.value(QStringLiteral("totimp")), Valuta::daDouble(s.imponibile).decimillesimi());
    EXPECT_EQ(memorizzate.value(QStringLiteral("totiva")), Valuta::daDouble(s.iva).decimillesimi());

    const ChiaveFattura chiave{1, FatturaDiProva::anno, registrata.numero, tipoDocumentoFattura, {}};
    // The same while the receipt's lines are there and once they are gone (moved by the day's close):
    // the rows themselves say which is a discount on the total.
    for (const bool senzaScontrino : {false, true}) {
        SCOPED_TRACE(senzaScontrino ? "receipt lines gone" : "receipt lines there");
        if (senzaScontrino) db::esegui(p.dati(), QStringLiteral("DELETE FROM movimenti"));
        const std::optional<TotaliFattura> t = CalcoloTotaliFattura(p.dati()).caltot(chiave, QString());
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->testataScritta);
        EXPECT_TRUE(t->righeFuoriRiepilogo.isEmpty());
        EXPECT_EQ(t->totale, Valuta::daDouble(s.totale));
        EXPECT_EQ(t->imponibile, Valuta::daDouble(s.imponibile));
        EXPECT_EQ(t->iva, Valuta::daDouble(s.iva));
        EXPECT_EQ(t->sconti, Valuta());
        // Every figure of the header, slot by slot, as the invoice was stored.
        EXPECT_EQ(diversiAlCentesimo(cifreTestata(p.dati(), registrata.numero), memorizzate).join(u'\n').toStdString(),
                  "");
        for (int n = 0; n < RiepilogoIva::numeroSlot; ++n) {
            const RiepilogoDocumento::Slot& slot = registrata.riepilogo.slot()[n];
            if (slot.codice != u"00") {
                EXPECT_EQ(t->riepilogo.vendite[n].codiceIva, slot.codice) << n;
            }
        }
    }
}

}  // namespace

// An invoice stored from a receipt keeps, through the totals' recomputation, the total the customer
// paid and the VAT summary it was stored with, to the cent.
TEST(TotaliFatturaImmediata, RicalcoloDiUnaFatturaDaScontrinoTieneICentesimi)
{
    QList<RigaScontrino> dieciDa099;
    for (int i = 0; i < 10; ++i) dieciDa099 << RigaScontrino{3, 1, 0.99, "22"};
    const Scontrino scontrini[] = {
        {"three rates with an article and a total discount",
         {{3, 3, 1.29, "22"},
          {3, 1, 4.99, "22"},
          {7, 1, -0.50, "22"},
          {3, 2, 0.89, "10"},
          {3, 1, 6.49, "10"},
          {3, 1, 2.19, "04"},
          {2, 0.5, 3.30, "04"},
          {5, 1, -1.00, "10"},
          {17, 1, 20, nullptr}},
         // The discount of 1,00 on the total spread over 20,47 of goods: 0,41 at 22 % (7,95 stored as
         // 6,52 taxable), 0,40 at 10 % (7,87 as 7,15), 0,19 at 4 % (3,65 as 3,51).
         19.47,
         17.18,
         2.29},
        // Row by row the taxable amounts sum to 8,115 and round up, one cent above what was paid.
        {"ten rows of 0,99 at 22 %", dieciDa099, 9.90, 8.11, 1.79},
        // The voucher takes 3,00 more than the 4 % goods hold: that rate stays at 0, the 10 % rate carries
        // 47,00 (42,73 taxable), no rate below zero.
        {"a voucher larger than its rate's goods",
         {{3, 1, 50, "10"}, {3, 1, 2, "04"}, {7, 0, -5, "04"}},
         47.00,
         42.73,
         4.27},
        // A list-01 customer's 10 % off each line: 2,673 at 22 % and 1,215 at 10 %, the discount of 1,00 on
        // the total 0,69 and 0,31 of it: 1,983 (1,63 taxable) and 0,905 (0,82), 2,888 in all.
        {"line totals below the cent",
         {{3, 1, 0.99, "22", "", 0.891},
          {3, 1, 0.99, "22", "", 0.891},
          {3, 1, 0.99, "22", "", 0.891},
          {3, 1, 1.35, "10", "", 1.215},
          {5, 1, -1.00, "22", "TV"}},
         2.888,
         2.45,
         0.438},
        // The voucher of 0,87 on 0,8663 leaves the 4 % rate 0,0037 below zero: at zero to the cent.
        {"a voucher leaving its rate a fraction of a cent below zero",
         {{3, 1, 0.99, "04", "", 0.8663}, {7, 0, -0.87, "04"}, {3, 1, 50, "10"}},
         49.9963,
         45.45,
         4.5463},
        // The customer's 10 % of a beer brought back (1,40 at 22 %) gives 0,14 back in the beer's rate,
        // whatever code its line carries; the gift check of 3,00 given back: 1,74 at 22 % (1,43 taxable).
        {"the customer's discount of goods brought back",
         {{4, 1, 0.14, "04", "TP"}, {3, -1, 1.40, "22"}, {5, -1, -3.00, "22"}},
         1.74,
         1.43,
         0.31},
    };
    for (const Scontrino& s : scontrini) controllaRicalcolo(s);
}

// Recomputed (the editor opens it, or a row is changed), a rate other than the first keeps what it was
// stored and printed with, though its rows add up row by row to a cent more (ten rows of 0,99 at 22 %:
// 8,115 taxable against 8,11), and the first rate gives no cent to the kept total.
TEST(TotaliFatturaImmediata, CentesimoDiUnAltraAliquotaNonSpostaLaPrima)
{
    QList<RigaScontrino> righe{{3, 1, 5.00, "10"}};
    for (int i = 0; i < 10; ++i) righe << RigaScontrino{3, 1, 0.99, "22"};
    // 5,00 at 10 %: 4,55 taxable, 0,45 VAT; 9,90 at 22 %: 8,11 taxable, 1,79 VAT.
    controllaRicalcolo({"an article at 10 %, then ten rows of 0,99 at 22 %", righe, 14.90, 12.66, 2.24});
}
