#include "db/database.h"
#include "platform/registroComponenti.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/displayStampante.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaOrviControllo.h"
#include "support/baseTemporanea.h"
#include "support/orviDellaCassa.h"
#include "support/orviSuUdp.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

// Readable texts in the failure reports.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

constexpr int anno = 2024;
constexpr int numero = 15;

// A till with the Orvi control of the build, in front of the device simulator on UDP.
class StampaOrviTest : public OrviSuUdp {
protected:
    void SetUp() override
    {
        OrviSuUdp::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        configurazione.larghezzaScontrino = 40;
        configurazione.larghezzaDisplay = 20;
        configurazione.numeroCassetto = 1;
        configurazione.numeroCassa = 2;
        configurazione.controlloScontrino = QStringLiteral("1");

        scontrino.anno = anno;
        scontrino.numeroDocumento = numero;
        scontrino.nomeOperatore = QStringLiteral("ANNAMARIA DE SANTIS LOMBARDINI");
        scontrino.larghezzaDescrizione = 24;
        scontrino.repartoCorrente = 7;

        for (const auto& [reparto, iva] : {std::pair{1, "22"}, {3, "04"}, {5, "10"}, {7, "10"}})
            db::esegui(base.dati(), QStringLiteral("INSERT INTO reparti (reparto, iva) VALUES (?, ?)"),
                       {reparto, QLatin1String(iva)});
    }

    void riga(int tipo, const QString& descrizione, double quantita, double prezzo, const QString& iva = {},
              const QString& tipoSconto = {}, const QString& ean = {}, double valoreNominale = 0)
    {
        RigaMovimento r;
        r.bannoc = anno;
        r.bnumer = numero;
        r.bns = ++righe;
        r.tiporecord = tipo;
        r.descrizione = descrizione;
        r.quantita = quantita;
        r.prezzo = Valuta::daDouble(prezzo);
        r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
        r.iva = iva;
        r.tiposconto = tipoSconto;
        r.eanrig = ean;
        r.valorenom = Valuta::daDouble(valoreNominale);
        movimenti.inserisci(base.dati(), r);
    }

