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
};

struct Scontrino {
    const char* nome;
    QList<RigaScontrino> righe;
    double totale;
    double imponibile;
    double iva;
};

// The header's figures as cents, so that a cent's difference shows and a float's residue does not.
QMap<QString, qint64> cifreTestata(const QSqlDatabase& dati, int numero)
{
    QStringList colonne{QStringLiteral("totale"), QStringLiteral("totimp"), QStringLiteral("totiva")};
    for (int n = 1; n <= RiepilogoIva::numeroSlot; ++n)
        colonne << QStringLiteral("imp0%1").arg(n) << QStringLiteral("ims0%1").arg(n);
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT %1 FROM fatte WHERE numero = ?").arg(colonne.join(u',')), {numero});
    QMap<QString, qint64> cifre;
    if (!q.next()) return cifre;
    for (int i = 0; i < colonne.size(); ++i) cifre[colonne.at(i)] = Valuta::daDouble(q.value(i).toDouble()).centesimi();
    return cifre;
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
        {"a voucher larger than its rate's goods", {{3, 1, 50, "10"}, {3, 1, 2, "04"}, {7, 0, -5, "04"}}, 47.00, 42.73,
         4.27},
    };
    for (const Scontrino& s : scontrini) {
        SCOPED_TRACE(s.nome);
        FatturaDiProva p;
        for (const RigaScontrino& r : s.righe)
            p.riga(r.tipo, QStringLiteral("RIGA"), r.quantita, r.prezzo,
                   r.iva ? QVariant(QString::fromLatin1(r.iva)) : QVariant());
        const FatturaRegistrata registrata =
            FatturaImmediata({p.dati(), p.dati(), p.dati()}).registra(FatturaDiProva::richiestaFattura());
        ASSERT_EQ(registrata.esito, FatturaRegistrata::Esito::registrata);
        const QMap<QString, qint64> memorizzate = cifreTestata(p.dati(), registrata.numero);
        EXPECT_EQ(memorizzate.value(QStringLiteral("totale")), Valuta::daDouble(s.totale).centesimi());
        EXPECT_EQ(memorizzate.value(QStringLiteral("totimp")), Valuta::daDouble(s.imponibile).centesimi());
        EXPECT_EQ(memorizzate.value(QStringLiteral("totiva")), Valuta::daDouble(s.iva).centesimi());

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
        EXPECT_EQ(cifreTestata(p.dati(), registrata.numero), memorizzate);
        for (int n = 0; n < RiepilogoIva::numeroSlot; ++n) {
            const RiepilogoDocumento::Slot& slot = registrata.riepilogo.slot()[n];
            if (slot.codice != u"00") {
                EXPECT_EQ(t->riepilogo.vendite[n].codiceIva, slot.codice) << n;
            }
        }
        }
    }
}
