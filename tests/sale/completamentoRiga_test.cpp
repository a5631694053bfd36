/*
 * Completes receipt lines at the till and reads back what was stored. A test seeds articles or
 * departments on a BancoVendita, readies an entry with preparaVoce, sets whatever else the case
 * needs on the current line or the shared state, and then calls completamento.carica(). The
 * outcome is read from three places: the stored lines, the messages shown and what the view
 * recorded. Entries made on one banco land on the same receipt, so in the tests with several
 * entries their order is part of the case. Void mode is held in statoCondiviso(), outside the
 * banco, while return mode is held in banco.vendita.
 */
#include "bancoVendita.h"

#include <gtest/gtest.h>

namespace {

// Stands for an ordinary barcode, one whose digits carry no price, so the price has to come from
// the article or from the values a test sets.
const QString pane = QStringLiteral("8001234567890");

// The line's price is read out of the code itself: in 2123456001507 the seven digits 2123456 find
// the article, and the 00150 after them is 150 cents, so 1.50. The article's own 25.00 must not
// reach the line.
TEST(Carica, codiceInternoDiArticoloPesatoPrendeIlPrezzoDalCodice)
{
    BancoVendita banco;
    banco.articolo(QStringLiteral("2123456000000"), QStringLiteral("PROSCIUTTO"), 25.00, 5, 4);
    // A second article of type 5 under the same seven digits; the description and department 4
    // checked below tell which of the two was taken.
    banco.articolo(QStringLiteral("2123456999999"), QStringLiteral("ALTRO"), 9.00, 5, 5);
    banco.preparaVoce(QStringLiteral("2123456001507"));
    banco.completamento.carica();

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].prezzo, 1.50);
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("PROSCIUTTO"));
    EXPECT_EQ(righe[0].codrep, 4);
    EXPECT_EQ(righe[0].eanrig, QStringLiteral("2123456001507"));
    EXPECT_TRUE(banco.vista.testo.isEmpty());
    // Completing a sale moves the code from codiceCorrente to codicePrecedente. An accepted void
    // instead leaves codicePrecedente empty, as the void test further down checks.
    EXPECT_TRUE(banco.vendita.riga.codiceCorrente.isEmpty());
    EXPECT_EQ(banco.vendita.riga.codicePrecedente, QStringLiteral("2123456001507"));
}

// The article lookup accepts only a weighed-price article for an in-store code; the pricing must
// take that same article, not another one that sorts first under the prefix.
TEST(Carica, codiceInternoPrendeLArticoloPesatoAncheDopoUnAltroConLoStessoPrefisso)
{
    BancoVendita banco;
    // Type 0 with the lower code, so a search by prefix alone would meet it first and give NON
    // PESATO as the description.
    banco.articolo(QStringLiteral("2123456000000"), QStringLiteral("NON PESATO"), 9.00, 0, 5);
    banco.articolo(QStringLiteral("2123456000017"), QStringLiteral("PROSCIUTTO"), 25.00, 5, 4);
    banco.preparaVoce(QStringLiteral("2123456001507"));
    banco.completamento.carica();

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("PROSCIUTTO"));
    EXPECT_EQ(righe[0].prezzo, 1.50);
}

// One pricing case. The public price is 2.40 in all of them, so a case varies only the code, the
// article type, the receipt's list and the second price, where 0 means the article has none. The
// nome becomes part of the generated test's name, so it must be unique and hold no blanks or
// punctuation.
struct CasoPrezzo {
    const char* nome;
    const char* codice;
    int tipart;
    const char* listino;
    double prezzo2;
    double atteso;
};

class PrezzoArticolo : public ::testing::TestWithParam<CasoPrezzo> {};