    QString logScontrino() const
    {
        QFile file(configurazione.cartellaBase + QString::number(numero) + QStringLiteral(".txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    ScontrinoDaStampare scontrino;
    TabellaMovimenti movimenti;
    int righe = 0;
    QStringList messaggi;
    SostituzioneMsgBox msgBox{[this](const RichiestaMsgBox& richiesta) {
        // The recovery's notices are the platform's own boxes, not the till's.
        messaggi << (richiesta.diSistema ? QString() : QStringLiteral("[till] ")) + richiesta.prompt;
        EXPECT_EQ(richiesta.stile, stileMsg::ok);
        return rispostaMsg::ok;
    }};
};

TEST_F(StampaOrviTest, ScontrinoMistoComandoPerComando)
{
    const QString latte = QStringLiteral("8000000000011");
    riga(3, QStringLiteral("LATTE"), 2, 1.2, QStringLiteral("04"), {}, latte);
    riga(3, QStringLiteral("PANE/CASERECCIO"), 1, 12.5, QStringLiteral("00"));
    riga(3, QStringLiteral("LATTE"), -1, 1.2, QStringLiteral("04"), {}, latte);
    riga(3, QStringLiteral("UOVA"), -1, 3, QStringLiteral("22"), {}, QStringLiteral("8000000000028"));
    riga(7, QStringLiteral("SCONTO ARTICOLO"), 1, -0.5, QStringLiteral("04"), QStringLiteral("AV"));
    riga(4, QStringLiteral("PRENDI 3 PAGHI 2"), 0, -1.2, QStringLiteral("04"), QStringLiteral("AV"));
    riga(4, QStringLiteral("STORNO PRENDI 3 PAGHI 2"), 0, 1.2, QStringLiteral("04"));
    riga(4, QStringLiteral("SCONTO 10%"), 1, -0.32, {}, QStringLiteral("TP"));
    riga(5, QStringLiteral("SCONTO VALORE"), 1, -1, {}, QStringLiteral("TV"), {}, 1);
    riga(13, QStringLiteral("TOTALE"), 1, 8.88);
    riga(14, QStringLiteral("TICKET"), 1, 2.5);
    riga(16, QStringLiteral("BANCOMAT"), 1, 1.5);
    riga(17, QStringLiteral("CONTANTI"), 1, 20);
    riga(18, QStringLiteral("RESTO"), 1, 15.12);
    db::esegui(
        base.dati(),
        QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, tessera, puntisal) VALUES (1, ?, ?, ?, 120)"),
        {QStringLiteral("ROSSI "), QStringLiteral("MARIA"), QStringLiteral("2000000000017")});
    scontrino.tessera = QStringLiteral("2000000000017");
    scontrino.stampaNomeCliente = true;
    scontrino.puntiScontrino = 10;
    scontrino.puntiUtilizzati = 5;

    StampaOrviControllo stampa(configurazione, *orvi);
    EXPECT_EQ(stampa.stampaORVIZIR(scontrino).stato, EsitoStampa::Stato::stampato);
    EXPECT_EQ(
        dispositivo.comandi(),
        (QStringList{
            QStringLiteral("q/1/"),
            QStringLiteral("W/"),
            QStringLiteral("3/S/LATTE//2/1.20/3/4/"),
            QStringLiteral("3/S/PANE CASERECCIO//1/12.50/5/10/"),
            QStringLiteral("3/V/LATTE//1/1.20/3/4/"),
            QStringLiteral("3/R/UOVA//1/3.00/1/22/"),
            QStringLiteral("4/0.5//SCONTO ARTICOLO/0/1/1/"),
            QStringLiteral("4/1.2//PRENDI 3 PAGHI 2/0/1/1/"),
            QStringLiteral("3/S/STORNO PRENDI 3 PAGH//1/1.20/3/4/"),
            QStringLiteral("4/0.32//SCONTO 10%/0/1/1/"),
            QStringLiteral("4/1//SCONTO VALORE/0/1/1/"),
            QStringLiteral("j/OPERATORE: ANNAMARIA DE SANTIS LOMBARDIN/CASSA NUM. 2/RIFERIMENTO NUM. 15///////0/"),
            QStringLiteral("7/1/1/----------------------------/"),
            QStringLiteral("7/1/1/ROSSI/"),
            QStringLiteral("7/1/1/MARIA/"),
            QStringLiteral("7/1/1/TESSERA: 2000000000017/"),
            QStringLiteral("7/1/1/PUNTI AD OGGI: 115/"),
            QStringLiteral("7/1/1/PUNTI SCONTRINO: 10/"),
            QStringLiteral("7/1/1/PUNTI UTILIZZATI: 5/"),
            QStringLiteral("7/1/1/SALDO PUNTI: 120/"),
            QStringLiteral("5/3/2.5////"),
            QStringLiteral("5/5/1.5////"),
            QStringLiteral("5/1/20.00////"),
        }));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_FALSE(orvi->aperto());
}

// The first line runs out of paper (the device stays busy until the control gives up), the second is
// ignored by the device: each is recovered, both refusals stay in the receipt's log. After each box
// the device is asked what it holds before the line goes again: it holds the receipt open.
TEST_F(StampaOrviTest, RigheRifiutateRecuperateERegistrate)
{
    riga(3, QStringLiteral("LATTE"), 2, 1.2, QStringLiteral("04"));
    riga(3, QStringLiteral("PANE"), 1, 2.5, QStringLiteral("00"));
    riga(17, QStringLiteral("CONTANTI"), 1, 5);
    SimulatoreOrvi::RispostaComando occupato;
    occupato.errore = "1A";
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.accodaComando({}, 2);
    dispositivo.accodaComando(occupato, 11);
    dispositivo.accodaComando({}, 3);
    dispositivo.accodaComando(ignorato);

    StampaOrviControllo stampa(configurazione, *orvi);
    EXPECT_TRUE(stampa.stampaORVIZIR(scontrino).stampato());
    const QString latte = QStringLiteral("3/S/LATTE//2/1.20/3/4/");
    QStringList attesi{QStringLiteral("q/1/"), QStringLiteral("W/")};
    for (int i = 0; i < 11; ++i) attesi << latte;
    attesi << QStringLiteral("?/") << latte << QStringLiteral("w/1/1/") << QStringLiteral("3/S/PANE//1/2.50/5/10/")
           << QStringLiteral("?/") << QStringLiteral("w/1/1/")
           << QStringLiteral("3/S/PANE//1/2.50/10/") << QStringLiteral("w/1/1/");
    EXPECT_EQ(dispositivo.comandi().mid(0, attesi.size()), attesi);
    EXPECT_EQ(messaggi,
              (QStringList{QStringLiteral("Attenzione, Carta scontrino esaurita o sportelletto aperto, inserire un "
                                          "nuovo rollino di carta, chiudere bene lo sportelletto e cliccare su OK"),
                           QStringLiteral("Attenzione.... Errore Stampante,premere OK per continuare ")}));
    // Each refusal is logged with the device's status: a receipt open on a day open.
    EXPECT_EQ(logScontrino(),
              QStringLiteral("3/S/LATTE//2/1.20/3/4/\r\n7/1/1/ERRORE-00/00/06/\r\n"
                             "3/S/PANE//1/2.50/10/\r\n7/1/1/ERRORE-00/00/06/\r\n"));
}

// A receipt of two lines paid by bancomat and contanti.
class RipresaOrviTest : public StampaOrviTest {
protected:
    void SetUp() override
    {
        StampaOrviTest::SetUp();
        if (IsSkipped()) return;
        riga(3, QStringLiteral("LATTE"), 2, 1.2, QStringLiteral("04"));
        riga(3, QStringLiteral("PANE"), 1, 2.5, QStringLiteral("00"));
        riga(16, QStringLiteral("BANCOMAT"), 1, 2);
        riga(17, QStringLiteral("CONTANTI"), 1, 5);
    }

    static SimulatoreOrvi::RispostaComando errore(const char* codice)
    {
        SimulatoreOrvi::RispostaComando r;
        r.errore = codice;
        return r;
    }

    // "2E" printer unplugged: the control gives up without a reply, as on a lost link.
    const SimulatoreOrvi::RispostaComando scollegata = errore("2E");
    const SimulatoreOrvi::RispostaComando ignorato = errore("01");
    // The receipt as the sale screen describes it around its print and its retry: the retry goes on
    // with the receipt the device holds under its number.
    const DispositivoFiscale::Documento descritto{[] {
        StampaInSospeso s;
        s.anno = anno;
        s.numero = numero;
        s.statoRiga = QStringLiteral("F");
        return s;
    }()};
    const QStringList documento{
        QStringLiteral("q/1/"),
        QStringLiteral("W/"),
        QStringLiteral("3/S/LATTE//2/1.20/3/4/"),
        QStringLiteral("3/S/PANE//1/2.50/5/10/"),
        QStringLiteral("j/OPERATORE: ANNAMARIA DE SANTIS LOMBARDIN/CASSA NUM. 2/RIFERIMENTO NUM. 15///////0/"),
        QStringLiteral("5/5/2////"),
        QStringLiteral("5/1/5.00////"),
    };
};

// Wherever the device stops, the retry sends the commands it did not take, as they were kept: its
// journal holds the receipt once, in order, and neither the drawer nor "W/" twice.
TEST_F(RipresaOrviTest, LaRipresaCompletaSenzaRipetere)
{
    const struct {
        const char* comando;
        bool scollega;  // else refused for its content
        EsitoStampa::Stato stato;
        int primoNonPreso;
    } casi[] = {
        {"W/", true, EsitoStampa::Stato::nonStampato, 1},      // the receipt never opened, the drawer did
        {"3/S/PANE", true, EsitoStampa::Stato::inSospeso, 3},  // a middle line
        {"5/5/", false, EsitoStampa::Stato::inSospeso, 5},     // a payment is never voided
        {"5/5/", true, EsitoStampa::Stato::inSospeso, 5},      // the payment
        {"5/1/", true, EsitoStampa::Stato::inSospeso, 6},      // the last command
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.comando) + (caso.scollega ? " unplugged" : " refused"));
        dispositivo.azzeraRegistrazioni();
        dispositivo.rifiuta(QLatin1String(caso.comando), caso.scollega ? scollegata : ignorato);
        orvi->ricomincia();
        StampaOrviControllo stampa(configurazione, *orvi);
        const EsitoStampa prima = stampa.stampaORVIZIR(scontrino);
        EXPECT_EQ(prima.stato, caso.stato);
        // The device answered the command it did not take: the stop is known.
        EXPECT_FALSE(prima.incerto);
        EXPECT_EQ(prima.resto.size(), documento.size() - caso.primoNonPreso);
        EXPECT_FALSE(dispositivo.comandi().contains(QStringLiteral("+/")));

        dispositivo.dimenticaRifiuti();
        orvi->ricomincia();
        const EsitoStampa ripresa = stampa.riprendiORVIZIR(prima.resto, true, 15);
        EXPECT_TRUE(ripresa.stampato());
        EXPECT_TRUE(ripresa.resto.isEmpty());
        EXPECT_EQ(dispositivo.eseguiti(), documento);
    }
    EXPECT_TRUE(messaggi.isEmpty());
}

