/*
 * Checks the functions behind the settings panels, the `info` rows and the command queue, each
 * test on its own BaseTemporanea. A panel is a struct of box texts: a leggi function fills it from
 * the database, and a conferma function checks it, then stores the values and rewrites the texts
 * in their display form. A refusal comes back as an optional naming the box and the message; an
 * empty optional means saved. Results are read back with `valore` in plain SQL, so reading and
 * saving are checked apart.
 */
#include "db/database.h"
#include "masterdata/impostazioniGenerali.h"
#include "masterdata/regoleFunzioni.h"
#include "masterdata/statoInfo.h"
#include "support/baseTemporanea.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

namespace {

QVariant valore(const QSqlDatabase& dati, const QString& sql)
{
    QSqlQuery query = db::esegui(dati, sql);
    return query.next() ? query.value(0) : QVariant();
}

// The dates are typed without leading zeros on purpose, so that a successful save can be seen to
// rewrite them as 05/03/2024.
PannelloScontiArticolo scontoArticolo(const char* percentuale, const char* importo = "0,00")
{
    PannelloScontiArticolo p;
    p.artpercw = QString::fromUtf8(percentuale);
    p.artvalw = QString::fromUtf8(importo);
    p.artpercG1w = p.artvalG1w = QStringLiteral("5/3/2024");
    p.artpercG2w = p.artvalG2w = QStringLiteral("5/3/2024");
    return p;
}

TEST(StatoInfo, pannelloAggiornamenti)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // The starting rows have no count: the date and time boxes show now.
    const QDateTime adesso(QDate(2024, 3, 9), QTime(7, 8, 9));
    PannelloAggiornamenti pannello;
    aggiornaPannelloAggiornamenti(pannello, leggiInfo(dati, 3, 11), adesso);
    // Codes 3 to 11 fill nine places, so code c sits at index c - 3: code 4 is conteggi[1] and
    // code 8 is conteggi[5]. An uncounted row gives an empty text, not 0.
    EXPECT_EQ(pannello.conteggi, QStringList(9, QString()));
    EXPECT_EQ(pannello.data, QStringLiteral("09/03/2024"));
    EXPECT_EQ(pannello.ora, QStringLiteral("07.08.09"));
    EXPECT_FALSE(pannello.righeMancanti);

    db::esegui(dati, QStringLiteral("UPDATE info SET par1 = 5, dataOra = '2024-02-01 10:00:00' WHERE codInfo = 4"));
    db::esegui(dati, QStringLiteral("UPDATE info SET par1 = 12345, dataOra = '2024-02-03 11:22:33' WHERE codInfo = 8"));
    // A deleted row, unlike an uncounted one, shows as "0" at index 3 and raises righeMancanti.
    db::esegui(dati, QStringLiteral("DELETE FROM info WHERE codInfo = 6"));
    aggiornaPannelloAggiornamenti(pannello, leggiInfo(dati, 3, 11), adesso);
    EXPECT_EQ(pannello.conteggi[1], QStringLiteral("5"));
    EXPECT_EQ(pannello.conteggi[5], QStringLiteral("12.345"));
    EXPECT_EQ(pannello.conteggi[3], QStringLiteral("0"));
    EXPECT_EQ(pannello.data, QStringLiteral("03/02/2024"));  // the higher code wins
    EXPECT_EQ(pannello.ora, QStringLiteral("11.22.33"));
    EXPECT_TRUE(pannello.righeMancanti);

    inserisciInfoServerMancanti(dati, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    // The three columns are joined: COMMESSI, then the count 0, then the time passed in. The total
    // of 11 below shows that one row was added and the existing ones were not doubled.
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT descrizione || par1 || dataOra FROM info WHERE codInfo = 6")),
              QStringLiteral("COMMESSI02024-03-01 08:00:00"));
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT COUNT(*) FROM info")).toInt(), 11);

    // With the table empty, scriviInfo has to create its row, not just update one.
    db::esegui(dati, QStringLiteral("DELETE FROM info"));
    scriviInfo(dati, 1, titoloInfo(1), QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)), 0);
    // The result holds the codes found and no placeholder for a missing one, so contains() must be
    // asked before at().
    const auto righe = leggiInfo(dati, 1, 2);
    ASSERT_TRUE(righe.contains(1));
    EXPECT_FALSE(righe.contains(2));
    EXPECT_EQ(righe.at(1).descrizione, QStringLiteral("CHIUSURA FISCALE"));
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT dataOra FROM info")), QStringLiteral("2024-03-01 08:05:09"));
}

