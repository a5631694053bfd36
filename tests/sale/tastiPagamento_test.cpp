/*
 * Presses the keys of the payment panel and checks the captions of its boxes, the messages shown
 * and the rows stored for receipt 42. The table cases share one path: a sale of 12,50, the payment
 * key, then amounts and keys in sequence, with captions compared after the last press. The
 * remaining tests cover leaving the panel, an empty receipt and the change of a closed one. Each
 * test opens the screen and creates its message script before the first payment key, so the script
 * holds the messages those keys raise.
 */
#include "pagamentoSchermo.h"

#include <QFrame>

#include <map>

namespace {

// A press of a key of the payment panel after typing `testo` (nothing typed: the box is left empty).
struct Pressione {
    // Digits without a comma count as cents, so "2000" and "20,00" both give 20,00; for tickets
    // "2X500" is two of 5,00.
    const char* testo;
    const char* tasto;
};

struct CasoPagamento {
    const char* nome;
    std::vector<Pressione> pressioni;
    // Boxes left out of the map are not compared.
    std::map<std::string, QString> caselle;  // field -> caption after the last press
    QString messaggio;                       // the one message shown, empty: none
};

class TastiPagamento : public PagamentoSchermo, public ::testing::WithParamInterface<CasoPagamento> {};

TEST_P(TastiPagamento, suUnoScontrinoDi12e50)
{
    const CasoPagamento& caso = GetParam();
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    premi("pagam");
    ASSERT_TRUE(controllo<QFrame>("pagamento")->isVisible());
    EXPECT_EQ(casella("tot2w"), QStringLiteral("12,50"));
    EXPECT_EQ(schermo->focusWidget(), controllo<QLineEdit>("appoggiow"));
    // The presses act on one panel, so each sees the amounts left by those before it: after 10,00
    // on pagBan, an empty box on pagCon pays the remaining 2,50.
    for (const Pressione& p : caso.pressioni) {
        digita(QString::fromLatin1(p.testo));
        premi(p.tasto);
    }
    for (const auto& [nome, atteso] : caso.caselle) EXPECT_EQ(casella(nome.c_str()), atteso) << nome;
    // The whole list is compared, so a repeated or unexpected message fails the case too.
    EXPECT_EQ(msgBox.testi(), caso.messaggio.isEmpty() ? QStringList() : QStringList{caso.messaggio});
    EXPECT_EQ(righe(42, QStringLiteral("bns")).size(), 1) << "the keys write nothing";
}

const QString nonFormato = QStringLiteral("ATTENZIONE!!! Inserire prima l'importo nel formato NUMEROxVALORE...");

// A second pagBan replaces the first amount, while pagTic adds up: twice 2X500 makes 20,00, which
// is 7,50 above 12,50. An empty box means the rest due, but a typed "0" is refused with a message.
INSTANTIATE_TEST_SUITE_P(
    Casi, TastiPagamento,
    ::testing::Values(
        CasoPagamento{"contantiVuoto", {{"", "pagCon"}}, {{"contaw", "12,50"}, {"restow", "0,00"}}, {}},
        CasoPagamento{"contantiInCentesimi", {{"2000", "pagCon"}}, {{"contaw", "20,00"}, {"restow", "7,50"}}, {}},
        CasoPagamento{"contantiConVirgola", {{"20,00", "pagCon"}}, {{"contaw", "20,00"}, {"restow", "7,50"}}, {}},
        CasoPagamento{"bancomatPoiContanti",
                      {{"1000", "pagBan"}, {"", "pagCon"}},
                      {{"bancow", "10,00"}, {"contaw", "2,50"}, {"restow", "0,00"}},
                      {}},
        CasoPagamento{"bancomatSostituito", {{"1000", "pagBan"}, {"500", "pagBan"}}, {{"bancow", "5,00"}}, {}},
        CasoPagamento{"bancomatOltreIlTotale", {{"1500", "pagBan"}}, {{"bancow", "15,00"}, {"restow", "2,50"}}, {}},
        CasoPagamento{"cartaVuota", {{"", "pagCar"}}, {{"cartew", "12,50"}, {"restow", "0,00"}}, {}},
        CasoPagamento{"ticketSiSommano",
                      {{"2X500", "pagTic"}, {"2X500", "pagTic"}},
                      {{"ticketw", "20,00"}, {"restow", "7,50"}, {"tpagtkw", "-7,50"}},
                      {}},
        // Tickets above the total leave nothing due: an empty box pays no cash, never a negative line.
        CasoPagamento{"contantiVuotoDopoTicketOltreIlTotale",
                      {{"2X1000", "pagTic"}, {"", "pagCon"}},
                      {{"ticketw", "20,00"}, {"contaw", "0,00"}, {"restow", "7,50"}},
                      {}},
        CasoPagamento{"ticketSenzaNumeroPerValore", {{"500", "pagTic"}}, {{"ticketw", "0,00"}}, nonFormato},
        CasoPagamento{"importoNullo",
                      {{"0", "pagCon"}},
                      {{"contaw", "0,00"}},
                      QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...")}),
    [](const ::testing::TestParamInfo<CasoPagamento>& info) { return std::string(info.param.nome); });

TEST_F(PagamentoSchermo, indietroSoloSenzaPagamentiEAnnullaLiAzzera)
{
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    premi("pagam");
    // "50" is 0,50: even a payment far below the total must block the way back.
    digita(QStringLiteral("50"));
    premi("pagCon");
    premi("Command2");
    EXPECT_EQ(msgBox.testi(),
              QStringList{QStringLiteral(
                  "ATTENZIONE!!! Devi prima annullare tutti i pagamenti,se vuoi tornare sullo scontrino...")});
    EXPECT_TRUE(controllo<QFrame>("pagamento")->isVisible());

    // The answer is queued before the press because annPag asks for confirmation while the key is
    // being handled.
    msgBox.rispondi(rispostaMsg::si);
    premi("annPag");
    EXPECT_EQ(msgBox.mostrati().last().stile, 292);
    for (const char* nome : {"contaw", "bancow", "cartew", "ticketw", "restow"}) EXPECT_EQ(casella(nome), "0,00");
    premi("Command2");
    EXPECT_TRUE(controllo<QFrame>("home")->isVisible());
    EXPECT_FALSE(controllo<QFrame>("pagamento")->isVisible());
    // Cancelling the payments leaves the sale row in place.
    EXPECT_EQ(righe(42, QStringLiteral("bns")).size(), 1);
}

TEST_F(PagamentoSchermo, scontrinoVuotoNonSiPagaNeSiChiude)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    premi("pagam");
    premi("contanti");
    const QString nullo = QStringLiteral("ATTENZIONE!!! Il totale conto è nullo.");
    // One message for each key: both the payment panel and the direct cash close refuse a zero
    // total.
    EXPECT_EQ(msgBox.testi(), (QStringList{nullo, nullo}));
    EXPECT_FALSE(controllo<QFrame>("pagamento")->isVisible());
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->isEnabled());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toInt(), 0);
}

// The change of a closed receipt stays on the home panel only: the next payment panel opens without it.
TEST_F(PagamentoSchermo, restoDelloScontrinoPrecedenteNonResta)
{
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    premi("pagam");
    digita(QStringLiteral("2000"));
    premi("pagCon");
    ASSERT_EQ(casella("restow"), QStringLiteral("7,50"));
    premi("stampa");
    // Number 43 proves that receipt 42 was closed; otherwise the next sale would join it and the
    // check on restow would prove nothing.
    ASSERT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(casella("restolsw"), QStringLiteral("7,50"));

    vendi(codicePasta);
    premi("pagam");
    EXPECT_EQ(casella("restow"), QString());
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
}

}  // namespace