// A line still refused after its recovery never reaches the payments: the device's receipt is voided
// and nothing of it is left; when the void is refused too, the receipt waits at that line.
TEST_F(RipresaOrviTest, RigaRifiutataAnnullaLoScontrino)
{
    dispositivo.rifiuta(QStringLiteral("3/S/PANE"), ignorato);
    StampaOrviControllo stampa(configurazione, *orvi);
    const EsitoStampa annullato = stampa.stampaORVIZIR(scontrino);
    EXPECT_EQ(annullato.stato, EsitoStampa::Stato::nonStampato);
    EXPECT_TRUE(annullato.annullato);
    EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("+/"));
    EXPECT_TRUE(dispositivo.comandi().filter(QRegularExpression(QStringLiteral("^5/"))).isEmpty());
    EXPECT_EQ(dispositivo.eseguiti().count(QStringLiteral("+/")), 1);

    dispositivo.azzeraRegistrazioni();
    dispositivo.rifiuta(QStringLiteral("+/"), ignorato);
    const EsitoStampa sospeso = stampa.stampaORVIZIR(scontrino);
    EXPECT_EQ(sospeso.stato, EsitoStampa::Stato::inSospeso);
    EXPECT_FALSE(sospeso.annullato);
    EXPECT_EQ(sospeso.resto.size(), documento.size() - 3);
    EXPECT_TRUE(dispositivo.comandi().filter(QRegularExpression(QStringLiteral("^5/"))).isEmpty());
}

