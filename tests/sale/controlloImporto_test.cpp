/*
 * Tests how an amount typed in the box is read, checked and left there. controllaImporto takes the
 * text from the view, goes through the view's moltiplica hook for a quantity such as "3x250", and
 * either returns the amount or shows a message, empties the box and returns nothing. The tests
 * therefore fill the box, and install the hook where a quantity may be typed, before making the
 * call. One table checks the text left in the box, the other the amount returned. The last test
 * covers the padding of codes to 13 digits.
 */
#include "sale/controlloImporto.h"

#include "db/numeriItaliani.h"
#include "sale/quantitaPlu.h"
#include "support/suonoRegistrato.h"

#include "bancoVendita.h"

#include <gtest/gtest.h>

namespace {

// One typed text and what the box must hold afterwards. With dividi true, bare digits count as
// cents; with false they stay as typed. An importoMassimo of 0 sets no limit.
struct CasoImporto {
    const char* nome;
    const char* digitato;
    bool dividi;
    double importoMassimo;
    const char* atteso;     // the box afterwards
    const char* messaggio;  // nullptr: none
};

class ControlloImporto : public ::testing::TestWithParam<CasoImporto> {};

TEST_P(ControlloImporto, lasciaNellaCasellaLImportoAccettato)
{
    const CasoImporto& caso = GetParam();
    MsgBoxScriptata messaggi;
    VistaRegistrata vista;
    // The real multiplier: "3x250" is 3 times 2,50.
    RigaCorrente riga;
    // The argument is ignored because M_X reads the box itself and writes its result back there;
    // the rewritten text is then handed on as the hook's result.
    vista.moltiplica = [&](const QString&) {
        M_X(vista, riga, statoCondiviso(), statoCondiviso().allarmeAttivo);
        return vista.testo;
    };
    vista.testo = QString::fromUtf8(caso.digitato);
    controllaImporto(vista, caso.dividi, Valuta::daDouble(caso.importoMassimo));
    // Compared as text, not as a number: a typed "12,50" keeps its final zero, while "1250" is
    // rewritten as "12,5".
    EXPECT_EQ(vista.testo, QString::fromUtf8(caso.atteso));
    if (caso.messaggio) {
        ASSERT_EQ(messaggi.mostrati().size(), 1);
        EXPECT_EQ(messaggi.testi().first(), QString::fromUtf8(caso.messaggio));
        EXPECT_EQ(messaggi.mostrati().first().stile, 16);
        EXPECT_EQ(messaggi.mostrati().first().titolo, QStringLiteral("VESK"));
    } else {
        EXPECT_TRUE(messaggi.mostrati().isEmpty());
    }
}

// Expected for an empty box, for zero or a negative amount, and for a quantity with nothing after
// it.
const char* const primaImporto = "ATTENZIONE!!! Prima devi inserire l'importo...";

// The limit itself is allowed: "50000" is 500,00 and passes a maximum of 500, while "60000" is
// 600,00 and is refused, with the box emptied. The same "60000" passes when the maximum is 0.
INSTANTIATE_TEST_SUITE_P(
    Importi, ControlloImporto,
    ::testing::Values(CasoImporto{"vuota", "", true, 0, "", primaImporto},
                      CasoImporto{"zero", "0", true, 0, "", primaImporto},
                      CasoImporto{"negativo", "-5", true, 0, "", primaImporto},
                      CasoImporto{"centesimi", "1250", true, 0, "12,5", nullptr},
                      CasoImporto{"pochiCentesimi", "5", true, 0, "0,05", nullptr},
                      CasoImporto{"conVirgola", "12,50", true, 0, "12,50", nullptr},
                      CasoImporto{"percentualeNonDivisa", "10", false, 0, "10", nullptr},
                      // A point typed for the decimal comma is a decimal comma, not a number of cents.
                      CasoImporto{"puntoDecimale", "12.50", true, 0, "12,50", nullptr},
                      CasoImporto{"quantitaPerImporto", "3x250", true, 0, "7,50", nullptr},
                      // Blanks around the amount do not make its cents euros; a quantity with no
                      // amount after it is no amount.
                      CasoImporto{"quantitaPerImportoTraSpazi", "1x 7 ", true, 0, "0,07", nullptr},
                      CasoImporto{"quantitaPerCentesimi", "1x150", true, 0, "1,50", nullptr},
                      CasoImporto{"soloQuantita", "1x", true, 0, "", primaImporto},
                      CasoImporto{"oltreIlMassimo", "60000", true, 500, "",
                                  "ATTENZIONE!!! L'importo massimo consentito è di 500,00 ..."},
                      CasoImporto{"ilMassimo", "50000", true, 500, "500", nullptr},
                      CasoImporto{"senzaMassimo", "60000", true, 0, "600", nullptr}),
    [](const ::testing::TestParamInfo<CasoImporto>& info) { return std::string(info.param.nome); });

// One typed text and the amount in cents it must give. Where centesimi is empty, messaggio must
// hold the text of the refusal.
struct CasoLettura {
    const char* digitato;
    std::optional<qint64> centesimi;  // none: refused
    const char* messaggio;            // the refusal's message
};

// Expected when the unreadable amount follows a quantity: "3X1.2.3" gives this message, while
// "1.2.3" alone gives primaImporto.
const char* const datiNonValidi = "ATTENZIONE!!! Dati non validi...";

// Every amount key reads its box by one rule, the quantity "NxM" included (with the real M_X): a point
// before one or two final digits is the decimal comma, before groups of three it groups thousands, and
// digits alone count in cents. What the rule cannot read is refused and nothing is returned.
TEST(LetturaImporto, unaRegolaPerOgniCasellaDellaVendita)
{
    // "1.234" is one thousand two hundred and thirty-four euros, so "3X1.234" is 3 x 1234,00 =
    // 3702,00, or 370200 cents. A comma does not group thousands, so "1,234" is refused instead of
    // being read the same way.
    const CasoLettura casi[] = {
        {"2.50", 250, nullptr},
        {"2.5", 250, nullptr},
        {"1.234", 123400, nullptr},
        {"1.234,50", 123450, nullptr},
        {"1.234.567", 123456700, nullptr},
        {"1250", 1250, nullptr},
        {"3X1.234", 370200, nullptr},
        {"2x2.50", 500, nullptr},
        {"3X250", 750, nullptr},
        {"1.2.3", {}, primaImporto},
        {"12,5.0", {}, primaImporto},
        {"", {}, primaImporto},
        {"-3", {}, primaImporto},
        {"1,234", {}, primaImporto},
        {"3X1.2.3", {}, datiNonValidi},
    };
    // M_X works on this shared state, so the table starts from default values, and the reset at
    // the end keeps its changes from the tests that run later.
    statoCondiviso() = StatoCondiviso{};
    SuonoRegistrato suono;
    for (const CasoLettura& caso : casi) {
        // Created anew for each case, so the lists checked below hold only that case's messages.
        MsgBoxScriptata messaggi;
        VistaRegistrata vista;
        RigaCorrente riga;
        vista.moltiplica = [&](const QString&) {
            M_X(vista, riga, statoCondiviso(), statoCondiviso().allarmeAttivo);
            return vista.testo;
        };
        vista.testo = QString::fromUtf8(caso.digitato);
        const std::optional<Valuta> letto = controllaImporto(vista, true, Valuta());
        if (caso.centesimi) {
            EXPECT_EQ(letto, Valuta::daCentesimi(*caso.centesimi)) << caso.digitato;
            EXPECT_TRUE(messaggi.mostrati().isEmpty()) << caso.digitato;
            // Reading the box a second time must give the same amount: "1250" leaves "12,5", which
            // has to be 12,50 again and not be divided once more.
            EXPECT_EQ(leggiImporto(vista.testo), letto) << caso.digitato << " " << vista.testo.toStdString();
        } else {
            EXPECT_EQ(letto, std::nullopt) << caso.digitato;
            EXPECT_TRUE(vista.testo.isEmpty()) << caso.digitato;
            // Exactly one message is expected, so a refusal raised while multiplying is not
            // followed by a second one about the missing amount.
            EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(caso.messaggio)}) << caso.digitato;
        }
    }
    statoCondiviso() = StatoCondiviso{};
}