TEST(StatoInfo, righeInAttesa)
{
    BaseTemporanea base;
    const QSqlDatabase caselle = base.caselle();
    // Rows with flag 1 are counted and those with 0 are not: two of these three.
    db::esegui(caselle, QStringLiteral("INSERT INTO articoli (flag) VALUES (1), (1), (0)"));
    db::esegui(caselle, QStringLiteral("INSERT INTO tessere (flag) VALUES (1)"));
    const RigheInAttesa attesa = contaRigheInAttesa(caselle);
    EXPECT_EQ(attesa.articoli, 2);
    EXPECT_EQ(attesa.offerte, 0);
    EXPECT_EQ(attesa.reparti, 0);
    EXPECT_EQ(attesa.tessere, 1);
}

TEST(RegoleFunzioni, percentualiEImportiPreparati)
{
    BaseTemporanea base;
    struct Caso {
        const char* percentuale;
        const char* importo;
        bool accettato;
        const char* mostrato;
        double memorizzato;
    };
    // 100 percent is refused but 99,99 and 0 are taken. A dot before three digits separates
    // thousands, so "1.234" is 1234, while "12.5" is twelve and a half. In refused cases the last
    // column is not used, since the loop goes on to the next case.
    const Caso casi[] = {
        {"100", "0", false, "100,00", 0},
        {"99,99", "0", true, "99,99", 99.99},
        {"0", "0", true, "0,00", 0},
        {"-1", "0", false, "-1,00", 0},
        {"0", "12.5", true, "12,50", 12.5},
        {"0", "1.234", true, "1.234,00", 1234},
        {"0", "1.234,5", true, "1.234,50", 1234.5},
    };
    for (const Caso& caso : casi) {
        PannelloScontiArticolo p = scontoArticolo(caso.percentuale, caso.importo);
        const auto rifiuto = confermaScontiArticolo(base.dati(), p);
        EXPECT_EQ(!rifiuto, caso.accettato) << caso.percentuale << " " << caso.importo;
        if (rifiuto) {
            EXPECT_EQ(rifiuto->messaggio, QStringLiteral("ATTENZIONE!!! Perentuale sconto non valida ..."));
            EXPECT_EQ(rifiuto->casella, QStringLiteral("artpercw"));
            continue;
        }
        // An amount of "0" marks a case about the percent, stored under code 4; the other cases
        // are about the amount, under code 5.
        const QString mostrato = QString::fromUtf8(caso.importo) == QStringLiteral("0") ? p.artpercw : p.artvalw;
        EXPECT_EQ(mostrato, QString::fromUtf8(caso.mostrato));
        const int codice = QString::fromUtf8(caso.importo) == QStringLiteral("0") ? 4 : 5;
        EXPECT_DOUBLE_EQ(
            valore(base.dati(), QStringLiteral("SELECT soglia FROM funzioni WHERE codice = %1").arg(codice)).toDouble(),
            caso.memorizzato);
        EXPECT_EQ(p.artpercG1w, QStringLiteral("05/03/2024"));
    }
    // The accepted cases saved again and again into the same database, yet there are two rows: a
    // save replaces its row and adds no second one.
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT group_concat(descrizione, '|') FROM funzioni")),
              QStringLiteral("SCONTO ART. %|SCONTO ART. €"));
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT data_in FROM funzioni WHERE codice = 4")),
              QStringLiteral("2024-03-05 00:00:00"));
}