// The device goes silent in the middle of the receipt and the control waits out its ENQs: whether the
// device took the line on its way is unknown (taken with its reply lost, or never), and the receipt
// says so instead of offering to go on from that line. Opening it is as unknown.
TEST_F(RipresaOrviTest, DispositivoCheTaceFermoIncerto)
{
    orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempiOrviBrevi);
    for (const bool eseguito : {false, true}) {
        for (const char* comando : {"W/", "3/S/PANE", "5/1/"}) {
            SCOPED_TRACE(std::string(comando) + (eseguito ? " taken" : " lost"));
            dispositivo.taciDa(QLatin1String(comando), eseguito);
            orvi->ricomincia();
            StampaOrviControllo stampa(configurazione, *orvi);
            const EsitoStampa prima = stampa.stampaORVIZIR(scontrino);
            EXPECT_EQ(prima.stato, EsitoStampa::Stato::inSospeso);
            EXPECT_TRUE(prima.incerto);
            ASSERT_FALSE(prima.resto.isEmpty());
            EXPECT_TRUE(comandoOrviTenuto(prima.resto.first()).riga.startsWith(QLatin1String(comando)));
            dispositivo.riaccendi();
            // What the device may hold is voided before the next case.
            ASSERT_TRUE(orvi->inizializza(configurazione));
            orvi->invia(QStringLiteral("+/"));
            orvi->chiudi();
        }
    }
    EXPECT_TRUE(messaggi.isEmpty());
}

// The device takes a line and only its reply is lost, the device answering again at once: the line is
// not sent a second time, and the receipt stops there as unknown.
TEST_F(RipresaOrviTest, RispostaPersaFermoIncertoSenzaRimandare)
{
    orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempiOrviBrevi);
    for (const char* comando : {"3/S/PANE", "5/1/"}) {
        SCOPED_TRACE(comando);
        dispositivo.spegniEAccendi();
        dispositivo.azzeraRegistrazioni();
        dispositivo.perdiRispostaDa(QLatin1String(comando));
        orvi->ricomincia();
        StampaOrviControllo stampa(configurazione, *orvi);
        const EsitoStampa fermo = stampa.stampaORVIZIR(scontrino);
        EXPECT_EQ(fermo.stato, EsitoStampa::Stato::inSospeso);
        EXPECT_TRUE(fermo.incerto);
        ASSERT_FALSE(fermo.resto.isEmpty());
        EXPECT_TRUE(comandoOrviTenuto(fermo.resto.first()).riga.startsWith(QLatin1String(comando)));
        EXPECT_EQ(dispositivo.comandi().filter(QRegularExpression(u'^' + QRegularExpression::escape(comando))).size(),
                  1);
    }
    EXPECT_TRUE(messaggi.isEmpty());
}

