// Where a held document stands is what the device says and what the journal in the database says,
// never a copy of it the till keeps: a booking that rolls back, a reply lost at the forced close or a
// printer type changed meanwhile leave every receipt printed once, at its stored total, and booked once.
#include "documentiInSospeso.h"

#include "db/database.h"
#include "support/coppiaPty.h"
#include "support/variabileAmbiente.h"
#include "support/domandeDellaPorta.h"

#include <QRegularExpression>

namespace {

class StatoSulDispositivo : public DocumentiInSospeso {
protected:
    // The forced close of the troubleshooting panel, confirmed; then the panel closed.
    void chiusuraForzata(MsgBoxScriptata& msgBox)
    {
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton1");
        premi("Command7");
    }

    // The booking of a receipt's end fails as on a full disk: its transaction rolls back whole.
    void registrazioneImpossibile() const
    {
        db::esegui(base.dati(),
                   QStringLiteral("CREATE TRIGGER discoPieno BEFORE UPDATE OF statoscontrino ON utenti "
                                  "WHEN NEW.statoscontrino = 'C' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); "
                                  "END"));
    }
    void registrazionePossibile() const { db::esegui(base.dati(), QStringLiteral("DROP TRIGGER discoPieno")); }

    // A deposit of 50,00 waiting for its key's second press, or a receipt of 12,50 sold; the device's
    // journal cleared.
    void versamentoOScontrino(bool versamento)
    {
        if (versamento) {
            versamentoDi5000();
        } else {
            digita(QStringLiteral("1250"));
            premi("rep1");
        }
        dispositivo.azzeraRegistrazioni();
    }

    // The deposit or receipt ended once on the device, booked once, nothing held or open.
    void stampatoUnaVoltaERegistrato(bool versamento)
    {
        const QStringList documento = giornale();
        if (versamento)
            EXPECT_EQ(documento.count(QStringLiteral("5/1/0////")), 1) << documento.join('\n').toStdString();
        else
            EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << documento.join('\n').toStdString();
        EXPECT_FALSE(dispositivo.documento().aperto());
        EXPECT_FALSE(tenuta());
        tutteChiuse(versamento ? "N" : "F");
        EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    }
};

// The device took the forced close, the booking that follows rolled back: the database still says
// printed, and the next CONTANTI books the receipt without printing it a second time.
TEST_F(StatoSulDispositivo, chiusuraForzataConRegistrazioneFallitaNonRistampa)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    registrazioneImpossibile();
    chiusuraForzata(msgBox);
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    ASSERT_TRUE(tenuta());
    EXPECT_TRUE(tenuta()->stampataTutta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    registrazionePossibile();
    dispositivo.azzeraRegistrazioni();
    const qsizetype prima = msgBox.testi().size();
    premi("contanti");
    EXPECT_TRUE(giornale().isEmpty()) << giornale().join('\n').toStdString();
    EXPECT_TRUE(msgBox.testi().mid(prima).isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The forced close taken by the device, its reply lost: the retry asks the device, which holds nothing
// open, and books the receipt as ended; nothing of it is sent again.
TEST_F(StatoSulDispositivo, chiusuraForzataRispostaPersaNonRistampa)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    dispositivo.taciDa(QStringLiteral("5/1/0"), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return richiesta.prompt.contains(QStringLiteral("Vuoi procedere")) ? int(rispostaMsg::si)
                                                                                : int(rispostaMsg::ok);
        });
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton1");
    }
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    ASSERT_FALSE(dispositivo.documento().aperto());

    dispositivo.azzeraRegistrazioni();
    msgBox.rispondi(rispostaMsg::si);
    premi("contanti");
    const QStringList dopo = giornale();
    EXPECT_TRUE(dopo.filter(QRegularExpression(QStringLiteral("^(W|3|5)/"))).isEmpty()) << dopo.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A deposit whose forced close the device took with its reply lost: no key prints it a second time.
TEST_F(StatoSulDispositivo, versamentoChiusuraForzataRispostaPersaNonRistampa)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(versamentoTenuto(msgBox));
    dispositivo.perdiRispostaDa(QStringLiteral("5/1/0"));
    chiusuraForzata(msgBox);
    ASSERT_FALSE(dispositivo.documento().aperto());