TEST_P(PrezzoArticolo, prezzoPubblicoOListino)
{
    const CasoPrezzo& caso = GetParam();
    BancoVendita banco;
    // The article is stored under the very code that is entered next, so the look-up cannot fail
    // and the price is all that is under test.
    banco.articolo(QString::fromLatin1(caso.codice), QStringLiteral("ARTICOLO"), 2.40, caso.tipart, 1, caso.prezzo2);
    // Set before carica(), because the receipt's list decides between the public price and
    // prezzo2.
    banco.vendita.listinoScontrino = QString::fromLatin1(caso.listino);
    banco.preparaVoce(QString::fromLatin1(caso.codice));
    banco.completamento.carica();
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].prezzo, caso.atteso);
}

// Type 5 wins over the list: the code's 1.50 is charged even on list 02, where a type 0 article
// under the same code costs 3.10. A list without a price of its own falls back to the public one,
// so list 02 with prezzo2 at 0 gives 2.40, and list 03 gives 2.40 too rather than borrowing the
// 3.10 of list 02.
INSTANTIATE_TEST_SUITE_P(Listini, PrezzoArticolo,
                         ::testing::Values(
                             // An in-store code of an article that is not weighed sells at the article's price.
                             CasoPrezzo{"codiceInternoNonPesato", "2123456001507", 0, "01", 0, 2.40},
                             CasoPrezzo{"codiceInternoListino02", "2123456001507", 0, "02", 3.10, 3.10},
                             CasoPrezzo{"pesatoIgnoraIlListino", "2123456001507", 5, "02", 3.10, 1.50},
                             CasoPrezzo{"listino02", "8001234567890", 0, "02", 3.10, 3.10},
                             CasoPrezzo{"listino02SenzaPrezzo2", "8001234567890", 0, "02", 0, 2.40},
                             CasoPrezzo{"listino03SenzaPrezzo3", "8001234567890", 0, "03", 3.10, 2.40},
                             CasoPrezzo{"listino01", "8001234567890", 0, "01", 3.10, 2.40}),
                         [](const ::testing::TestParamInfo<CasoPrezzo>& info) { return std::string(info.param.nome); });

// Type 2 marks the gift, and only that lets a price of zero through; the type 0 article at zero is
// refused with a message and stores nothing.
TEST(Carica, regaloAPrezzoZeroSiScriveEZeroAltrimentiSiRifiuta)
{
    BancoVendita banco;
    banco.articolo(pane, QStringLiteral("PENTOLA ANTIADERENTE DA VENTIQUATTRO CM"), 0, 2);
    banco.articolo(QStringLiteral("8000000000001"), QStringLiteral("SENZA PREZZO"), 0);
    banco.preparaVoce(pane);
    banco.completamento.carica();
    // The box is filled just before the refused entry, so that finding it empty at the end shows
    // the refusal cleared it.
    banco.vista.testo = QStringLiteral("1X8000000000001");
    banco.preparaVoce(QStringLiteral("8000000000001"));
    banco.completamento.carica();

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 1);
    // "REGALO " takes 7 of the 30 characters, which leaves 23 for the article's own 39-character
    // description, cut right after "DA".
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("REGALO PENTOLA ANTIADERENTE DA"));
    EXPECT_EQ(righe[0].descrizione.size(), 30);
    EXPECT_EQ(righe[0].tipart, 0);  // the kind is the article look-up's to set
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Il prezzo di vendita non può essere = 0...")});
    EXPECT_TRUE(banco.vista.testo.isEmpty());
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("riprendiImmissione")));
}