// A percent keeps the three decimals its box takes: stored as the check read it, shown again as
// stored, and a panel loaded and saved unchanged stores it again.
TEST(RegoleFunzioni, percentualiATreDecimaliMemorizzateComeLette)
{
    BaseTemporanea base;
    const auto soglia = [&base](int codice) {
        return valore(base.dati(), QStringLiteral("SELECT soglia FROM funzioni WHERE codice = %1").arg(codice));
    };
    // Both values need the third decimal: with two, 0,005 would be stored as 0 or 0.01.
    for (const auto& [testo, atteso] : {std::pair{"12,345", 12.345}, std::pair{"0,005", 0.005}}) {
        PannelloScontiArticolo p = scontoArticolo(testo);
        ASSERT_FALSE(confermaScontiArticolo(base.dati(), p)) << testo;
        EXPECT_EQ(p.artpercw, QString::fromUtf8(testo));
        ASSERT_FALSE(soglia(4).isNull()) << testo;
        EXPECT_DOUBLE_EQ(soglia(4).toDouble(), atteso) << testo;
    }

    PannelloScontiTotale t;
    // Reading first gives the panel its dates, so just the boxes under test have to be typed.
    leggiScontiTotale(base.dati(), t, QDate(2024, 6, 1));
    t.totpercw = QStringLiteral("12,345");
    t.soglie[0] = QStringLiteral("10");
    t.sconti[0] = QStringLiteral("0,005");
    ASSERT_FALSE(confermaScontiTotale(base.dati(), t));
    EXPECT_DOUBLE_EQ(soglia(2).toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(
        valore(base.dati(), QStringLiteral("SELECT sconto1 FROM funzioni WHERE codice = 7")).toDouble(), 0.005);

    // quote() turns a NULL into the text NULL. Without it one NULL column would make the whole
    // joined row NULL, and group_concat would leave that row out of the comparison.
    const QString tutto = QStringLiteral("SELECT group_concat(quote(soglia) || quote(sconto1) || quote(soglia1), '|') "
                                         "FROM funzioni");
    const QVariant prima = valore(base.dati(), tutto);
    PannelloScontiTotale ricaricato;
    leggiScontiTotale(base.dati(), ricaricato, QDate(2024, 6, 1));
    EXPECT_EQ(ricaricato.totpercw, QStringLiteral("12,345"));
    EXPECT_EQ(ricaricato.sconti[0], QStringLiteral("0,005"));
    PannelloScontiArticolo articolo;
    leggiScontiArticolo(base.dati(), articolo, QDate(2024, 6, 1));
    // The loop above saved twice under code 4, so the last value, 0,005, is the one read back.
    EXPECT_EQ(articolo.artpercw, QStringLiteral("0,005"));
    ASSERT_FALSE(confermaScontiTotale(base.dati(), ricaricato));
    ASSERT_FALSE(confermaScontiArticolo(base.dati(), articolo));
    EXPECT_EQ(valore(base.dati(), tutto), prima);
}

TEST(RegoleFunzioni, scontiSulTotaleEScaglioni)
{
    BaseTemporanea base;
    PannelloScontiTotale p;
    leggiScontiTotale(base.dati(), p, QDate(2024, 6, 1));
    EXPECT_EQ(p.totpercG1w, QStringLiteral("01/06/2024"));
    EXPECT_EQ(p.datasco2w, QStringLiteral("01/06/2024"));
    p.soglie[0] = QStringLiteral("150.5");
    p.sconti[0] = QStringLiteral("10");
    // Dot and comma both mark a decimal here: "150.5" and "150,5" are each stored as 150.5.
    p.soglie[1] = QStringLiteral("150,5");
    // A tier's percent is any percent: 100 is taken, more is not.
    p.sconti[1] = QStringLiteral("100,01");
    auto rifiuto = confermaScontiTotale(base.dati(), p);
    ASSERT_TRUE(rifiuto);
    // Box names count from 1 and the arrays from 0, so sconti[1] is sco2w and soglie[2] is
    // soglia3w.
    EXPECT_EQ(rifiuto->casella, QStringLiteral("sco2w"));
    EXPECT_EQ(rifiuto->messaggio, QStringLiteral("ATTENZIONE!!! Percentuale sconto condizionato non valida ..."));
    // The first tier was valid, yet nothing is stored: the whole panel is checked before the first
    // write.
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT COUNT(*) FROM funzioni")).toInt(), 0);

    p.sconti[1] = QStringLiteral("100");
    p.soglie[2] = QStringLiteral("abc");
    rifiuto = confermaScontiTotale(base.dati(), p);
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->casella, QStringLiteral("soglia3w"));

    p.soglie[2] = QStringLiteral("0");
    p.esclusi = true;
    ASSERT_FALSE(confermaScontiTotale(base.dati(), p));
    EXPECT_EQ(p.soglie[0], QStringLiteral("150,50"));
    EXPECT_DOUBLE_EQ(valore(base.dati(), QStringLiteral("SELECT soglia1 FROM funzioni WHERE codice = 7")).toDouble(),
                     150.5);
    EXPECT_DOUBLE_EQ(valore(base.dati(), QStringLiteral("SELECT soglia2 FROM funzioni WHERE codice = 7")).toDouble(),
                     150.5);
    EXPECT_DOUBLE_EQ(valore(base.dati(), QStringLiteral("SELECT sconto2 FROM funzioni WHERE codice = 7")).toDouble(),
                     100);
    // One save writes three rows: codes 2 and 3 for the percent and the amount on the total, and
    // code 7 for the tiers.
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT group_concat(codice || descrizione, '|') FROM funzioni")),
              QStringLiteral("2SCONTO TOT. %|3SCONTO TOT. €|7SCONTO TOT. €"));
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT esclusoofferte FROM funzioni WHERE codice = 2")).toInt(), 1);
}

