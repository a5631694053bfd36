/*
 * Checks how many loyalty points a receipt earns and spends, and how they reach the customer's
 * totals. Cases fill a test database with lines, articles, offers and customers, adjust the sale
 * held by `banco`, then ask `punti` for the figures. Recording and crediting are two steps:
 * registraPunti stores one line for the points earned and one for those spent, and accreditaPunti
 * later takes the stored lines and updates the customer. Earned points come from blocks of the
 * total and from offers, so setting the block amount to 0 leaves the offers alone.
 */
#include "bancoVendita.h"
#include "datiOfferte.h"

#include "sale/puntiScontrino.h"

#include <gtest/gtest.h>

namespace {

const QString tessera = QStringLiteral("0405170000012");

// The points of receipt 1 on Friday 10 May 2024 at 10:30:15, with rule 1 at `soglia` 10, `punti` 2,
// `sogliam` 20 unless a case says otherwise, and a customer holding the card.
class Punti : public ::testing::Test {
protected:
    // The body runs after `banco` and `punti` are built, so the rules set here reach `punti` only
    // because it looks at banco.vendita when it is called. Cases rely on the same thing when they
    // change a rule or the discount between two calls. Department 1 counts towards points and
    // department 9 does not.
    Punti()
    {
        RegolePromozioni& r = banco.vendita.regole;
        r.importoSogliaPunti = 10;
        r.puntiSoglia = 2;
        r.sogliaMinimaPunti = 20;
        banco.vendita.tesseraScontrino = tessera;
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, descrizione, escludopunti) "
                                  "VALUES (1, 'ALIMENTARI', 0), (9, 'TABACCHI', 1)"));
    }

    // A stored line of the receipt in progress.
    void riga(const QString& eanrig, double totrig, double quantita = 1, int codrep = 1, int tiporecord = 3)
    {
        // `totrig` is written as both the price and the line total, whatever the quantity, so the
        // three agree only for a quantity of 1. The key 2024 / 1 must stay the one the cases pass
        // to righeDocumento, or the credit would not find the lines.
        db::esegui(
            banco.dati(),
            QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, eanrig, codrep, quantita, "
                           "prezzo, totrig, descrizione, bflag3) VALUES (2024, 1, ?, ?, ?, ?, ?, ?, ?, 'X', 'P')"),
            {++righe, tiporecord, eanrig, codrep, quantita, totrig, totrig});
    }
    // Changes only the totals held in memory. It stores no line, and riga leaves the totals alone,
    // so a case about block points has to call both with matching amounts.
    void totale(double importo) { banco.vendita.totali.aggiornaTotaliRiga(0, Valuta::daDouble(importo), {}); }
    // `numpro` is the number of the offer the article belongs to, and the 0 default ties it to
    // none of the offers stored here. `tipart` 2 makes the article a gift whose cost in points is
    // `valoreApp`. The department is fixed at 1, which is not excluded, so exclusion can come only
    // from `escludopunti`.
    void articolo(const QString& ean, int numpro = 0, int tipart = 0, double valoreApp = 0, int escludopunti = 0)
    {
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, tipart, numpro, valore_app, "
                                  "escludopunti) VALUES (?, 'ART', 1, 1, ?, ?, ?, ?)"),
                   {ean, tipart, numpro, valoreApp, escludopunti});
    }
    // Days and times of day are stored apart: the dates carry midnight and the times carry a fixed
    // day. The defaults run through all of May 2024 at any hour, so the offer is valid at the
    // receipt's moment. `puntif` counts per unit of quantity: above 0 it is earned, below 0 it is
    // spent.
    void offerta(int numero, double puntif, const QVariant& inizio = QStringLiteral("2024-05-01 00:00:00"),
                 const QVariant& fine = QStringLiteral("2024-05-31 00:00:00"),
                 const QVariant& oraInizio = QStringLiteral("1899-12-30 00:00:00"),
                 const QVariant& oraFine = QStringLiteral("1899-12-30 23:59:59"))
    {
        datiOfferte::OffertaProva o;
        o.offerta = numero;
        o.dataInizio = inizio;
        o.dataFine = fine;
        o.oraInizio = oraInizio;
        o.oraFine = oraFine;
        datiOfferte::inserisciOfferta(banco.dati(), o);
        db::esegui(banco.dati(), QStringLiteral("UPDATE offerte SET puntif = ? WHERE offerta = ?"), {puntif, numero});
    }
    // The balance is stored as 0 whatever the other totals say, so a different balance read
    // afterwards proves that it was worked out again.
    void cliente(const QVariant& calc, const QVariant& util, const QVariant& accum)
    {
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO clienti (codcliente, tessera, cognome, nome, punticalc, puntiutil, "
                                  "puntiaccum, puntisal) VALUES (5, ?, 'ROSSI', 'ANNA', ?, ?, ?, 0)"),
                   {tessera, calc, util, accum});
    }
    // Gives earned, spent and balance, in that order. The list is empty if customer 5 was not
    // stored, so a case that indexes it must call cliente first.
    QVariantList totaliCliente() const
    {
        QSqlQuery q = db::esegui(
            banco.dati(), QStringLiteral("SELECT punticalc, puntiutil, puntisal FROM clienti WHERE codcliente = 5"));
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2)} : QVariantList{};
    }

    // Must stay declared before `punti`, whose initializer uses its members: members are built in
    // the order of declaration.
    BancoVendita banco;
    PuntiScontrino punti{statoCondiviso(), banco.vendita, banco.scrittura, banco.vista};
    // Last line number given out by riga, so the first line is 1. It does not follow the lines
    // registraPunti adds, which is why cases store their own lines before they call it.
    int righe = 0;
};