    dispositivo.azzeraRegistrazioni();
    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton2");
    premi("Command7");
    schermo->mostraFunzioni();
    premi("versamento");
    EXPECT_TRUE(giornale().filter(QStringLiteral("Operatore")).isEmpty()) << giornale().join('\n').toStdString();
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt held at its payment, the device then switched off and on: it holds nothing, so every key
// that goes on with the receipt prints it anew whole, once, never its payment alone; the forced close
// has nothing to close and says so.
struct TastoDopoLaRiaccensione {
    const char* nome;
    bool forzata;  // the forced close first, then CONTANTI
    bool pannello;  // the retry of the troubleshooting panel; otherwise CONTANTI

    friend void PrintTo(const TastoDopoLaRiaccensione& t, std::ostream* os) { *os << t.nome; }
};

class DopoLaRiaccensione : public StatoSulDispositivo, public testing::WithParamInterface<TastoDopoLaRiaccensione> {};

TEST_P(DopoLaRiaccensione, scontrinoStampatoInteroUnaVolta)
{
    const TastoDopoLaRiaccensione& tasto = GetParam();
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    dispositivo.spegniEAccendi();
    dispositivo.azzeraRegistrazioni();

    if (tasto.forzata) {
        const qsizetype prima = msgBox.testi().size();
        chiusuraForzata(msgBox);
        EXPECT_TRUE(msgBox.testi().mid(prima).contains(messaggioNienteDaChiudere()))
            << msgBox.testi().join('\n').toStdString();
        EXPECT_TRUE(dispositivo.documento().totaliChiusi().isEmpty());
        // Nothing of it on the device: the receipt is free again, unbooked, for its key to print anew.
        EXPECT_FALSE(tenuta());
        EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    }
    msgBox.rispondi(rispostaMsg::si);
    if (tasto.pannello) {
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton2");
    } else {
        premi("contanti");
    }
    const QStringList documento = giornale();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, DopoLaRiaccensione,
    testing::Values(TastoDopoLaRiaccensione{"contanti", false, false},
                    TastoDopoLaRiaccensione{"ripresaDalPannello", false, true},
                    TastoDopoLaRiaccensione{"chiusuraForzataPoiContanti", true, false}),
    [](const testing::TestParamInfo<TastoDopoLaRiaccensione>& info) { return std::string(info.param.nome); });

// A receipt held at its payment, the device then switched off and on, its forced close finding nothing
// to close: nothing of the receipt is on the device any more, as after a void, so the receipt is free
// again. The customer gone, the operator cancels it: cancelled, unbooked, nothing held, the device
// untouched, and the day closing no longer finds it open.
TEST_F(StatoSulDispositivo, scontrinoCheIlDispositivoNonHaSiAnnulla)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    dispositivo.spegniEAccendi();
    chiusuraForzata(msgBox);
    ASSERT_TRUE(msgBox.testi().contains(messaggioNienteDaChiudere())) << msgBox.testi().join('\n').toStdString();
    dispositivo.azzeraRegistrazioni();

    const qsizetype prima = msgBox.testi().size();
    msgBox.rispondi(rispostaMsg::si);
    schermo->stato().abilitazioni.annullaScontrino = true;
    schermo->mostraFunzioni();
    premi("annSco");
    EXPECT_FALSE(msgBox.testi().mid(prima).contains(inStampa)) << msgBox.testi().join('\n').toStdString();
    EXPECT_TRUE(giornale().isEmpty()) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("A");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt held at its payment, the device then switched off and on, so that it holds nothing of it;
// then freed, as after a refused print: by the forced close, which finds nothing to close, or by the
// panel's retry, which prints it anew whole and whose opening the device refuses (a till with no drawer,
// so that nothing of the receipt may have reached the device). Its payment is gone from the panel and
// the database, so that a changed receipt prints its new total at once, once.
struct ScontrinoLiberato {
    const char* nome;
    bool dalPannello;  // freed by the panel's retry; otherwise by the forced close
    bool rigaTolta;    // the line of 12,50 removed before the line of 2,00 is sold
    const char* pagamento;

