/*
 * Checks how text from the entry box or the keypad becomes a sale line, an attached customer card,
 * a cash movement, change to give back, or a refusal with alarm and message. BancoCodici joins the
 * code under test to recording doubles for view, screen, sound and messages, and to a database
 * whose lines are read back. A test sets the text and any mode first, then calls the handler of
 * Return, Enter or the repeat key. Tables of cases cover the code formats and the deposit amounts;
 * the single tests cover sound, keypad, change, withdrawal and repeat.
 */
#include "bancoCodici.h"

#include <gtest/gtest.h>

namespace {

const QString ean = QStringLiteral("8007654987017");
const QString datiNonValidi = QStringLiteral("ATTENZIONE!!! Dati non validi...");
const QString eanErrato = QStringLiteral("ATTENZIONE!!! Codice Ean errato...");

struct CasoImmissione {
    const char* nome;
    const char* testo;
    const char* messaggio;  // "": none
    double quantita;        // of the line written; 0: no line
    const char* codice;     // of the line written
    const char* tessera;    // the card attached; "": none
};

// A shop whose card prefix is 2800001 and whose customer holds the card 2800001000015.
class ImmissioneEanw : public ::testing::TestWithParam<CasoImmissione> {
protected:
    // The last two articles look like cards: 2800999000001 shares just the first four digits of
    // the prefix, and 2800001000022 has the whole prefix but no customer. Both have a check digit
    // that is wrong for an EAN, so they can be sold only if the check is skipped for them.
    void SetUp() override
    {
        statoCondiviso().prefissoTessera = 2800001;
        for (const char* codice : {"8007654987017", "0000096385074", "2800999000001", "2800001000022"})
            banco.articolo(QString::fromLatin1(codice), 1.50);
        banco.cliente(QStringLiteral("2800001000015"));
    }

