// A receipt left open or suspended over the year's end, or by no till, is found by the sale screen and
// ended there; the daily closing names it until then, and runs once it is ended.

#include "pagamentoSchermo.h"

#include "sale/scontriniRiportati.h"
#include "shell/chiusuraFiscale.h"
#include "support/variabileAmbiente.h"
#include "till/stampaInSospeso.h"
#include "till/storicoScontrini.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

struct CasoAnnoPrecedente {
    const char* nome;
    int anno;            // of the line left behind
    QVariant codutente;  // Null: an old database's line
    bool sospeso;
    const char* fine;  // "contanti" pays it, "annSco" cancels it
    int numeroRipreso;  // the number of the working year it is ended under
};

class ScontrinoAnnoPrecedente : public PagamentoSchermo, public ::testing::WithParamInterface<CasoAnnoPrecedente> {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET annulla_scontrino = '1', sospendi_scontrino = '1'"));
        // The closing program's till: no printer, so only the transfer and the resets.
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET nrcassa = 1, tipoporta = NULL"));
    }

    // PASTA rung up at 23:50 on 31 December, receipt 30, progressive 5.
    void lasciaRiga(const CasoAnnoPrecedente& caso) const
    {
        db::esegui(base.dati(),
                   QStringLiteral(
                       "INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, bdator, bora, numcassa, codutente, "
                       "tiporecord, prezzo, quantita, totrig, descrizione, eanrig, codrep, iva, operatore, bflag2, "
                       "bflag3) VALUES (?, 30, 1, 5, ?, ?, 1, ?, 3, 12.5, 1, 12.5, 'PASTA', ?, 1, '22', 1, ?, 'P')"),
                   {caso.anno, QStringLiteral("%1-12-31 00:00:00").arg(caso.anno),
                    QStringLiteral("%1-12-31 23:50:00").arg(caso.anno), caso.codutente, codicePasta,
                    caso.sospeso ? QStringLiteral("S") : QString()});
    }

    // The closing program the build made, as the menu runs it.
    EsitoChiusura chiusuraFiscale() const
    {
        const QString programma = QDir(qEnvironmentVariable("VESK_BIN_DIR")).filePath(QStringLiteral("chiusura"));
        return eseguiProgrammaChiusura(programma, base.unita(), nullptr);
    }

    // The closing's sign of life is a local socket: in this test's own folder.
    QTemporaryDir cartellaTemporanea;
    VariabileAmbiente tmp{"TMPDIR", cartellaTemporanea.path().toLocal8Bit()};
};

TEST_P(ScontrinoAnnoPrecedente, trovatoInVenditaChiusoPoiLaChiusuraFiscale)
{
    const CasoAnnoPrecedente& caso = GetParam();
    lasciaRiga(caso);

    // The closing names the receipt and where to end it.
    const std::optional<QString> rifiuto = scontrinoCheFermaLaChiusura(base.dati(), 1);
    ASSERT_TRUE(rifiuto);
    EXPECT_TRUE(rifiuto->contains(QStringLiteral("Scontrino n. 30 del %1").arg(caso.anno)))
        << rifiuto->toStdString();
    EXPECT_TRUE(rifiuto->contains(QStringLiteral("VENDITA"))) << rifiuto->toStdString();

    // VENDITA finds it: in progress, or waiting for the suspend key.
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::ok).rispondi(rispostaMsg::si);
    ASSERT_TRUE(apri());
    ASSERT_EQ(msgBox.testi().size(), 1);
    EXPECT_TRUE(msgBox.testi()[0].startsWith(
        QStringLiteral("ATTENZIONE!!! Lo scontrino n. 30 del %1, rimasto aperto, è ora lo scontrino n. %2 del 2024.")
            .arg(caso.anno)
            .arg(caso.numeroRipreso)))
        << msgBox.testi()[0].toStdString();
    if (caso.sospeso) {
        EXPECT_TRUE(controllo("sosSco")->premuto());
        EXPECT_NE(statoCondiviso().numeroDocumento, caso.numeroRipreso);
        schermo->mostraFunzioni();
        premi("sosSco");
    }
    EXPECT_EQ(statoCondiviso().numeroDocumento, caso.numeroRipreso);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    EXPECT_EQ(casella("totcow"), QStringLiteral("12,50"));
    EXPECT_EQ(righe(caso.numeroRipreso, QStringLiteral("bannoc, codutente, COALESCE(TRIM(bflag2), '')")),
              (QList<QVariantList>{{2024, 1, QString()}}));

    if (QByteArray(caso.fine) == "annSco") schermo->mostraFunzioni();
    premi(caso.fine);
    EXPECT_EQ(righe(caso.numeroRipreso, QStringLiteral("DISTINCT bflag3")), (QList<QVariantList>{{QStringLiteral("S")}}));
    // The whole receipt under the day it was ended.
    EXPECT_EQ(righe(caso.numeroRipreso, QStringLiteral("DISTINCT bdator")),
              (QList<QVariantList>{{QStringLiteral("2024-05-10 00:00:00")}}));
    EXPECT_EQ(scontrinoCheFermaLaChiusura(base.dati(), 1), std::nullopt);

    // The day closes: every line reaches the archive.
    EXPECT_EQ(chiusuraFiscale(), EsitoChiusura::riuscita);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toInt(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM venmo WHERE bnumer = ? AND descrizione = 'PASTA'"),
                     {caso.numeroRipreso})
                  .toInt(),
              1);

    // The history and its reprint find the receipt whole, and the day's sales for head office hold its goods.
    const QDate oggi(2024, 5, 10);
    const qint64 progressivo =
        valore(QStringLiteral("SELECT progressivo FROM venmo WHERE bnumer = ? LIMIT 1"), {caso.numeroRipreso})
            .toLongLong();
    const ScontrinoStorico storico =
        StoricoScontrini::scontrino(base.dati(), PeriodoScontrini::chiusure, oggi, progressivo);
    QStringList descrizioni;
    for (const RigaMovimento& r : storico.righe) descrizioni << r.descrizione;
    EXPECT_EQ(storico.righe.size(),
              valore(QStringLiteral("SELECT COUNT(*) FROM venmo WHERE bnumer = ?"), {caso.numeroRipreso}).toInt());
    EXPECT_TRUE(descrizioni.contains(QStringLiteral("PASTA"))) << descrizioni.join(u',').toStdString();
    QSqlQuery vendite = righeVenditeDelGiorno(base.dati(), oggi);
    QStringList venduti;
    while (vendite.next()) venduti << vendite.value(7).toString();
    EXPECT_TRUE(venduti.contains(QStringLiteral("PASTA"))) << venduti.join(u',').toStdString();
}

