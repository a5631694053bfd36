/*
 * Checks the number and progressive a till gives the receipt in progress, and the storing of its
 * status. Each case fills a temporary database with open receipts, decoy lines and counters, runs
 * the calculation once on fresh objects and compares the number, the progressive and the flags
 * with the case. The status test then writes to the till's row and reads it back.
 */
#include "sale/numerazioneScontrino.h"

#include "datiVendita.h"
#include "support/baseTemporanea.h"
#include "till/tabellaMovimenti.h"

#include <gtest/gtest.h>

using namespace datiVendita;

namespace {

constexpr int anno = 2024;
const QDate oggi(2024, 5, 10);

struct CasoNumerazione {
    const char* nome;
    // open receipts: number, suspended
    std::vector<std::pair<int, bool>> aperti;
    // Without a value the test sets no counter: a missing RI gives number 0 and no date, a missing
    // PG gives progressive 1.
    std::optional<qint64> ultimoRI;
    std::optional<qint64> ultimoPG;
    int numeroAtteso;
    // The PG counter plus one (7 gives 8), unless an open receipt is taken up beside a suspended
    // one: then it is that receipt's own, 15 for receipt 15.
    double progressivoAtteso;
    bool sospesoAtteso;
    // True only where a suspended and an unsuspended receipt are both open; an unsuspended one
    // alone still takes its number from the counters.
    bool apertoAtteso;
    // The date is expected only when the number comes from the RI counter, not when an open
    // receipt is taken up.
    bool dataImpostata;
};

class Numerazione : public ::testing::TestWithParam<CasoNumerazione> {};

TEST_P(Numerazione, sceglieIlNumeroDelloScontrinoInCorso)
{
    const CasoNumerazione& caso = GetParam();
    BaseTemporanea base;
    for (const auto& [numero, sospeso] : caso.aperti)
        inserisciScontrino(base.dati(), anno, numero, 2, sospeso ? QStringLiteral("S") : QString());
    // Closed lines of older receipts and lines of another till and year never count.
    Riga chiusa;
    // 30, 40 and 50 lie above every number the cases expect, so counting one of these lines by
    // mistake would show in the result.
    chiusa.numero = 30;
    chiusa.bflag3 = QStringLiteral("S");
    inserisciRiga(base.dati(), chiusa);
    Riga altraCassa;
    altraCassa.numero = 40;
    altraCassa.codutente = 2;
    inserisciRiga(base.dati(), altraCassa);
    Riga altroAnno;
    altroAnno.anno = 2023;
    altroAnno.numero = 50;
    inserisciRiga(base.dati(), altroAnno);
    if (caso.ultimoRI) impostaContatore(base.dati(), anno, QStringLiteral("RI"), *caso.ultimoRI);
    if (caso.ultimoPG) impostaContatore(base.dati(), anno, QStringLiteral("PG"), *caso.ultimoPG);

    NumeroScontrino numero;
    TabellaMovimenti movimenti;
    const EsitoNumerazione esito = calcolaNumeroScontrino(movimenti, base.dati(), anno, 1, oggi, numero);

    EXPECT_EQ(numero.numeroDocumento, caso.numeroAtteso);
    EXPECT_EQ(numero.progressivoScontrino, caso.progressivoAtteso);
    EXPECT_EQ(esito.sospesoPresente, caso.sospesoAtteso);
    EXPECT_EQ(esito.scontrinoAperto, caso.apertoAtteso);
    EXPECT_EQ(numero.dataDocumento.isValid(), caso.dataImpostata);
}

// The progressive of an open receipt's lines is its number here (see inserisciScontrino).
INSTANTIATE_TEST_SUITE_P(
    CalcoloNumero, Numerazione,
    ::testing::Values(
        CasoNumerazione{"nessunoAperto", {}, 14, 7, 15, 8, false, false, true},
        CasoNumerazione{"unoApertoPrendeIContatori", {{15, false}}, 14, 7, 15, 8, false, false, true},
        CasoNumerazione{"apertoSopraUnSospeso", {{15, false}, {14, true}}, 14, 7, 15, 15, true, true, false},
        CasoNumerazione{"sospesoSopraUnAperto", {{15, true}, {14, false}}, 13, 7, 14, 14, true, true, false},
        CasoNumerazione{"soloSospeso", {{14, true}}, 14, 7, 15, 8, true, false, true},
        CasoNumerazione{"dueSospesiNessunoInCorso", {{15, true}, {14, true}}, 15, 7, 16, 8, true, false, true},
        CasoNumerazione{"senzaRigaRI", {}, std::nullopt, 7, 0, 8, false, false, false},
        CasoNumerazione{"senzaRigaPG", {}, 14, std::nullopt, 15, 1, false, false, true}),
    [](const ::testing::TestParamInfo<CasoNumerazione>& info) { return std::string(info.param.nome); });

TEST(StatoScontrino, scrittoNellaRigaDellaCassaSoloQuandoEsiste)
{
    BaseTemporanea base;
    // The row must exist first, since saving a status does not create it.
    assicuraRigaCassa(base.dati());
    salvaStatoScontrino(base.dati(), 9, QStringLiteral("A"));  // no row of till 9: nothing is made
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM utenti WHERE codutente = 9"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    salvaStatoScontrino(base.dati(), 1, QStringLiteral("A"));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), QStringLiteral("A"));
    // A second write proves that a status already stored is replaced.
    salvaStatoScontrino(base.dati(), 1, QStringLiteral("C"));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), QStringLiteral("C"));
}

}  // namespace