    BancoCodici banco;
};

// One path serves all rows of the table: enter the text, then check message, line, card and box. A
// row that expects no message also fails when an unexpected one appears, and its text is printed.
TEST_P(ImmissioneEanw, entrataDelCodice)
{
    const CasoImmissione& caso = GetParam();
    banco.vista.testo = QString::fromLatin1(caso.testo);
    banco.immissione.eanw_Invio();

    const QString messaggio = QString::fromUtf8(caso.messaggio);
    if (messaggio.isEmpty()) {
        EXPECT_TRUE(banco.messaggi.testi().isEmpty()) << banco.messaggi.testi().join(QLatin1Char('|')).toStdString();
    } else {
        // An ASSERT, because the next check takes the first message and there must be one.
        ASSERT_EQ(banco.messaggi.testi(), QStringList{messaggio});
        EXPECT_EQ(banco.messaggi.mostrati().first().stile, 305);
        EXPECT_EQ(banco.allarmi(), 1);  // the error signal before the message
    }
    const QList<RigaLetta> righe = banco.righe();
    if (caso.quantita == 0) {
        EXPECT_TRUE(righe.isEmpty());
    } else {
        ASSERT_EQ(righe.size(), 1);
        EXPECT_EQ(righe[0].quantita, caso.quantita);
        EXPECT_EQ(righe[0].eanrig, QString::fromLatin1(caso.codice));
    }
    // Joining the list compares number and content together: a card attached twice would read as
    // two codes with a comma.
    EXPECT_EQ(banco.schermo.tessere.join(QLatin1Char(',')), QString::fromLatin1(caso.tessera));
    // Whatever happened, the box is empty and ready for the next entry.
    EXPECT_TRUE(banco.vista.testo.isEmpty());
    EXPECT_TRUE(banco.vista.immissioneAbilitata);
}

// At most two digits before the X are a quantity: 99X sells 99, while 100X fails as a code not
// found. A card ignores what stands before it, so 0X and a lone X still attach it, although the
// same prefixes are refused before an article. A card number without a customer is sold as an
// article with quantity 1, even after 5X. Shorter codes are filled with zeros to 13 digits, as
// 96385074 becomes 0000096385074; 14 digits are refused.
INSTANTIATE_TEST_SUITE_P(
    TabellaEntrate, ImmissioneEanw,
    ::testing::Values(
        CasoImmissione{"quantitaPerCodice", "3X8007654987017", "", 3, "8007654987017", ""},
        CasoImmissione{"soloCodice", "8007654987017", "", 1, "8007654987017", ""},
        CasoImmissione{"xMinuscola", "2x8007654987017", "", 2, "8007654987017", ""},
        CasoImmissione{"dueCifrePrimaDellaX", "99X8007654987017", "", 99, "8007654987017", ""},
        CasoImmissione{"treCifrePrimaDellaX", "100X8007654987017", "ATTENZIONE!!! Codice non trovato...", 0, "", ""},
        CasoImmissione{"ean8", "96385074", "", 1, "0000096385074", ""},
        CasoImmissione{"cifraDiControlloErrata", "8007654987018", "ATTENZIONE!!! Codice Ean errato...", 0, "", ""},
        CasoImmissione{"comeLaTesseraSenzaControllo", "2800999000001", "", 1, "2800999000001", ""},
        CasoImmissione{"tesseraDiUnCliente", "2800001000015", "", 0, "", "2800001000015"},
        CasoImmissione{"tesseraSenzaClienteEArticolo", "5X2800001000022", "", 1, "2800001000022", ""},
        CasoImmissione{"tesseraDopoQuantita", "3X2800001000015", "", 0, "", "2800001000015"},
        CasoImmissione{"tesseraDopoQuantitaZero", "0X2800001000015", "", 0, "", "2800001000015"},
        CasoImmissione{"tesseraDopoSolaX", "X2800001000015", "", 0, "", "2800001000015"},
        CasoImmissione{"tesseraSenzaClienteDopoQuantitaZero", "0X2800001000022", "", 1, "2800001000022", ""},
        CasoImmissione{"piuDiTrediciCifre", "80076549870171", "ATTENZIONE!!! Dati non validi...", 0, "", ""},
        CasoImmissione{"nonNumerico", "ABC", "ATTENZIONE!!! Dati non validi...", 0, "", ""},
        CasoImmissione{"quantitaZero", "0X8007654987017", "ATTENZIONE!!! Dati non validi...", 0, "", ""},
        CasoImmissione{"quantitaMancante", "X8007654987017", "ATTENZIONE!!! Dati non validi...", 0, "", ""}),
    [](const ::testing::TestParamInfo<CasoImmissione>& info) { return std::string(info.param.nome); });

TEST(Immissione, boxVuotoOScontrinoRichiamatoNonFannoNulla)
{
    BancoCodici banco;
    banco.articolo(ean, 1.50);
    // Blanks alone count as an empty box: no message and no alarm.
    banco.vista.testo = QStringLiteral("   ");
    banco.immissione.eanw_Invio();
    // The article exists and the code is valid, so the recalled receipt is the sole reason why
    // nothing is sold.
    banco.vendita.richiamoUltimoScontrino = true;
    banco.vista.testo = ean;
    banco.immissione.eanw_Invio();

    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_EQ(banco.vista.testo, ean);  // the text stays in the box
}

// Without a card prefix every code beginning with four zeros skips the check digit, and one with
// seven is tried as a card first: no customer holds it, so it is sold as an article.
TEST(Immissione, senzaPrefissoTesseraGliZeriIniziali)
{
    // The card prefix is left unset. 1234 becomes 0000000001234, whose correct check digit would
    // be 6 and not 4, so the sale goes through just because the check is skipped.
    BancoCodici banco;
    banco.articolo(QStringLiteral("0000000001234"), 2.00);
    banco.vista.testo = QStringLiteral("1234");
    banco.immissione.eanw_Invio();

    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].eanrig, QStringLiteral("0000000001234"));
}

// Two beeps, the second after the first, and the message only once both have played.
TEST(Immissione, dueToniUnoDopoLAltroPrimaDelMessaggio)
{
    BancoCodici banco;
    qint64 istanteMessaggio = -1;
    // Notes the time of the sound double at the moment the message opens. The start value of -1
    // would remain if no message came.
    SostituzioneMsgBox messaggio([&](const RichiestaMsgBox&) {
        istanteMessaggio = banco.suono.istante;
        return rispostaMsg::ok;
    });
    banco.vista.testo = QStringLiteral("8007654987018");
    banco.immissione.eanw_Invio();

    using Tono = SuonoRegistrato::Tono;
    // The second tone starts at 10, when the first ends, and lasts 400, so the message may not
    // appear before 10 + 400 = 410.
    EXPECT_EQ(banco.suono.toni, (QList<Tono>{{1800, 0, 10}, {1000, 10, 400}}));
    EXPECT_EQ(istanteMessaggio, 410);
}