TEST_F(Punti, blocchiDelTotaleMenoLeRigheEscluse)
{
    articolo(QStringLiteral("8000000000011"));
    articolo(QStringLiteral("8000000000028"), 0, 0, 0, 1);  // excluded from points
    riga(QStringLiteral("8000000000011"), 45.30);
    riga(QStringLiteral("8000000000028"), 12);
    riga(QStringLiteral("CONTANTI"), 57.30, 1, 1, 17);  // not a number: takes no part
    totale(57.30);
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 8);  // (57,30 - 12,00) / 10 = 4 blocks
    EXPECT_EQ(banco.vendita.puntiScontrino, 8);
    banco.vendita.regole.puntiDoppiOggi = true;
    // The count starts afresh at each call: 4 blocks at 2 points, doubled, make 16 and are not
    // added to the earlier 8.
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 16);
}

TEST_F(Punti, sogliaMinimaCompresa)
{
    riga(QStringLiteral("8000000000011"), 20);
    totale(20);
    // A total equal to the minimum is enough: 20 / 10 = 2 blocks at 2 points. After the next
    // change the total is under 20 and the whole award is lost, not just one block.
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 4);
    totale(-0.01);
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 0);
}

TEST_F(Punti, rigaEsclusaAlNettoDelloScontoSulTotale)
{
    articolo(QStringLiteral("8000000000028"), 0, 0, 0, 1);
    riga(QStringLiteral("8000000000028"), 10);
    totale(59.50);
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 8);  // 59,50 - 10,00 = 49,50: 4 blocks
    // The discount lowers the excluded line from 10,00 to 9,00, while the total is taken as it
    // stands, already net. Leaving the line at 10,00 would keep the result at 4 blocks.
    banco.vendita.percentualeSconto = 10;
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 10);  // 59,50 - 9,00 = 50,50: 5 blocks
}

TEST_F(Punti, repartoEsclusoAncheSenzaArticolo)
{
    riga(QStringLiteral("8000000000099"), 12, 1, 9);   // no article carries the code
    riga(QStringLiteral("8000000000098"), 12, 1, 77);  // no such department: not excluded
    // The minimum of 20 is compared with the whole total of 30. Compared with the 18 left after
    // the exclusion, it would give no points at all.
    totale(30);
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 2);  // (30 - 12) / 10 = 1 block
}

