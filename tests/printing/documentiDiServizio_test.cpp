#include "platform/driverDitron.h"
#include "printing/aperturaCassetto.h"
#include "printing/cambioTurno.h"
#include "printing/caricamentoRepartiOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/movimentoOrvi.h"
#include "printing/ristampaOrvi.h"
#include "printing/stampaCopiaFattura.h"
#include "printing/stampaFatturaOrvi.h"
#include "printing/stampaPrelievo.h"
#include "printing/totaliRepartiOrvi.h"
#include "shell/stampaProva.h"
#include "support/msgBoxScriptata.h"
#include "support/orviDellaCassa.h"
#include "support/orviSuPty.h"
#include "support/tempiOrviBrevi.h"
#include "till/stampaInSospeso.h"
#include "support/domandeDellaPorta.h"

#include <QDate>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Every document of the till's reports, lists, copies and settings on the Orvi device passes the
// door: the device holding another document in part gets none of its bytes, and the operator is
// told why.
class DocumentiDiServizio : public OrviSuPty {
protected:
    void SetUp() override
    {
        OrviSuPty::SetUp();
        configurazione.tipoStampante = TipoStampante::orviControllo;
        configurazione.larghezzaScontrino = 32;
    }

    static StampaInSospeso tenuto(const QString& documento, int anno, int numero)
    {
        StampaInSospeso tenuto;
        tenuto.documento = documento;
        tenuto.anno = anno;
        tenuto.numero = numero;
        tenuto.statoRiga = QStringLiteral("F");
        tenuto.comandi = QStringList{QStringLiteral("5/1/12.50////")};
        tenuto.intero = tenuto.comandi;
        return tenuto;
    }

    // What the device may hold: a document of each kind, and a service document under the key every
    // service document is journaled with (this year, number 0), as a report refused in part leaves it.
    static QList<StampaInSospeso> tenuti()
    {
        QList<StampaInSospeso> tenuti;
        for (const QString& documento : {documentoInSospeso::scontrino, documentoInSospeso::movimento,
                                         documentoInSospeso::fattura, documentoInSospeso::copia,
                                         documentoInSospeso::servizio})
            tenuti << tenuto(documento, 2026, 7);
        tenuti << tenuto(documentoInSospeso::servizio, QDate::currentDate().year(), 0);
        return tenuti;
    }

    struct Scrittore {
        const char* nome;
        std::function<void(ControlloOrvi&, const ConfigurazioneCassa&)> stampa;
    };

    static QList<Scrittore> scrittori()
    {
        Reparto reparto;
        reparto.reparto = 1;
        reparto.descrizione = QStringLiteral("ALIMENTARI");
        reparto.iva = QStringLiteral("04");
        DocumentoPrelievo prelievo;
        prelievo.righe << RigaMovimento{};
        // A money document ends only once it holds an amount.
        DocumentoMovimento versamento;
        versamento.righe << RigaMovimento{};
        versamento.righe.last().prezzo = Valuta::daDouble(50);
        return {
            {"cambio turno", [](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaCambioTurnoORVIZIR(o, c, {}); }},
            {"totali reparti",
             [](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaTotaliORVIzir(o, c, {TotaleReparto{}}); }},
            {"controllo reparti", [](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaControlloReparti(o, c, {1}); }},
            {"cassetto", [](ControlloOrvi& o, const ConfigurazioneCassa& c) { apriCassettoORVIZIR(o, c); }},
            {"copia fattura",
             [](ControlloOrvi& o, const ConfigurazioneCassa& c) {
                 CopiaFattura(c, o).stampaCopiaFattura(ChiaveFattura{}, 1, nullptr);
             }},
            {"ristampa", [](ControlloOrvi& o, const ConfigurazioneCassa& c) { ristampaORVIZIR(o, c, {}, nullptr); }},
            {"caricamento reparti",
             [reparto](ControlloOrvi& o, const ConfigurazioneCassa& c) { caricaRepartiOrvi(o, c, {reparto}); }},
            {"prelievo",
             [prelievo](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaPrelievoORVIZIR(o, c, prelievo); }},
            {"lista prelievi",
             [prelievo](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaListaPrelieviORVIZIR(o, c, prelievo); }},
            {"movimento",
             [versamento](ControlloOrvi& o, const ConfigurazioneCassa& c) { stampaMovimentoORVIZIR(o, c, versamento); }},
            {"prova di stampa",
             [](ControlloOrvi&, const ConfigurazioneCassa& c) {
                 DriverDitronSeriale ditron;
                 stampaProvaStampante(c, ditron, nullptr);
             }},
        };
    }

