/*
 * Checks what the press of a department key does: it writes one sale line, opens a selector for
 * the department, or refuses with a message. The tests build a BancoVendita, store departments in
 * it, put the typed text into its view and call premiTastoReparto with the shared state. They then
 * read back the lines, the messages, and the calls and key states kept by the view. A
 * parameterized suite covers the texts that sell, and plain tests cover the selectors and the
 * refusals. The last test presses nothing and reads whole key pages from the database with
 * leggiTastiReparto.
 */
#include "sale/venditaReparto.h"

#include "sale/repartiVendita.h"
#include "widgets/coloriVb.h"

#include "bancoVendita.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {

// Departments on the keys: 1 fixed price 3,00; 2 fixed price 1,50; 3 without price; 4 price 2,00;
// 5 VAT "52"; 6 price 0 with pictures; 13 (page 1, key 4) without price.
void preparaReparti(BancoVendita& banco)
{
    banco.reparto(10, QStringLiteral("PANE"), 3.00, QStringLiteral("04"), 1);
    banco.reparto(11, QStringLiteral("LATTE"), 1.50, QStringLiteral("04"), 2);
    banco.reparto(12, QStringLiteral("VARIE"), QVariant(), QStringLiteral("22"), 3);
    banco.reparto(13, QStringLiteral("GIORNALI"), 2.00, QStringLiteral("04"), 4);
    banco.reparto(14, QStringLiteral("FRANCOBOLLI"), QVariant(), QStringLiteral(" 52 "), 5);
    // The code is stored with blanks around it, yet the ivaEsente case expects tipart 6 from this
    // department, so the comparison has to ignore them.
    banco.reparto(15, QStringLiteral("FRUTTA"), 0, QStringLiteral("04"), 6, 1);
    // A page holds nine keys, so position 13 is 1 × 9 + 4.
    banco.reparto(16, QStringLiteral("CASALINGHI"), QVariant(), QStringLiteral("22"), 13);
    // Differs from FRUTTA in the last argument: with 1 the key opens the picture selector, with 0
    // the list.
    banco.reparto(17, QStringLiteral("VERDURA"), 0, QStringLiteral("04"), 7, 0);
}

// One press and the line it must produce. The field nome becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct CasoTasto {
    const char* nome;
    int pagina;
    int tasto;
    const char* digitato;
    int reparto;  // 0: no line
    double quantita;
    double prezzo;
    int tipart;
};

class PressioneTastoReparto : public ::testing::TestWithParam<CasoTasto> {};

TEST_P(PressioneTastoReparto, vendeUnaRigaDelReparto)
{
    const CasoTasto& caso = GetParam();
    BancoVendita banco;
    preparaReparti(banco);
    // The text has to be in the view before the press, which reads it there and leaves it empty.
    banco.vista.testo = QString::fromLatin1(caso.digitato);
    premiTastoReparto(statoCondiviso(), caso.tasto, caso.pagina, banco.vista, banco.completamento);

    const QList<RigaLetta> righe = banco.righe();
    // Stops the test here if there is not exactly one line, because the checks below index
    // righe[0]; the messages shown by the press are printed to tell why.
    ASSERT_EQ(righe.size(), 1) << banco.messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(righe[0].tiporecord, 2);
    EXPECT_EQ(righe[0].codrep, caso.reparto);
    // A department line has the department number as text in the EAN field, for example "10" for
    // department 10.
    EXPECT_EQ(righe[0].eanrig, QString::number(caso.reparto));
    // Exact comparison of doubles works because the quantities and prices in the table, such as
    // 2.5 and 12.50, have an exact binary form. A case with 1.10 could need a tolerance.
    EXPECT_EQ(righe[0].quantita, caso.quantita);
    EXPECT_EQ(righe[0].prezzo, caso.prezzo);
    EXPECT_EQ(righe[0].tipart, caso.tipart);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
    // Between presses the line being written is an article of quantity 1, and the key is usable.
    EXPECT_EQ(banco.vendita.riga.tipoRecordCorrente, 3);
    EXPECT_EQ(banco.vendita.riga.quantitaCorrente, 1);
    EXPECT_TRUE(banco.vista.tastiAbilitati.at(caso.tasto));
    EXPECT_TRUE(banco.vista.testo.isEmpty());
}