// The largest amount weighs the amount the key takes: "1.234" is 1.234,00.
TEST(LetturaImporto, ilMassimoPesaLImportoLetto)
{
    MsgBoxScriptata messaggi;
    VistaRegistrata vista;
    vista.testo = QStringLiteral("1.234");
    // Read as cents or as a decimal, "1.234" would pass under 1000; it is refused because it
    // counts as 1234,00.
    EXPECT_EQ(controllaImporto(vista, true, Valuta::daUnita(1000)), std::nullopt);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! L'importo massimo consentito è di 1.000,00 ...")});
    // Typed again because the refusal emptied the box.
    vista.testo = QStringLiteral("1.234");
    EXPECT_EQ(controllaImporto(vista, true, Valuta::daUnita(2000)), Valuta::daUnita(1234));
}

// Only codes made of digits are padded with zeros on the left; 14 digits give an empty result
// rather than a cut code, and an empty code stays empty instead of becoming thirteen zeros.
TEST(FormattaCodice13, cifreAllineateATrediciAltroInvariatoTroppoLungoVuoto)
{
    const std::pair<const char*, const char*> casi[] = {
        {"123", "0000000000123"},
        {"800123456789", "0800123456789"},
        {"8001234567890", "8001234567890"},
        {"80012345678901", ""},
        {"ABC12", "ABC12"},
        {"", ""},
    };
    for (const auto& [codice, atteso] : casi)
        EXPECT_EQ(formattaCodice13(QString::fromLatin1(codice)), QString::fromLatin1(atteso)) << codice;
}

}  // namespace