    // Since the marks: the device ended one text, whose last commands are `intero`, holds nothing open,
    // and the journal holds nothing (a row left is removed, so that the next case starts clean).
    void atteseTestoInteroUnaVolta(const QStringList& intero, int chiusiPrima, qsizetype presiPrima)
    {
        EXPECT_EQ(dispositivo.documento().testiChiusi() - chiusiPrima, 1);
        const QStringList dopo = dispositivo.eseguiti().mid(presiPrima);
        EXPECT_EQ(dopo.mid(std::max<qsizetype>(0, dopo.size() - intero.size())), intero)
            << dopo.join('\n').toStdString();
        EXPECT_FALSE(dispositivo.documento().aperto());
        if (const std::optional<StampaInSospeso> resta = documentoSulDispositivo(base.dati())) {
            ADD_FAILURE() << "still held";
            diarioStampe::togli(base.dati(), *resta);
        }
    }
};

TEST_F(DocumentiDiServizio, NienteSulDispositivoCheTieneUnAltroDocumento)
{
    for (const Scrittore& scrittore : scrittori()) {
        for (const StampaInSospeso& tenuto : tenuti()) {
            SCOPED_TRACE(std::string(scrittore.nome) + " / " + tenuto.documento.toStdString() + " "
                         + std::to_string(tenuto.anno) + "/" + std::to_string(tenuto.numero));
            salvaStampaInSospeso(base.dati(), tenuto);
            dispositivo.azzeraRegistrazioni();
            MsgBoxScriptata msgBox;
            const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
            scrittore.stampa(orvi.orvi(), configurazione);
            EXPECT_TRUE(dispositivo.comandi().isEmpty()) << dispositivo.comandi().join('\n').toStdString();
            EXPECT_EQ(msgBox.testi().count(messaggioStampanteOccupata()), 1) << msgBox.testi().join('\n').toStdString();
            const std::optional<StampaInSospeso> dopo = documentoSulDispositivo(base.dati());
            ASSERT_TRUE(dopo);
            EXPECT_TRUE(dopo->stessoDocumento(tenuto));
            EXPECT_EQ(dopo->comandi, tenuto.comandi);
            EXPECT_EQ(dopo->intero, tenuto.intero);
            EXPECT_EQ(dopo->fermo, tenuto.fermo);
            diarioStampe::togli(base.dati(), *dopo);
        }
    }
}

// With nothing held, each document reaches the device and leaves no row behind once the device took it.
TEST_F(DocumentiDiServizio, PresoInteroNonLasciaNulla)
{
    for (const Scrittore& scrittore : scrittori()) {
        SCOPED_TRACE(scrittore.nome);
        dispositivo.azzeraRegistrazioni();
        MsgBoxScriptata msgBox;
        const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
        scrittore.stampa(orvi.orvi(), configurazione);
        EXPECT_FALSE(dispositivo.comandi().isEmpty());
        EXPECT_FALSE(documentoSulDispositivo(base.dati())) << msgBox.testi().join('\n').toStdString();
    }
}