    friend void PrintTo(const ScontrinoLiberato& l, std::ostream* os) { *os << l.nome; }
};

class Liberato : public StatoSulDispositivo, public testing::WithParamInterface<ScontrinoLiberato> {};

TEST_P(Liberato, siPagaColNuovoTotale)
{
    const ScontrinoLiberato& caso = GetParam();
    statoCondiviso().numeroCassetto = 0;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    dispositivo.spegniEAccendi();
    if (caso.dalPannello) {
        rifiutaUnaVolta("W/");
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton2");
        premi("Command7");
        EXPECT_EQ(msgBox.testi().last(),
                  QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto..."));
    } else {
        chiusuraForzata(msgBox);
    }
    ASSERT_FALSE(tenuta());
    EXPECT_TRUE(dispositivo.documento().totaliChiusi().isEmpty());
    for (const QVariantList& r : righe(42, QStringLiteral("tiporecord"))) EXPECT_LT(r[0].toInt(), 13);
    dispositivo.azzeraRegistrazioni();

    premi("indietro");
    if (caso.rigaTolta) {
        schermo->stato().abilitazioni.cancellaRiga = true;
        msgBox.rispondi(rispostaMsg::si);
        ASSERT_TRUE(toccaRiga(1));
    }
    const qsizetype prima = msgBox.testi().size();
    digita(QStringLiteral("200"));
    premi("rep1");
    ASSERT_NE(casella("totcow"), QStringLiteral("12,50"));
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().mid(prima).isEmpty()) << msgBox.testi().mid(prima).join('\n').toStdString();
    const QStringList documento = giornale();
    EXPECT_EQ(documento.filter(QStringLiteral("5/1/")), QStringList{QString::fromLatin1(caso.pagamento)})
        << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    tutteChiuse("F");
}

INSTANTIATE_TEST_SUITE_P(
    Modi, Liberato,
    testing::Values(ScontrinoLiberato{"chiusuraForzataRigaAggiunta", false, false, "5/1/14.50////"},
                    ScontrinoLiberato{"chiusuraForzataRigaCambiata", false, true, "5/1/2.00////"},
                    ScontrinoLiberato{"ripresaDalPannelloRigaAggiunta", true, false, "5/1/14.50////"}),
    [](const testing::TestParamInfo<ScontrinoLiberato>& info) { return std::string(info.param.nome); });

// The end of a receipt or deposit sent and left unconfirmed, the device then holding nothing open: it
// ended the document and its reply was lost, or it was switched off before the end reached it. Nothing
// the device answers tells which, so the retry asks the operator; the answer decides, and the device
// ends the document once either way, booked once.
struct FineNonConfermata {
    const char* nome;
    bool versamento;  // a deposit; otherwise a receipt of 12,50 paid in cash
    bool spento;      // the device switched off before the end; otherwise the end's reply lost

    friend void PrintTo(const FineNonConfermata& f, std::ostream* os) { *os << f.nome; }
};

class FineSenzaConferma : public StatoSulDispositivo, public testing::WithParamInterface<FineNonConfermata> {};

TEST_P(FineSenzaConferma, chiestoAllOperatoreStampatoUnaVolta)
{
    const FineNonConfermata& caso = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    versamentoOScontrino(caso.versamento);
    const QString fine = caso.versamento ? QStringLiteral("5/1/0") : QStringLiteral("5/1/12.5");
    if (caso.spento)
        dispositivo.taciDa(fine);
    else
        dispositivo.perdiRispostaDa(fine);
    QStringList domande;
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            domande << richiesta.prompt;
            if (caso.spento && domandaDiRiprova(richiesta.prompt)) dispositivo.spegniEAccendi();
            if (chiedeSeUscitoIntero(richiesta.prompt))
                return int(caso.spento ? rispostaMsg::no : rispostaMsg::si);
            return domandaDiRiprova(richiesta.prompt) ? int(rispostaMsg::si) : int(rispostaMsg::ok);
        });
        premi(caso.versamento ? "versamento" : "contanti");
    }
    EXPECT_EQ(domande.count(domandaFineNonConfermata(caso.versamento ? DocumentoSullaCarta::versamento : DocumentoSullaCarta::scontrino)), 1) << domande.join('\n').toStdString();
    stampatoUnaVoltaERegistrato(caso.versamento);
}

