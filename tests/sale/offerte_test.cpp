#include "bancoVendita.h"
#include "datiOfferte.h"
#include "support/msgBoxScriptata.h"

#include <gtest/gtest.h>

namespace {

using datiOfferte::OffertaProva;
using datiOfferte::Riga;

const QString pasta = QStringLiteral("8001234567890");
const QString sugo = QStringLiteral("8009876543210");

// The sale screen's procedures with the offer prefix "OS" and an article "PASTA" of 2,50.
class Offerte : public ::testing::Test {
protected:
    void SetUp() override
    {
        statoCondiviso().prefissoOfferta = QStringLiteral("OS");
        datiOfferte::inserisciArticolo(banco.dati(), pasta, QStringLiteral("PASTA"), 2.50, 1);
    }

    void offerta(OffertaProva o) { datiOfferte::inserisciOfferta(banco.dati(), o); }

    // An entry as the article look-up hands it to `carica`.
    void vendi(const QString& codice, double quantita = 1)
    {
        banco.preparaVoce(codice, 3, quantita);
        banco.vendita.riga.codiceIvaCorrente = QStringLiteral("22");
        banco.completamento.carica();
    }

    void storna(const QString& codice, double quantita = 1)
    {
        statoCondiviso().modoStorno = 1;
        vendi(codice, quantita);
    }

    QList<Riga> righe() const { return datiOfferte::righe(banco.dati(), 2024, 1); }
    datiOfferte::Contatori contatori() const { return datiOfferte::contatori(banco.dati(), 1); }