// A text ending in x is a quantity for the fixed price: "2x" on key 2 gives quantity 2 at 1,50,
// and x alone counts as 1. Any other text is an amount with quantity 1; digits alone are cents, so
// "500" is 5,00, and it replaces a fixed price if there is one.
INSTANTIATE_TEST_SUITE_P(Reparti, PressioneTastoReparto,
                         ::testing::Values(CasoTasto{"prezzoFisso", 0, 1, "", 10, 1, 3.00, 0},
                                           CasoTasto{"quantitaPerPrezzoFisso", 0, 2, "2x", 11, 2, 1.50, 0},
                                           CasoTasto{"quantitaMaiuscola", 0, 2, "3X", 11, 3, 1.50, 0},
                                           CasoTasto{"xDaSola", 0, 4, "x", 13, 1, 2.00, 0},
                                           CasoTasto{"importoInCentesimi", 0, 3, "500", 12, 1, 5.00, 0},
                                           CasoTasto{"importoConVirgola", 0, 3, "5,5", 12, 1, 5.50, 0},
                                           CasoTasto{"importoColPunto", 0, 3, "12.50", 12, 1, 12.50, 0},
                                           CasoTasto{"importoDigitatoVinceSulFisso", 0, 1, "500", 10, 1, 5.00, 0},
                                           CasoTasto{"ivaEsente", 0, 5, "250", 14, 1, 2.50, 6},
                                           CasoTasto{"secondaPagina", 1, 4, "700", 16, 1, 7.00, 0},
                                           // A point before three digits groups thousands; before two it is the comma.
                                           CasoTasto{"puntoDelleMigliaia", 0, 3, "1.234", 12, 1, 1234.00, 0},
                                           CasoTasto{"puntoDecimaleDueCifre", 0, 3, "2.50", 12, 1, 2.50, 0},
                                           CasoTasto{"quantitaConPunto", 0, 2, "2.5x", 11, 2.5, 1.50, 0}),
                         [](const ::testing::TestParamInfo<CasoTasto>& info) { return std::string(info.param.nome); });

// A department with price 0 and no typed amount has nothing to sell directly, so the press hands
// the department and the quantity to a selector and writes no line.
TEST(TastoRepartoSenzaPrezzo, apreIlSelettorePluDelRepartoConLaQuantita)
{
    BancoVendita banco;
    preparaReparti(banco);
    banco.vista.testo = QStringLiteral("3x");
    premiTastoReparto(statoCondiviso(), 7, 0, banco.vista, banco.completamento);
    // Without this the second press could pick up the text of the first; with nothing typed the
    // quantity is 1.
    banco.vista.testo.clear();
    premiTastoReparto(statoCondiviso(), 6, 0, banco.vista, banco.completamento);

    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("selettore elenco reparto 17 quantita 3")));
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("selettore immagini reparto 15 quantita 1")));
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
    EXPECT_TRUE(banco.vista.tastiAbilitati.at(7));
}

