/*
 * Checks the reading of articles from the `codean` table: by exact code, by in-store code, by
 * scale code, and in bulk for the points. `cerca` tries the exact code first and then, for a code
 * starting with 2, the weighed article that shares its first seven characters. `cercaEsatto` and
 * `esiste` stop at the exact code. The fixture gives each test a temporary database and one
 * TabellaArticoli, whose methods receive the connection at each call. An article that is not found
 * is an empty result, while a database error is an exception.
 */
#include "till/tabellaArticoli.h"

#include "db/database.h"
#include "support/baseTemporanea.h"

#include <gtest/gtest.h>

namespace {

// The `tipart` value that makes an article a candidate for the search by prefix. The `aPeso` field
// read from `bilancia` is a separate mark.
constexpr int articoloAPeso = 5;

class TabellaArticoliTest : public ::testing::Test {
protected:
    // Without a `codbil` the default QVariant is written as NULL.
    void articolo(const QString& codice, int tipart, const QString& descrizione = QStringLiteral("ARTICOLO"),
                  const QVariant& codbil = {})
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, tipart, codbil) VALUES (?, ?, ?, ?)"),
                   {codice, descrizione, tipart, codbil});
    }

    // Every column the reader reads, in its order, written for one article and read back by code.
    std::optional<Articolo> scriviELeggi(const QVariantList& colonne)
    {
        // The list needs 14 values in the order of the columns named here. The first is the code,
        // which is also used to read the article back.
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, prezzo2, prezzo3, numpro, codrep, "
                                  "qlimite, ivart, tipart, escludopunti, bilancia, valore_app, codrepsolopunti) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   colonne);
        return articoli.cercaEsatto(base.dati(), colonne.first().toString());
    }

    BaseTemporanea base;
    TabellaArticoli articoli;
};

TEST_F(TabellaArticoliTest, leggeOgniColonnaDellArticolo)
{
    const std::optional<Articolo> a = scriviELeggi({QStringLiteral("8001234567895"), QStringLiteral("ACQUA"), 1.23, 2.5,
                                                    0.3333, 12, 4, Q_INT64_C(3000000000), 22, 1, 1, 1, 150.5, 7});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->eanare, QStringLiteral("8001234567895"));
    EXPECT_EQ(a->desart, QStringLiteral("ACQUA"));
    EXPECT_EQ(a->przpub, Valuta::daDouble(1.23));
    EXPECT_EQ(a->prezzo2, Valuta::daDouble(2.5));
    // Four decimals are kept, so 0.3333 must not be cut to cents.
    EXPECT_EQ(a->prezzo3, Valuta::daDouble(0.3333));
    EXPECT_EQ(a->numpro, 12);
    EXPECT_EQ(a->codrep, 4);
    EXPECT_EQ(a->qlimite, Q_INT64_C(3000000000));  // beyond an int
    EXPECT_EQ(a->ivart.toInt(), 22);
    EXPECT_EQ(a->tipart, 1);
    EXPECT_EQ(a->escludopunti, 1);
    EXPECT_TRUE(a->aPeso);
    EXPECT_DOUBLE_EQ(a->valoreApp, 150.5);
    EXPECT_EQ(a->codrepSoloPunti, 7);
}

// Columns without a value are none, except the list prices and points columns, which count 0.
TEST_F(TabellaArticoliTest, colonneSenzaValore)
{
    // The 14 values start as invalid QVariants, which are bound as NULL. Only the code is set,
    // since the article is read back by it.
    QVariantList colonne(14);
    colonne[0] = QStringLiteral("8001234567895");
    const std::optional<Articolo> a = scriviELeggi(colonne);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->desart);
    EXPECT_FALSE(a->przpub);
    // A missing second or third price is a plain zero, while a missing `przpub` is empty, so a
    // caller can tell "no price" from a price of zero only for the latter.
    EXPECT_EQ(a->prezzo2, Valuta());
    EXPECT_EQ(a->prezzo3, Valuta());
    EXPECT_FALSE(a->numpro);
    EXPECT_FALSE(a->codrep);
    EXPECT_FALSE(a->qlimite);
    EXPECT_TRUE(a->ivart.isNull());
    EXPECT_FALSE(a->tipart);
    EXPECT_EQ(a->escludopunti, 0);
    EXPECT_FALSE(a->aPeso);
    EXPECT_EQ(a->valoreApp, 0);
    EXPECT_EQ(a->codrepSoloPunti, 0);
}

