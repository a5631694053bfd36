/*
 * Checks the path from a typed or scanned text, made of quantity, X and code, to a stored receipt
 * line or a refusal. Tests prepare articles, departments and customers in a BancoCodici, call
 * cercaArticolo() or the repeat key, then look at the rows written, the messages recorded and the
 * alarms counted. Replies and the scale's weight are set before the call, because the dialogs are
 * answered while it runs.
 */
#include "bancoCodici.h"

#include "db/aggiornamentoSchema.h"
#include "sale/limitiTessera.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString ean = QStringLiteral("8007654987017");
const QString tessera = QStringLiteral("2800001000015");

// prepara runs on a new BancoCodici before the search. messaggio is compared exactly, capitals
// included: "Iva reparto" and "Iva Reparto" below are two different refusals.
struct CasoRifiuto {
    const char* nome;
    std::function<void(BancoCodici&)> prepara;
    const char* testo;
    const char* messaggio;
    bool allarme;
};

class RifiutoRicerca : public ::testing::TestWithParam<CasoRifiuto> {};

TEST_P(RifiutoRicerca, messaggioSenzaRiga)
{
    const CasoRifiuto& caso = GetParam();
    BancoCodici banco;
    caso.prepara(banco);
    banco.ricerca.cercaArticolo(QString::fromLatin1(caso.testo));

    // Exactly one message, so a refused search must stop at the first failed check. It is an
    // ASSERT because first() below needs a list that is not empty.
    ASSERT_EQ(banco.messaggi.testi(), QStringList{QString::fromUtf8(caso.messaggio)});
    EXPECT_EQ(banco.messaggi.mostrati().first().stile, 305);
    EXPECT_EQ(banco.allarmi(), caso.allarme ? 1 : 0);
    EXPECT_TRUE(banco.righe().isEmpty());
}