TEST(RegoleFunzioni, puntiFedelta)
{
    BaseTemporanea base;
    PannelloPunti p{QStringLiteral("10"),       QStringLiteral("1.234"),      QStringLiteral("5"),
                    QStringLiteral("1/1/2024"), QStringLiteral("31/12/2024"), {}, {}};
    p.giorni[0] = true;
    ASSERT_FALSE(confermaPunti(base.dati(), p));
    // The pieces are the points 1234, P for the ticked day, 0 because `mar IS NULL` is false, and
    // the description. So an unticked day is stored as a value too, not as NULL.
    EXPECT_EQ(valore(base.dati(),
                     QStringLiteral("SELECT punti || '|' || lun || '|' || (mar IS NULL) || descrizione "
                                    "FROM funzioni WHERE codice = 1")),
              QStringLiteral("1234|P|0SOGLIA PUNTI"));

    // The points are whole: a fraction is refused, never cut to the number it begins with.
    const std::pair<const char*, const char*> rifiutati[] = {
        {"", "puntiw"}, {"40000", "puntiw"}, {"1,5", "puntiw"}, {"0.500", "puntiw"}, {"-5", "puntiw"}};
    // Each case starts from a copy of the saved panel, so the points are the one wrong box. "1,5"
    // must not become 1, nor "0.500" become 0 or 500.
    for (const auto& [punti, casella] : rifiutati) {
        PannelloPunti q = p;
        q.puntiw = QString::fromUtf8(punti);
        const auto rifiuto = confermaPunti(base.dati(), q);
        ASSERT_TRUE(rifiuto) << punti;
        EXPECT_EQ(rifiuto->casella, QString::fromUtf8(casella));
        EXPECT_EQ(rifiuto->messaggio, QStringLiteral("ATTENZIONE!!! Soglia punti non valida ..."));
    }
    PannelloPunti q = p;
    q.SogliaMw = QStringLiteral("xy");
    ASSERT_TRUE(confermaPunti(base.dati(), q));

    // This reads the row of the first save: the refusals in between left it unchanged.
    PannelloPunti letto;
    leggiPunti(base.dati(), letto);
    EXPECT_EQ(letto.sogliaw, QStringLiteral("10,00"));
    EXPECT_EQ(letto.sogliaG2w, QStringLiteral("31/12/2024"));
    EXPECT_TRUE(letto.giorni[0]);
    EXPECT_FALSE(letto.giorni[1]);
}

class ImpostazioniGenerali : public ::testing::Test {
protected:
    // Fills the whole panel anew and saves it for 1 and 2024. The panel stays in `p`, so a test
    // can look at the rewritten texts, while `condiviso` receives the settings in memory.
    std::optional<RifiutoImpostazione> conferma(const char* display, const char* scontrino, const char* importo,
                                                const char* fattura)
    {
        p = {QString::fromUtf8(display), QString::fromUtf8(scontrino), QString::fromUtf8(importo),
             QString::fromUtf8(fattura), {}};
        return confermaImpostazioniGenerali(base.dati(), 1, 2024, p, condiviso);
    }

    BaseTemporanea base;
    ConfigurazioneCassa condiviso;
    PannelloImpostazioni p;
};

