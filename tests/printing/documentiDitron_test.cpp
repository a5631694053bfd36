/*
 * Checks the exact command lines built for a sale on a Ditron printer, by righeScontrinoDitron for
 * the fiscal receipt and righeNonFiscaleDitron for the non-fiscal document. The tests make stored
 * rows with small helpers, set widths, till and sale data in a shared fixture, and compare the
 * returned list with literal text, so no printer or port takes part. The department rule is tested
 * alone and then through a sale line. When card and points come from the rows,
 * prendiTesseraDalleRighe has to run first, because it writes them into the sale that the builder
 * reads. Sale commands carry amounts as plain cents, message lines as text with a decimal comma.
 */
#include "printing/documentoDitron.h"
#include "printing/nonFiscaleDitron.h"
#include "printing/scontrinoDitron.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <gtest/gtest.h>

namespace {

// A stored line: kind, description, unit price in cents, quantity, department, total in cents.
RigaMovimento riga(int bns, int tipo, const QString& descrizione, qint64 prezzo, double quantita, int reparto = 1,
                   std::optional<qint64> totale = std::nullopt)
{
    // The total defaults to price times quantity; a caller passes its own when the stored figure
    // must be fixed. The description doubles as the article code, so two rows with the same
    // description count as the same article when a void looks for its sale.
    RigaMovimento r;
    r.bns = bns;
    r.tiporecord = tipo;
    r.descrizione = descrizione;
    r.prezzo = Valuta::daCentesimi(prezzo);
    r.quantita = quantita;
    r.codrep = reparto;
    // For 150 cents and quantity 3 this stores 450. A weighed row passes its total, as with 69
    // cents for 0.345 at 200.
    r.totrig = totale ? Valuta::daCentesimi(*totale) : Valuta::daCentesimi(prezzo).perQuantita(quantita);
    r.eanrig = descrizione;
    return r;
}

// An offer or percentage discount row, with the amount signed: negative takes money off, positive
// gives it back.
RigaMovimento offerta(int bns, const QString& descrizione, qint64 importo, const QString& tipoSconto)
{
    // The quantity is 0, so the default total would be 0 as well; the amount is therefore passed a
    // second time as the total.
    RigaMovimento r = riga(bns, tipoRecord::scontoTotalePerc, descrizione, importo, 0, 1, importo);
    r.tiposconto = tipoSconto;
    // Type TP is the percentage on the whole receipt and belongs to no offer, hence code 0. Other
    // types get an offer code, and so does the reversal with an empty type.
    r.codofferta = tipoSconto == QLatin1String("TP") ? 0 : 7;
    return r;
}

// Writes a run of blanks as a number, so that an expected line can be added up against the width:
// 26 blanks and EURO make 30.
QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// Till and sale data shared by the tests. GoogleTest builds a new fixture for each test, so what
// one test changes in cassa or vendita does not reach the next. The blank counts in the expected
// lines depend on the widths set here; changing a width means recounting them.
class DocumentiDitron : public ::testing::Test {
protected:
    DocumentiDitron()
    {
        cassa.larghezzaScontrino = 30;
        cassa.larghezzaDisplay = 20;
        // The name is stored padded to 30, longer than what is left of the line after its label.
        // The expected lines show the cut: "Operatore: " is 11 characters, MARIO 5, and 14 blanks
        // fill up to 30.
        cassa.nomeOperatore = QStringLiteral("MARIO").leftJustified(30);
        cassa.numeroCassa = 2;
        cassa.numeroDocumento = 15;
        // On the non-fiscal document a description is cut to 18 characters, which leaves 12 of the
        // 30 for blanks and amount.
        vendita.larghezzaDescrizione = 18;
    }

    // The sale lines of a fiscal receipt: what stands between "CHIAVE REG" and the first message line.
    QStringList righeVendita(const QList<RigaMovimento>& righe)
    {
        // No card holder is passed, so no card block stands among the messages.
        const QStringList tutte = righeScontrinoDitron(righe, cassa, vendita, std::nullopt);
        // If the key command were absent, indexOf would give -1 and the slice would start at 0, so
        // the comparison would fail on the extra lines at the head.
        const qsizetype inizio = tutte.indexOf(QStringLiteral("CHIAVE REG")) + 1;
        // The size check comes first in the loop, so a list without messages ends the slice at its
        // last line instead of reading past it.
        qsizetype fine = inizio;
        while (fine < tutte.size() && !tutte[fine].startsWith(QStringLiteral("PRMSG"))) ++fine;
        return tutte.mid(inizio, fine - inizio);
    }

