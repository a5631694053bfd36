#include "printing/dispositivoFiscale.h"
#include "printing/mandaFileDitron.h"
#include "support/baseTemporanea.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/stampaInSospeso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

const QStringList scontrino{QStringLiteral("RESPRN"),
                            QStringLiteral("CLEAR"),
                            QStringLiteral("CHIAVE REG"),
                            QStringLiteral("VEND DES='PANE', PREZZO=1250, REP=1 "),
                            QStringLiteral("CHIUS T=1, IMP=1250"),
                            QStringLiteral("RESPRN")};

ConfigurazioneCassa configurazioneDitron(const BaseTemporanea& base)
{
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.tipoStampante = TipoStampante::ditron;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/log_ditron.txt"));
    return configurazione;
}

const QStringList scontrinoDueRighe{QStringLiteral("RESPRN"),
                                    QStringLiteral("CLEAR"),
                                    QStringLiteral("CHIAVE REG"),
                                    QStringLiteral("VEND DES='PANE', PREZZO=1250, REP=1 "),
                                    QStringLiteral("VEND DES='FRANCOBOLLO', PREZZO=300, REP=1 "),
                                    QStringLiteral("CHIUS T=1, IMP=1550"),
                                    QStringLiteral("RESPRN")};

StampaInSospeso scontrinoSette()
{
    StampaInSospeso descrizione;
    descrizione.anno = 2026;
    descrizione.numero = 7;
    descrizione.statoRiga = QStringLiteral("F");
    return descrizione;
}

// What the printer does with a line about to come; none: what it would.
using Guasto = std::function<std::optional<StampanteDitronSimulata::Esito>(const QString& riga)>;

// A till base of its own on the Ditron printer: the sale screen's driver before the printer stand-in, and
// a scripted message box.
struct CassaDitron {
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    const ConfigurazioneCassa configurazione = configurazioneDitron(base);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;

    StampantiVendita stampanti() { return {&driver, nullptr}; }
    // `righe` sent once, as the document `descrizione`, with `guasto` before each line.
    EsitoStampa manda(const StampaInSospeso& descrizione, const QStringList& righe, const Guasto& guasto = {})
    {
        const DispositivoFiscale::Documento documento(descrizione);
        driver.stampante().primaDellaRiga = guasto;
        const EsitoStampa esito =
            mandaFileDITRON(driver, configurazione, righe, false, modoVenditaUnaCorsaDITRON(), nullptr);
        driver.stampante().primaDellaRiga = {};
        return esito;
    }
    // The one document the printer ended, and nothing left open there.
    void unSoloDocumento(qint64 totale)
    {
        EXPECT_TRUE(driver.rifiuti().isEmpty()) << driver.rifiuti().join(u'|').toStdString();
        const QList<DocumentoDitronSimulato::Finito> finiti = driver.stampante().documento().finiti();
        ASSERT_EQ(finiti.size(), 1) << driver.righeEseguite.join(u'|').toStdString();
        EXPECT_EQ(finiti.first().totale, totale);
        EXPECT_FALSE(driver.stampante().documento().aperto());
    }
};

// The line `riga` (part of it) gets `esito`, every other line goes as it would.
Guasto alla(const QString& riga, StampanteDitronSimulata::Esito esito)
{
    return [riga, esito](const QString& r) -> std::optional<StampanteDitronSimulata::Esito> {
        if (r.contains(riga)) return esito;
        return std::nullopt;
    };
}

// A receipt the Ditron printer refused at its key line: its driver's log says the printer took only what
// opens nothing on it (reset, clear), and the line it refused, which may have gone through all the same,
// opens nothing either: it holds nothing of the receipt. The forced close has nothing to close there: it
// sends nothing the printer would refuse, and the receipt waits whole for its print, which the retry then
// makes once, whole.
TEST(DitronTenuto, ChiusuraForzataDiUnoScontrinoMaiApertoLoLibera)
{
    CassaDitron c;
    const StampaInSospeso descrizione = scontrinoSette();
    ASSERT_TRUE(
        c.manda(descrizione, scontrino, alla(QStringLiteral("CHIAVE REG"), StampanteDitronSimulata::Esito::rifiutata))
            .inSospeso());

    EXPECT_FALSE(DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti()));
    EXPECT_EQ(c.msgBox.testi(), QStringList{messaggioNienteDaChiudere()});
    EXPECT_TRUE(c.driver.rifiuti().isEmpty());
    // Nothing of it on the printer: the receipt is free again, and its key prints it anew, whole.
    EXPECT_FALSE(documentoSulDispositivo(c.base.dati()));

    EXPECT_TRUE(c.manda(descrizione, scontrino).stampato());
    c.unSoloDocumento(1250);
}