    BancoVendita banco;
};

// A sale line of the article, and an offer line as the offer "OFFERTA PASTA" writes it.
Riga vendita(double prezzo, double quantita, const QString& descrizione = QStringLiteral("OS PASTA"),
             const QString& desoff = QStringLiteral("OFFERTA PASTA"))
{
    return {3, descrizione, prezzo, quantita, prezzo * quantita, {}, 1, desoff, 1, QStringLiteral("22"), pasta, {}};
}

Riga rigaOfferta(double totale, const QString& tipo = QStringLiteral("AV"),
                 const QString& descrizione = QStringLiteral("OFFERTA PASTA"),
                 const QString& desoff = QStringLiteral("OFFERTA PASTA"))
{
    return {4, descrizione, totale, 0, totale, tipo, 1, desoff, 1, QStringLiteral("22"), pasta, {}};
}

struct CasoValidita {
    const char* nome;
    QDateTime momento;
    bool valida;
    QVariant dataFine = QStringLiteral("2024-03-12 00:00:00");
    QVariant oraInizio = QStringLiteral("1899-12-30 08:00:00");
};

class ValiditaOfferta : public Offerte, public ::testing::WithParamInterface<CasoValidita> {};

// A price cut from 10/03 08:00 to 12/03 20:00, judged at the moment of the entry.
TEST_P(ValiditaOfferta, prezzoDOffertaSoloNellaFinestra)
{
    const CasoValidita& caso = GetParam();
    OffertaProva o;
    o.prezzo = 1.90;
    o.dataInizio = QStringLiteral("2024-03-10 00:00:00");
    o.dataFine = caso.dataFine;
    o.oraInizio = caso.oraInizio;
    o.oraFine = QStringLiteral("1899-12-30 20:00:00");
    offerta(o);
    const OrologioFisso orologio(caso.momento);
    const ImpostazioneOrologio impostazione(orologio);

    vendi(pasta);
    ASSERT_EQ(righe().size(), 1);
    EXPECT_EQ(righe()[0].prezzo, caso.valida ? 1.90 : 2.50);
    EXPECT_EQ(righe()[0].descrizione, caso.valida ? QStringLiteral("OS PASTA") : QStringLiteral("PASTA"));
}

QDateTime il(int giorno, int ore, int minuti) { return QDateTime(QDate(2024, 3, giorno), QTime(ore, minuti)); }

INSTANTIATE_TEST_SUITE_P(
    Finestra, ValiditaOfferta,
    ::testing::Values(CasoValidita{"giornoDiMezzoANotte", il(11, 23, 0), true},
                      CasoValidita{"primoGiornoPrimaDellInizio", il(10, 7, 59), false},
                      CasoValidita{"primoGiornoAllInizio", il(10, 8, 0), true},
                      CasoValidita{"ultimoGiornoAllaFine", il(12, 20, 0), true},
                      CasoValidita{"ultimoGiornoDopoLaFine", il(12, 20, 1), false},
                      CasoValidita{"giornoPrima", il(9, 12, 0), false}, CasoValidita{"giornoDopo", il(13, 9, 0), false},
                      CasoValidita{"senzaDataFine", il(11, 12, 0), false, QVariant()},
                      CasoValidita{"senzaOraInizioIlPrimoGiorno", il(10, 12, 0), false,
                                   QStringLiteral("2024-03-12 00:00:00"), QVariant()},
                      CasoValidita{"senzaOraInizioNeiGiorniDopo", il(11, 12, 0), true,
                                   QStringLiteral("2024-03-12 00:00:00"), QVariant()},
                      CasoValidita{"oraScrittaSenzaData", il(10, 7, 59), false, QStringLiteral("2024-03-12 00:00:00"),
                                   QStringLiteral("08:00")}),
    [](const ::testing::TestParamInfo<CasoValidita>& info) { return std::string(info.param.nome); });

// Three for the price of two, one at a time; a void of one piece takes the free piece back.
TEST_F(Offerte, pezziOmaggioUnoAllaVoltaEStorno)
{
    OffertaProva o;
    o.prezzo = 2.00;
    o.soglia = 3;
    o.omaggio = 1;
    offerta(o);

    for (int i = 0; i < 3; ++i) vendi(pasta);
    EXPECT_EQ(contatori().pezzi, 0);
    storna(pasta);

    EXPECT_EQ(righe(),
              (QList<Riga>{vendita(2.00, 1), vendita(2.00, 1), vendita(2.00, 1), rigaOfferta(-2.00), vendita(2.00, -1),
                           rigaOfferta(2.00, {}, QStringLiteral("STORNO OFFERTA PASTA"))}));
    EXPECT_EQ(contatori().pezzi, 2);
    EXPECT_EQ(statoCondiviso().modoStorno, 0);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
}

TEST_F(Offerte, pezziOmaggioInUnaSolaVoceDiSette)
{
    OffertaProva o;
    o.prezzo = 2.00;
    o.soglia = 3;
    o.omaggio = 1;
    offerta(o);

    vendi(pasta, 7);
    EXPECT_EQ(righe(), (QList<Riga>{vendita(2.00, 7), rigaOfferta(-4.00)}));
    EXPECT_EQ(contatori().pezzi, 1);
}

struct CasoGruppo {
    const char* nome;
    QVariant sogliav;
    QList<double> voci;    // quantities entered one after the other
    double totaleOfferte;  // what the offer lines take off altogether
    int righeOfferta;
    double pezziRestanti;
    double valoreRestante;
};

class PrezzoGruppo : public Offerte, public ::testing::WithParamInterface<CasoGruppo> {};

// Three pieces of 2,00 for 5,00: every completed group costs 5,00, whatever the entries were.
TEST_P(PrezzoGruppo, ogniGruppoCompletoCostaIlPrezzoDOfferta)
{
    const CasoGruppo& caso = GetParam();
    OffertaProva o;
    o.prezzo = 5.00;
    o.soglia = 3;
    o.sogliav = caso.sogliav;
    offerta(o);
    datiOfferte::inserisciArticolo(banco.dati(), sugo, QStringLiteral("SUGO"), 2.00, 1);

    for (const double quantita : caso.voci) {
        if (quantita < 0)
            storna(sugo, -quantita);
        else
            vendi(sugo, quantita);
    }

    double totale = 0;
    int offerte = 0;
    for (const Riga& r : righe()) {
        if (r.tiporecord == 3) {
            EXPECT_EQ(r.descrizione, QStringLiteral("SUGO"));  // a group price marks no piece
            EXPECT_TRUE(r.desoff.isEmpty());
            continue;
        }
        ++offerte;
        totale += r.totrig;
        EXPECT_EQ(r.tiporecord, 4);
        EXPECT_EQ(r.quantita, 0);
        EXPECT_EQ(r.codofferta, 1);
    }
    EXPECT_NEAR(totale, caso.totaleOfferte, 1e-9);
    EXPECT_EQ(offerte, caso.righeOfferta);
    EXPECT_EQ(contatori().pezzi, caso.pezziRestanti);
    EXPECT_NEAR(contatori().valore.toDouble(), caso.valoreRestante, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Soglie, PrezzoGruppo,
                         ::testing::Values(
                             // The worked example: 2, 4, 6 counted, then 5,00 - 6,00.
                             CasoGruppo{"treVociSingole", QVariant(), {1, 1, 1}, -1.00, 1, 0, 0},
                             CasoGruppo{"sogliaValoreZero", 0.0, {1, 1, 1}, -1.00, 1, 0, 0},
                             // A threshold value below the counted 6,00 recounts the groups by it: 3 / 1,50
                             // gives 2, each of 2 x (5,00 - 1,50), and the pieces left are 3 - 3 x 2.
                             CasoGruppo{"sogliaValoreSopraZeroRicontaIGruppi", 1.5, {1, 1, 1}, 14.00, 1, -3, 0},
                             CasoGruppo{"dueVociIncompleteNonScrivonoNulla", QVariant(), {1, 1}, 0, 0, 2, 4.00},
                             // Six pieces at once are two groups, not one line of -7,00 twice.
                             CasoGruppo{"seiPezziInUnaVoce", QVariant(), {6}, -2.00, 1, 0, 0},
                             CasoGruppo{"seiPezziSogliaValoreZero", 0.0, {6}, -2.00, 1, 0, 0},
                             // Past the group the piece left over stays counted with its value, and completes the next.
                             CasoGruppo{"quattroPoiDue", QVariant(), {4, 1, 1}, -2.00, 2, 0, 0},
                             CasoGruppo{"dueEPoiTre", QVariant(), {2, 3}, -1.00, 1, 2, 4.00},
                             // A void of a piece of a rewarded group gives the reward back and counts the rest again.
                             CasoGruppo{"stornoDopoIlGruppoEPoiDiNuovo", QVariant(), {1, 1, 1, -1, 1}, -1.00, 3, 0, 0},
                             CasoGruppo{"stornoDiUnPezzoContato", QVariant(), {1, 1, -1}, 0, 0, 1, 2.00}),
                         [](const ::testing::TestParamInfo<CasoGruppo>& info) { return std::string(info.param.nome); });

TEST_F(Offerte, prezzoGruppoConPrezziDiversiPortaIlGruppoAlPrezzo)
{
    OffertaProva o;
    o.prezzo = 4.00;
    o.soglia = 3;
    offerta(o);
    datiOfferte::inserisciArticolo(banco.dati(), sugo, QStringLiteral("SUGO"), 1.00, 1);

    vendi(pasta);
    vendi(sugo);
    vendi(pasta);  // 2,50 + 1,00 + 2,50 for 4,00
    ASSERT_EQ(righe().size(), 4);
    EXPECT_EQ(righe()[3].totrig, -2.00);
}

TEST_F(Offerte, percentualeArrotondataAlPariEStornoEReso)
{
    OffertaProva o;
    o.prezzo = 1.25;
    o.sconto = 10;
    offerta(o);

    vendi(pasta);
    storna(pasta);
    banco.vendita.modoReso = true;
    vendi(pasta);

    // 10 % of 1,25 is 0,125: 0,12. Voided and returned, the offer line gives it back.
    const Riga sconto = rigaOfferta(-0.12, QStringLiteral("AP"));
    EXPECT_EQ(righe(),
              (QList<Riga>{vendita(1.25, 1), sconto, vendita(1.25, -1),
                           rigaOfferta(0.12, QStringLiteral("AP"), QStringLiteral("STORNO OFFERTA PASTA")),
                           vendita(1.25, -1), rigaOfferta(0.12, QStringLiteral("AP"))}));
    EXPECT_EQ(contatori().pezzi, 0);
}

TEST_F(Offerte, valoreTolto)
{
    OffertaProva o;
    o.prezzo = 2.40;
    o.scoval = 0.30;
    offerta(o);

    vendi(pasta, 2);
    EXPECT_EQ(righe(), (QList<Riga>{vendita(2.40, 2), rigaOfferta(-0.60)}));
}

struct CasoIdoneita {
    const char* nome;
    const char* listino;
    const char* soloclienti;
    const char* tessera;
    bool applicata;
};

class IdoneitaOfferta : public Offerte, public ::testing::WithParamInterface<CasoIdoneita> {};

TEST_P(IdoneitaOfferta, soloListino01ESoloConTesseraQuandoRiservata)
{
    const CasoIdoneita& caso = GetParam();
    OffertaProva o;
    o.prezzo = 2.00;
    o.sconto = 10;
    o.soloclienti = QString::fromLatin1(caso.soloclienti);
    offerta(o);
    banco.vendita.listinoScontrino = QString::fromLatin1(caso.listino);
    banco.vendita.tesseraScontrino = QString::fromLatin1(caso.tessera);

    vendi(pasta);
    const QList<Riga> r = righe();
    ASSERT_EQ(r.size(), caso.applicata ? 2 : 1);
    EXPECT_EQ(r[0].prezzo, caso.applicata ? 2.00 : 2.50);
    if (caso.applicata) {
        EXPECT_EQ(r[1].totrig, -0.20);
    }
}

INSTANTIATE_TEST_SUITE_P(Condizioni, IdoneitaOfferta,
                         ::testing::Values(CasoIdoneita{"listino01", "01", "0", "", true},
                                           CasoIdoneita{"listino02", "02", "0", "", false},
                                           CasoIdoneita{"listino03ConTessera", "03", "1", "2900123000019", false},
                                           CasoIdoneita{"soloClientiSenzaTessera", "01", "1", "             ", false},
                                           CasoIdoneita{"soloClientiConTessera", "01", "1", "2900123000019", true}),
                         [](const ::testing::TestParamInfo<CasoIdoneita>& info) {
                             return std::string(info.param.nome);
                         });

// Past the card's quantity limit the line keeps its list price, and the percent comes off that.
TEST_F(Offerte, limiteDiQuantitaSuperatoTieneIlPrezzoDiListino)
{
    OffertaProva o;
    o.prezzo = 2.00;
    o.sconto = 10;
    offerta(o);
    banco.vendita.riga.limiteQuantitaSuperato = -1;

    vendi(pasta);
    EXPECT_EQ(righe(),
              (QList<Riga>{vendita(2.50, 1, QStringLiteral("PASTA"), {}),
                           rigaOfferta(-0.25, QStringLiteral("AP"), QStringLiteral("OFFERTA PASTA"), {})}));
}

TEST_F(Offerte, articoloPesatoTieneIlSuoPrezzoMaPrendeIlSegno)
{
    OffertaProva o;
    o.prezzo = 9.99;
    offerta(o);
    datiOfferte::inserisciArticolo(banco.dati(), QStringLiteral("2123456000000"), QStringLiteral("PROSCIUTTO"), 25.00,
                                   1, 5);
    statoCondiviso().prefissoOfferta = QStringLiteral("* ");

    vendi(QStringLiteral("2123456001507"));
    ASSERT_EQ(righe().size(), 1);
    EXPECT_EQ(righe()[0].prezzo, 1.50);
    EXPECT_EQ(righe()[0].descrizione, QStringLiteral("*PROSCIUTTO"));
}

// The percent of a weighed line comes off the weight sold, not off one kilogram.
TEST_F(Offerte, percentualeSuUnaRigaPesata)
{
    OffertaProva o;
    o.prezzo = 10.00;
    o.sconto = 10;
    offerta(o);
    datiOfferte::inserisciArticolo(banco.dati(), sugo, QStringLiteral("FORMAGGIO"), 12.00, 1, 5);
    banco.vendita.riga.pesoBilancia = 0.5;

    vendi(sugo);
    const QList<Riga> r = righe();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].prezzo, 12.00);  // a weighed article keeps its price
    EXPECT_EQ(r[0].quantita, 0.5);
    EXPECT_EQ(r[0].totrig, 6.00);
    EXPECT_EQ(r[1].totrig, -0.60);
}