    StatoCondiviso cassa;
    VenditaDitron vendita;
    // As long as larghezzaScontrino; the two must change together.
    const QString trattini = QString(30, QLatin1Char('-'));
};

// A whole receipt from reset to customer display. Quantity 1 is left out and 3 is added as QTY=3.
// The total row and the zero change row give no command of their own; the cash row gives the
// closing one.
TEST_F(DocumentiDitron, ScontrinoDiDueArticoliPagatoInContanti)
{
    // The display amount comes from this field. It is right-aligned in the 20 columns of the
    // display: 16 blanks and the 4 characters of 6,00.
    vendita.totaleScontrino = Valuta::daCentesimi(600);
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 150, 1, 2),
        riga(2, tipoRecord::articolo, QStringLiteral("LATTE"), 150, 3, 2),
        riga(3, tipoRecord::totale, QStringLiteral("== TOTALE =="), 600, 1),
        riga(4, tipoRecord::contanti, QStringLiteral("== CONTANTI =="), 600, 1),
        riga(5, tipoRecord::resto, QStringLiteral("== RESTO =="), 0, 1),
    };
    const QStringList attese{
        QStringLiteral("RESPRN"),
        QStringLiteral("CLEAR"),
        QStringLiteral("CHIAVE REG"),
        QStringLiteral("VEND DES='PANE', PREZZO=150, REP=2 "),
        QStringLiteral("VEND DES='LATTE', PREZZO=150, REP=2 , QTY=3"),
        QStringLiteral("PRMSG RIGA='") + trattini + QLatin1Char('\''),
        QStringLiteral("PRMSG RIGA='Operatore: MARIO") + spazi(14) + QLatin1Char('\''),
        QStringLiteral("PRMSG RIGA='Cassa Nr. 2'"),
        QStringLiteral("PRMSG RIGA='Riferimento Nr. 15'"),
        QStringLiteral("PRMSG RIGA='") + trattini + QLatin1Char('\''),
        QStringLiteral("CHIUS T=1, IMP=600"),
        QStringLiteral("RESPRN"),
        QStringLiteral("VIS OPE1='T O T A L E', OPE2='") + spazi(16)
            + QStringLiteral("6,00', CLI1='T O T A L E', CLI2='") + spazi(16) + QStringLiteral("6,00'"),
    };
    EXPECT_EQ(righeScontrinoDitron(righe, cassa, vendita, std::nullopt), attese);
}

// With ivaDitron at 0 the department of the row is used, and one outside 1 to 10 becomes 1. With
// ivaDitron at 1 a known VAT rate decides instead: 4 gives 1, 10 gives 3, 22 gives 4. Another rate
// or an empty one falls back to the first rule.
TEST_F(DocumentiDitron, RepartoDellaRiga)
{
    struct Caso {
        const char* nome;
        int codrep;
        QString iva;
        int ivaDitron;
        int atteso;
    };
    // Department 15 appears with both settings: at VAT 22 it prints in 4, so the rate is applied
    // before the range rule, while without a rate it ends in 1 because 15 is out of range.
    const Caso casi[] = {
        {"department 0 prints in 1", 0, QStringLiteral("22"), 0, 1},
        {"above 10 prints in 1", 15, QStringLiteral("22"), 0, 1},
        {"department kept", 7, QStringLiteral("22"), 0, 7},
        {"VAT 4 chooses 1", 7, QStringLiteral("04"), 1, 1},
        {"VAT 10 chooses 3", 9, QStringLiteral("10"), 1, 3},
        {"VAT 22 chooses 4", 15, QStringLiteral("22"), 1, 4},
        {"VAT 05 keeps the department", 7, QStringLiteral("05"), 1, 7},
        {"no VAT keeps the department", 15, QString(), 1, 1},
    };
    for (const Caso& caso : casi) {
        RigaMovimento r = riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 100, 1, caso.codrep);
        r.iva = caso.iva;
        EXPECT_EQ(repartoDitron(r, caso.ivaDitron), caso.atteso) << caso.nome;
    }
    // The department reaches the sale line.
    cassa.ivaDitron = 1;
    // Department 0 alone would print in 1; REP=3 in the result shows that the VAT rate was used. A
    // row of kind reparto is sold with the same command as an article.
    RigaMovimento r = riga(1, tipoRecord::reparto, QStringLiteral("REPARTO"), 100, 1, 0);
    r.iva = QStringLiteral("10");
    EXPECT_EQ(righeVendita({r}), QStringList{QStringLiteral("VEND DES='REPARTO', PREZZO=100, REP=3 ")});
}