// The printer cannot be asked what it holds, and its driver's log says only how far the driver got: after
// a stop whose effect the till cannot see, the operator, who sees the printer, says whether it still holds
// the receipt before anything of it goes again. Switched off and on at the sale line, it holds nothing: the
// receipt goes anew whole. Its opening sale line taken and the log line lost, it holds the receipt open,
// which it does only once it took that line: the rest goes. A later sale line taken and the log line lost,
// it holds the receipt open either way, that line perhaps printed: the operator, who sees the paper, says
// whether it printed, and the rest goes from there. Each way the receipt comes out once, at its total, and
// nothing is refused.
TEST(DitronTenuto, DopoUnFermoInvisibileLOperatoreDiceSeLaStampanteTieneLoScontrino)
{
    struct Caso {
        const char* nome;
        QString riga;  // the line the fault strikes
        StampanteDitronSimulata::Esito guasto;
        bool spegni;
        int risposta;  // to whether the printer still holds the receipt
        QStringList messaggi;
        bool forzata;  // the forced close ends it
    };
    const QList<Caso> casi{
        {"spenta e riaccesa", QStringLiteral("PANE"), StampanteDitronSimulata::Esito::muta, true, rispostaMsg::no,
         {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)}, false},
        {"riga d'apertura presa, log perso", QStringLiteral("PANE"), StampanteDitronSimulata::Esito::rispostaPersa,
         false, rispostaMsg::si, {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)}, false},
        // The printer holds it open either way: the operator, who sees the paper, says the line printed.
        {"riga di vendita presa, log perso", QStringLiteral("FRANCOBOLLO"),
         StampanteDitronSimulata::Esito::rispostaPersa, false, rispostaMsg::si,
         {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino), domandaRigaStampata(QStringLiteral("FRANCOBOLLO 3,00"), DocumentoSullaCarta::scontrino)}, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CassaDitron c;
        StampanteDitronSimulata& stampante = c.driver.stampante();
        const Guasto guasto = alla(caso.riga, caso.guasto);
        ASSERT_TRUE(c.manda(scontrinoSette(), scontrinoDueRighe,
                            [&](const QString& riga) {
                                if (caso.spegni && riga.contains(caso.riga)) stampante.spegni();
                                return guasto(riga);
                            })
                        .inSospeso());
        if (caso.spegni) stampante.accendi();

        c.msgBox.rispondi(caso.risposta);
        const bool stampato = DispositivoFiscale::cassa().riprendiTenuto(c.configurazione, c.stampanti()).stampato();
        EXPECT_EQ(stampato, !caso.forzata);
        EXPECT_EQ(c.msgBox.testi(), caso.messaggi);
        if (caso.forzata) {
            c.msgBox.rispondi(rispostaMsg::si);
            EXPECT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti()));
        }
        c.unSoloDocumento(1550);
    }
}

