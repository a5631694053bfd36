/*
 * Checks CheckSubErr, which turns the error field of a printer reply into a decimal code, a
 * message and a post-action number. The field is read as hexadecimal and rewritten in place, the
 * message depends on the model set beforehand, and the post-action is the return value. One test
 * goes through chosen cases, one counts the whole table of each model, and one covers fields that
 * cannot be converted, which raise ErroreConversioneOrvi.
 */
#include "control/orviCTL.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace orviOCX;

namespace {

struct CasoErrore {
    MFTypeEnum modello;
    QString campo;
    QString codice;
    QString messaggio;
    qint16 postAction;
};

class TabellaErrori : public ::testing::TestWithParam<CasoErrore> {};

TEST_P(TabellaErrori, DaCampoAMessaggioEPostAction)
{
    const CasoErrore& caso = GetParam();
    orviCTL controllo;
    controllo.setMFType(caso.modello);
    QString err = caso.campo;
    // Starts with old text so that a message left unwritten would show up as a mismatch.
    QString messaggio = QStringLiteral("vecchio");
    EXPECT_EQ(controllo.CheckSubErr(err, messaggio), caso.postAction);
    EXPECT_EQ(err, caso.codice);
    EXPECT_EQ(messaggio, caso.messaggio);
}

// Fields are hexadecimal whatever they look like, so "26" is 38; case and outer blanks do not
// matter, and an empty field counts as 0. "FFFFFFFF" fills 32 bits and reads as the signed value
// -1. A code missing from the model's table gives post-action 2, while a model that is neither Pel
// nor Zir gives 9 for each code tried, 0 included.
INSTANTIATE_TEST_SUITE_P(Casi, TabellaErrori,
                         ::testing::Values(CasoErrore{OrviPel, "", "0", "Comando Elaborato correttamente", 0},
                                           CasoErrore{OrviPel, "1A", "26", "Busy, reinvia il comando", 1},
                                           CasoErrore{OrviZir, "1A", "26", "Stampante Busy, reinviare il comando", 1},
                                           CasoErrore{OrviPel, "1a", "26", "Busy, reinvia il comando", 1},
                                           CasoErrore{OrviPel, "26", "38", "Printer ID index error", 2},
                                           CasoErrore{OrviPel, "05", "5", "Controllare i campi del comando", 2},
                                           CasoErrore{OrviPel, " 5 ", "5", "Controllare i campi del comando", 2},
                                           CasoErrore{OrviPel, "31", "49", "Carta finita", 4},
                                           CasoErrore{OrviZir, "31", "49", "Fatal error", 9},
                                           CasoErrore{OrviZir, "33", "51", "Portello rotolo aperto", 4},
                                           CasoErrore{OrviPel, "48", "72", "Codice non riconosciuto", 2},
                                           CasoErrore{OrviZir, "48", "72", "Wrong Client code.", 2},
                                           CasoErrore{OrviPel, "FF", "255", "Codice non riconosciuto", 2},
                                           CasoErrore{OrviZir, "FF", "255", "Codice non riconosciuto", 2},
                                           CasoErrore{OrviPel, "64", "100",
                                                      QString::fromUtf8("Quantità superiore al consentito"), 2},
                                           CasoErrore{OrviPel, "FFFFFFFF", "-1", "Codice non riconosciuto", 2},
                                           CasoErrore{VoidMFType, "1A", "26", "Dispositivo non Dichiarato", 9},
                                           CasoErrore{MFTypeEnum(7), "00", "0", "Dispositivo non Dichiarato", 9}));

// Every code of both tables: how many rows each model has and how many carry each post-action.
TEST(TabellaErroriCompleta, RigheEPostActionPerModello)
{
    struct Atteso {
        MFTypeEnum modello;
        int righe;
        QMap<qint16, int> perPostAction;
    };
    // The post-action counts add up to the rows: 1+1+80+2+18 = 102 for Pel and 1+1+72+2+14 = 90
    // for Zir. Adding or reclassifying a table row means changing both figures here.
    const Atteso attesi[] = {
        {OrviPel, 102, {{0, 1}, {1, 1}, {2, 80}, {4, 2}, {9, 18}}},
        {OrviZir, 90, {{0, 1}, {1, 1}, {2, 72}, {4, 2}, {9, 14}}},
    };
    for (const Atteso& atteso : attesi) {
        orviCTL controllo;
        controllo.setMFType(atteso.modello);
        int righe = 0;
        QMap<qint16, int> conteggio;
        // Only codes of up to two hexadecimal digits are tried, so a row above 0xFF would not be
        // counted.
        for (int codice = 0; codice <= 0xFF; ++codice) {
            QString err = QString::number(codice, 16);
            QString messaggio;
            const qint16 postAction = controllo.CheckSubErr(err, messaggio);
            // The message is what tells an unknown code from a listed one, since post-action 2 is
            // shared by both.
            if (messaggio == QLatin1String("Codice non riconosciuto")) continue;
            ++righe;
            ++conteggio[postAction];
        }
        EXPECT_EQ(righe, atteso.righe) << atteso.modello;
        // Comparing whole maps also catches a post-action value that is not among the expected
        // ones.
        EXPECT_EQ(conteggio, atteso.perPostAction) << atteso.modello;
    }
}

TEST(TabellaErroriCompleta, CampoNonEsadecimaleSollevaErroreELasciaGliArgomenti)
{
    // A field of blanks is an error although an empty one is read as 0. A sign or a decimal point
    // is a type mismatch; "1FFFFFFFF" is valid hexadecimal but needs 33 bits, so it is an
    // overflow.
    const struct {
        QString campo;
        ErroreConversioneOrvi::Tipo tipo;
    } casi[] = {
        {"ZZ", ErroreConversioneOrvi::tipoNonCorrispondente},  {"-1", ErroreConversioneOrvi::tipoNonCorrispondente},
        {"1.5", ErroreConversioneOrvi::tipoNonCorrispondente}, {"  ", ErroreConversioneOrvi::tipoNonCorrispondente},
        {"1FFFFFFFF", ErroreConversioneOrvi::overflow},
    };
    orviCTL controllo;
    for (const auto& caso : casi) {
        QString err = caso.campo;
        QString messaggio = QStringLiteral("vecchio");
        try {
            controllo.CheckSubErr(err, messaggio);
            // Reached only when no exception was raised, which would otherwise go unnoticed.
            ADD_FAILURE() << caso.campo.toStdString();
        } catch (const ErroreConversioneOrvi& e) {
            EXPECT_EQ(e.tipo, caso.tipo) << caso.campo.toStdString();
        }
        // The field keeps its text after the error, but the message does not: it is emptied even
        // though the conversion failed.
        EXPECT_EQ(err, caso.campo);
        EXPECT_TRUE(messaggio.isEmpty());
    }
}

}  // namespace