// The non-fiscal receipt stops at the line the device does not take, and the commands it kept go on
// from there.
TEST_F(RipresaOrviTest, NonFiscaleRipresoDallaRiga)
{
    dispositivo.rifiuta(QStringLiteral("7/1/1/Scontrino non fiscale"), ignorato);
    StampaOrviControllo stampa(configurazione, *orvi);
    const EsitoStampa prima = stampa.stampaNonFiscaleORVIZIR(scontrino, QStringLiteral("3"));
    EXPECT_EQ(prima.stato, EsitoStampa::Stato::inSospeso);
    EXPECT_EQ(dispositivo.comandi().size(), 7);
    EXPECT_TRUE(dispositivo.comandi().last().startsWith(prima.resto.first()));

    dispositivo.dimenticaRifiuti();
    const QStringList presi = dispositivo.eseguiti();
    const EsitoStampa ripresa = inviaDocumentoOrvi(*orvi, configurazione, prima.resto, true);
    EXPECT_TRUE(ripresa.stampato());
    EXPECT_EQ(dispositivo.eseguiti().size(), presi.size() + prima.resto.size());
    EXPECT_EQ(dispositivo.eseguiti().mid(0, presi.size()), presi);
    EXPECT_EQ(dispositivo.eseguiti().last(), QStringLiteral("m/"));
}

// The receipt waits at the box of a line the device would not take, and meanwhile the device is switched
// off and on and the panel's forced close finds it holding nothing: the receipt is free again, its row
// gone, and the operator is told to print it anew. The writer that goes on after the box finds the journal
// as the forced close left it: it writes back no row of its own, so the receipt stays free, as told, and
// its next print goes whole once.
TEST_F(RipresaOrviTest, LaChiusuraForzataAlBoxLasciaIlDiarioComeLHaLasciato)
{
    configurazione.tipoStampante = TipoStampante::orviControllo;
    const OrviDellaCassa porta(dispositivo.porta(), tempiOrviBrevi);
    dispositivo.rifiuta(QStringLiteral("3/S/PANE"), ignorato, 1);
    bool chiusa = false;
    SostituzioneMsgBox box{[&](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        if (richiesta.diSistema && !std::exchange(chiusa, true)) {
            dispositivo.spegniEAccendi();
            EXPECT_FALSE(DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {}));
            EXPECT_FALSE(DispositivoFiscale::tenuto(configurazione));
        }
        return int(rispostaMsg::ok);
    }};
    StampaOrviControllo stampa(configurazione, porta.orvi());
    stampa.stampaORVIZIR(scontrino);
    ASSERT_TRUE(chiusa);
    EXPECT_TRUE(messaggi.contains(messaggioNienteDaChiudere())) << messaggi.join(u'\n').toStdString();
    const std::optional<StampaInSospeso> rimasto = DispositivoFiscale::tenuto(configurazione);
    EXPECT_FALSE(rimasto) << rimasto->comandi.join(u'|').toStdString();

    // The receipt's next print is the whole of it, once.
    dispositivo.azzeraRegistrazioni();
    EXPECT_TRUE(stampa.stampaORVIZIR(scontrino).stampato());
    EXPECT_EQ(dispositivo.eseguiti(), documento);
    EXPECT_FALSE(DispositivoFiscale::tenuto(configurazione));
}