// The till killed inside a receipt's run, and started again: its journal says only that the receipt was on
// its way, but the driver's log of the run is left on disk, a line for each line the printer took, the line
// on its way when the till died unlogged. So the fate of that one line alone is unknown, and whether the
// printer holds the receipt open, which the operator sees, tells it when that line opens or ends the
// receipt. A line before anything opens there leaves nothing on the printer, and a payment logged taken
// ended it: neither asks anything. Each way the receipt comes out once, whole at its total.
TEST(DitronTenuto, DopoLaCassaUccisaIlLogDiceFinDoveLaStampanteHaPreso)
{
    struct Caso {
        const char* nome;
        int incerta;  // the line on its way when the till died
        bool presa;   // the printer took it
        QStringList domande;
    };
    const QList<Caso> casi{
        {"nothing logged, nothing taken", 0, false, {}},
        {"the opening sale line taken", 3, true, {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)}},
        {"the opening sale line not taken", 3, false, {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)}},
        {"the payment not taken", 5, false, {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)}},
        {"the payment taken", 5, true, {domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino), domandaFineNonConfermata(DocumentoSullaCarta::scontrino)}},
        {"the payment logged taken", 6, false, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CassaDitron c;
        StampaInSospeso inViaggio = scontrinoSette();
        inViaggio.comandi = inViaggio.intero = scontrinoDueRighe;
        inViaggio.fermo = StampaInSospeso::Fermo::ignoto;
        inViaggio.tipo = TipoStampante::ditron;
        inViaggio.annoVendita = 2026;
        inViaggio.numeroVendita = 7;
        diarioStampe::scrivi(c.base.dati(), inViaggio);
        QByteArray log;
        for (const QString& riga : scontrinoDueRighe.mid(0, caso.incerta)) log += DriverDitron::rigaLog(riga.toLatin1(), true);
        QDir().mkpath(QFileInfo(c.configurazione.fileLogDitron).path());
        QFile fileLog(c.configurazione.fileLogDitron);
        ASSERT_TRUE(fileLog.open(QIODevice::WriteOnly));
        fileLog.write(log);
        fileLog.close();
        c.driver.stampante().haGiaRicevuto(scontrinoDueRighe.mid(0, caso.incerta + (caso.presa ? 1 : 0)));

        // The operator says what the printer shows.
        c.msgBox.rispondi(c.driver.stampante().documento().aperto() ? rispostaMsg::si : rispostaMsg::no);
        c.msgBox.rispondi(rispostaMsg::si);
        const EsitoStampa esito = DispositivoFiscale::cassa().riprendiTenuto(c.configurazione, c.stampanti());

        EXPECT_TRUE(esito.stampato()) << c.msgBox.testi().join(u'|').toStdString();
        EXPECT_EQ(c.msgBox.testi(), caso.domande);
        c.unSoloDocumento(1550);
        const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(c.base.dati(), 2026, 7);
        ASSERT_TRUE(tenuto);
        EXPECT_TRUE(tenuto->stampataTutta());
    }
}

}  // namespace

namespace {

const QStringList versamento{QStringLiteral("RESPRN"),
                             QStringLiteral("NOFIS APRI"),
                             QStringLiteral("NOFIS RIGA='                EURO'"),
                             QStringLiteral("NOFIS RIGA='VERSAMENTO     12,50'"),
                             QStringLiteral("NOFIS RIGA='--------------------'"),
                             QStringLiteral("NOFIS RIGA='TOTALE €       12,50', OPZ=8"),
                             QStringLiteral("NOFIS CHIUDI"),
                             QStringLiteral("RESPRN")};

// Deposit 8 sent once, its heading line taken by the printer with its driver's log lost: the printer
// holds its text cut, where in it nobody can tell.
EsitoStampa mandaDepositoTagliato(CassaDitron& c)
{
    StampaInSospeso deposito;
    deposito.documento = documentoInSospeso::movimento;
    deposito.anno = 2026;
    deposito.numero = 8;
    return c.manda(deposito, versamento, alla(QStringLiteral("EURO"), StampanteDitronSimulata::Esito::rispostaPersa));
}

// The cut text of deposit 8 ended once and the deposit printed once whole after it, nothing refused and
// nothing left open; the deposit waits, printed, for its booking.
void testoFinitoEDepositoIntero(CassaDitron& c)
{
    EXPECT_TRUE(c.driver.rifiuti().isEmpty()) << c.driver.rifiuti().join(u'|').toStdString();
    const QList<DocumentoDitronSimulato::Finito> finiti = c.driver.stampante().documento().finiti();
    ASSERT_EQ(finiti.size(), 2) << c.driver.righeEseguite.join(u'|').toStdString();
    EXPECT_EQ(finiti.first().righe, QStringList{QStringLiteral("                EURO")});
    EXPECT_EQ(finiti.last().righe.size(), 4);
    EXPECT_FALSE(c.driver.stampante().documento().aperto());
    const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(c.base.dati(), 2026, 8);
    EXPECT_TRUE(tenuto && tenuto->stampataTutta());
}

// A deposit whose heading line the printer took with its driver's log lost: where the printer stands in
// the text nobody can tell, and a text has no void. Whether the retry or the forced close ends it, the
// operator first says the printer still holds it; the door then ends the cut text with its own end and
// prints the deposit anew whole behind it, and the deposit waits, printed, for its booking. The cut
// text is never what the deposit is booked on.
TEST(DitronTenuto, UnTestoTagliatoSiChiudeESiStampaDiNuovoIntero)
{
    for (const bool forzata : {false, true}) {
        SCOPED_TRACE(forzata ? "chiusura forzata" : "riprova");
        CassaDitron c;
        ASSERT_TRUE(mandaDepositoTagliato(c).inSospeso());

        c.msgBox.rispondi(rispostaMsg::si);
        const bool finito = forzata
            ? DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti())
            : DispositivoFiscale::cassa().riprendiTenuto(c.configurazione, c.stampanti()).stampato();

        EXPECT_TRUE(finito) << c.msgBox.testi().join(u'|').toStdString();
        EXPECT_EQ(c.msgBox.testi().first(), domandaDocumentoAncoraAperto(DocumentoSullaCarta::versamento));
        testoFinitoEDepositoIntero(c);
    }
}

}  // namespace