INSTANTIATE_TEST_SUITE_P(
    Documenti, FineSenzaConferma,
    testing::Values(FineNonConfermata{"scontrinoRispostaPersaSi", false, false},
                    FineNonConfermata{"scontrinoSpentoPrimaNo", false, true},
                    FineNonConfermata{"versamentoRispostaPersaSi", true, false},
                    FineNonConfermata{"versamentoSpentoPrimaNo", true, true}),
    [](const testing::TestParamInfo<FineNonConfermata>& info) { return std::string(info.param.nome); });

// The device took nothing of a document (its opening refused once, or silent at the drawer before it
// until the till gave up), so nothing of it is journaled; Sì at the retry prints it whole, once, and
// only then books it.
struct NientePreso {
    const char* nome;
    bool versamento;      // a deposit; otherwise a receipt of 12,50 paid in cash
    const char* comando;  // the command the device takes nothing at
    bool silenzio;        // silent there until the till gives up; otherwise refused once

    friend void PrintTo(const NientePreso& n, std::ostream* os) { *os << n.nome; }
};

class RiprovaDaCapo : public StatoSulDispositivo, public testing::WithParamInterface<NientePreso> {};

TEST_P(RiprovaDaCapo, stampatoInteroPoiRegistrato)
{
    const NientePreso& caso = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    versamentoOScontrino(caso.versamento);
    if (caso.silenzio)
        dispositivo.taciDa(QString::fromLatin1(caso.comando));
    else
        rifiutaUnaVolta(caso.comando);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? int(rispostaMsg::si) : int(rispostaMsg::ok);
        });
        premi(caso.versamento ? "versamento" : "contanti");
    }
    stampatoUnaVoltaERegistrato(caso.versamento);
}

INSTANTIATE_TEST_SUITE_P(
    Documenti, RiprovaDaCapo,
    testing::Values(NientePreso{"versamentoAperturaRifiutata", true, "6/0", false},
                    NientePreso{"scontrinoCassettoMuto", false, "q/1/", true}),
    [](const testing::TestParamInfo<NientePreso>& info) { return std::string(info.param.nome); });

// A deposit held in part, the till restarted: CONTANTI and the payment panel's print go on with it as
// the deposit's own key does, though the screen has no sale total; it ends once, booked once.
class MovimentoDopoIlRiavvio : public StatoSulDispositivo, public testing::WithParamInterface<bool> {};

TEST_P(MovimentoDopoIlRiavvio, ripresoDaiTastiDiPagamento)
{
    const bool pannello = GetParam();
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(versamentoTenuto(msgBox));

    riapri();
    const qsizetype prima = msgBox.testi().size();
    if (pannello) {
        premi("pagam");
        premi("stampa");
    } else {
        premi("contanti");
    }
    EXPECT_TRUE(msgBox.testi().mid(prima).isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(giornale().filter(QStringLiteral("Operatore")).size(), 1) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(Tasti, MovimentoDopoIlRiavvio, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "pagamento" : "contanti");
                         });

// A receipt whose sale line the device took with its reply lost, printed anew whole after its void: the
// drawer its first print opened is not opened again.
TEST_F(StatoSulDispositivo, ristampatoInteroNonRiapreIlCassetto)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("3/S/"), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? int(rispostaMsg::no) : int(rispostaMsg::ok);
        });
        premi("contanti");
    }
    ASSERT_TRUE(tenuta());
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    premi("contanti");
    EXPECT_EQ(giornale().count(QStringLiteral("q/1/")), 1) << giornale().join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
}