// Offer points rounded on the running sum, halves to even; no block points (rule without `soglia`).
struct CasoOfferta {
    const char* nome;
    QList<std::pair<double, double>> righe;  // quantity, puntif
    qint64 attesi;
};

class PuntiOfferta : public Punti, public ::testing::WithParamInterface<CasoOfferta> {};

TEST_P(PuntiOfferta, arrotondatiSullaSomma)
{
    // Without a block amount there are no block points, and no division by it either, so the
    // result comes from the offers alone.
    banco.vendita.regole.importoSogliaPunti = 0;
    int numero = 0;
    for (const auto& [quantita, puntif] : GetParam().righe) {
        ++numero;
        // The number is padded to two digits to keep the code at 13 characters: offer 1 gives
        // 8000000000101.
        const QString ean = QStringLiteral("80000000001%1").arg(numero, 2, 10, QLatin1Char('0'));
        offerta(numero, puntif);
        articolo(ean, numero);
        riga(ean, 1, quantita);
    }
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), GetParam().attesi);
}

// Ties go to the even number: 1.5 x 3 = 4.5 gives 4 and 2.5 x 1 gives 2. With two lines, 1 + 4.5 =
// 5.5 gives 6, whereas rounding each line first would give 1 + 4 = 5. A negative `puntif` adds
// nothing to the earned points and does not pull them below 0.
INSTANTIATE_TEST_SUITE_P(Casi, PuntiOfferta,
                         ::testing::Values(CasoOfferta{"pesata", {{1.5, 3}}, 4},
                                           CasoOfferta{"dueEMezzo", {{2.5, 1}}, 2},
                                           CasoOfferta{"unoPiuQuattroEMezzo", {{1, 1}, {1.5, 3}}, 6},
                                           CasoOfferta{"puntiSpesiNonGuadagnati", {{2, -50}}, 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Whether an offer counts at 10:30 on its first or last day, by its times.
TEST_F(Punti, orariDelPrimoEDellUltimoGiorno)
{
    banco.vendita.regole.importoSogliaPunti = 0;
    const QString oggi = QStringLiteral("2024-05-10 00:00:00");
    // At 10:30 offer 1 has not begun, offer 2 ended at 10:00 and offer 3 begins tomorrow. Offer 4
    // is worth 7 and the others 5, so a wrong result also hints at which offers were counted.
    offerta(1, 5, oggi, QStringLiteral("2024-05-31 00:00:00"), QStringLiteral("1899-12-30 11:00:00"));
    offerta(2, 5, QStringLiteral("2024-05-01 00:00:00"), oggi, QStringLiteral("1899-12-30 00:00:00"),
            QStringLiteral("1899-12-30 10:00:00"));
    offerta(3, 5, QStringLiteral("2024-05-11 00:00:00"), QStringLiteral("2024-05-31 00:00:00"));
    offerta(4, 7, oggi, oggi, QStringLiteral("1899-12-30 10:00:00"), QStringLiteral("1899-12-30 11:00:00"));
    for (int numero = 1; numero <= 4; ++numero) {
        const QString ean = QStringLiteral("80000000001%1").arg(numero, 2, 10, QLatin1Char('0'));
        articolo(ean, numero);
        riga(ean, 1);
    }
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 7);  // only the offer running now
}

// An offer the sale refuses for a number out of its kind (its price never applied) earns or spends no
// points either.
TEST_F(Punti, offertaFuoriTipoSenzaPunti)
{
    banco.vendita.regole.importoSogliaPunti = 0;
    offerta(1, 5);
    offerta(2, -50);
    // A discount of 150 puts both offers out of range. Setting it back to 0 further down shows
    // that nothing else kept them from counting: the same lines then earn 5 and spend 50.
    db::esegui(banco.dati(), QStringLiteral("UPDATE offerte SET sconto = 150"));
    for (int numero : {1, 2}) {
        const QString ean = QStringLiteral("80000000001%1").arg(numero, 2, 10, QLatin1Char('0'));
        articolo(ean, numero);
        riga(ean, 1);
    }
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 0);
    EXPECT_EQ(punti.calcolaPuntiUtilizzati(), 0);
    db::esegui(banco.dati(), QStringLiteral("UPDATE offerte SET sconto = 0"));
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 5);
    EXPECT_EQ(punti.calcolaPuntiUtilizzati(), 50);
}

