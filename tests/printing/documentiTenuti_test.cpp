#include "printing/aperturaCassetto.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioXonXoff.h"
#include "printing/stampaDravenol.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <QScopeGuard>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The till's door over a fresh base: the printer on a pty at COM 5.
class DocumentiTenuti : public ::testing::Test {
protected:
    DocumentiTenuti()
    {
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.portaStampante = 5;
        configurazione.larghezzaScontrino = 40;
    }

    std::optional<StampaInSospeso> tenuto() const { return DispositivoFiscale::tenuto(configurazione); }

    BaseTemporanea base;
    StampanteXonXoffSimulata stampante;
    VariabileAmbiente com5{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    // A port no printer is on: a path in the test's folder that does not exist.
    VariabileAmbiente com7{"VESK_COM7", (base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    MsgBoxScriptata msgBox;
};

// A port that does not open took nothing: the printer holds nothing of the document, so nothing may
// stay journaled as held. Otherwise every later document is refused as if the printer were busy, and
// only the forced close frees the till, sending an end to a printer that has nothing to end.
TEST_F(DocumentiTenuti, portaNonApertaNonLasciaLaStampanteOccupata)
{
    RigaMovimento pane;
    pane.bns = 1;
    pane.bannoc = 2024;
    pane.bnumer = 42;
    pane.tiporecord = 3;
    pane.descrizione = QStringLiteral("PANE");
    pane.quantita = 1;
    pane.prezzo = Valuta::daDouble(1.20);
    pane.totrig = pane.prezzo;
    pane.iva = QStringLiteral("10");
    pane.codrep = 1;

    const struct {
        const char* nome;
        TipoStampante tipo;
        std::function<bool()> scrivi;
    } casi[] = {
        {"cassetto", TipoStampante::xonXoffCustom, [&] { return apriCassettoXONXOFFc(configurazione); }},
        {"riga in diretta", TipoStampante::xonXoffDravenol,
         [&] { return stampaRigaDRAVENOL(configurazione, {pane}, 1, false); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        configurazione.tipoStampante = caso.tipo;
        configurazione.portaStampante = 7;
        EXPECT_FALSE(caso.scrivi());
        const std::optional<StampaInSospeso> rimasto = tenuto();
        EXPECT_FALSE(rimasto) << "held: " << rimasto->documento.toStdString() << " "
                              << rimasto->comandi.join('|').toStdString();

        // The printer is back: the next document goes.
        configurazione.portaStampante = 5;
        EXPECT_TRUE(inviaDocumentoXonXoff(configurazione, caso.tipo, {QStringLiteral("a")}).stampato());
        EXPECT_EQ(stampante.leggi(50), QByteArray("a"));
        if (rimasto) diarioStampe::togli(base.dati(), *rimasto);
    }
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
}

}  // namespace

// The printer answers nothing: after a stop in the middle of a receipt (the line held until the till
// gave up, or the printer switched off and on, which the till cannot tell apart) only the operator can
// say whether the printer still holds it. Before anything of it goes again the till asks: still open,
// its rest goes; not open, it goes anew whole, and when its end was on its way, the operator says first
// whether it came out whole. Either way the printer ends one receipt at the document's total.
TEST_F(DocumentiTenuti, fermoSenzaRispostaChiedeAllOperatoreDoveStaIlDocumento)
{
    using namespace std::chrono_literals;
    const QStringList scontrino{QStringLiteral("\"PANE\"120H1R"), QStringLiteral("\"PASTA\"1250H1R"),
                                QStringLiteral("\"RIFERIMENTO NUM. 42\"@"), QStringLiteral("1T")};
    const QString aperto = domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino);
    const QString intero = domandaFineNonConfermata(DocumentoSullaCarta::scontrino);
    const struct {
        const char* nome;
        int pausa;      // the stop comes after this many commands
        bool spenta;    // switched off and on, or the line held
        QList<int> risposte;
        QStringList domande;
        QList<qint64> chiusi;
    } casi[] = {
        {"linea ferma, ancora aperto", 1, false, {rispostaMsg::si}, {aperto}, {1370}},
        {"spenta, non aperto", 1, true, {rispostaMsg::no}, {aperto}, {1370}},
        {"spenta alla fine, non uscito", 3, true, {rispostaMsg::no, rispostaMsg::no}, {aperto, intero}, {1370}},
    };
    configurazione.tipoStampante = TipoStampante::xonXoffCustom;
    DispositivoFiscale::cassa().impostaXonXoff(TempiXonXoff{300ms});
    const auto ripristina = qScopeGuard([] { DispositivoFiscale::cassa().impostaXonXoff({}); });
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        qsizetype prima = 0;
        StampaInSospeso descrizione;
        descrizione.anno = 2024;
        descrizione.numero = 42;
        descrizione.statoRiga = QStringLiteral("F");
        descrizione.registraAllaFine = false;
        {
            const DispositivoFiscale::Documento descritto(descrizione);
            prima = stampante.stato().totaliChiusi().size();
            int pause = 0;
            stampante.allaPausa([&] {
                if (++pause != caso.pausa) return;
                if (caso.spenta)
                    stampante.spegni();
                else
                    stampante.fermaLinea();
            });
            EXPECT_TRUE(inviaDocumentoXonXoff(configurazione, configurazione.tipoStampante, scontrino).inSospeso());
            stampante.allaPausa({});
        }
        if (caso.spenta)
            stampante.accendi();
        else
            stampante.riprendiLinea();
        ASSERT_TRUE(tenuto());

        MsgBoxScriptata domande;
        for (const int r : caso.risposte) domande.rispondi(r);
        EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(configurazione, {}).stampato());
        EXPECT_EQ(domande.testi(), caso.domande);
        stampante.leggi(50);
        EXPECT_EQ(stampante.stato().totaliChiusi().mid(prima), caso.chiusi);
        EXPECT_FALSE(stampante.stato().aperto());
        EXPECT_FALSE(tenuto());
    }
}