TEST_F(ImpostazioniGenerali, controlliNellOrdine)
{
    // The texts are display, receipt, amount and invoice number, in the order conferma takes them.
    // Each case has a single wrong box, and the refusal must name that one.
    const std::pair<std::array<const char*, 4>, const char*> casi[] = {
        {{"0", "40", "0", "0"}, "dimDisplayw"},     {{"-5", "40", "0", "0"}, "dimDisplayw"},
        {{"40,5", "40", "0", "0"}, "dimDisplayw"},  {{"ab", "40", "0", "0"}, "dimDisplayw"},
        {{"40000", "40", "0", "0"}, "dimDisplayw"}, {{"20", "x", "0", "0"}, "dimScontrw"},
        {{"20", "40", "", "0"}, "importoMaxw"},     {{"20", "40", "0", ""}, "ultnumFattw"},
        {{"20", "40", "0", "-1"}, "ultnumFattw"},   {{"20", "40", "0", "40000"}, "ultnumFattw"},
        // An amount beyond the cents is refused, never stored as 0 (no limit); a fraction is no number.
        {{"20", "40", "0,005", "0"}, "importoMaxw"}, {{"20", "40", "-5", "0"}, "importoMaxw"},
        {{"20", "40", "0", "7,6"}, "ultnumFattw"},  {{"20.5", "40", "0", "0"}, "dimDisplayw"},
    };
    for (const auto& [valori, casella] : casi) {
        const auto rifiuto = conferma(valori[0], valori[1], valori[2], valori[3]);
        ASSERT_TRUE(rifiuto) << casella;
        EXPECT_EQ(rifiuto->casella, QString::fromUtf8(casella));
    }
    EXPECT_EQ(conferma("0", "40", "0", "0")->messaggio,
              QStringLiteral("ATTENZIONE!!! Dimensione Display non valida ..."));
    // After all these refusals the stored width is still 20: none of the wrong ones reached the
    // table.
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT param2 FROM comunicazioni WHERE codCom = 4")).toInt(), 20);
}

TEST_F(ImpostazioniGenerali, memorizzaEAggiornaLoStatoSubito)
{
    // Without these rows the read has to fall back on "-" and "0,00", and the save below has to
    // insert them.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM comunicazioni WHERE codCom >= 4"));
    PannelloImpostazioni letto;
    leggiImpostazioniGenerali(base.dati(), 1, 2024, letto);
    EXPECT_EQ(letto.dimDisplayw, QStringLiteral("-"));
    EXPECT_EQ(letto.importoMaxw, QStringLiteral("0,00"));
    EXPECT_EQ(letto.ultnumFattw, QStringLiteral("0"));

    // 150.5 reaches the shared configuration as 15050 cents and the panel as "150,50". The
    // configuration is checked right after the save, with no reload in between.
    ASSERT_FALSE(conferma("20", "42", "150.5", "8"));
    EXPECT_EQ(condiviso.larghezzaDisplay, 20);
    EXPECT_EQ(condiviso.larghezzaScontrino, 42);
    EXPECT_EQ(condiviso.importoMassimo, Valuta::daCentesimi(15050));
    EXPECT_EQ(p.importoMaxw, QStringLiteral("150,50"));
    leggiImpostazioniGenerali(base.dati(), 1, 2024, letto);
    EXPECT_EQ(letto.dimScontrw, QStringLiteral("42"));
    EXPECT_EQ(letto.importoMaxw, QStringLiteral("150,50"));
    EXPECT_EQ(letto.ultnumFattw, QStringLiteral("8"));
    EXPECT_EQ(
        valore(base.dati(), QStringLiteral("SELECT group_concat(descom, '|') FROM comunicazioni WHERE codCom >= 4")),
        QStringLiteral("dimensione display|dimensione scontrino|importo massimo"));
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT descrizione FROM numeri WHERE tipo = 'FA'")),
              QStringLiteral("Fatture Vendita"));
}

TEST_F(ImpostazioniGenerali, numeroFatturaSottoLUltimaEmessa)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc) VALUES (1, 2024, 12, 'FA')"));
    // Invoice 12 exists for the same 1 and 2024 that conferma passes. 11 lies below it and is
    // refused; 12 itself is accepted.
    const auto rifiuto = conferma("20", "40", "0", "11");
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->casella, QStringLiteral("ultnumFattw"));
    EXPECT_FALSE(conferma("20", "40", "0", "12"));
}

TEST(CodaComandi, cancellaSoloLeRigheElencate)
{
    BaseTemporanea base;
    const QSqlDatabase caselle = base.caselle();
    cancellaComandi(caselle, leggiComandi(caselle));  // an empty queue: nothing happens
    db::esegui(caselle, QStringLiteral("INSERT INTO comandi VALUES (1, 'A', 'uno', 0), (2, 'B', 'due', 1)"));
    const QList<Comando> elenco = leggiComandi(caselle);
    ASSERT_EQ(elenco.size(), 2);
    EXPECT_EQ(elenco[1].stato, QStringLiteral("1"));
    // This command arrives after the list was read. Deleting by that list must leave it in place;
    // emptying the table would lose a command not yet read.
    db::esegui(caselle, QStringLiteral("INSERT INTO comandi VALUES (3, 'C', 'arrivato dopo', 0)"));
    cancellaComandi(caselle, elenco);
    const QList<Comando> rimasti = leggiComandi(caselle);
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_EQ(rimasti[0].progressivo, 3);
}

}  // namespace