TEST(Carica, repartoAlPrezzoDigitatoOAlSuoPrezzoFisso)
{
    BancoVendita banco;
    banco.reparto(3, QStringLiteral("ALIMENTARI"), 5.00, QStringLiteral("10"), 1);
    // A null price leaves this department nothing to fall back on when 0 is typed.
    banco.reparto(4, QStringLiteral("VARIE"), QVariant(), QStringLiteral("22"), 2);
    banco.vista.testo = QStringLiteral("0");
    // The second argument is the record type, stored as tiporecord 2. With 0 in the box the
    // department's fixed 5.00 is used; the next entry types 2,5 and gets 2.50 despite that fixed
    // price; the third, on department 4, has neither and is refused, which leaves two lines.
    banco.preparaVoce(QStringLiteral("3"), 2);
    banco.completamento.carica();
    banco.vista.testo = QStringLiteral("2,5");
    banco.preparaVoce(QStringLiteral("3"), 2);
    banco.completamento.carica();
    banco.vista.testo = QStringLiteral("0");
    banco.preparaVoce(QStringLiteral("4"), 2);
    banco.completamento.carica();

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].prezzo, 5.00);
    EXPECT_EQ(righe[0].tiporecord, 2);
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("ALIMENTARI"));
    EXPECT_EQ(righe[0].eanrig, QStringLiteral("3"));
    EXPECT_EQ(righe[1].prezzo, 2.50);
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Il prezzo di vendita non può essere = 0...")});
}

TEST(Carica, accontoConCodiceXDiventaTipo21)
{
    BancoVendita banco;
    // The entry goes in as record type 3, and the X at the start of the code turns it into 21. No
    // article is seeded for it, so the amount and description come from the fields set here.
    banco.preparaVoce(QStringLiteral("X000000000012"), 3);
    banco.vendita.riga.importoCorrente = Valuta::daUnita(50);
    banco.vendita.riga.descrizioneCorrente = QStringLiteral("ACCONTO");
    banco.completamento.carica();
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].tiporecord, 21);
    EXPECT_EQ(banco.righe()[0].totrig, 50);
}

TEST(Carica, rigaDiScontrinoDiBilanciaPortaPrezzoEQuantitaSoloSullaRigaDiVendita)
{
    BancoVendita banco;
    banco.articolo(pane, QStringLiteral("PANE"), 3.00);
    // These two values take precedence over the article's 3.00 and over the entered quantity: 2.20
    // x 0.75 = 1.65.
    banco.scrittura.stato().prezzoRigaBilancia = Valuta::daDouble(2.20);
    banco.scrittura.stato().quantitaRigaBilancia = 0.75;
    banco.preparaVoce(pane);
    banco.completamento.carica();

    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].prezzo, 2.20);
    EXPECT_EQ(banco.righe()[0].quantita, 0.75);
    EXPECT_EQ(banco.righe()[0].totrig, 1.65);
    // Both values are used up by the line; if they stayed, the next sale would be priced with
    // them.
    EXPECT_EQ(banco.scrittura.stato().prezzoRigaBilancia, Valuta());
    EXPECT_EQ(banco.scrittura.stato().quantitaRigaBilancia, 0);
}