// A report refused past its first line leaves the device holding what it took: the journal keeps the
// report for the forced close. Settings refused leave nothing open, and nothing is kept.
TEST_F(DocumentiDiServizio, RifiutoInMezzoTenutoSoloPerIDocumenti)
{
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "15";
    dispositivo.rifiuta(QStringLiteral("w/1/1/"), rifiuto, 1);
    const OrviDellaCassa orviDellaCassa(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    ControlloOrvi& orvi = orviDellaCassa.orvi();
    stampaTotaliORVIzir(orvi, configurazione, {TotaleReparto{}});
    const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(tenuto);
    EXPECT_EQ(tenuto->documento, documentoInSospeso::servizio);
    diarioStampe::togli(base.dati(), *tenuto);

    dispositivo.rifiuta(QStringLiteral("D/"), rifiuto, 1);
    Reparto reparto;
    reparto.reparto = 1;
    reparto.iva = QStringLiteral("04");
    EXPECT_EQ(caricaRepartiOrvi(orvi, configurazione, {reparto}).rifiutati, QList<int>{1});
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// A service document whose first printed line the device took, its reply lost: the device holds the
// document open. The door keeps it, its stop unknown, so that the next document waits instead of going
// into the open one; the retry ends it.
TEST_F(DocumentiDiServizio, PrimaRigaConRispostaPersaTenuta)
{
    const QStringList conRighe{"cambio turno", "totali reparti", "controllo reparti", "copia fattura",
                               "ristampa",     "prelievo",       "lista prelievi"};
    for (const Scrittore& scrittore : scrittori()) {
        if (!conRighe.contains(QLatin1String(scrittore.nome))) continue;
        SCOPED_TRACE(scrittore.nome);
        dispositivo.spegniEAccendi();
        dispositivo.azzeraRegistrazioni();
        dispositivo.taciDa(QStringLiteral("7/1/"), true);
        MsgBoxScriptata msgBox;
        const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
        scrittore.stampa(orvi.orvi(), configurazione);
        dispositivo.riaccendi();
        const QStringList presi = dispositivo.eseguiti();
        ASSERT_FALSE(presi.isEmpty());
        ASSERT_TRUE(presi.last().startsWith(QStringLiteral("7/1/")));

        const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(base.dati());
        if (!tenuto) {
            ADD_FAILURE() << "the door forgot it: " << msgBox.testi().join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(tenuto->documento, documentoInSospeso::servizio);
        EXPECT_EQ(tenuto->fermo, StampaInSospeso::Fermo::alComando);

        // The next document waits for it.
        stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}});
        EXPECT_EQ(dispositivo.eseguiti(), presi);
        EXPECT_EQ(msgBox.testi().count(messaggioStampanteOccupata()), 1) << msgBox.testi().join('\n').toStdString();

        // Its retry ends it on the device.
        EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(configurazione, {}).stampato());
        EXPECT_EQ(dispositivo.eseguiti().last(), QStringLiteral("m/"));
        EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    }
}

// A text whose line the device never answered, then switched off and on: no status names a non-fiscal
// text, so the door cannot know whether the device holds part of it or nothing. The retry and the forced
// close alike end it with the door's own "m/" and print it anew whole: the device ends the whole text,
// never an end into nothing that the till takes for the document printed.
TEST_F(DocumentiDiServizio, TestoConFermoIgnotoFinisceInteroDopoLoSpegnimento)
{
    const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    ASSERT_TRUE(stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}}));
    const QStringList intero = dispositivo.eseguiti();
    ASSERT_GT(intero.size(), 2);
    for (const bool forzata : {false, true}) {
        SCOPED_TRACE(forzata ? "forced close" : "retry");
        dispositivo.azzeraRegistrazioni();
        dispositivo.taciDa(intero.at(1));
        MsgBoxScriptata msgBox;
        stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}});
        dispositivo.spegniEAccendi();
        const int chiusiPrima = dispositivo.documento().testiChiusi();
        const qsizetype presiPrima = dispositivo.eseguiti().size();
        ASSERT_TRUE(documentoSulDispositivo(base.dati()));

        // As the troubleshooting panel does, the link forgets the silence it met.
        DispositivoFiscale::cassa().orvi().ricomincia();
        if (forzata)
            EXPECT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {}));
        else
            EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(configurazione, {}).stampato());
        atteseTestoInteroUnaVolta(intero, chiusiPrima, presiPrima);
    }
}