// A receipt held on the Orvi control, the printer type then changed: no key sends the journal's
// commands to the other printer (CONTANTI, the panel's retry and forced close, each confirmed), and the
// receipt stays held and unbooked, with a clear message.
TEST_F(StatoSulDispositivo, tipoStampanteCambiatoNessunByteAllAltra)
{
    ASSERT_TRUE(apriConDiritti());
    {
        MsgBoxScriptata msgBox;
        scontrinoTenutoAlPagamento(msgBox);
    }
    CoppiaPty stampante;
    const VariabileAmbiente com("VESK_COM1", stampante.percorso().toLocal8Bit());
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    statoCondiviso().portaStampante = 1;
    QStringList testi;
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        testi << richiesta.prompt;
        return richiesta.prompt.contains(QStringLiteral("Vuoi procedere")) ? int(rispostaMsg::si)
                                                                            : int(rispostaMsg::ok);
    });
    premi("contanti");
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton2");
    premi("MyButton1");
    const QByteArray letto = stampante.leggi(100);
    EXPECT_FALSE(letto.contains("5/1/") || letto.contains("|")) << letto.toStdString();
    EXPECT_EQ(testi.count(messaggioAltroTipoStampante()), 3) << testi.join('\n').toStdString();
    EXPECT_TRUE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
}

// The panel offers the retry of a held document on every printer type, not on the driver's alone.
TEST_F(StatoSulDispositivo, ripresaOffertaMentreUnDocumentoETenuto)
{
    ASSERT_TRUE(apriConDiritti());
    schermo->mostraFunzioni();
    premi("info");
    EXPECT_FALSE(schermo->findChild<QWidget*>(QStringLiteral("Frame8"))->isVisible());
    schermo->mostraHome();

    MsgBoxScriptata msgBox;
    scontrinoTenutoAlPagamento(msgBox);
    schermo->mostraFunzioni();
    premi("info");
    EXPECT_TRUE(schermo->findChild<QWidget*>(QStringLiteral("Frame8"))->isVisible());
}

}  // namespace

// A deposit whose opening the device refused, the till then stopped at the retry's box: the device took
// nothing, the journal keeps nothing, and the restarted till recalls the deposit. Its own key prints it
// once and books it, as before the stop.
TEST_F(StatoSulDispositivo, versamentoNonPresoRiavviatoFinitoDalSuoTasto)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("6/0");
    msgBox.rispondi(rispostaMsg::no);
    premi("versamento");
    ASSERT_FALSE(tenuta());

    riapri();
    const qsizetype prima = msgBox.testi().size();
    schermo->mostraFunzioni();
    premi("versamento");
    EXPECT_TRUE(msgBox.testi().mid(prima).isEmpty()) << msgBox.testi().mid(prima).join('\n').toStdString();
    EXPECT_TRUE(giornale().contains(QStringLiteral("6/0/"))) << giornale().join('\n').toStdString();
    stampatoUnaVoltaERegistrato(true);
}

// A receipt whose drawer opened before the device refused its opening, so that it is free again; and one
// whose sale line the device went silent at, then switched off and on, so that the forced close finds
// nothing of it and frees it. Printed anew by CONTANTI, it does not open again the drawer its first print
// opened.
class CassettoDelloScontrinoLiberato : public StatoSulDispositivo, public testing::WithParamInterface<bool> {};

TEST_P(CassettoDelloScontrinoLiberato, nonRiapreIlCassetto)
{
    const bool perChiusuraForzata = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    if (perChiusuraForzata)
        dispositivo.taciDa(QStringLiteral("3/S/"));
    else
        rifiutaUnaVolta("W/");
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::no);
    premi("contanti");
    if (perChiusuraForzata) {
        ASSERT_TRUE(tenuta());
        dispositivo.spegniEAccendi();
        chiusuraForzata(msgBox);
    }
    ASSERT_FALSE(tenuta()) << msgBox.testi().join('\n').toStdString();
    ASSERT_FALSE(dispositivo.documento().aperto());
    premi("contanti");
    EXPECT_EQ(giornale().count(QStringLiteral("q/1/")), 1) << giornale().join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
}

INSTANTIATE_TEST_SUITE_P(Liberato, CassettoDelloScontrinoLiberato, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "chiusuraForzata" : "aperturaRifiutata");
                         });
