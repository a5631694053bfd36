#include "printing/flagFiscaliOrvi.h"

#include "support/orviSuUdp.h"

#include <gtest/gtest.h>

namespace {

// The device writes its fiscal flags as two hexadecimal digits; read as decimal, "16" and "42" would
// lose the document they name open.
TEST(FlagFiscaliOrvi, dueCifreEsadecimali)
{
    struct Caso {
        const char* coppia;
        bool giornata, trOpen, payM, cIn, cOut;
        bool aperto;
    };
    const Caso casi[] = {
        {"00", false, false, false, false, false, false},
        {"02", true, false, false, false, false, false},
        {"04", false, true, false, false, false, true},
        {"06", true, true, false, false, false, true},
        {"14", false, true, true, false, false, true},
        {"16", true, true, true, false, false, true},
        {"22", true, false, false, true, false, true},
        {"42", true, false, false, false, true, true},
        {"1e", true, true, true, false, false, true},
        {"FB", true, false, true, true, true, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.coppia);
        const std::optional<FlagFiscaliOrvi> f = leggiFlagFiscaliOrvi(QString::fromLatin1(caso.coppia));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->giornataAperta, caso.giornata);
        EXPECT_EQ(f->trOpen, caso.trOpen);
        EXPECT_EQ(f->payM, caso.payM);
        EXPECT_EQ(f->cIn, caso.cIn);
        EXPECT_EQ(f->cOut, caso.cOut);
        EXPECT_EQ(f->documentoAperto(), caso.aperto);
    }
    const std::optional<FlagFiscaliOrvi> tutti = leggiFlagFiscaliOrvi(u"81");
    ASSERT_TRUE(tutti);
    EXPECT_TRUE(tutti->euro);
    EXPECT_TRUE(tutti->memoriaPiena);
}

// The status names the kind it holds open: a document of another kind than the one asked about is another
// document, never this one held open.
TEST(FlagFiscaliOrvi, ilTipoApertoDiceSeEQuelloChiesto)
{
    const struct {
        const char* coppia;
        AperturaOrvi atteso;
        RispostaDispositivo risposta;
    } casi[] = {
        {"02", AperturaOrvi::fiscale, RispostaDispositivo::nonTieneNulla},
        {"06", AperturaOrvi::fiscale, RispostaDispositivo::tieneAperto},
        {"16", AperturaOrvi::fiscale, RispostaDispositivo::tieneAperto},
        {"06", AperturaOrvi::entrata, RispostaDispositivo::tieneAltro},
        {"22", AperturaOrvi::entrata, RispostaDispositivo::tieneAperto},
        {"22", AperturaOrvi::fiscale, RispostaDispositivo::tieneAltro},
        {"22", AperturaOrvi::uscita, RispostaDispositivo::tieneAltro},
        {"42", AperturaOrvi::uscita, RispostaDispositivo::tieneAperto},
        {"42", AperturaOrvi::entrata, RispostaDispositivo::tieneAltro},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.coppia);
        EXPECT_EQ(tieneSecondoLoStato(leggiFlagFiscaliOrvi(QString::fromLatin1(caso.coppia)), caso.atteso),
                  caso.risposta);
    }
    EXPECT_EQ(tieneSecondoLoStato(std::nullopt, AperturaOrvi::fiscale), RispostaDispositivo::nessunaRisposta);
}

// A pair that is not two hexadecimal digits gives no answer, never "nothing open".
TEST(FlagFiscaliOrvi, coppiaIlleggibile)
{
    for (const QString& coppia : {QString(), QStringLiteral("6"), QStringLiteral("016"), QStringLiteral(" 6"),
                                  QStringLiteral("+6"), QStringLiteral("1G"), QStringLiteral("/0"),
                                  QString::fromUtf8("\u0661\u0666")})
        EXPECT_FALSE(leggiFlagFiscaliOrvi(coppia)) << coppia.toStdString();
}

// The status request read as the device writes it: a receipt in payment ("16") and a withdrawal
// ("42") are open, which the control's own decimal reading of the pair would deny; a day with nothing
// open ("02") is not.
class StatoFiscaleDelDispositivo : public OrviSuUdp {};

TEST_F(StatoFiscaleDelDispositivo, apertoInPagamentoEInUscita)
{
    ASSERT_TRUE(orvi->inizializza(configurazione));
    const struct {
        QStringList comandi;
        bool aperto;
        bool inPagamento;
    } casi[] = {
        {{QStringLiteral("3/S/PANE//1/15.50/1/4/"), QStringLiteral("5/4/5.00////")}, true, true},
        {{QStringLiteral("5/1/10.50////"), QStringLiteral("6/1"), QStringLiteral("5/1/50.00////")}, true, false},
        {{QStringLiteral("5/1/0////")}, false, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.comandi.join(QLatin1Char(' ')).toStdString());
        for (const QString& comando : caso.comandi) ASSERT_TRUE(orvi->invia(comando).accettato);
        const std::optional<FlagFiscaliOrvi> stato = orvi->statoFiscale();
        ASSERT_TRUE(stato);
        EXPECT_EQ(stato->documentoAperto(), caso.aperto);
        EXPECT_EQ(stato->payM, caso.inPagamento);
        EXPECT_EQ(orvi->transazioneAperta(), std::optional<bool>(caso.aperto));
    }
    orvi->chiudi();
}

}  // namespace