// Only `bilancia` 1 is an article weighed at the till.
TEST_F(TabellaArticoliTest, soloBilanciaUnoEAPeso)
{
    for (const int bilancia : {0, 1, 2}) {
        const QString codice = QStringLiteral("800000000000%1").arg(bilancia);
        db::esegui(base.dati(), QStringLiteral("INSERT INTO codean (eanare, bilancia) VALUES (?, ?)"),
                   {codice, bilancia});
        // 2 is the value that matters here: a test for "not zero" would wrongly take it as
        // weighed.
        EXPECT_EQ(articoli.cercaEsatto(base.dati(), codice)->aPeso, bilancia == 1) << bilancia;
    }
}

struct CasoRicerca {
    const char* nome;
    const char* codice;
    std::optional<QString> atteso;   // the article found by `cerca`
    std::optional<QString> interno;  // what `codiceInterno` names
};

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Ricerca : public TabellaArticoliTest, public ::testing::WithParamInterface<CasoRicerca> {
protected:
    void SetUp() override
    {
        articolo(QStringLiteral("8001234567895"), 0, QStringLiteral("ACQUA"));
        // The same prefix: one not sold by weight, one of 12 characters, then the weighed ones.
        articolo(QStringLiteral("2123456000001"), 0);
        // Weighed and with the right prefix, and it sorts before "2123456000007". It would be
        // found first if the length of 13 were not checked.
        articolo(QStringLiteral("212345600000"), articoloAPeso);
        articolo(QStringLiteral("2123456000007"), articoloAPeso, QStringLiteral("MORTADELLA"));
        // A second weighed article with the same prefix: the search must return the lower code,
        // "2123456000007".
        articolo(QStringLiteral("2123456000014"), articoloAPeso);
        articolo(QStringLiteral("2123457000006"), articoloAPeso, QStringLiteral("SALAME"));
        // The one article with this prefix is not weighed, so a search for the prefix finds
        // nothing.
        articolo(QStringLiteral("2123458000005"), 0);
    }
};

TEST_P(Ricerca, codiceEsattoOArticoloPesatoDelPrefisso)
{
    const CasoRicerca& caso = GetParam();
    const QString codice = QString::fromUtf8(caso.codice);
    const std::optional<Articolo> trovato = articoli.cerca(base.dati(), codice);
    // The article is reduced to its code, so that found and not found are compared in one step.
    EXPECT_EQ(trovato ? std::optional(trovato->eanare) : std::nullopt, caso.atteso);
    EXPECT_EQ(articoli.codiceInterno(base.dati(), codice), caso.interno);
    // `esiste` is true just when the code found is the code asked for. An article reached through
    // its prefix does not count, and an empty `atteso` equals no code.
    EXPECT_EQ(articoli.esiste(base.dati(), codice), caso.atteso == codice);
}

// The lowest 13-character weighed code with the prefix 2123456, and so the expected answer for
// codes that begin that way.
const QString pesato = QStringLiteral("2123456000007");