// The sale line, its offer line and the offer's counters are stored together or not at all.
TEST_F(Offerte, contatoriNonSalvatiNessunaRiga)
{
    OffertaProva o;
    o.prezzo = 2.00;
    o.soglia = 3;
    o.omaggio = 1;
    offerta(o);
    db::esegui(banco.dati(),
               QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON offerte "
                              "BEGIN SELECT RAISE(ABORT, 'offerta bloccata'); END"));

    vendi(pasta);
    EXPECT_TRUE(righe().isEmpty());
    ASSERT_EQ(banco.messaggi.mostrati().size(), 1);
    EXPECT_TRUE(banco.messaggi.testi()[0].startsWith(QStringLiteral("ATTENZIONE!!! Impossibile registrare")));
}

}  // namespace

// An offer stored outside its kinds (a percent of 150, a negative value or price) is refused where the
// sale would use it, with a message, and never applied: the article sells at its own price.
struct CasoFuoriTipo {
    const char* nome;
    double prezzo, sconto, scoval;
};

class OffertaFuoriTipo : public Offerte, public ::testing::WithParamInterface<CasoFuoriTipo> {};

TEST_P(OffertaFuoriTipo, rifiutataConUnMessaggioMaiApplicata)
{
    const CasoFuoriTipo& caso = GetParam();
    MsgBoxScriptata messaggi;
    OffertaProva o;
    o.prezzo = caso.prezzo;
    o.sconto = caso.sconto;
    o.scoval = caso.scoval;
    offerta(o);
    vendi(pasta);
    ASSERT_EQ(righe().size(), 1);
    EXPECT_EQ(righe()[0].prezzo, 2.50);
    EXPECT_EQ(righe()[0].descrizione, QStringLiteral("PASTA"));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Offerta con valori non validi ...")});
}

