// An invoice the Ditron printer ended before some of its lines: which stored rows go, which keep another
// amount, and whether the stored invoice can say what the printer ended.
#include "printing/fatturaTagliata.h"
#include "support/documentoDitronSimulato.h"

#include <gtest/gtest.h>

namespace {

RigaFatturaDitron riga(const char* iva, double prezzo, double quantita, const char* descrizione, double aliquota,
                       int tiporecord = tipoRecord::articolo, const char* tipo = "")
{
    const Valuta p = Valuta::daDouble(prezzo);
    return {QString::fromLatin1(iva),    p,        quantita,   p.perQuantita(quantita), QString::fromLatin1(descrizione),
            aliquota,                    QString(), tiporecord, QString::fromLatin1(tipo)};
}

FatturaDitron fattura(QList<RigaFatturaDitron> righe)
{
    FatturaDitron f;
    f.numero = 5;
    f.larghezzaScontrino = 40;
    f.righe = std::move(righe);
    return f;
}

// The invoice's commands with the last `tagliate` goods lines and its close left out.
std::optional<FatturaTagliata> tagliata(const FatturaDitron& f, qsizetype tagliate)
{
    const QStringList intero = righeFatturaDITRON(f).righe;
    return fatturaTagliata(f, intero, intero.mid(intero.size() - 1 - tagliate));
}

struct Atteso {
    QList<int> tolte;
    QMap<int, std::pair<double, qint64>> corrette;  // quantity, gross in cents
    bool esatta = true;
    qint64 totale = 0;
};

void controlla(const std::optional<FatturaTagliata>& t, const Atteso& a)
{
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tolte, a.tolte);
    QMap<int, std::pair<double, qint64>> corrette;
    for (auto c = t->corrette.cbegin(); c != t->corrette.cend(); ++c) {
        corrette.insert(c.key(), {c->quantita, c->totrig.centesimi()});
        if (c->quantita == 1) {
            EXPECT_EQ(c->prezzo, c->totrig);
        }
    }
    EXPECT_EQ(corrette, a.corrette);
    EXPECT_EQ(t->esatta, a.esatta);
    EXPECT_EQ(t->totale.centesimi(), a.totale);
}

}  // namespace

// PASTA 12,50 and 3,00 at 22% print at 10,24 and 2,46 (balanced to 12,70 together): without the 3,00 line the
// printer ends 10,24, which is 12,49, not 12,50. In two codes each prints its own net and nothing moves.
TEST(FatturaTagliata, righeNonStampateTolteEIlCentesimoDelCodice)
{
    controlla(tagliata(fattura({riga("22", 12.50, 1, "PASTA", 22), riga("22", 3.00, 1, "ALIMENTARI", 22)}), 1),
              {{1}, {{0, {1, 1249}}}, true, 1249});
    controlla(tagliata(fattura({riga("22", 12.50, 1, "PASTA", 22), riga("10", 3.00, 1, "PANE", 10)}), 1),
              {{1}, {}, true, 1250});
    // Nothing printed: an invoice of nothing.
    controlla(tagliata(fattura({riga("22", 12.50, 1, "ALIMENTARI", 22)}), 1), {{0}, {}, true, 0});
}

// Three pieces at 0,62 print as one at 0,50 and two at 0,51 net: the printer took the first line only. The
// row keeps the piece printed, at the gross whose taxable amount is 0,50.
TEST(FatturaTagliata, rigaDiPezziStampataInParte)
{
    const FatturaDitron f = fattura({riga("22", 0.62, 3, "UOVA", 22)});
    ASSERT_EQ(righeFatturaDITRON(f).voci.size(), 2);
    controlla(tagliata(f, 1), {{}, {{0, {1, 61}}}, true, 61});
}

// Six PASTA at 12,50 print as two at 10,24 and four at 10,25 net, PANE 2,00 at 10 % after them. No row of one
// piece in the code takes the cent its printed net moves: the row of pieces takes it at their mean price.
TEST(FatturaTagliata, rigaDiPezziSolaNelCodicePrendeIlCentesimo)
{
    const FatturaDitron f = fattura({riga("22", 12.50, 6, "PASTA", 22), riga("10", 2.00, 1, "PANE", 10)});
    ASSERT_EQ(righeFatturaDITRON(f).voci.size(), 3);
    controlla(tagliata(f, 1), {{1}, {{0, {6, 7501}}}, true, 7501});
    controlla(tagliata(f, 2), {{1}, {{0, {2, 2499}}}, true, 2499});
    EXPECT_EQ(tagliata(f, 2)->corrette.value(0).prezzo, Valuta::daDecimillesimi(124950));
}