TEST_F(Punti, codiceInternoTrovatoPerIPrimiSetteCaratteri)
{
    banco.vendita.regole.importoSogliaPunti = 0;
    offerta(1, 3);
    // The article and the line share only 2345678, their first seven characters; an exact search
    // would not find the article.
    articolo(QStringLiteral("2345678000000"), 1, 5);
    riga(QStringLiteral("2345678012345"), 1.23);
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 3);
    EXPECT_EQ(punti.calcolaPuntiUtilizzati(), 0);  // spent only by exact code
}

TEST_F(Punti, puntiSpesiDaRegaliEOfferte)
{
    offerta(1, -50);
    articolo(QStringLiteral("8000000000011"), 1);
    articolo(QStringLiteral("8000000000028"), 0, 2, 200);
    articolo(QStringLiteral("8000000000035"), 0, 2, -200);
    articolo(QStringLiteral("8000000000042"), 0, 2, 300, 1);  // excluded: never spent
    riga(QStringLiteral("8000000000011"), 2, 2);
    riga(QStringLiteral("8000000000028"), 0);
    riga(QStringLiteral("8000000000035"), 0);
    riga(QStringLiteral("8000000000042"), 0);
    // The offer costs 50 x 2 = 100 and each gift 200, the sign of `valoreApp` being ignored: 100 +
    // 200 + 200 = 500. The excluded gift would have made it 800.
    EXPECT_EQ(punti.calcolaPuntiUtilizzati(), 500);
    // A gift is not found as an article by the earned count; without a card nothing is spent.
    banco.vendita.regole.importoSogliaPunti = 0;
    EXPECT_EQ(punti.calcolaPuntiGuadagnati(), 0);
    // A card made only of blanks counts as no card.
    banco.vendita.tesseraScontrino = QStringLiteral("             ");
    EXPECT_EQ(punti.calcolaPuntiUtilizzati(), 0);
}

TEST_F(Punti, registraScriveLeDueRigheEITotaliDelCliente)
{
    cliente(10, QVariant(), QVariant());  // empty totals count 0
    offerta(1, -50);
    articolo(QStringLiteral("8000000000011"), 1);
    riga(QStringLiteral("8000000000011"), 57.30);
    totale(57.30);
    ASSERT_TRUE(punti.registraPunti());

    const QList<RigaLetta> lette = banco.righe();
    ASSERT_EQ(lette.size(), 3);
    EXPECT_EQ(lette[1].tiporecord, 23);
    // 57,30 holds 5 whole blocks of 10, at 2 points each. The 50 points spent go on a line of
    // their own and are not taken off here.
    EXPECT_EQ(lette[1].quantita, 10);
    EXPECT_EQ(lette[1].eanrig, QStringLiteral("P. CALCOLATI"));
    EXPECT_EQ(lette[1].descrizione, QStringLiteral("PUNTI CLIENTE CALCOLATI"));
    EXPECT_EQ(lette[1].totrig, 0);
    EXPECT_EQ(lette[2].tiporecord, 24);
    EXPECT_EQ(lette[2].quantita, 50);
    EXPECT_EQ(lette[2].eanrig, QStringLiteral("P. UTILIZZATI"));
    EXPECT_EQ(lette[2].descrizione, QStringLiteral("PUNTI CLIENTE UTILIZZATI"));
    EXPECT_EQ(banco.vendita.puntiUsatiScontrino, 50);
    // The customer is credited only once the receipt printed, from the lines it stored.
    EXPECT_EQ(totaliCliente()[0].toInt(), 10);
    punti.accreditaPunti(banco.scrittura.movimenti().righeDocumento(banco.dati(), 2024, 1));
    // 10 + 10 earned and 0 + 50 spent; the balance is 0 + 20 - 50 = -30, so it may go below zero.
    EXPECT_EQ(totaliCliente(), (QVariantList{20, 50, -30}));
}