TEST_F(StampaOrviTest, CollegamentoCheNonSiApreNonStampaNulla)
{
    configurazione.ipStampante = QStringLiteral("non-un-indirizzo.invalid");
    riga(3, QStringLiteral("LATTE"), 1, 1.2, QStringLiteral("04"));
    StampaOrviControllo stampa(configurazione, *orvi);
    EXPECT_EQ(stampa.stampaORVIZIR(scontrino).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(stampa.stampaNonFiscaleORVIZIR(scontrino, QStringLiteral("1")).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    EXPECT_TRUE(messaggi.isEmpty());
}

// The control waits out its ENQ attempts once, then the receipt ends.
TEST_F(StampaOrviTest, DispositivoSpentoFalsoEntroILimitiDelControllo)
{
    orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempiOrviBrevi);
    for (int i = 0; i < 20; ++i) riga(3, QStringLiteral("LATTE"), 1, 1.2, QStringLiteral("04"));
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    StampaOrviControllo stampa(configurazione, *orvi);
    QElapsedTimer orologio;
    orologio.start();
    EXPECT_EQ(stampa.stampaORVIZIR(scontrino).stato, EsitoStampa::Stato::nonStampato);
    // One command's worth of ENQ attempts, not one per line; and the short waits the test handed over,
    // not the protocol's six of 2 to 3 seconds.
    EXPECT_LT(orologio.elapsed(), 10000);
    EXPECT_EQ(dispositivo.enqRicevuti(), 6);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_FALSE(orvi->aperto());
}

TEST_F(StampaOrviTest, NonFiscaleRigaPerRiga)
{
    riga(3, QStringLiteral("PANE"), 3, 1.5);
    riga(13, QStringLiteral("TOTALE"), 1, 4.5);
    StampaOrviControllo stampa(configurazione, *orvi);
    EXPECT_TRUE(stampa.stampaNonFiscaleORVIZIR(scontrino, QStringLiteral("3")).stampato());
    const QStringList comandi = dispositivo.comandi();
    ASSERT_EQ(comandi.size(), 24);
    EXPECT_EQ(comandi[12], QStringLiteral("7/1/1/ 3  X      1,50/"));
    EXPECT_EQ(comandi[16], QStringLiteral("7/1/1/NUMERO PEZZI 3/"));
    EXPECT_EQ(comandi.last(), QStringLiteral("m/"));
}

TEST_F(StampaOrviTest, DisplayTieneApertoIlCollegamento)
{
    DisplayStampante display(configurazione);
    EXPECT_FALSE(display.scriviDisplayORVIZIR(QStringLiteral("PANE"), Valuta::daCentesimi(150)));
    display.usaControlloOrvi(*orvi);
    EXPECT_TRUE(display.scriviDisplayORVIZIR(QStringLiteral("PANE"), Valuta::daCentesimi(150)));
    EXPECT_TRUE(orvi->aperto());
    EXPECT_TRUE(display.scriviDisplayORVIZIR(QStringLiteral("T O T A L E"), Valuta::daCentesimi(-250)));
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("7/0/1/PANE/"), QStringLiteral("7/0/0/                1,50/"),
                           QStringLiteral("7/0/1/T O T A L E/"), QStringLiteral("7/0/0/               -2,50/")}));
}

// The first unanswered line waits out the control's ENQ attempts.
TEST_F(StampaOrviTest, DisplaySmetteDiProvareFinoAlProssimoScontrino)
{
    orvi = std::make_unique<ControlloOrvi>(dispositivo.porta(), tempiOrviBrevi);
    DisplayStampante display(configurazione);
    display.usaControlloOrvi(*orvi);
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    EXPECT_FALSE(display.scriviDisplayORVIZIR(QStringLiteral("PANE"), Valuta::daCentesimi(150)));
    EXPECT_FALSE(orvi->aperto());
    const int enq = dispositivo.enqRicevuti();
    QElapsedTimer orologio;
    orologio.start();
    EXPECT_FALSE(display.scriviDisplayORVIZIR(QStringLiteral("LATTE"), Valuta::daCentesimi(120)));
    EXPECT_LT(orologio.elapsed(), 100);
    EXPECT_EQ(dispositivo.enqRicevuti(), enq);

    // The next receipt tries again and finds the device on.
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::ack);
    orvi->ricomincia();
    EXPECT_TRUE(display.scriviDisplayORVIZIR(QStringLiteral("LATTE"), Valuta::daCentesimi(120)));
}

// What an event that arrives while the device is busy starts is refused, not nested: a command of any
// control, and setting anew or releasing the control whose command runs.
TEST_F(StampaOrviTest, NessunComandoDentroUnAltro)
{
    ASSERT_TRUE(orvi->inizializza(configurazione));
    ControlloOrvi altro(dispositivo.porta());
    const struct {
        const char* nome;
        std::function<bool()> annidato;
    } casi[] = {
        {"comando", [&] { return altro.invia(QStringLiteral("w/")).accettato; }},
        {"impostazione", [&] { return orvi->imposta(dispositivo.porta(), tempiOrviBrevi); }},
        {"rilascio", [&] { return orvi->rilascia(); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        dispositivo.azzeraRegistrazioni();
        std::optional<bool> annidato;
        QTimer::singleShot(0, [&] { annidato = caso.annidato(); });
        EXPECT_TRUE(orvi->invia(QStringLiteral("W/")));
        ASSERT_TRUE(annidato);
        EXPECT_FALSE(*annidato);
        EXPECT_TRUE(orvi->aperto());
        EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("W/")});
        orvi->invia(QStringLiteral("+/"));  // the receipt opened voided for the next case
    }
}

}  // namespace