TEST(Immissione, allarmeInLoopDellaCartellaBase)
{
    BancoCodici banco;
    StatoCondiviso& c = statoCondiviso();
    c.modoAllarme = 1;
    c.cartellaBase = QStringLiteral("/cassa/vesk/");
    banco.vista.testo = QStringLiteral("8007654987018");
    banco.immissione.eanw_Invio();

    // The file name is appended directly to the base folder, which therefore ends with a slash.
    // The list holds this single call, and the alarm is still marked active after the message has
    // been answered.
    EXPECT_EQ(banco.suono.chiamate, QStringList{QStringLiteral("loop /cassa/vesk/allarme.wav")});
    EXPECT_TRUE(c.allarmeAttivo);
    EXPECT_EQ(banco.messaggi.testi(), QStringList{eanErrato});
}

// Keys 0 to 14 are positions, not digits: 0 adds the X, 7 its own digit, 10 a zero, 11 two zeros
// and 12 the comma. 13 empties the text and 14 leaves it as it is.
TEST(TastierinoCx, tastiAggiungonoOCancellano)
{
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("3"), 0), QStringLiteral("3X"));
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("3X"), 7), QStringLiteral("3X7"));
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("1"), 10), QStringLiteral("10"));
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("1"), 11), QStringLiteral("100"));
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("12"), 12), QStringLiteral("12,"));
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("12,5"), 13), QString());
    EXPECT_EQ(testoDopoTastoCx(QStringLiteral("12"), 14), QStringLiteral("12"));
}

// --- keypad Enter ---

TEST(InvioTastierino, importoConsegnatoMostraIlResto)
{
    // With a total of 10,00 on the screen, an amount with decimals is cash handed over: 12,50 -
    // 10,00 = 2,50 change, and the text stays in the box. 8,00 does not cover the total, so it is
    // refused and the box is emptied. Neither writes a line.
    BancoCodici banco;
    banco.schermo.totale = QStringLiteral("10,00");
    banco.vista.testo = QStringLiteral("12,50");
    banco.immissione.ci_Click();
    EXPECT_EQ(banco.schermo.resto, QStringLiteral("2,50"));
    EXPECT_EQ(banco.vista.testo, QStringLiteral("12,50"));
    EXPECT_TRUE(banco.schermo.invioAbilitato);

    banco.vista.testo = QStringLiteral("8,00");
    banco.immissione.ci_Click();
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! L'importo inserito non è sufficiente...")});
    EXPECT_EQ(banco.messaggi.mostrati().first().stile, 16);
    EXPECT_TRUE(banco.vista.testo.isEmpty());
    EXPECT_TRUE(banco.righe().isEmpty());
}

// An amount typed with a decimal point is money handed over as well, never an article code.
TEST(InvioTastierino, importoConsegnatoColPunto)
{
    // The point is read in two ways: in 12.50 it marks the decimals, in 1.234 with three digits
    // after it the thousands, so the change is 1.234,00 - 10,00 = 1.224,00. A new counter per
    // amount keeps the first change from hiding a missing second one.
    for (const auto& [digitato, resto] : {std::pair{"12.50", "2,50"}, std::pair{"1.234", "1.224,00"}}) {
        BancoCodici banco;
        banco.schermo.totale = QStringLiteral("10,00");
        banco.vista.testo = QString::fromLatin1(digitato);
        banco.immissione.ci_Click();
        EXPECT_EQ(banco.schermo.resto, QString::fromLatin1(resto)) << digitato;
        EXPECT_TRUE(banco.messaggi.mostrati().isEmpty()) << digitato;
        EXPECT_TRUE(banco.righe().isEmpty()) << digitato;
    }
}

TEST(InvioTastierino, codiceComeDallaCasella)
{
    // No total is set here, and the text is a quantity with a full code, so Enter has to give the
    // same line as Return in the box.
    BancoCodici banco;
    banco.articolo(ean, 1.50);
    banco.vista.testo = QStringLiteral("2X") + ean;
    banco.immissione.ci_Click();
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].quantita, 2);
    EXPECT_TRUE(banco.schermo.invioAbilitato);
}

TEST(InvioTastierino, quantitaPerPrezzoVaAMX)
{
    // Same shape as the test above, but 150 is no full article code. Enter hands the text to M_X
    // and neither writes a line nor complains itself.
    BancoCodici banco;
    banco.vista.testo = QStringLiteral("3X150");
    banco.immissione.ci_Click();
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("M_X")));
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
}

// The line a deposit key prepares before its amount is typed.
void preparaVersamento(RigaCorrente& c)
{
    // Fills the current line by hand because no deposit key is pressed here. The withdrawal test
    // reuses these values and changes just the record type to 19.
    c.tipoRecordCorrente = 20;
    c.codiceCorrente = QStringLiteral("VERSAMENTO");
    c.descrizioneCorrente = QStringLiteral("VERSAMENTO");
    c.quantitaCorrente = 1;
}