// The total the printer ends for the invoice's commands without their last `tagliate` goods lines.
qint64 totaleStampato(const FatturaDitron& f, qsizetype tagliate)
{
    const QStringList intero = righeFatturaDITRON(f).righe;
    DocumentoDitronSimulato stampante;
    for (const QString& riga : intero.mid(0, intero.size() - 1 - tagliate)) stampante.ricevi(riga);
    stampante.ricevi(QStringLiteral("CHIUS T=1"));
    return stampante.finiti().isEmpty() ? -1 : stampante.finiti().last().totale;
}

// A discount on the total spread over the codes of the goods, the printer stopped among its shares: where
// it printed them in one code, the line stays as a line of that code (kind 4 without a discount kind on the
// total) at what it printed there, and the invoice totals what the printer ended; in several codes, no
// stored form says it and the line is kept whole.
TEST(FatturaTagliata, scontoSulTotaleStampatoInParte)
{
    const RigaFatturaDitron pasta = riga("22", 10.00, 1, "PASTA", 22);
    const RigaFatturaDitron pane = riga("10", 11.00, 1, "PANE", 10);
    const RigaFatturaDitron latte = riga("04", 5.00, 1, "LATTE", 4);
    struct Caso {
        const char* nome;
        QList<RigaFatturaDitron> righe;
        qsizetype tagliate;
        Atteso atteso;
        QString codice;  // the code the discount is kept in; empty when it keeps its form
    } casi[] = {
        {"percentuale, la quota al 10 % non stampata",
         {pasta, pane, riga("22", -2.10, 1, "SCONTO 10%", 22, tipoRecord::scontoTotalePerc, "TP")},
         1, {{}, {{2, {0, -100}}}, true, 2000}, QStringLiteral("22")},
        {"valore sul totale, la quota al 10 % non stampata",
         {pasta, pane, riga("04", -4.20, 1, "SCONTO", 4, tipoRecord::scontoTotaleValore, "TV")},
         1, {{}, {{2, {0, -200}}}, true, 1900}, QStringLiteral("22")},
        {"nessuna quota stampata", {pasta, pane, riga("22", -2.10, 1, "SCONTO 10%", 22, tipoRecord::scontoTotalePerc, "TP")},
         2, {{2}, {}, true, 2100}, QString()},
        {"tre codici, due quote stampate",
         {pasta, pane, latte, riga("22", -2.60, 1, "SCONTO 10%", 22, tipoRecord::scontoTotalePerc, "TP")},
         1, {{}, {}, false, 2340}, QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const FatturaDitron f = fattura(c.righe);
        const std::optional<FatturaTagliata> t = tagliata(f, c.tagliate);
        controlla(t, c.atteso);
        if (!t) continue;
        const qsizetype sconto = c.righe.size() - 1;
        if (c.codice.isEmpty()) {
            EXPECT_FALSE(t->corrette.value(int(sconto)).nelCodice);
        } else {
            const std::optional<RigaNelCodice> nelCodice = t->corrette.value(int(sconto)).nelCodice;
            ASSERT_TRUE(nelCodice);
            EXPECT_EQ(nelCodice->iva, c.codice);
            EXPECT_EQ(nelCodice->tiporecord, tipoRecord::scontoTotalePerc);
            EXPECT_EQ(nelCodice->tiposconto, QString());
        }
        if (t->esatta) {
            EXPECT_EQ(t->totale.centesimi(), totaleStampato(f, c.tagliate));
        }
    }
}

// Only the close left out, or commands that are not the rows' composition: nothing to take off.
TEST(FatturaTagliata, nienteDaTogliere)
{
    const FatturaDitron f = fattura({riga("22", 12.50, 1, "PASTA", 22), riga("22", 3.00, 1, "ALIMENTARI", 22)});
    EXPECT_FALSE(tagliata(f, 0));
    QStringList altro = righeFatturaDITRON(f).righe;
    altro[4] = QStringLiteral("VEND REP=3, QTY=1, PREZZO=1025, DES='PASTA'");
    EXPECT_FALSE(fatturaTagliata(f, altro, altro.mid(5)));
}