namespace {

// A document the printer refused a line of (busy, or refused once): its driver's log says where it
// stopped, and the printer holds all before it. The forced close, with the operator's word that the
// printer still holds it, ends it with its rest, whole at its stored total, rather than with the close of
// its kind, which would end a deposit as its heading or a receipt at the total of the lines it took while
// the till books the whole.
TEST(DitronTenuto, ChiusuraForzataDaUnFermoNotoMandaIlResto)
{
    struct Caso {
        const char* nome;
        QString documento;
        QStringList righe;
        QString rifiutata;
        int righeFinite;
        qint64 totale;
    };
    const QList<Caso> casi{
        {"versamento", documentoInSospeso::movimento, versamento, QStringLiteral("EURO"), 4, 0},
        {"scontrino", documentoInSospeso::scontrino, scontrinoDueRighe, QStringLiteral("FRANCOBOLLO"), 2, 1550},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CassaDitron c;
        StampaInSospeso descrizione = scontrinoSette();
        descrizione.documento = caso.documento;
        ASSERT_TRUE(
            c.manda(descrizione, caso.righe, alla(caso.rifiutata, StampanteDitronSimulata::Esito::rifiutata)).inSospeso());

        c.msgBox.rispondi(rispostaMsg::si);
        EXPECT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti()))
            << c.msgBox.testi().join(u'|').toStdString();

        c.unSoloDocumento(caso.totale);
        EXPECT_EQ(c.driver.stampante().documento().finiti().value(0).righe.size(), caso.righeFinite);
        const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(c.base.dati(), 2026, 7);
        ASSERT_TRUE(tenuto);
        EXPECT_TRUE(tenuto->stampataTutta());
    }
}

}  // namespace

namespace {

// The forced close of a receipt held at a known stop sends its rest, and the printer stops at it again
// (refused once more, or taking a line with its log line lost). Nothing more goes before the operator is
// asked, as after any failed hand-over: whether to try the rest again, and, where the till can no longer
// see how far the printer got, whether it still holds the receipt and whether the line on its way printed,
// before its close goes. Refused once, the rest goes again and the receipt ends whole; taken unseen and
// not tried again, the operator says the line printed, and the close ends what the printer holds, its line
// included.
TEST(DitronTenuto, UnSecondoFermoNelRestoDellaChiusuraForzataChiedeAllOperatore)
{
    struct Caso {
        const char* nome;
        StampanteDitronSimulata::Esito guasto;
        int riprova;  // the answer to the retry question
    };
    const QList<Caso> casi{
        {"rifiutato di nuovo", StampanteDitronSimulata::Esito::rifiutata, rispostaMsg::si},
        {"preso col log perso", StampanteDitronSimulata::Esito::rispostaPersa, rispostaMsg::no},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        CassaDitron c;
        ASSERT_TRUE(c.manda(scontrinoSette(), scontrinoDueRighe,
                            alla(QStringLiteral("FRANCOBOLLO"), StampanteDitronSimulata::Esito::rifiutata))
                        .inSospeso());

        int volte = 1;
        const Guasto guasto = alla(QStringLiteral("FRANCOBOLLO"), caso.guasto);
        c.driver.stampante().primaDellaRiga = [&](const QString& riga) -> std::optional<StampanteDitronSimulata::Esito> {
            const std::optional<StampanteDitronSimulata::Esito> esito = guasto(riga);
            if (!esito || volte == 0) return std::nullopt;
            --volte;
            return esito;
        };
        c.msgBox.rispondi(rispostaMsg::si).rispondi(caso.riprova).rispondi(rispostaMsg::si).rispondi(rispostaMsg::si);
        EXPECT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti()));