TEST(TastoRepartoRifiutato, senzaIvaSenzaImportoOltreIlMassimo)
{
    BancoVendita banco;
    preparaReparti(banco);
    banco.reparto(20, QStringLiteral("SENZA IVA"), 1.00, QVariant(), 8);
    // The limit is read from the shared state given to the press, and the third message quotes it
    // as 100,00.
    statoCondiviso().importoMassimo = Valuta::daUnita(100);

    premiTastoReparto(statoCondiviso(), 8, 0, banco.vista, banco.completamento);  // department without VAT code
    banco.vista.testo.clear();
    premiTastoReparto(statoCondiviso(), 9, 0, banco.vista, banco.completamento);  // no department, nothing typed
    banco.vista.testo = QStringLiteral("15000");
    premiTastoReparto(statoCondiviso(), 3, 0, banco.vista, banco.completamento);  // 150,00 above the maximum

    EXPECT_TRUE(banco.righe().isEmpty());
    // The three presses share one BancoVendita, so the messages pile up in press order and index 0
    // to 2 matches the first to third press.
    ASSERT_EQ(banco.messaggi.mostrati().size(), 3);
    EXPECT_EQ(banco.messaggi.testi()[0], QStringLiteral("ATTENZIONE!!! Codice Iva reparto non esiste ..."));
    EXPECT_EQ(banco.messaggi.mostrati()[0].stile, 305);
    EXPECT_EQ(banco.messaggi.testi()[1], QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo..."));
    EXPECT_EQ(banco.messaggi.testi()[2], QStringLiteral("ATTENZIONE!!! L'importo massimo consentito è di 100,00 ..."));
    // A refusal must also give the key back, or the cashier could not try again.
    for (int tasto : {8, 9, 3}) EXPECT_TRUE(banco.vista.tastiAbilitati.at(tasto)) << tasto;
}

// A text the amount rule cannot read is refused with the box's message: no line, nothing as 0.
TEST(TastoRepartoRifiutato, testoCheNonEUnImporto)
{
    // The first three texts are read as amounts and the last as a quantity, hence the different
    // message. Compare "1,234", refused here, with "1.234", which the suite above sells as
    // 1234,00.
    const std::pair<const char*, const char*> casi[] = {
        {"1.2.3", "ATTENZIONE!!! Prima devi inserire l'importo..."},
        {"12,5.0", "ATTENZIONE!!! Prima devi inserire l'importo..."},
        {"1,234", "ATTENZIONE!!! Prima devi inserire l'importo..."},
        {"1.2.3x", "ATTENZIONE!!! Dati non validi..."},
    };
    for (const auto& [digitato, messaggio] : casi) {
        // A new counter for each text keeps the message list to that single press.
        BancoVendita banco;
        preparaReparti(banco);
        banco.vista.testo = QString::fromLatin1(digitato);
        // A text ending in x goes to key 1, which has a fixed price, and the others to key 3,
        // which needs an amount. The index relies on no text in the table being empty.
        premiTastoReparto(statoCondiviso(), digitato[std::strlen(digitato) - 1] == 'x' ? 1 : 3, 0, banco.vista,
                          banco.completamento);
        EXPECT_TRUE(banco.righe().isEmpty()) << digitato;
        EXPECT_EQ(banco.messaggi.testi(), QStringList{QString::fromUtf8(messaggio)}) << digitato;
        EXPECT_TRUE(banco.vista.testo.isEmpty()) << digitato;
    }
}

// A fixed price the device cannot print as stored (more than two decimals, alone or times the
// quantity) and a quantity that is no number ("0.500") sell nothing: one message, no line.
TEST(TastoRepartoRifiutato, prezzoFissoOltreICentesimiEQuantitaIllegibile)
{
    // 12.345 has three decimals, alone or as 3 × 12.345 = 37.035. 2 × 1.115 = 2.23 would fit in
    // cents, but the unit price does not. 1.25 fits, but 0.5 × 1.25 = 0.625 does not. With 3.00
    // only the quantity is at fault.
    const std::tuple<double, const char*> casi[] = {
        {12.345, ""}, {12.345, "3x"}, {0.005, ""}, {1.115, "2x"}, {1.25, "0,5x"}, {3.00, "0.500x"}};
    for (const auto& [prezzo, digitato] : casi) {
        BancoVendita banco;
        banco.reparto(30, QStringLiteral("FISSO"), prezzo, QStringLiteral("04"), 1);
        banco.vista.testo = QString::fromLatin1(digitato);
        premiTastoReparto(statoCondiviso(), 1, 0, banco.vista, banco.completamento);
        EXPECT_TRUE(banco.righe().isEmpty()) << prezzo << digitato;
        EXPECT_EQ(banco.messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Dati non validi...")})
            << prezzo << digitato;
        EXPECT_TRUE(banco.vista.testo.isEmpty()) << prezzo << digitato;
    }
}

TEST(TastiReparto, paginaConDidascalieColoriEStato)
{
    BancoVendita banco;
    // Writes the row directly so that a colour or flag can be NULL or carry blanks, just as a
    // stored row may.
    const auto reparto = [&](int codice, const QString& descrizione, const QVariant& colore, const QVariant& attivo,
                             int posizione) {
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, descrizione, colore, flagAttiv, posizione) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {codice, descrizione, colore, attivo, posizione});
    };
    reparto(1, QStringLiteral("PANE"), QVariant(), QStringLiteral("S"), 1);
    // The colour is in Visual Basic order, blue-green-red from the high byte down, so FF0000 is
    // blue. The flag counts as active despite its blanks.
    reparto(2, QStringLiteral("LATTICINI FRESCHI"), QStringLiteral("&H00FF0000"), QStringLiteral(" S "), 3);
    reparto(3, QStringLiteral("VARIE"), QStringLiteral(""), QStringLiteral("N"), 9);
    // Decimal 255 fills only the low byte, which is red. A NULL flag reads as not active.
    reparto(4, QStringLiteral("BAZAR"), QStringLiteral("255"), QVariant(), 10);
    reparto(5, QStringLiteral("ORTO"), QVariant(), QStringLiteral("S"), 18);

    const QList<TastoReparto> prima = leggiTastiReparto(banco.dati(), 0);
    // Only keys with a department are returned, here 1, 3 and 9 of the nine on the page.
    ASSERT_EQ(prima.size(), 3);
    EXPECT_EQ(prima[0].tasto, 1);
    EXPECT_EQ(prima[0].colore, coloreVb(2947516));
    EXPECT_TRUE(prima[0].attivo);
    EXPECT_EQ(prima[1].tasto, 3);
    // The caption breaks at the blank, so the two words stand on separate lines of the key.
    EXPECT_EQ(prima[1].caption, QStringLiteral("LATTICINI\nFRESCHI"));
    EXPECT_EQ(prima[1].colore, QColor(0, 0, 255));
    EXPECT_TRUE(prima[1].attivo);
    EXPECT_EQ(prima[2].tasto, 9);
    EXPECT_EQ(prima[2].colore, coloreVb(2947516));
    EXPECT_FALSE(prima[2].attivo);

    // Page 1 starts after position 9: position 10 is its key 1 and position 18 its key 9.
    const QList<TastoReparto> seconda = leggiTastiReparto(banco.dati(), 1);
    ASSERT_EQ(seconda.size(), 2);
    EXPECT_EQ(seconda[0].tasto, 1);
    EXPECT_EQ(seconda[0].colore, QColor(255, 0, 0));
    EXPECT_FALSE(seconda[0].attivo);
    EXPECT_EQ(seconda[1].tasto, 9);
}

}  // namespace