// A till stopped while it waits for the reply to a report's end, which the device took: the journal as
// it stood then is what the restarted till reads. Its retry cannot tell the report ended from one lost
// and asks; the operator, who has it in hand, answers Sì, and the report is not printed again.
TEST_F(DocumentiDiServizio, FermoAllaFineNonRistampato)
{
    const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    dispositivo.taciDa(QStringLiteral("m/"), true);
    std::optional<StampaInSospeso> nellAttesa;
    QTimer attesa;
    attesa.setInterval(5);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        const QStringList ricevuti = dispositivo.comandi();
        if (!nellAttesa && !ricevuti.isEmpty() && ricevuti.last() == QStringLiteral("m/"))
            nellAttesa = documentoSulDispositivo(base.dati());
    });
    attesa.start();
    {
        MsgBoxScriptata msgBox;
        stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}});
    }
    attesa.stop();
    dispositivo.riaccendi();
    ASSERT_TRUE(nellAttesa);
    ASSERT_EQ(dispositivo.documento().testiChiusi(), 1);

    salvaStampaInSospeso(base.dati(), *nellAttesa);
    DispositivoFiscale::cassa().orvi().ricomincia();
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(configurazione, {}).stampato());
    EXPECT_EQ(msgBox.testi(), QStringList{domandaFineNonConfermata(DocumentoSullaCarta::documento)});
    EXPECT_EQ(dispositivo.documento().testiChiusi(), 1) << dispositivo.eseguiti().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// A text whose end the device never took, switched off and on before it: the device lost the text, and
// holds nothing, as it does when it ended the text and only the reply was lost. Nothing it answers tells
// which, so the retry and the forced close end whatever text is open and ask the operator whether the
// document came out whole: No, it is printed anew whole, and the device ends it once.
TEST_F(DocumentiDiServizio, FineNonPresaPrimaDelloSpegnimentoChiestaERistampata)
{
    const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    ASSERT_TRUE(stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}}));
    const QStringList intero = dispositivo.eseguiti();
    for (const bool forzata : {false, true}) {
        SCOPED_TRACE(forzata ? "forced close" : "retry");
        dispositivo.azzeraRegistrazioni();
        dispositivo.taciDa(QStringLiteral("m/"));
        {
            MsgBoxScriptata msgBox;
            stampaTotaliORVIzir(orvi.orvi(), configurazione, {TotaleReparto{}});
        }
        dispositivo.spegniEAccendi();
        const int chiusiPrima = dispositivo.documento().testiChiusi();
        const qsizetype presiPrima = dispositivo.eseguiti().size();
        ASSERT_TRUE(documentoSulDispositivo(base.dati()));

        QStringList domande;
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            domande << richiesta.prompt;
            return chiedeSeUscitoIntero(richiesta.prompt) ? int(rispostaMsg::no) : int(rispostaMsg::si);
        });
        DispositivoFiscale::cassa().orvi().ricomincia();
        if (forzata)
            DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {});
        else
            DispositivoFiscale::cassa().riprendiTenuto(configurazione, {});
        EXPECT_EQ(domande.count(domandaFineNonConfermata(DocumentoSullaCarta::documento)), 1) << domande.join('\n').toStdString();
        atteseTestoInteroUnaVolta(intero, chiusiPrima, presiPrima);
    }
}

// The forced close with nothing journaled ends whatever the device holds; when the device refuses it,
// the operator is told so, never that it went.
TEST_F(DocumentiDiServizio, ChiusuraForzataSenzaDiarioDiceIlRifiuto)
{
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "15";
    const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    for (const bool rifiutata : {true, false}) {
        SCOPED_TRACE(rifiutata ? "refused" : "taken");
        dispositivo.dimenticaRifiuti();
        if (rifiutata)
            for (const char* fine : {"5/", "m/", "+/"}) dispositivo.rifiuta(QLatin1String(fine), rifiuto);
        MsgBoxScriptata msgBox;
        EXPECT_EQ(DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {}), !rifiutata);
        EXPECT_EQ(msgBox.testi(), rifiutata ? QStringList{messaggioChiusuraForzataRifiutata()} : QStringList());
        EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    }
}