// The voids of one receipt in turn: what each finds on the receipt and what it leaves stored.
TEST(Carica, stornoSoloDiQuantoAncoraVendutoAlloStessoPrezzo)
{
    BancoVendita banco;
    banco.articolo(pane, QStringLiteral("PANE"), 1.25);
    StatoCondiviso& c = statoCondiviso();
    // Two lines of 2 pieces each, so the first void of 3 can pass only if quantities are summed
    // over the receipt's lines.
    for (int volta = 0; volta < 2; ++volta) {
        banco.preparaVoce(pane, 3, 2);
        banco.completamento.carica();
    }

    // One void attempt. A null messaggio means it is accepted, and righeDopo counts every stored
    // line, voids included.
    struct Passo {
        double quantita;
        double prezzo;  // the article's price at the void
        const char* messaggio;
        int righeDopo;
    };
    // 4 pieces are sold at 1.25. Voiding 3 leaves 1, so 2 is too many; 1 at 1.30 matches no sale
    // at that price; 1 at 1.25 brings the remainder to 0, and one more is again too many rather
    // than not found.
    const Passo passi[] = {
        {3, 1.25, nullptr, 3},
        {2, 1.25, "ATTENZIONE!!! La quantità da stornare è troppo grande ...", 3},
        {1, 1.30, "ATTENZIONE!!! Articolo non trovato nello scontrino ...", 3},
        {1, 1.25, nullptr, 4},
        {1, 1.25, "ATTENZIONE!!! La quantità da stornare è troppo grande ...", 4},
    };
    for (const Passo& passo : passi) {
        // The void is matched at the article's current price, so changing the price here is what
        // makes the third step miss the earlier sales.
        db::esegui(banco.dati(), QStringLiteral("UPDATE codean SET przpub = ?"), {passo.prezzo});
        const qsizetype messaggiPrima = banco.messaggi.mostrati().size();
        // Needed at every step, because an accepted void switches the mode off.
        c.modoStorno = 1;
        banco.preparaVoce(pane, 3, passo.quantita);
        banco.completamento.carica();
        if (passo.messaggio) {
            ASSERT_EQ(banco.messaggi.mostrati().size(), messaggiPrima + 1);
            EXPECT_EQ(banco.messaggi.testi().last(), QString::fromUtf8(passo.messaggio));
            EXPECT_EQ(c.modoStorno, 1) << "a refused void leaves void mode on";
        } else {
            EXPECT_EQ(banco.messaggi.mostrati().size(), messaggiPrima);
            EXPECT_EQ(c.modoStorno, 0);
            EXPECT_TRUE(banco.vendita.riga.codicePrecedente.isEmpty());
        }
        EXPECT_EQ(banco.righe().size(), passo.righeDopo) << passo.quantita << " at " << passo.prezzo;
    }
    // Index 2 is the first void, after the two sales: -3 x 1.25 = -3.75.
    EXPECT_EQ(banco.righe()[2].quantita, -3);
    EXPECT_EQ(banco.righe()[2].totrig, -3.75);
    EXPECT_EQ(banco.vista.chiamate.count(QStringLiteral("fineModoStorno")), 2);
}

TEST(Carica, stornoDiUnPesatoEResoSenzaControllo)
{
    BancoVendita banco;
    banco.articolo(pane, QStringLiteral("FORMAGGIO"), 10.00, 0);
    StatoCondiviso& c = statoCondiviso();
    // A weighed sale voided: the weight is the quantity, and it turns negative with the void.
    banco.preparaVoce(pane);
    banco.vendita.riga.pesoBilancia = 0.5;
    banco.completamento.carica();
    c.modoStorno = 1;
    banco.preparaVoce(pane);
    // The void carries the same weight as the sale, so 0.5 is found on the receipt at 10.00 and
    // the total becomes -5.
    banco.vendita.riga.pesoBilancia = 0.5;
    banco.completamento.carica();
    // A return of what this receipt never sold needs no check.
    banco.articolo(QStringLiteral("8000000000001"), QStringLiteral("VASO"), 4.00);
    // Return mode negates the line as a void does but does not look for an earlier sale, and
    // completing the line switches it off.
    banco.vendita.modoReso = true;
    banco.preparaVoce(QStringLiteral("8000000000001"));
    banco.completamento.carica();
    EXPECT_FALSE(banco.vendita.modoReso);

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].quantita, 0.5);
    EXPECT_EQ(righe[1].quantita, -0.5);
    EXPECT_EQ(righe[1].totrig, -5);
    // One piece, not half: the weight of the lines before does not carry over to this one.
    EXPECT_EQ(righe[2].quantita, -1);
    EXPECT_EQ(righe[2].totrig, -4);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
}

TEST(Carica, articoloInesistenteRifiutatoDalloScrittore)
{
    BancoVendita banco;
    // Being other than zero, this amount leaves the missing article, not a zero price, as the
    // reason for the refusal.
    banco.vendita.riga.importoCorrente = Valuta::daUnita(1);  // left by the previous line
    banco.preparaVoce(pane);
    banco.completamento.carica();
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_EQ(banco.messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Articolo inesistente...")});
}

}  // namespace