TEST_F(Punti, zeroEZeroSonoScrittiComunque)
{
    cliente(100, 40, 5);
    ASSERT_TRUE(punti.registraPunti());
    ASSERT_EQ(banco.righe().size(), 2);
    EXPECT_EQ(banco.righe()[0].quantita, 0);
    EXPECT_EQ(banco.righe()[1].quantita, 0);
    punti.accreditaPunti(banco.scrittura.movimenti().righeDocumento(banco.dati(), 2024, 1));
    // With nothing earned or spent the credit still rewrites the balance, as accumulated plus
    // earned less spent: 5 + 100 - 40 = 65.
    EXPECT_EQ(totaliCliente(), (QVariantList{100, 40, 65}));
}

// A card two customers share belongs to the first by name, though the other was stored first.
TEST_F(Punti, tesseraCondivisaAlPrimoPerNome)
{
    db::esegui(banco.dati(),
               QStringLiteral("INSERT INTO clienti (codcliente, tessera, cognome, nome, punticalc, puntiutil, "
                              "puntiaccum, puntisal) VALUES (4, ?, 'VERDI', 'ANNA', 7, 0, 0, 7)"),
               {tessera});
    // ROSSI comes before VERDI by name but is stored second and has the higher code, so neither
    // storage order nor code order would pick this customer.
    cliente(100, 40, 5);
    ASSERT_TRUE(punti.registraPunti());
    punti.accreditaPunti(banco.scrittura.movimenti().righeDocumento(banco.dati(), 2024, 1));
    EXPECT_EQ(totaliCliente(), (QVariantList{100, 40, 65}));
    QSqlQuery altro =
        db::esegui(banco.dati(), QStringLiteral("SELECT punticalc, puntisal FROM clienti WHERE codcliente = 4"));
    ASSERT_TRUE(altro.next());
    EXPECT_EQ(altro.value(0).toInt(), 7);
    EXPECT_EQ(altro.value(1).toInt(), 7);
}

TEST_F(Punti, tesseraSenzaClienteNonScriveNulla)
{
    riga(QStringLiteral("8000000000011"), 57.30);
    totale(57.30);
    // A card that matches no customer is not a failure: the call succeeds without a message, and
    // the one line found is the sale line stored above.
    ASSERT_TRUE(punti.registraPunti());
    EXPECT_EQ(banco.righe().size(), 1);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
}

// A total beyond the 16-bit range is refused whole: no line, no change of the customer.
TEST_F(Punti, oltreISedicibitRifiutato)
{
    // 32760 + 10 = 32770, over the 16-bit limit of 32767. The refusal comes from registraPunti,
    // before anything is credited.
    cliente(32760, 0, 0);
    riga(QStringLiteral("8000000000011"), 57.30);
    totale(57.30);
    EXPECT_FALSE(punti.registraPunti());
    EXPECT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(totaliCliente(), (QVariantList{32760, 0, 0}));
    ASSERT_EQ(banco.messaggi.mostrati().size(), 1);
}

// Inside the close's own group the lines and the customer go with it: a group left unconfirmed
// stores none of them.
TEST_F(Punti, nelGruppoDelChiamante)
{
    cliente(10, 0, 0);
    riga(QStringLiteral("8000000000011"), 57.30);
    totale(57.30);
    {
        // The inner braces matter: the group ends there without being confirmed, so the two lines
        // are already undone when the checks run. The line stored by riga came before the group
        // and stays.
        GruppoRighe gruppo(banco.scrittura);
        ASSERT_TRUE(punti.registraPunti());
    }
    EXPECT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(totaliCliente(), (QVariantList{10, 0, 0}));
}

}  // namespace