// A negative line is a void only against a sale of the same article at the same price in this
// receipt; a return of goods sold elsewhere, or a second return, is a return.
TEST_F(DocumentiDitron, StornoSoloControUnaVenditaDelloScontrino)
{
    // No LATTE is sold in this receipt, so both rows must come out as RESO. The second checks that
    // an earlier return is not taken for a sale to void.
    RigaMovimento reso = riga(3, tipoRecord::articolo, QStringLiteral("LATTE"), 120, -2);
    RigaMovimento altroReso = riga(4, tipoRecord::articolo, QStringLiteral("LATTE"), 120, -1);
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("PANE D'ORO"), 200, 1),
        riga(2, tipoRecord::articolo, QStringLiteral("PANE D'ORO"), 200, -1),
        reso,
        altroReso,
        riga(5, tipoRecord::scontoArticolo, QStringLiteral("BUONO"), -50, 1),
    };
    // Signs disappear from the commands: quantity -2 becomes QTY=2 with RESO, and the discount of
    // -50 becomes 050, filled up to three digits. An apostrophe in a description is doubled, since
    // a single one would end the quoted text.
    const QStringList attese{
        QStringLiteral("VEND DES='PANE D''ORO', PREZZO=200, REP=1 "),
        QStringLiteral("VEND REP=1, QTY=1, PREZZO=200, DES='PANE D''ORO', STORNO"),
        QStringLiteral("VEND REP=1, QTY=2, PREZZO=120, DES='LATTE', RESO"),
        QStringLiteral("VEND REP=1, QTY=1, PREZZO=120, DES='LATTE', RESO"),
        QStringLiteral("SCONTO VALORE=050, DESCR='BUONO'"),
    };
    EXPECT_EQ(righeVendita(righe), attese);
}

// Every discount line reaches the printer: offer lines where they stand (a reversal gives the amount
// back as a sale), the discounts on the total after the sale lines, on the subtotal.
TEST_F(DocumentiDitron, OfferteEScontiSulTotaleTuttiStampati)
{
    // The running total explains the order expected below. Six at 100 less the offer leaves 500;
    // voiding the 600 first would reach -100. Giving the 100 back first makes 600, and the void
    // then ends at 0. So rows 3 and 4 are printed in reverse order.
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("ACQUA"), 100, 6),
        offerta(2, QStringLiteral("OFFERTA 6X5"), -100, QStringLiteral("AV")),
        riga(3, tipoRecord::articolo, QStringLiteral("ACQUA"), 100, -6),
        offerta(4, QStringLiteral("STORNO OFFERTA 6X5"), 100, QString()),
        riga(5, tipoRecord::articolo, QStringLiteral("ACQUA"), 100, 6),
        offerta(6, QStringLiteral("OFFERTA 6X5"), -100, QStringLiteral("AV")),
        offerta(7, QStringLiteral("SCONTO 10%"), -50, QStringLiteral("TP")),
        riga(8, tipoRecord::scontoTotaleValore, QStringLiteral("SCONTO VALORE"), -100, 1),
    };
    // SUBT marks the discounts on the whole receipt, here the TP row and the value row. The AV
    // offer has no such mark, although it uses the same record kind as the TP row.
    const QStringList attese{
        QStringLiteral("VEND DES='ACQUA', PREZZO=100, REP=1 , QTY=6"),
        QStringLiteral("SCONTO VALORE=100, DESCR='OFFERTA 6X5'"),
        // the offer given back before its void: the printer's total never goes below zero
        QStringLiteral("VEND DES='STORNO OFFERTA 6X5', PREZZO=100, REP=1 "),
        QStringLiteral("VEND REP=1, QTY=6, PREZZO=100, DES='ACQUA', STORNO"),
        QStringLiteral("VEND DES='ACQUA', PREZZO=100, REP=1 , QTY=6"),
        QStringLiteral("SCONTO VALORE=100, DESCR='OFFERTA 6X5'"),
        QStringLiteral("SCONTO VALORE=050, DESCR='SCONTO 10%', SUBT"),
        QStringLiteral("SCONTO VALORE=100, DESCR='SCONTO VALORE', SUBT"),
    };
    EXPECT_EQ(righeVendita(righe), attese);
}

