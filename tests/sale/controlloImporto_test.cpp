#include "sale/controlloImporto.h"

#include "bancoVendita.h"

#include <gtest/gtest.h>

namespace {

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
    // M_X's own rule for "3x250": the product of 3 and 2,50.
    vista.moltiplica = [](const QString&) { return QStringLiteral("7,50"); };
    vista.testo = QString::fromUtf8(caso.digitato);
    controllaImporto(vista, caso.dividi, Valuta::daDouble(caso.importoMassimo));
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

const char* const primaImporto = "ATTENZIONE!!! Prima devi inserire l'importo...";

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
                      CasoImporto{"oltreIlMassimo", "60000", true, 500, "",
                                  "ATTENZIONE!!! L'importo massimo consentito è di 500,00 ..."},
                      CasoImporto{"ilMassimo", "50000", true, 500, "500", nullptr},
                      CasoImporto{"senzaMassimo", "60000", true, 0, "600", nullptr}),
    [](const ::testing::TestParamInfo<CasoImporto>& info) { return std::string(info.param.nome); });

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