// The counters stand at 41: a receipt of the year before, or of no till, takes 42.
INSTANTIATE_TEST_SUITE_P(
    FineAnno, ScontrinoAnnoPrecedente,
    ::testing::Values(CasoAnnoPrecedente{"sospesoIl31Dicembre", 2023, 1, true, "contanti", 42},
                      CasoAnnoPrecedente{"apertoIl31Dicembre", 2023, 1, false, "annSco", 42},
                      CasoAnnoPrecedente{"apertoSenzaCassa", 2024, QVariant(), false, "contanti", 42},
                      CasoAnnoPrecedente{"sospesoSenzaCassaIl31Dicembre", 2023, QVariant(), true, "annSco", 42}),
    [](const ::testing::TestParamInfo<CasoAnnoPrecedente>& info) { return std::string(info.param.nome); });

// Suspended before midnight and ended after it: every line of the receipt, those rung up before the
// suspension too, is stored under the day it was ended.
TEST_F(PagamentoSchermo, sospesoPrimaDiMezzanotteFinitoDopoSuUnGiorno)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET sospendi_scontrino = '1'"));
    orologioFisso.imposta(QDateTime(QDate(2024, 5, 10), QTime(23, 50)));
    MsgBoxScriptata msgBox;
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    const int numero = statoCondiviso().numeroDocumento;
    schermo->mostraFunzioni();
    premi("sosSco");
    orologioFisso.imposta(QDateTime(QDate(2024, 5, 11), QTime(0, 10)));
    schermo->mostraFunzioni();
    premi("sosSco");
    ASSERT_EQ(statoCondiviso().numeroDocumento, numero);
    vendi(codicePasta);
    premi("contanti");
    EXPECT_EQ(righe(numero, QStringLiteral("DISTINCT bflag3")), (QList<QVariantList>{{QStringLiteral("S")}}));
    EXPECT_EQ(righe(numero, QStringLiteral("DISTINCT bdator")),
              (QList<QVariantList>{{QStringLiteral("2024-05-11 00:00:00")}}));
    const qint64 progressivo =
        valore(QStringLiteral("SELECT progressivo FROM movimenti WHERE bnumer = ? LIMIT 1"), {numero}).toLongLong();
    const ScontrinoStorico storico =
        StoricoScontrini::scontrino(base.dati(), PeriodoScontrini::corrente, QDate(2024, 5, 11), progressivo);
    EXPECT_EQ(storico.righe.size(), righe(numero, QStringLiteral("bns")).size());
}

// Suspended in the year before while a receipt of this year waits suspended too: each is resumed on
// its own, and the one in progress stays the only open one.
TEST_F(PagamentoSchermo, dueSospesiSiRiprendonoUnoAllaVolta)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET sospendi_scontrino = '1'"));
    for (const int anno : {2023, 2024})
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, codutente, tiporecord, "
                                  "prezzo, quantita, totrig, descrizione, eanrig, codrep, iva, bflag2, bflag3) "
                                  "VALUES (?, ?, 1, 5, 1, 3, 12.5, 1, 12.5, 'PASTA', ?, 1, '22', 'S', 'P')"),
                   {anno, anno == 2023 ? 30 : 40, codicePasta});
    MsgBoxScriptata msgBox;
    ASSERT_TRUE(apri());
    // 2023/30 is 42 now; neither suspended receipt is the one in progress.
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    schermo->mostraFunzioni();
    premi("sosSco");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 40);
    EXPECT_EQ(valore(QStringLiteral("SELECT bflag2 FROM movimenti WHERE bnumer = 42")).toString(), QStringLiteral("S"));
    premi("contanti");
    EXPECT_TRUE(controllo("sosSco")->premuto());
    schermo->mostraFunzioni();
    premi("sosSco");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(casella("totcow"), QStringLiteral("12,50"));
}