// A weighed line goes as one piece at its stored total, so the printer's amount is the stored one.
TEST_F(DocumentiDitron, VenditaPesataESuoStorno)
{
    // 0.345 at 200 cents is 69, and 1.5 at 1290 is 1935. The commands carry these totals as the
    // price of one piece, with no fractional quantity, and the void does the same, so it takes
    // back exactly the 069 that was sold.
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("MELE"), 200, 0.345, 1, 69),
        riga(2, tipoRecord::articolo, QStringLiteral("MELE"), 200, -0.345, 1, -69),
        riga(3, tipoRecord::articolo, QStringLiteral("FORMAGGIO"), 1290, 1.5, 1, 1935),
    };
    const QStringList attese{
        QStringLiteral("VEND DES='MELE', PREZZO=069, REP=1 "),
        QStringLiteral("VEND REP=1, QTY=1, PREZZO=069, DES='MELE', STORNO"),
        QStringLiteral("VEND DES='FORMAGGIO', PREZZO=1935, REP=1 "),
    };
    EXPECT_EQ(righeVendita(righe), attese);
}

// The card block takes the points from the receipt's points lines; the offer total shows when tickets
// paid part of the receipt; each payment kind closes once.
TEST_F(DocumentiDitron, TesseraPagamentiEProdottiInOfferta)
{
    vendita.tesseraScontrino = QStringLiteral("2000000000017");
    vendita.stampaNomeCliente = true;
    vendita.totalePromozioni = Valuta::daCentesimi(100);
    // The blanks around the surname must be gone in print. The 120 is the balance after this
    // receipt, so the points before it are worked backwards: 120 - 12 + 5 = 113.
    const TitolareTessera titolare{QStringLiteral(" ROSSI "), QStringLiteral("ANNA"), 120};
    // The second cash row, with 999, must not produce another closing command: the expected list
    // goes from T=1, IMP=100 straight to the reset.
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 1000, 1),
        riga(2, tipoRecord::ticket, QStringLiteral("== TICKETS =="), 300, 1),
        riga(3, tipoRecord::carta, QStringLiteral("== CARTA CREDITO =="), 200, 1),
        riga(4, tipoRecord::bancomat, QStringLiteral("== BANCOMAT =="), 400, 1),
        riga(5, tipoRecord::contanti, QStringLiteral("== CONTANTI =="), 100, 1),
        riga(6, tipoRecord::contanti, QStringLiteral("== CONTANTI =="), 999, 1),
        riga(7, tipoRecord::puntiCalcolati, QStringLiteral("PUNTI"), 0, 12),
        riga(8, tipoRecord::puntiUtilizzati, QStringLiteral("PUNTI"), 0, 5),
    };
    const QStringList tutte = righeScontrinoDitron(righe, cassa, vendita, titolare);
    const QStringList attese{
        QStringLiteral("PRMSG RIGA='Riferimento Nr. 15'"),
        QStringLiteral("PRMSG RIGA='Tot.Prodotti in offerta: 1,00'"),
        QStringLiteral("PRMSG RIGA='") + trattini + QLatin1Char('\''),
        QStringLiteral("PRMSG RIGA='ROSSI'"),
        QStringLiteral("PRMSG RIGA='ANNA'"),
        QStringLiteral("PRMSG RIGA='Tessera: 2000000000017'"),
        QStringLiteral("PRMSG RIGA='Punti Precedenti: 113'"),
        QStringLiteral("PRMSG RIGA='Punti Scontrino: 12'"),
        QStringLiteral("PRMSG RIGA='Punti Utilizzati: 5'"),
        QStringLiteral("PRMSG RIGA='SALDO PUNTI: 120'"),
        QStringLiteral("PRMSG RIGA='") + trattini + QLatin1Char('\''),
        QStringLiteral("CHIUS T=4, IMP=300"),
        QStringLiteral("CHIUS T=3, IMP=200"),
        QStringLiteral("CHIUS T=2, IMP=400"),
        QStringLiteral("CHIUS T=1, IMP=100"),
        QStringLiteral("RESPRN"),
    };
    // The check starts at the reference line, as the head and the sale lines are covered
    // elsewhere. Without the assertion below, a missing line would leave -1 as the start of the
    // slice.
    const qsizetype inizio = tutte.indexOf(attese.first());
    ASSERT_GE(inizio, 0);
    EXPECT_EQ(tutte.mid(inizio, attese.size()), attese);

    // No holder found, or no card: no card block; no tickets: no offer total.
    for (const QStringList& senza : {righeScontrinoDitron(righe.mid(0, 1), cassa, vendita, std::nullopt),
                                     righeScontrinoDitron(righe.mid(0, 1), cassa, VenditaDitron{}, titolare)}) {
        EXPECT_FALSE(senza.join(QLatin1Char('\n')).contains(QStringLiteral("Tessera")));
        EXPECT_FALSE(senza.join(QLatin1Char('\n')).contains(QStringLiteral("offerta")));
    }
}