        QStringList domande{domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino), domandaRiprovaStampa, domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)};
        if (caso.guasto == StampanteDitronSimulata::Esito::rispostaPersa)
            domande << domandaRigaStampata(QStringLiteral("FRANCOBOLLO 3,00"), DocumentoSullaCarta::scontrino);
        EXPECT_EQ(c.msgBox.testi().join(u'|').toStdString(), domande.join(u'|').toStdString());
        c.unSoloDocumento(1550);
    }
}

}  // namespace

namespace {

// The journal row and the driver's log as a till killed at that instant leaves them on disk.
struct AllaMorte {
    std::optional<StampaInSospeso> riga;
    QByteArray log;

    void prendi(const CassaDitron& c, int anno, int numero)
    {
        riga = leggiStampaInSospeso(c.base.dati(), anno, numero);
        QFile fileLog(c.configurazione.fileLogDitron);
        log = fileLog.open(QIODevice::ReadOnly) ? fileLog.readAll() : QByteArray();
    }
    // The till started again on them.
    void rimetti(const CassaDitron& c) const
    {
        ASSERT_TRUE(riga);
        diarioStampe::scrivi(c.base.dati(), *riga);
        QFile fileLog(c.configurazione.fileLogDitron);
        ASSERT_TRUE(fileLog.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fileLog.write(log);
    }
};

// A deposit cut inside its text (its heading taken with its log line lost) is ended by the door's own
// end and printed anew whole behind it. The till is killed while that end is on its way, which the
// printer took or not: started again, the till must not take the deposit for one the printer holds
// nothing of, since it may still hold the cut text open. The operator says whether it does; whichever
// key is used, the cut text is ended once and the deposit comes out once whole, and nothing is refused.
TEST(DitronTenuto, LaCassaUccisaSullaFineDelTestoTagliatoLasciaIlTestoAperto)
{
    for (const auto& [forzata, presa] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(forzata ? "chiusura forzata" : "riprova") + (presa ? ", fine presa" : ", fine non presa"));
        CassaDitron c;
        ASSERT_TRUE(mandaDepositoTagliato(c).inSospeso());

        // The retry: the operator says the printer still holds the text; the till dies as the door's end goes.
        AllaMorte morte;
        bool morta = false;
        c.driver.stampante().primaDellaRiga = [&](const QString& riga) -> std::optional<StampanteDitronSimulata::Esito> {
            if (morta || riga != QStringLiteral("NOFIS CHIUDI")) return std::nullopt;
            morta = true;
            morte.prendi(c, 2026, 8);
            return presa ? StampanteDitronSimulata::Esito::rispostaPersa : StampanteDitronSimulata::Esito::muta;
        };
        c.msgBox.rispondi(rispostaMsg::si);
        DispositivoFiscale::cassa().riprendiTenuto(c.configurazione, c.stampanti());
        c.driver.stampante().primaDellaRiga = {};
        ASSERT_TRUE(morta);
        ASSERT_EQ(c.driver.stampante().documento().aperto(), !presa);
        morte.rimetti(c);
        const int domandePrima = int(c.msgBox.testi().size());

        c.msgBox.rispondi(presa ? rispostaMsg::no : rispostaMsg::si);
        c.msgBox.rispondi(rispostaMsg::si);
        const bool finito = forzata
            ? DispositivoFiscale::cassa().chiudiForzatamente(c.configurazione, c.stampanti())
            : DispositivoFiscale::cassa().riprendiTenuto(c.configurazione, c.stampanti()).stampato();

        const QString dopo = c.msgBox.testi().mid(domandePrima).join(u'|');
        EXPECT_TRUE(finito) << dopo.toStdString();
        EXPECT_EQ(c.msgBox.testi().value(domandePrima), domandaDocumentoAncoraAperto(DocumentoSullaCarta::versamento)) << dopo.toStdString();
        testoFinitoEDepositoIntero(c);
    }
}

}  // namespace