// In the first case the article exists, but three characters stand before the X. In the fourth an
// article shares the first seven digits but is not given tipart 5, so the prefix does not count;
// codiceInternoTrovatoPerIPrimiSetteCaratteri searches the same code with tipart 5 and finds it.
INSTANTIATE_TEST_SUITE_P(
    TabellaRifiuti, RifiutoRicerca,
    ::testing::Values(
        CasoRifiuto{"treCaratteriPrimaDellaX", [](BancoCodici& b) { b.articolo(ean, 1); }, "100X8007654987017",
                    "ATTENZIONE!!! Codice non trovato...", true},
        CasoRifiuto{"codiceInesistente", [](BancoCodici&) {}, "1X8001111111113",
                    "ATTENZIONE!!! Codice 8001111111113 errato...", true},
        CasoRifiuto{"esplosioneSpentaCodice99CercatoComeGli Altri", [](BancoCodici&) {}, "1X9901234123453",
                    "ATTENZIONE!!! Codice 9901234123453 errato...", true},
        CasoRifiuto{"interno2NonPesatoNonValePerIlPrefisso",
                    [](BancoCodici& b) { b.articolo(QStringLiteral("2123456000000"), 1); }, "1X2123456001501",
                    "ATTENZIONE!!! Codice 2123456001501 errato...", true},
        CasoRifiuto{"regaloSenzaTessera",
                    [](BancoCodici& b) {
                        b.articolo(ean, 1, {{"tipart", 2}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Non puoi inserire un articolo da regalo senza una tessera ...",
                    true},
        CasoRifiuto{"puntiNonSufficienti",
                    [](BancoCodici& b) {
                        b.articolo(ean, 1, {{"tipart", 2}, {"valore_app", 10}});
                        b.cliente(tessera, 5);
                        b.vendita.tesseraScontrino = tessera;
                    },
                    "1X8007654987017", "ATTENZIONE!!! Punti non sufficienti per l'articolo da regalo...", true},
        CasoRifiuto{"valoreRepartoNonSufficiente",
                    [](BancoCodici& b) {
                        // 100 points cover the 10 asked, so only the department can refuse: the
                        // gift takes 5 off in department 1, where this receipt has nothing yet.
                        b.articolo(ean, -5, {{"tipart", 2}, {"valore_app", 10}, {"codrepsolopunti", 1}});
                        b.cliente(tessera, 100);
                        b.vendita.tesseraScontrino = tessera;
                    },
                    "1X8007654987017", "ATTENZIONE!!! Valore reparto non sufficiente per l'articolo da regalo...",
                    true},
        CasoRifiuto{"repartoZero",
                    [](BancoCodici& b) {
                        b.articolo(ean, 1, {{"codrep", 0}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice reparto uguale a zero ...", true},
        CasoRifiuto{"repartoInesistente",
                    [](BancoCodici& b) {
                        b.articolo(ean, 1, {{"codrep", 7}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice reparto non esiste ...", true},
        CasoRifiuto{"ivaArticoloInesistente",
                    [](BancoCodici& b) {
                        b.articolo(ean, 1, {{"ivart", 5}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice Iva Articolo non esiste ...", true},
        CasoRifiuto{"ivaRepartoVuotaNonPrendeIl10",
                    [](BancoCodici& b) {
                        // Two blanks are not the same as no tax code: they are refused, while a
                        // department without any is accepted in
                        // repartoSenzaIvaUsaIl10EDitronAmmetteIl40.
                        b.reparto(2, QStringLiteral("CASA"), {}, QStringLiteral("  "), 2);
                        b.articolo(ean, 1, {{"codrep", 2}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice Iva reparto non esiste ...", true},
        CasoRifiuto{"ivaRepartoInesistente",
                    [](BancoCodici& b) {
                        b.reparto(2, QStringLiteral("CASA"), {}, QStringLiteral("21"), 2);
                        b.articolo(ean, 1, {{"codrep", 2}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice Iva Reparto non esiste ...", true},
        CasoRifiuto{"repartoOltre40ConDitron",
                    [](BancoCodici& b) {
                        statoCondiviso().tipoStampante = TipoStampante::ditron;
                        b.reparto(41, QStringLiteral("VARIE"), {}, QStringLiteral("22"), 0);
                        b.articolo(ean, 1, {{"codrep", 41}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice reparto non ammesso per questo tipo di cassa ...", false},
        CasoRifiuto{"ivaZero",
                    [](BancoCodici& b) {
                        // The rate 00 is in the table, so this refusal is for a zero code and not
                        // for a missing rate.
                        db::esegui(b.dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('00', 0)"));
                        b.articolo(ean, 1, {{"ivart", 0}});
                    },
                    "1X8007654987017", "ATTENZIONE!!! Codice iva uguale a zero ...", false}),
    [](const ::testing::TestParamInfo<CasoRifiuto>& info) {
        std::string nome = info.param.nome;
        // GoogleTest does not accept spaces in test names, and one nome above has one.
        std::erase(nome, ' ');
        return nome;
    });

TEST(Ricerca, codiceInternoTrovatoPerIPrimiSetteCaratteri)
{
    BancoCodici banco;
    // Found by 2123456 alone. The digits 00150 that follow give 1.50, and the article's own 25.00
    // is not used.
    banco.articolo(QStringLiteral("2123456000000"), 25.00, {{"tipart", 5}, {"desart", QStringLiteral("PROSCIUTTO")}});
    banco.ricerca.cercaArticolo(QStringLiteral("1X2123456001501"));

    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].eanrig, QStringLiteral("2123456001501"));
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("PROSCIUTTO"));
    EXPECT_EQ(righe[0].prezzo, 1.50);  // characters 8-12 of the code, in cents
    EXPECT_EQ(righe[0].iva, QStringLiteral("22"));
}

TEST(Ricerca, repartoSenzaIvaUsaIl10EDitronAmmetteIl40)
{
    BancoCodici banco;
    statoCondiviso().tipoStampante = TipoStampante::ditron;
    // 40 is the last department this printer type takes; 41 is in the refusal table.
    banco.reparto(40, QStringLiteral("VARIE"), {}, {}, 0);
    banco.articolo(ean, 2.00, {{"codrep", 40}});
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);

    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.vendita.riga.codiceIvaReparto, QString());  // cleared by the line writer afterwards
    EXPECT_EQ(banco.righe()[0].codrep, 40);
}

// The card's limit counts only what was stored: a refused quantity is not counted, and a void gives
// its quantity back.
// A line whose count for the card cannot be stored is not stored either: the limit stays true.
TEST(Ricerca, rigaEConteggioDellaTesseraInsiemeONiente)
{
    BancoCodici banco;
    banco.articolo(ean, 1.00, {{"qlimite", 5}});
    banco.cliente(tessera);
    banco.vendita.tesseraScontrino = tessera;
    // The trigger makes each insert into qartlimite fail. The receipt line must then be missing
    // too, otherwise goods would be sold without counting against the limit.
    db::esegui(banco.dati(),
               QStringLiteral("CREATE TRIGGER conteggioRifiutato BEFORE INSERT ON qartlimite "
                              "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    banco.ricerca.cercaArticolo(QStringLiteral("3X") + ean);

    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_EQ(quantitaAcquistata(banco.dati(), tessera, ean), 0);
    ASSERT_EQ(banco.messaggi.testi().size(), 1);
    const QString messaggio = banco.messaggi.testi()[0];
    // The message names the database file that failed but leaves out the text of the database
    // error.
    EXPECT_TRUE(messaggio.contains(QStringLiteral("dati.mdb"))) << messaggio.toStdString();
    EXPECT_FALSE(messaggio.contains(QStringLiteral("disco pieno"))) << messaggio.toStdString();
}

TEST(Ricerca, limiteDellaTesseraContaSoloLeRigheScritte)
{
    BancoCodici banco;
    banco.articolo(ean, 1.00, {{"qlimite", 5}});
    banco.cliente(tessera);
    banco.vendita.tesseraScontrino = tessera;
    const auto conteggio = [&] { return quantitaAcquistata(banco.dati(), tessera, ean); };
    const QString limite = QStringLiteral("ATTENZIONE!!! Quantità venduta superiore a quella stabilita ...");

    // 3 + 2 = 5 reaches the limit without passing it, so both lines are stored. One more would
    // make 6 and is refused, with no row and no change in the count.
    banco.ricerca.cercaArticolo(QStringLiteral("3X") + ean);
    banco.ricerca.cercaArticolo(QStringLiteral("2X") + ean);
    EXPECT_EQ(conteggio(), 5);
    EXPECT_EQ(banco.righe().size(), 2);

    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);
    EXPECT_EQ(banco.messaggi.testi(), QStringList{limite});
    EXPECT_EQ(banco.allarmi(), 1);
    EXPECT_EQ(conteggio(), 5);
    EXPECT_EQ(banco.righe().size(), 2);
    EXPECT_EQ(banco.vendita.riga.limiteQuantitaSuperato, -1);

    // The mode serves one line only: the first 2X is stored as -2 and takes the count from 5 to 3.
    // The second, with nothing reset by the test, is an ordinary sale and brings it back to 5.
    statoCondiviso().modoStorno = 1;
    banco.ricerca.cercaArticolo(QStringLiteral("2X") + ean);
    ASSERT_EQ(banco.righe().size(), 3);
    EXPECT_EQ(banco.righe()[2].quantita, -2);
    EXPECT_EQ(conteggio(), 3);

    banco.ricerca.cercaArticolo(QStringLiteral("2X") + ean);
    EXPECT_EQ(banco.righe().size(), 4);
    EXPECT_EQ(conteggio(), 5);

    // A stored line deleted later gives its quantity back, never below nothing.
    restituisciQuantitaAcquistata(banco.dati(), tessera, ean, 2);
    EXPECT_EQ(conteggio(), 3);
    // 3 - 9 would be -6; the count stops at 0.
    restituisciQuantitaAcquistata(banco.dati(), tessera, ean, 9);
    EXPECT_EQ(conteggio(), 0);
}

// An older till lacks `qartlimite`: the updater makes it from its list, and the card's count still
// finds its row by article and card.
TEST(Ricerca, limiteDellaTesseraSuBaseAggiornata)
{
    BancoCodici banco;
    db::esegui(banco.dati(), QStringLiteral("DROP TABLE qartlimite"));
    ASSERT_TRUE(aggiornaSchema(banco.dati(), db::TipoDatabase::Dati).riuscito);
    banco.articolo(ean, 1.00, {{"qlimite", 5}});
    banco.cliente(tessera);
    banco.vendita.tesseraScontrino = tessera;

    // The first search creates the card's row and the second must find it again, so that the count
    // is 2 + 1 = 3 and not two separate counts.
    banco.ricerca.cercaArticolo(QStringLiteral("2X") + ean);
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);

    EXPECT_TRUE(banco.messaggi.testi().isEmpty()) << banco.messaggi.testi().join('\n').toStdString();
    EXPECT_EQ(banco.righe().size(), 2);
    EXPECT_EQ(quantitaAcquistata(banco.dati(), tessera, ean), 3);
}

TEST(Ricerca, ripetiUltimoRispettaIlLimiteDellaTessera)
{
    BancoCodici banco;
    banco.articolo(ean, 1.00, {{"qlimite", 2}});
    banco.cliente(tessera);
    banco.vendita.tesseraScontrino = tessera;
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);
    // The repeat key meets the same limit as a scan: the count goes from 1 to 2, and the next
    // press, which would make 3, is refused.
    banco.immissione.ripUlt_Click();
    EXPECT_EQ(quantitaAcquistata(banco.dati(), tessera, ean), 2);
    banco.immissione.ripUlt_Click();

    EXPECT_EQ(banco.righe().size(), 2);
    EXPECT_EQ(quantitaAcquistata(banco.dati(), tessera, ean), 2);
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Quantità venduta superiore a quella stabilita ...")});
}

// A line the card's limit refused still becomes the previous line: the repeat key repeats it and is
// refused again, rather than repeating the line before. A weighed article is refused without weighing.
TEST(Ricerca, rigaRifiutataDalLimiteDiventaLaPrecedente)
{
    const QString altro = QStringLiteral("8001234567897");
    const QString limite = QStringLiteral("ATTENZIONE!!! Quantità venduta superiore a quella stabilita ...");
    // Both rounds must end alike: the limit is checked before the weighing is asked for.
    for (const bool aPeso : {false, true}) {
        SCOPED_TRACE(aPeso);
        BancoCodici banco;
        banco.articolo(altro, 2.00);
        banco.articolo(ean, 1.00, {{"qlimite", 1}, {"bilancia", aPeso ? 1 : 0}});
        banco.cliente(tessera);
        banco.vendita.tesseraScontrino = tessera;
        // Matters only in the weighed round. The line weighs 0.5 there, yet it uses up 1 of the
        // limit, as the last check of the loop shows.
        banco.appoggi.peso = 0.5;
        banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);
        banco.ricerca.cercaArticolo(QStringLiteral("1X") + altro);
        // In the weighed round the first sale has already shown its weighing request, so only
        // messages after this point are compared.
        const qsizetype richieste = banco.messaggi.testi().size();
        banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);
        EXPECT_EQ(banco.messaggi.testi().mid(richieste), QStringList{limite});  // no weighing asked
        // The last stored line is altro, but the refused article has taken its place as the
        // previous one, so the repeat key below asks for it and meets the limit a second time.
        EXPECT_EQ(banco.vendita.riga.codicePrecedente, ean);

        banco.immissione.ripUlt_Click();
        EXPECT_EQ(banco.messaggi.testi().mid(richieste), (QStringList{limite, limite}));
        ASSERT_EQ(banco.righe().size(), 2);
        EXPECT_EQ(banco.righe()[1].eanrig, altro);
        EXPECT_EQ(quantitaAcquistata(banco.dati(), tessera, ean), 1);
    }
}

// --- weighing ---

class Pesata : public ::testing::Test {
protected:
    void SetUp() override { banco.articolo(ean, 12.50, {{"bilancia", 1}, {"desart", QStringLiteral("MELE")}}); }

    // value(0) gives an empty string when nothing was shown, so a missing request fails the
    // comparison instead of reading past the list.
    QString richiesta() const { return banco.messaggi.testi().value(0); }

    BancoCodici banco;
};

TEST_F(Pesata, annullaNonScriveELoScannerRiprende)
{
    // 2 is the answer that cancels the weighing.
    banco.messaggi.rispondi(2);
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);

    EXPECT_EQ(richiesta(),
              QStringLiteral("Prodotto venduto a peso.Posare il prodotto sulla Bilancia e poi premere OK "
                             "MELE - prezzo 12,5 ?"));
    EXPECT_EQ(banco.messaggi.mostrati().first().stile, 257);
    // The scanner is suspended for the weighing and must be resumed after a cancel too, or it
    // would stay suspended for the next article.
    EXPECT_EQ(banco.appoggi.chiamate, (QStringList{QStringLiteral("sospendi"), QStringLiteral("riprendi")}));
    EXPECT_TRUE(banco.righe().isEmpty());
}

TEST_F(Pesata, pesoZeroChiedeDiRipetere)
{
    // No reply is queued, so the default answer lets the weighing go on. The zero weight then
    // brings a second message, with no alarm and no row.
    banco.appoggi.peso = 0.0;
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);

    ASSERT_EQ(banco.messaggi.testi().size(), 2);
    EXPECT_EQ(banco.messaggi.testi()[1],
              QStringLiteral("Valore pesata non corretto . Sollevare  il prodotto dalla "
                             "Bilancia e ripetere l'operazione  ?"));
    EXPECT_EQ(banco.messaggi.mostrati()[1].stile, 0);
    EXPECT_EQ(banco.allarmi(), 0);
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_EQ(banco.appoggi.chiamate.last(), QStringLiteral("riprendi"));
}

TEST_F(Pesata, pesoDellaBilanciaComeQuantita)
{
    banco.appoggi.peso = 1.25;
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);

    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].quantita, 1.25);
    // 15.625 is exact in binary, so this is a true tie: rounding half up would give 15.63.
    EXPECT_EQ(banco.righe()[0].totrig, 15.62);  // 12,50 x 1,25 = 15,625, half to even
    // Back to 0 once the line is stored, so that this weight does not pass to the next article.
    EXPECT_EQ(banco.vendita.riga.pesoBilancia, 0);
}

TEST_F(Pesata, prezzoDellOffertaSoloDopoLaSuaOra)
{
    // numpro ties the article to offer 7, which covers 10 to 20 May but only between 14:00 and
    // 20:00. The 1899-12-30 in the hour columns is just the date part of a time.
    db::esegui(banco.dati(), QStringLiteral("UPDATE codean SET numpro = 7 WHERE eanare = ?"), {ean});
    db::esegui(banco.dati(),
               QStringLiteral("INSERT INTO offerte (offerta, data_inizio, data_fine, ora_inizio, ora_fine, prezzo) "
                              "VALUES (7, '2024-05-10 00:00:00', '2024-05-20 00:00:00', '1899-12-30 14:00:00', "
                              "'1899-12-30 20:00:00', 9.9)"));
    // Both weighings are cancelled, since the test needs only the price shown in each request.
    banco.messaggi.rispondi(2).rispondi(2);
    banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);  // 10:30
    {
        // The clock is declared before the object that uses it, so it is destroyed after it when
        // the block ends.
        OrologioFisso pomeriggio(QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
        ImpostazioneOrologio impostazione(pomeriggio);
        banco.ricerca.cercaArticolo(QStringLiteral("1X") + ean);
    }
    ASSERT_EQ(banco.messaggi.testi().size(), 2);
    EXPECT_TRUE(banco.messaggi.testi()[0].endsWith(QStringLiteral("MELE - prezzo 12,5 ?")));
    EXPECT_TRUE(banco.messaggi.testi()[1].endsWith(QStringLiteral("MELE - prezzo 9,9 ?")));
}

}  // namespace