// The amount has 8 characters on a display of 6. It must be sent whole, with no blanks before it:
// a negative blank count may neither cut the figure nor break the command. The rows are empty, so
// the total can come just from the sale.
TEST_F(DocumentiDitron, TotaleTroppoLargoPerIlDisplay)
{
    cassa.larghezzaDisplay = 6;
    vendita.totaleScontrino = Valuta::daCentesimi(123456);
    EXPECT_EQ(righeScontrinoDitron({}, cassa, vendita, std::nullopt).last(),
              QStringLiteral("VIS OPE1='T O T A L E', OPE2='1.234,56', CLI1='T O T A L E', CLI2='1.234,56'"));
}

TEST_F(DocumentiDitron, DocumentoNonFiscale)
{
    cassa.nomeOperatore = QStringLiteral("D'ANGELO").leftJustified(30);
    vendita.pezzi = 4;
    // Starts out wrong on purpose: the call below must replace 99 with the 12 of the points row.
    vendita.puntiScontrino = 99;  // the points lines say otherwise
    const TitolareTessera titolare{QStringLiteral("ROSSI"), QStringLiteral("ANNA"), 120};
    // The expected lines show how rows are treated: a quantity of 3 gets a "3 X" line above its
    // total, a return keeps its minus sign, and the offer row has no line of its own.
    QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 150, 3),
        riga(2, tipoRecord::articolo, QStringLiteral("L'ALBERO DI NATALE GRANDE"), 123450, 1),
        riga(3, tipoRecord::articolo, QStringLiteral("CAFFE"), 100, -1),
        offerta(4, QStringLiteral("OFFERTA"), -100, QStringLiteral("AV")),
        riga(5, tipoRecord::totale, QStringLiteral("== TOTALE =="), 123800, 1),
        riga(6, tipoRecord::contanti, QStringLiteral("== CONTANTI =="), 123900, 1),
        riga(7, tipoRecord::resto, QStringLiteral("== RESTO =="), 100, 1),
        riga(8, tipoRecord::puntiCalcolati, QStringLiteral("PUNTI"), 0, 12),
    };
    // The card is read from the first row, so it is set there and nowhere else.
    righe.first().tessera = QStringLiteral("2000000000017");
    // Must come before the builder, which takes card and points from vendita. The points before
    // the sale are then 120 - 12 = 108; with the 99 they would be 21.
    prendiTesseraDalleRighe(vendita, righe);
    EXPECT_EQ(vendita.tesseraScontrino, QStringLiteral("2000000000017"));
    EXPECT_EQ(vendita.puntiScontrino, 12);

    // Adds the quotes and nothing else: apostrophes in the text must already be doubled, and an
    // option such as OPZ=8 is appended after the closing quote.
    auto nofis = [](const QString& testo) { return QStringLiteral("NOFIS RIGA='") + testo + QLatin1Char('\''); };
    const QString asterischi(30, QLatin1Char('*'));
    const QStringList attese{
        QStringLiteral("NOFIS APRI"),
        nofis(asterischi),
        nofis(QStringLiteral("Scontrino non fiscale")),
        nofis(QStringLiteral("ai sensi dell''art.1 comma 429")),
        nofis(QStringLiteral("della legge N. 311 del 2004")),
        nofis(asterischi),
        nofis(QString()),
        nofis(spazi(26) + QStringLiteral("EURO")),
        nofis(QStringLiteral("3 X  1,50")),
        nofis(QStringLiteral("PANE") + spazi(22) + QStringLiteral("4,50")),
        // The blanks are counted before the apostrophe is doubled.
        nofis(QStringLiteral("L''ALBERO DI NATALE") + spazi(4) + QStringLiteral("1.234,50")),
        nofis(QStringLiteral("CAFFE") + spazi(20) + QStringLiteral("-1,00")),
        nofis(trattini),
        nofis(QStringLiteral("OPERATORE: D''ANGELO") + spazi(11)),
        nofis(QStringLiteral("CASSA NUM. 2")),
        nofis(QStringLiteral("RIFERIMENTO NUM. 15")),
        nofis(trattini),
        nofis(QStringLiteral("TESSERA: 2000000000017")),
        nofis(QStringLiteral("PUNTI AD OGGI: 108")),
        nofis(QStringLiteral("PUNTI SCONTRINO: 12")),
        nofis(QStringLiteral("PUNTI UTILIZZATI: 0")),
        nofis(QStringLiteral("SALDO PUNTI: 120")),
        nofis(trattini),
        nofis(QStringLiteral("TOTALE €") + spazi(14) + QStringLiteral("1.238,00")) + QStringLiteral(", OPZ=8"),
        nofis(QStringLiteral("CONTANTI") + spazi(14) + QStringLiteral("1.239,00")),
        nofis(QStringLiteral("RESTO") + spazi(21) + QStringLiteral("1,00")),
        nofis(QStringLiteral("N. PEZZI 4")),
        QStringLiteral("NOFIS CHIUDI"),
    };
    EXPECT_EQ(righeNonFiscaleDitron(righe, cassa, vendita, titolare), attese);
}