INSTANTIATE_TEST_SUITE_P(Casi, OffertaFuoriTipo,
                         ::testing::Values(CasoFuoriTipo{"percentuale150", 2.50, 150, 0},
                                           CasoFuoriTipo{"percentualeNegativa", 2.50, -10, 0},
                                           CasoFuoriTipo{"valoreNegativo", 2.50, 0, -2},
                                           CasoFuoriTipo{"prezzoNegativo", -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The offer's counts are whole pieces, as its editor takes them: a threshold of half a piece or a gift
// of a piece and a half stored by another program is refused at the sale, with a message, never
// applied (a half-piece threshold would give two pieces free on one sold).
struct CasoContiFuoriTipo {
    const char* nome;
    double soglia, omaggio;
};

class OffertaContiFuoriTipo : public Offerte, public ::testing::WithParamInterface<CasoContiFuoriTipo> {};

TEST_P(OffertaContiFuoriTipo, rifiutataConUnMessaggioMaiApplicata)
{
    const CasoContiFuoriTipo& caso = GetParam();
    MsgBoxScriptata messaggi;
    OffertaProva o;
    o.prezzo = 2.00;
    o.soglia = caso.soglia;
    o.omaggio = caso.omaggio;
    offerta(o);
    vendi(pasta);
    vendi(pasta);
    const QList<Riga> r = righe();
    double totale = 0;
    for (const Riga& riga : r) totale += riga.totrig;
    EXPECT_DOUBLE_EQ(totale, 5.00);
    EXPECT_TRUE(messaggi.testi().contains(QStringLiteral("ATTENZIONE!!! Offerta con valori non validi ...")))
        << messaggi.testi().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casi, OffertaContiFuoriTipo,
                         ::testing::Values(CasoContiFuoriTipo{"sogliaDiMezzoPezzo", 0.5, 1},
                                           CasoContiFuoriTipo{"omaggioDiUnPezzoEMezzo", 2, 1.5}),
                         [](const auto& info) { return std::string(info.param.nome); });