struct CasoNumeri {
    const char* nome;
    QList<std::pair<int, int>> aperti;  // year and number of each open receipt; 2024/42 is the till's own
};

class NumeriDopoIlRiporto : public PagamentoSchermo, public ::testing::WithParamInterface<CasoNumeri> {};

// However many receipts are taken over, each ends under a number and a daily progressive of its own, and
// the receipt after them goes on from the last.
TEST_P(NumeriDopoIlRiporto, nessunNumeroNeProgressivoDueVolte)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET sospendi_scontrino = '1'"));
    for (const auto& [anno, numero] : GetParam().aperti)
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, codutente, tiporecord, "
                                  "prezzo, quantita, totrig, descrizione, eanrig, codrep, iva, bflag2, bflag3) "
                                  "VALUES (?, ?, 1, ?, 1, 3, 12.5, 1, 12.5, 'PASTA', ?, 1, '22', ' ', 'P')"),
                   {anno, numero, anno == 2024 ? 8 : 5, codicePasta});
    MsgBoxScriptata msgBox;
    ASSERT_TRUE(apri());
    // Each open receipt paid, the suspended ones resumed first.
    for (int volta = 0; volta < 6 && valore(QStringLiteral("SELECT 1 FROM movimenti WHERE bflag3 = 'P'")).isValid();
         ++volta) {
        if (statoCondiviso().statoScontrinoCorrente != QStringLiteral("A")) {
            schermo->mostraFunzioni();
            premi("sosSco");
        }
        premi("contanti");
    }
    vendi(codicePasta);
    premi("contanti");
    EXPECT_FALSE(valore(QStringLiteral("SELECT 1 FROM movimenti WHERE bflag3 = 'P'")).isValid());
    const QList<QVariantList> scontrini = datiVendita::righeLette(
        base.dati(),
        QStringLiteral("SELECT bnumer, progressivo FROM movimenti WHERE bannoc = 2024 AND bns = 1 ORDER BY bnumer"),
        {});
    EXPECT_EQ(scontrini, (QList<QVariantList>{{42, 8}, {43, 9}, {44, 10}})) << msgBox.testi().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    FineAnno, NumeriDopoIlRiporto,
    ::testing::Values(CasoNumeri{"dueDellAnnoPrima", {{2023, 30}, {2023, 31}}},
                      CasoNumeri{"unoDellAnnoPrimaConUnoInCorso", {{2024, 42}, {2023, 30}}}),
    [](const ::testing::TestParamInfo<CasoNumeri>& info) { return std::string(info.param.nome); });

// A receipt of the year before whose print the device holds in part, while an invoice numbered 42 is
// held too: the receipt takes receipt number 42 all the same, its held print with it; the invoice's
// row stays the invoice's.
TEST_F(CassaDiProva, unaFatturaTenutaNonToglieUnNumeroAgliScontrini)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, codutente, tiporecord, prezzo, "
                              "quantita, totrig, descrizione, codrep, iva, bflag2, bflag3) "
                              "VALUES (2023, 30, 1, 5, 1, 3, 12.5, 1, 12.5, 'PASTA', 1, '22', ' ', 'P')"));
    StampaInSospeso fattura;
    fattura.documento = documentoInSospeso::fattura;
    fattura.anno = 2024;
    fattura.numero = 42;
    fattura.comandi = fattura.intero = QStringList{QStringLiteral("FATTURA")};
    fattura.fermo = StampaInSospeso::Fermo::noto;
    salvaStampaInSospeso(base.dati(), fattura);
    StampaInSospeso scontrino = fattura;
    scontrino.documento = documentoInSospeso::scontrino;
    scontrino.anno = 2023;
    scontrino.numero = 30;
    scontrino.comandi = scontrino.intero = QStringList{QStringLiteral("SCONTRINO")};
    salvaStampaInSospeso(base.dati(), scontrino);

    const QList<ScontrinoRiportato> riportati = riportaScontriniAperti(base.dati(), anno, 1);
    ASSERT_EQ(riportati.size(), 1);
    EXPECT_EQ(riportati[0].numero, 42);
    EXPECT_FALSE(riportati[0].sospeso);
    const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(base.dati(), anno, 42);
    ASSERT_TRUE(tenuto);
    EXPECT_EQ(tenuto->comandi, QStringList{QStringLiteral("SCONTRINO")});
    const std::optional<StampaInSospeso> tenuta = leggiFatturaInSospeso(base.dati(), anno, 42);
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->comandi, QStringList{QStringLiteral("FATTURA")});
}

}  // namespace