TEST_F(DocumentiDitron, NonFiscaleSenzaSpaziQuandoLaRigaEPiena)
{
    // The 30-character description is cut to 18, ending in a blank, and the amount takes 12. That
    // fills the line exactly, so no blanks are added between them.
    const QList<RigaMovimento> righe{
        riga(1, tipoRecord::articolo, QStringLiteral("DESCRIZIONE LUNGA COME LA RIGA"), 123456789, 1)};
    const QStringList tutte = righeNonFiscaleDitron(righe, cassa, vendita, std::nullopt);
    EXPECT_TRUE(tutte.contains(QStringLiteral("NOFIS RIGA='DESCRIZIONE LUNGA 1.234.567,89'")));
}

// A first line without a card: no card block, and the card held before is dropped.
TEST_F(DocumentiDitron, NonFiscaleSenzaTessera)
{
    vendita.tesseraScontrino = QStringLiteral("2000000000017");
    vendita.puntiScontrino = 7;
    const QList<RigaMovimento> righe{riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 150, 1),
                                     riga(2, tipoRecord::puntiCalcolati, QStringLiteral("PUNTI"), 0, 12)};
    prendiTesseraDalleRighe(vendita, righe);
    EXPECT_TRUE(vendita.tesseraScontrino.isEmpty());
    // The 7 stays although a points row carries 12: without a card the points of the rows are not
    // taken over.
    EXPECT_EQ(vendita.puntiScontrino, 7);
    // A holder is passed all the same, to show that the empty card number by itself suppresses the
    // block.
    const TitolareTessera titolare{QStringLiteral("ROSSI"), QStringLiteral("ANNA"), 120};
    EXPECT_FALSE(righeNonFiscaleDitron(righe, cassa, vendita, titolare)
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("TESSERA")));
}

}  // namespace