struct CasoVersamento {
    const char* testo;
    double importoScritto;  // 0: nothing written
    const char* messaggio;
};

class Versamento : public ::testing::TestWithParam<CasoVersamento> {};

// The limit is set to 1.000,00 before the entry. Comparing the joined messages with an empty text
// also proves that an accepted amount raises none.
TEST_P(Versamento, importoDelMovimento)
{
    const CasoVersamento& caso = GetParam();
    BancoCodici banco;
    statoCondiviso().importoMassimo = Valuta::daUnita(1000);
    banco.vendita.modoVersamento = true;
    preparaVersamento(banco.vendita.riga);
    banco.vista.testo = QString::fromLatin1(caso.testo);
    banco.immissione.ci_Click();

    const QList<RigaLetta> righe = banco.righe();
    if (caso.importoScritto == 0) {
        EXPECT_TRUE(righe.isEmpty());
    } else {
        ASSERT_EQ(righe.size(), 1);
        EXPECT_EQ(righe[0].tiporecord, 20);
        EXPECT_EQ(righe[0].prezzo, caso.importoScritto);
    }
    EXPECT_EQ(banco.messaggi.testi().join(QLatin1Char('|')), QString::fromUtf8(caso.messaggio));
}

// Digits without a comma are read as cents, so 5000 and 50,00 both store 50. 1500,00 is above the
// limit and an empty box has no amount; both are refused and write nothing.
INSTANTIATE_TEST_SUITE_P(
    Movimenti, Versamento,
    ::testing::Values(CasoVersamento{"50,00", 50, ""}, CasoVersamento{"5000", 50, ""},
                      CasoVersamento{"", 0, "ATTENZIONE!!! Prima devi inserire l'importo..."},
                      CasoVersamento{"1500,00", 0, "ATTENZIONE!!! L'importo massimo consentito è di 1.000,00 ..."}));

TEST(InvioTastierino, prelievoOltreIlSaldo)
{
    // The saldo of 100 bounds the withdrawal: 150,00 is refused with the balance quoted in the
    // message, 80,00 is written. The second try sets neither the mode nor the line again, so a
    // refusal must leave both ready.
    BancoCodici banco;
    db::esegui(banco.dati(), QStringLiteral("INSERT INTO totali (nrcassa, saldo) VALUES (2, 100)"));
    banco.vendita.modoPrelievo = true;
    preparaVersamento(banco.vendita.riga);
    banco.vendita.riga.tipoRecordCorrente = 19;
    banco.vista.testo = QStringLiteral("150,00");
    banco.immissione.ci_Click();

    // Balances were recalculated once during the refused attempt, so the limit does not rest on an
    // old figure.
    EXPECT_EQ(banco.schermo.saldiCalcolati, 1);
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("Impossibile fare un prelievo di importo superiore a € 100,00.")});
    EXPECT_EQ(banco.messaggi.mostrati().first().stile, 64);
    EXPECT_TRUE(banco.righe().isEmpty());

    banco.vista.testo = QStringLiteral("80,00");
    banco.immissione.ci_Click();
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].prezzo, 80);
}

// --- repeat key ---

TEST(RipetiUltimo, senzaScontrinoAperto)
{
    // Nothing has been sold, so there is no line to repeat: the key must say so and write nothing.
    BancoCodici banco;
    banco.immissione.ripUlt_Click();
    EXPECT_EQ(banco.messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Articolo o reparto non trovato...")});
    EXPECT_TRUE(banco.righe().isEmpty());
}

TEST(RipetiUltimo, rigaDiRepartoRipetutaConQuantitaUno)
{
    // Writes a department line at 4,50 through the normal completion step, so that the key repeats
    // a line stored the usual way. The copy keeps type 2 and the price, with quantity 1.
    BancoCodici banco;
    banco.vista.testo = QStringLiteral("4,50");
    banco.preparaVoce(QStringLiteral("1"), 2, 1);
    banco.completamento.carica();
    banco.immissione.ripUlt_Click();

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].tiporecord, 2);
    EXPECT_EQ(righe[1].prezzo, 4.50);
    EXPECT_EQ(righe[1].quantita, 1);
    // Although the repeated line has type 2, the current line must be back at type 3 afterwards,
    // so the next entry does not inherit the department type.
    EXPECT_EQ(banco.vendita.riga.tipoRecordCorrente, 3);
}

}  // namespace