// The invoice form's probe opened an invoice on the device and waits, journaled with its void, for the
// invoice to follow. The invoice's row takes the probe's place in one step, so that the device's open
// invoice is journaled at every moment; any other document still waits for the probe to end.
TEST_F(DocumentiDiServizio, LaFatturaPrendeIlPostoDellaSonda)
{
    StampaInSospeso sonda = tenuto(documentoInSospeso::servizio, QDate::currentDate().year(), 0);
    sonda.statoRiga.clear();
    sonda.intero = sondaFattura();
    sonda.comandi = QStringList{comandoAnnullaOrvi};
    salvaStampaInSospeso(base.dati(), sonda);
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    {
        MsgBoxScriptata msgBox;
        EXPECT_FALSE(dispositivo.inizia(configurazione, {QStringLiteral("7/1/1/RAPPORTO")}));
        EXPECT_EQ(msgBox.testi(), QStringList{messaggioStampanteOccupata()});
    }
    const StampaInSospeso fattura = tenuto(documentoInSospeso::fattura, 2026, 7);
    const DispositivoFiscale::Documento descritta(fattura);
    const QStringList comandi{QStringLiteral("3/F/OPEN//1/1/1/4/"), QStringLiteral("5/1/0////")};
    ASSERT_TRUE(dispositivo.inizia(configurazione, comandi));
    const std::optional<StampaInSospeso> tenuta = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(tenuta);
    EXPECT_TRUE(tenuta->stessoDocumento(fattura));
    EXPECT_EQ(tenuta->intero, comandi);
    dispositivo.termina(EsitoStampa::completo());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// The invoice that took the probe's place may find the device taking nothing of it: the journal then holds
// the probe again, as its row kept it, so that the probe's void still ends the invoice the device holds open.
// When the probe ended meanwhile (the panel's forced close voided it at the invoice's box), what the invoice
// tells at its end finds it ended and brings back nothing: no row says the device holds what it voided.
TEST_F(DocumentiDiServizio, LaFatturaNonPresaRimetteLaSondaDelDiario)
{
    const OrviDellaCassa orvi(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    DispositivoFiscale& porta = DispositivoFiscale::cassa();
    const StampaInSospeso fattura = tenuto(documentoInSospeso::fattura, 2026, 7);
    const QStringList comandi{QStringLiteral("3/F/OPEN//1/1/1/4/"), QStringLiteral("5/1/0////")};
    for (const bool chiusaAlBox : {false, true}) {
        SCOPED_TRACE(chiusaAlBox ? "probe voided at the invoice's box" : "invoice not taken");
        // The probe's invoice open on the device, journaled with its void.
        ASSERT_TRUE(orvi.orvi().inizializza(configurazione));
        ASSERT_TRUE(orvi.orvi().invia(comandoAperturaFattura));
        orvi.orvi().chiudi();
        StampaInSospeso sonda = tenuto(documentoInSospeso::servizio, QDate::currentDate().year(), 0);
        sonda.statoRiga.clear();
        sonda.intero = sondaFattura();
        sonda.comandi = QStringList{comandoAnnullaOrvi};
        salvaStampaInSospeso(base.dati(), sonda);

        const DispositivoFiscale::Documento descritta(fattura);
        ASSERT_TRUE(porta.inizia(configurazione, comandi));
        const std::optional<StampaInSospeso> inViaggio = documentoSulDispositivo(base.dati());
        ASSERT_TRUE(inViaggio && inViaggio->stessoDocumento(fattura));
        if (chiusaAlBox) {
            porta.ferma(EsitoStampa::nulla());
            MsgBoxScriptata msgBox;
            EXPECT_TRUE(porta.chiudiForzatamente(configurazione, {}));
            EXPECT_FALSE(dispositivo.documento().aperto());
            EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join(u'\n').toStdString();
        }
        porta.termina(EsitoStampa::nulla());
        const std::optional<StampaInSospeso> dopo = documentoSulDispositivo(base.dati());
        if (chiusaAlBox) {
            EXPECT_FALSE(dopo) << dopo->documento.toStdString() << " " << dopo->comandi.join(u'|').toStdString();
            continue;
        }
        ASSERT_TRUE(dopo);
        EXPECT_TRUE(dopo->stessoDocumento(sonda));
        EXPECT_EQ(dopo->comandi, sonda.comandi);
        EXPECT_EQ(dopo->intero, sondaFattura());
        EXPECT_FALSE(leggiFatturaInSospeso(base.dati(), fattura.anno, fattura.numero));
        // The probe's retry voids it: nothing is left open or journaled.
        EXPECT_TRUE(porta.riprendiTenuto(configurazione, {}).stampato());
        EXPECT_FALSE(documentoSulDispositivo(base.dati()));
        EXPECT_FALSE(dispositivo.documento().aperto());
    }
}

}  // namespace