// "2123456012345" is cut to "2123456" and leads to "2123456000007"; the digits after the prefix do
// not matter. Six characters are too few for a prefix. In "21234_6012345" the prefix is "21234_6",
// which would match "2123456" if the underscore stood for any character, and the percent sign is
// tried in the same way.
INSTANTIATE_TEST_SUITE_P(
    TabellaArticoli, Ricerca,
    ::testing::Values(CasoRicerca{"codiceEsatto", "8001234567895", QStringLiteral("8001234567895"), std::nullopt},
                      // An in-store code that is an article itself is that article.
                      CasoRicerca{"codiceInternoCheEArticolo", "2123456000001", QStringLiteral("2123456000001"),
                                  pesato},
                      CasoRicerca{"codiceInternoConPrezzo", "2123456012345", pesato, pesato},
                      CasoRicerca{"soloIlPrefisso", "2123456", pesato, pesato},
                      CasoRicerca{"prefissoSeguente", "2123457999990", QStringLiteral("2123457000006"),
                                  QStringLiteral("2123457000006")},
                      CasoRicerca{"prefissoSenzaArticoloPesato", "2123458012345", std::nullopt, std::nullopt},
                      CasoRicerca{"troppoCortoPerUnPrefisso", "212345", std::nullopt, std::nullopt},
                      CasoRicerca{"nonInterno", "8009999999999", std::nullopt, std::nullopt},
                      CasoRicerca{"nonInternoConLoStessoResto", "1123456012345", std::nullopt, std::nullopt},
                      // No character of the code acts as a pattern.
                      CasoRicerca{"sottolineatura", "21234_6012345", std::nullopt, std::nullopt},
                      CasoRicerca{"percentuale", "2%", std::nullopt, std::nullopt},
                      CasoRicerca{"percentualeNelPrefisso", "212345%012345", std::nullopt, std::nullopt},
                      CasoRicerca{"apice", "2' OR 1=1 --", std::nullopt, std::nullopt},
                      CasoRicerca{"vuoto", "", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<CasoRicerca>& info) { return std::string(info.param.nome); });

TEST_F(TabellaArticoliTest, cercaEsattoNonPassaPerIlCodiceInterno)
{
    articolo(pesato, articoloAPeso);
    // `cerca` would reach the weighed article from this code by its prefix; the exact search must
    // not.
    EXPECT_FALSE(articoli.cercaEsatto(base.dati(), QStringLiteral("2123456012345")));
    EXPECT_TRUE(articoli.cercaEsatto(base.dati(), pesato));
}

TEST_F(TabellaArticoliTest, codiceBilanciaPrendeIlPrimoArticoloInOrdineDiCodice)
{
    articolo(QStringLiteral("8000000000002"), 0, QStringLiteral("SECONDO"), QStringLiteral("000123"));
    // Written after the higher code, so that the order of insertion cannot give the expected
    // answer by chance.
    articolo(QStringLiteral("8000000000001"), 0, QStringLiteral("PRIMO"), QStringLiteral("000123"));
    articolo(QStringLiteral("8000000000003"), 0, QStringLiteral("ALTRO"), QStringLiteral("000124"));

    const std::optional<Articolo> trovato = articoli.cercaPerCodiceBilancia(base.dati(), QStringLiteral("000123"));
    ASSERT_TRUE(trovato);
    EXPECT_EQ(trovato->eanare, QStringLiteral("8000000000001"));
    EXPECT_EQ(trovato->desart, QStringLiteral("PRIMO"));
    EXPECT_EQ(articoli.cercaPerCodiceBilancia(base.dati(), QStringLiteral("000124"))->desart, QStringLiteral("ALTRO"));
    // No article has this scale code, and the result is empty instead of the nearest one.
    EXPECT_FALSE(articoli.cercaPerCodiceBilancia(base.dati(), QStringLiteral("000125")));
    // The scale code is compared as it is, not as a number or a prefix.
    EXPECT_FALSE(articoli.cercaPerCodiceBilancia(base.dati(), QStringLiteral("123")));
    EXPECT_FALSE(articoli.cercaPerCodiceBilancia(base.dati(), QStringLiteral("00012")));
}

TEST_F(TabellaArticoliTest, senzaTabellaArticoliSegnalaLErrore)
{
    // Without the table a search must throw. An empty result would look like an article that does
    // not exist.
    db::esegui(base.dati(), QStringLiteral("DROP TABLE codean"));
    EXPECT_THROW(articoli.cerca(base.dati(), QStringLiteral("8001234567895")), db::ErroreDatabase);
    EXPECT_THROW(articoli.esiste(base.dati(), QStringLiteral("8001234567895")), db::ErroreDatabase);
}

// The points read every code as written, whatever characters it holds, and only the codes asked for.
TEST_F(TabellaArticoliTest, perPuntiLeggeOgniCodiceComeScritto)
{
    // Quotes, a backslash, a tab, a control character, letters outside ASCII, outer spaces and the
    // empty code: text that would change if the list of codes were quoted, escaped or trimmed
    // wrongly on its way to the database.
    const QStringList codici = {QStringLiteral("8001234567895"), QStringLiteral("AB\"C"), QStringLiteral("A\\B"),
                                QStringLiteral("A\tB") + QChar(1), QStringLiteral("CAFFÈ 2€"), QStringLiteral(" 12 "),
                                QStringLiteral("")};
    for (const QString& codice : codici) articolo(codice, 0);
    articolo(QStringLiteral("ALTRO"), 0);

    // "ASSENTE" and "12" are asked for but not in the table, where " 12 " is a different code.
    // "ALTRO" is in the table but not asked for. The size check below fails if one of the three
    // gets in.
    const QHash<QString, Articolo> trovati =
        articoli.cercaPerPunti(base.dati(), codici + QStringList{QStringLiteral("ASSENTE"), QStringLiteral("12")});
    EXPECT_EQ(trovati.size(), codici.size());
    for (const QString& codice : codici) {
        const auto trovato = trovati.constFind(codice);
        // The iterator is checked before it is used, as a missing code gives the end of the hash.
        ASSERT_NE(trovato, trovati.cend()) << qPrintable(codice);
        EXPECT_EQ(trovato->eanare, codice);
    }
}

}  // namespace
