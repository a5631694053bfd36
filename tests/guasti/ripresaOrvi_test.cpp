// The door's recovery after a fault on the Orvi device (type "7"), a second fault striking while it
// recovers (the device switched off and on at the recovery's own box, the status request's reply lost,
// the void refused) or the forced close ending a document short. The operator answers the till's
// questions as the paper shows and makes the few presses that end what is left; every document the
// device ended is stored once at what it ended, and nothing is left open on it.
#include "cassaGuasti.h"
#include "esecuzioneCaso.h"
#include "guastiOrvi.h"
#include "invariantiGuasti.h"

#include "db/database.h"
#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "sale/ven02a.h"
#include "support/simulatoreOrvi.h"
#include "till/aperturaCassa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace giroGuasti {
namespace {

// One story on the Orvi device: what is rung up, the first fault armed, the key that prints, the second
// fault armed at the first box whose prompt begins with `allaScatola` (none: no second fault), what the
// operator then presses.
struct Racconto {
    const char* nome;
    std::function<void(CassaGuasti&)> prepara = {};
    std::function<void(GuastiOrvi&)> primo = {};
    const char* tasto = "contanti";
    const char* allaScatola = nullptr;
    std::function<void(GuastiOrvi&)> secondo = {};
    QList<const char*> poi = {};
    Documento documento = Documento::scontrinoCartaEContanti;
    bool senzaAnnullo = false;  // the device is never sent a void: each stop was read as it was
    // The second fault strikes once the device has answered the `nDopo`-th frame beginning with `dopo` after
    // that box, not at the box itself.
    const char* dopo = nullptr;
    int nDopo = 1;
    // The second fault is the till killed there, started again once its key returns, before `poi`.
    bool uccisa = false;
    // Refusals the second fault brings about, by the command's beginning: what the device refused for
    // what it held, where the till could not know it held that.
    QList<const char*> rifiutiAttesi = {};
    // A third fault: the till killed once the device has answered the first frame beginning with this after the
    // second fault, started again once the key of `poi` it struck in returns, before the next.
    const char* uccisaDopo = nullptr;
    // What prints the document, when that is more than the key `tasto` of the sale screen (an invoice's form).
    std::function<void(CassaGuasti&)> stampa = {};
    // The retry question answered Sì this many times before No, the paper put in again at the Sì after the
    // first `cartaFuoriAlSi` of them (the device busy until then).
    int siAllaRiprova = 0;
    int cartaFuoriAlSi = 0;
};

const QString codicePasta = QStringLiteral("8001234567897");

void pastaETre(CassaGuasti& c)
{
    c.digita(codicePasta);
    QTest::keyClick(c.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
    c.digita(QStringLiteral("300"));
    c.premi("rep1");
}

// PASTA and 3,00, and the exempt FRANCOBOLLO, which the device lists after the receipt.
void conEsente(CassaGuasti& c)
{
    pastaETre(c);
    c.digita(QStringLiteral("8000000000019"));
    QTest::keyClick(c.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
}

// A money movement of 50,00 begun by `tasto`.
std::function<void(CassaGuasti&)> movimento(const char* tasto)
{
    return [tasto](CassaGuasti& c) {
        c.premi(tasto);
        c.digita(QStringLiteral("5000"));
        c.premi("ci");
    };
}

SimulatoreOrvi::RispostaComando errore(const char* codice)
{
    SimulatoreOrvi::RispostaComando r;
    r.errore = codice;
    return r;
}

std::function<void(GuastiOrvi&)> rifiuta(const char* comando, const char* codice, int volte)
{
    return [=](GuastiOrvi& g) { g.dispositivo().rifiuta(QString::fromLatin1(comando), errore(codice), volte); };
}

std::function<void(GuastiOrvi&)> perdiRisposta(const char* comando, int volte)
{
    return [=](GuastiOrvi& g) { g.dispositivo().perdiRispostaDa(QString::fromLatin1(comando), volte); };
}

// The device busy from the first frame beginning with `comando` until the paper is in again (the control gives
// up: "Troppi Tentativi").
std::function<void(GuastiOrvi&)> occupato(const char* comando)
{
    return [=](GuastiOrvi& g) { g.dispositivo().occupatoDa(QString::fromLatin1(comando), -1); };
}

const std::function<void(GuastiOrvi&)> spentoEAcceso = [](GuastiOrvi& g) { g.spegniEAccendiOra(); };

// The device answers nothing from the first frame beginning with `comando` on.
std::function<void(GuastiOrvi&)> tace(const char* comando)
{
    return [=](GuastiOrvi& g) { g.dispositivo().taciDa(QString::fromLatin1(comando)); };
}

bool confermaPannello(const RichiestaMsgBox& r) { return r.prompt.startsWith(QStringLiteral("Questa funzione")); }

// The frames the device received that begin with `inizio`.
qsizetype ricevuti(const SimulatoreOrvi& dispositivo, const char* inizio)
{
    const QStringList comandi = dispositivo.comandi();
    return std::count_if(comandi.cbegin(), comandi.cend(),
                         [&](const QString& c) { return c.startsWith(QString::fromLatin1(inizio)); });
}

// What the operator was told.
QStringList racconta(const Racconto& s)
{
    SCOPED_TRACE(s.nome);
    CassaGuasti cassa(7);
    if (!cassa.avviata()) {
        ADD_FAILURE() << "the device did not start";
        return {};
    }
    GuastiOrvi guasti(cassa.dispositivo);
    cassa.vendita();
    s.prepara(cassa);
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    bool secondo = false;
    Istantanea istantanea;
    QTimer terzo;
    terzo.setInterval(0);
    qsizetype primaDelTerzo = 0;
    QObject::connect(&terzo, &QTimer::timeout, [&] {
        if (ricevuti(cassa.dispositivo, s.uccisaDopo) <= primaDelTerzo) return;
        terzo.stop();
        uccidiCassa(cassa, guasti, istantanea);
    });
    const auto colpisci = [&] {
        if (s.uccisa) {
            uccidiCassa(cassa, guasti, istantanea);
        } else if (s.secondo) {
            s.secondo(guasti);
            if (s.uccisaDopo) {
                primaDelTerzo = ricevuti(cassa.dispositivo, s.uccisaDopo);
                terzo.start();
            }
        }
    };
    // Looked at on every pass of the event loop, which the control turns while it waits for a reply.
    QTimer sentinella;
    sentinella.setInterval(0);
    qsizetype primaDelColpo = 0;
    QObject::connect(&sentinella, &QTimer::timeout, [&] {
        if (ricevuti(cassa.dispositivo, s.dopo) < primaDelColpo + s.nDopo) return;
        sentinella.stop();
        colpisci();
    });
    int siDati = 0;
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (!secondo && s.allaScatola && r.prompt.startsWith(QString::fromUtf8(s.allaScatola))) {
            secondo = true;
            // The paper is in again.
            cassa.dispositivo.libera();
            if (s.dopo) {
                primaDelColpo = ricevuti(cassa.dispositivo, s.dopo);
                sentinella.start();
            } else {
                colpisci();
            }
        }
        if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
        if (chiedeSeAncoraAperto(r.prompt)) return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        if (chiedeSeUscitoIntero(r.prompt)) {
            for (const DocumentoDelDispositivo& d : guasti.documentiDa(segno))
                if (d.tipo != DocumentoDelDispositivo::Tipo::nonFiscale) return int(rispostaMsg::si);
            return int(rispostaMsg::no);
        }
        if (domandaDiRiprova(r.prompt)) {
            if (siDati >= s.siAllaRiprova) return int(rispostaMsg::no);
            if (++siDati > s.cartaFuoriAlSi) cassa.dispositivo.libera();
            return int(rispostaMsg::si);
        }
        if (confermaPannello(r)) return int(rispostaMsg::si);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
    const auto stampa = [&] {
        if (s.stampa)
            s.stampa(cassa);
        else
            cassa.premi(s.tasto);
    };
    s.primo(guasti);
    stampa();
    sentinella.stop();
    if (s.uccisa) {
        EXPECT_TRUE(istantanea.presa()) << "the till was never killed";
        cassa.dispositivo.dimenticaRifiuti();
        cassa.dispositivo.libera();
        if (istantanea.presa()) cassa.riavvia(istantanea);
    }
    for (const char* tasto : s.poi) {
        cassa.premi(tasto);
        if (!s.uccisaDopo || !istantanea.presa() || !terzo.isActive()) continue;
        terzo.stop();
        cassa.dispositivo.dimenticaRifiuti();
        cassa.riavvia(istantanea);
    }
    if (s.uccisaDopo) {
        EXPECT_FALSE(terzo.isActive()) << "the till was never killed";
    }
    EXPECT_EQ(siDati, s.siAllaRiprova) << "the retry question was asked fewer times than answered Sì";
    if (s.allaScatola) {
        EXPECT_TRUE(secondo) << "no box began with \"" << s.allaScatola << "\"";
    }
    // Every fault over.
    cassa.dispositivo.dimenticaRifiuti();
    cassa.dispositivo.perdiRispostaDa(QString(), 0);
    cassa.dispositivo.riaccendi();
    cassa.dispositivo.libera();
    // The few presses that end what is left: the panel's retry and forced close while the journal holds a
    // document, the document's key while its sale is open, then those again.
    const auto pannello = [&cassa] {
        for (const char* tasto : {"MyButton2", "MyButton1"})
            if (documentoSulDispositivo(cassa.dati())) cassa.premi(tasto);
    };
    pannello();
    if (cassa.stato().statoScontrinoCorrente == statoScontrino::aperto) stampa();
    pannello();
    const QStringList violati = invarianti(cassa, guasti, prima, segno, s.documento, Riferimento());
    if (s.senzaAnnullo) {
        EXPECT_EQ(cassa.dispositivo.eseguiti().mid(segno).count(QStringLiteral("+/")), 0)
            << "presi: " << guasti.presiDa(segno).toStdString();
    }
    // What the device refused for what it held, the case never asked for: something went to it unasked.
    QStringList rifiuti = cassa.dispositivo.rifiutiDelDocumento();
    rifiuti.removeIf([&s](const QString& r) {
        return std::any_of(s.rifiutiAttesi.cbegin(), s.rifiutiAttesi.cend(),
                           [&r](const char* inizio) { return r.startsWith(QString::fromLatin1(inizio)); });
    });
    EXPECT_TRUE(rifiuti.isEmpty()) << rifiuti.join(QStringLiteral(" | ")).toStdString() << "\npresi: "
                                   << guasti.presiDa(segno).toStdString() << "\nmessaggi: "
                                   << cassa.detti.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char('\n')).toStdString() << "\npresi: "
                                   << guasti.presiDa(segno).toStdString() << "\nmessaggi: "
                                   << cassa.detti.join(QStringLiteral(" | ")).toStdString();
    return cassa.detti;
}

const char* scatolaErrore = "Attenzione.... Errore Stampante";

// The receipt's line of 3,00 refused for its content: the writer tells "Errore Stampante", then sends the
// line again. A device switched off and on at that box holds nothing: what follows must not open another
// document on it nor leave one open.
TEST(RipresaOrvi, spentoAllaScatolaDellaRigaRifiutata)
{
    racconta({"line refused, off and on at its box", pastaETre, rifiuta("3/S/ALIMENTARI", "15", 1), "contanti",
              scatolaErrore, spentoEAcceso});
}

// A line refused for its content is a known stop: the device answered and took nothing of it. The device
// falling silent in the line's recovery before the line goes again (at the status request after the box, at
// the paper fed before the line) leaves that stop known, so the retry goes on from the line and voids nothing.
TEST(RipresaOrvi, silenzioNelRecuperoPrimaDellaRigaLasciaIlFermoNoto)
{
    for (const char* dove : {"?/", "w/1/1"}) {
        const std::string nome = std::string("line refused, silent at ") + dove + " in its recovery";
        racconta({nome.c_str(), pastaETre, rifiuta("3/S/ALIMENTARI", "15", 1), "contanti", scatolaErrore, tace(dove),
                  {}, Documento::scontrinoCartaEContanti, true});
    }
}

const char* scatolaCarta = "Attenzione, Carta scontrino esaurita";
const char* rigaTre = "3/S/ALIMENTARI";

// The door's recovery of a receipt line the device did not take (its content refused, or the paper out), a
// second fault striking inside it: the paper out again at the line sent again, the device switched off and on
// at the box, a reply lost in the recovery.
TEST(RipresaOrvi, secondoGuastoDentroIlRecuperoDellaRiga)
{
    const Racconto racconti[] = {
        // The stop stays known at the line, which the retry sends once more.
        {.nome = "paper out at the line, out again when it goes again", .prepara = pastaETre,
         .primo = occupato(rigaTre), .tasto = "contanti", .allaScatola = scatolaCarta, .secondo = occupato(rigaTre)},
        // The device holds nothing after the box: the receipt waits whole for its print.
        {.nome = "paper out at the line, off and on at its box", .prepara = pastaETre, .primo = occupato(rigaTre),
         .tasto = "contanti", .allaScatola = scatolaCarta, .secondo = spentoEAcceso},
        // The line's fate is unknown: the retry voids the receipt and prints it anew.
        {.nome = "line refused, the reply to the line sent again lost", .prepara = pastaETre,
         .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti", .allaScatola = scatolaErrore,
         .secondo = perdiRisposta(rigaTre, 1)},
        // The line was taken: the stop is known after it.
        {.nome = "line refused, the reply to the paper fed after the line sent again lost", .prepara = pastaETre,
         .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti", .allaScatola = scatolaErrore,
         .secondo = perdiRisposta("w/1/1", 1), .dopo = rigaTre},
    };
    for (const Racconto& r : racconti) racconta(r);
}

// The device switched off and on in the few milliseconds between its answer to the status request and the
// paper the recovery feeds before the line: the feed opens nothing on the empty device, and the line sent
// again opens a receipt of 3,00 there, which the receipt's rest ends while 15,50 is booked. The receipt must be
// printed once, whole, and booked at what the device ended. Disabled: a fault found and not yet mended (the
// same as after the paper ran out, below, though here the feed's reply already names no receipt open). Kept as
// the reproduction.
TEST(RipresaOrvi, spentoSubitoDopoLaRichiestaDiStatoLaRiprovaChiudeIlTesto)
{
    racconta({.nome = "line refused, off and on right after the status request", .prepara = pastaETre,
              .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti", .allaScatola = scatolaErrore,
              .secondo = spentoEAcceso, .dopo = "?/"});
}

// That moment, then each way on: the forced close, the receipt's key, the end of a text refused, its reply
// lost, the device switched off and on at it. Whichever way, the till is not locked, and nothing is booked
// that the device did not end. Disabled with the one above, whose fault each way shows first.
TEST(RipresaOrvi, testoNonMostratoPoiOgniStrada)
{
    const auto eAncora = [](std::function<void(GuastiOrvi&)> poi) {
        return [poi](GuastiOrvi& g) {
            g.spegniEAccendiOra();
            poi(g);
        };
    };
    const auto spentoAllaFine = [](GuastiOrvi& g) { g.arma(Guasto::spentoEAcceso, 0, QStringLiteral("m/"), 1, true); };
    struct Strada {
        const char* nome;
        std::function<void(GuastiOrvi&)> secondo;
        QList<const char*> poi;
        const char* uccisaDopo = nullptr;
    };
    const Strada strade[] = {
        {"then the forced close", spentoEAcceso, {"MyButton1"}},
        {"then the forced close and CONTANTI", spentoEAcceso, {"MyButton1", "contanti"}},
        {"then CONTANTI", spentoEAcceso, {"contanti"}},
        {"the text's end refused, then the retry", eAncora(rifiuta("m/", "1E", 1)), {"MyButton2"}},
        {"the text's end's reply lost, then the retry", eAncora(perdiRisposta("m/", 1)), {"MyButton2"}},
        {"off and on at the text's end, then the retry", eAncora(spentoAllaFine), {"MyButton2"}},
        {"killed at the text's end, then the retry", spentoEAcceso, {"MyButton2", "MyButton2"}, "m/"},
        {"killed at the text's end, then the forced close", spentoEAcceso, {"MyButton2", "MyButton1"}, "m/"},
        {"killed at the text's end, then CONTANTI", spentoEAcceso, {"MyButton2", "contanti"}, "m/"},
    };
    for (const Strada& s : strade) {
        const std::string nome = std::string("line refused, off and on right after the status request, ") + s.nome;
        racconta({.nome = nome.c_str(), .prepara = pastaETre, .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti",
                  .allaScatola = scatolaErrore, .secondo = s.secondo, .poi = s.poi, .dopo = "?/",
                  .uccisaDopo = s.uccisaDopo});
    }
    // A receipt whose exempt goods are listed after it: the list is a text of the receipt's own, sent anew with it.
    for (const char* poi : {"MyButton2", "MyButton1", "contanti"}) {
        const std::string nome = std::string("exempt goods listed, line refused, off and on right after the status "
                                             "request, then ")
            + poi;
        racconta({.nome = nome.c_str(), .prepara = conEsente, .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti",
                  .allaScatola = scatolaErrore, .secondo = spentoEAcceso, .poi = {poi},
                  .documento = Documento::scontrinoConEsenti, .dopo = "?/"});
    }
}

// The same moment after the paper ran out: the line sent again opens a receipt of 3,00 on the empty device,
// which the receipt's rest ends while 15,50 is booked. Disabled: nothing the device answers tells that receipt
// from the one it held a moment before (the same as a switch-off between any two lines of a receipt).
TEST(RipresaOrvi, DISABLED_spentoSubitoDopoLaRichiestaDiStatoDopoLaCarta)
{
    racconta({.nome = "paper out at the line, off and on right after the status request", .prepara = pastaETre,
              .primo = occupato(rigaTre), .tasto = "contanti", .allaScatola = scatolaCarta, .secondo = spentoEAcceso,
              .dopo = "?/"});
}

// The paper runs out at the paper fed before the ignored line goes again (the control gives up on it:
// "Troppi Tentativi"); the operator, changing the roll, switches the device off and on while the line after it
// waits on the busy device. The paper fed not taken is a stop before the line: the line waits for the paper's
// box and for the device to say it still holds the receipt, and never opens one of its own on the empty
// device (a receipt of 3,00 that the rest ends while 15,50 is booked).
TEST(RipresaOrvi, cartaFinitaAllaSpaziaturaLaRigaNonParteSenzaChiedere)
{
    const auto cartaFinitaPoiSpento = [](GuastiOrvi& g) {
        g.dispositivo().occupatoDa(QStringLiteral("w/1/1"), -1);
        auto* sentinella = new QTimer(&g);
        sentinella->setInterval(0);
        QObject::connect(sentinella, &QTimer::timeout, [sentinella, &g] {
            if (ricevuti(g.dispositivo(), "3/S/ALIMENTARI//1/3.00/10/") == 0) return;
            sentinella->stop();
            g.spegniEAccendiOra();
        });
        sentinella->start();
    };
    // The roll changed with the device switched off once the control gave up on the paper fed: the device then
    // holds nothing, and the receipt waits whole for its print.
    const auto cartaFinitaERotoloCambiatoSpento = [](GuastiOrvi& g) {
        g.dispositivo().occupatoDa(QStringLiteral("w/1/1"), -1);
        auto* sentinella = new QTimer(&g);
        sentinella->setInterval(0);
        QObject::connect(sentinella, &QTimer::timeout, [sentinella, &g] {
            if (g.dispositivo().occupatiRisposti() < 11) return;
            sentinella->stop();
            g.spegniEAccendiOra();
        });
        sentinella->start();
    };
    racconta({.nome = "line refused, paper out at the paper fed before it, off and on while the line waits",
              .prepara = pastaETre, .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti",
              .allaScatola = scatolaErrore, .secondo = cartaFinitaPoiSpento});
    const QStringList detti =
        racconta({.nome = "line refused, paper out at the paper fed before it, the roll changed switched off",
                  .prepara = pastaETre, .primo = rifiuta(rigaTre, "15", 1), .tasto = "contanti",
                  .allaScatola = scatolaErrore, .secondo = cartaFinitaERotoloCambiatoSpento});
    EXPECT_TRUE(detti.join(u'|').contains(QString::fromUtf8(scatolaCarta))) << detti.join(u'|').toStdString();
}

// A receipt of three lines, the second of 3,00 and the third of 2,00, both in the first department.
void pastaTreEDue(CassaGuasti& c)
{
    pastaETre(c);
    c.digita(QStringLiteral("200"));
    c.premi("rep1");
}

const char* rigaTreIntera = "3/S/ALIMENTARI//1/3.00/1/";
const char* rigaDueIntera = "3/S/ALIMENTARI//1/2.00/1/";
const char* rigaTreIgnorata = "3/S/ALIMENTARI//1/3.00/10/";
// Busy answers after which the control gives up on a frame ("Troppi Tentativi"): the paper out once.
constexpr int finoAllaResa = 11;

// `guasto` once the device has received the `volte`-th frame beginning with `comando` from now on.
void quando(GuastiOrvi& g, const char* comando, int volte, std::function<void(GuastiOrvi&)> guasto)
{
    auto* sentinella = new QTimer(&g);
    sentinella->setInterval(0);
    const qsizetype prima = ricevuti(g.dispositivo(), comando);
    QObject::connect(sentinella, &QTimer::timeout, [=, &g] {
        if (ricevuti(g.dispositivo(), comando) < prima + volte) return;
        sentinella->stop();
        guasto(g);
    });
    sentinella->start();
}

std::function<void(GuastiOrvi&)> insieme(std::function<void(GuastiOrvi&)> a, std::function<void(GuastiOrvi&)> b)
{
    return [=](GuastiOrvi& g) {
        a(g);
        b(g);
    };
}

// The paper out at the paper fed before the ignored line goes again, once.
const std::function<void(GuastiOrvi&)> cartaAllaSpaziatura = [](GuastiOrvi& g) {
    g.dispositivo().occupatoDa(QStringLiteral("w/1/1"), finoAllaResa);
};

// The paper running out again and again in the recovery of an ignored line, and a second fault at the paper's
// box: whatever the operator and the device do, the receipt ends once, at what the device ended, and no line
// goes into a device that said it has no paper before it says what it holds.
TEST(RipresaOrvi, cartaFinitaNelRecuperoDellaRigaIgnorata)
{
    // The paper's box answered while the paper is still out, three times over; then it is in.
    const auto cartaAncoraFuori = [](GuastiOrvi& g) {
        g.dispositivo().occupatoDa(QStringLiteral("w/1/1"), finoAllaResa);
        for (int volta = 1; volta <= 3; ++volta)
            quando(g, "?/", 1 + volta, cartaAllaSpaziatura);
    };
    // The line sent again refused for the paper out (the control gives up on it), the device switched off and on
    // (the roll changed) at the first frame the till sends it after that, answered busy.
    const auto cartaAllaRigaPoiSpento = [](const char* riga) {
        return [riga](GuastiOrvi& g) {
            g.dispositivo().occupatoDa(QString::fromLatin1(riga), -1);
            const int prima = g.dispositivo().occupatiRisposti();
            auto* sentinella = new QTimer(&g);
            sentinella->setInterval(0);
            QObject::connect(sentinella, &QTimer::timeout, [=, &g] {
                if (g.dispositivo().occupatiRisposti() <= prima + finoAllaResa) return;
                sentinella->stop();
                g.spegniEAccendiOra();
            });
            sentinella->start();
        };
    };
    // The paper fed after the line sent again not taken, the device switched off and on (the roll changed) at the
    // first frame the till sends it after that, answered busy: the receipt's next line, which went unasked.
    const auto cartaDopoLaRigaPoiSpento = [cartaAllaRigaPoiSpento](GuastiOrvi& g) {
        quando(g, rigaTreIgnorata, 1, cartaAllaRigaPoiSpento("w/1/1"));
    };
    const auto ignorataTre = rifiuta(rigaTre, "15", 1);
    const auto dueIgnorate = insieme(rifiuta(rigaTreIntera, "15", 1), rifiuta(rigaDueIntera, "15", 1));
    const Racconto racconti[] = {
        {.nome = "paper out at the paper fed after the line sent again, off and on at the next frame",
         .prepara = pastaTreEDue, .primo = ignorataTre, .tasto = "contanti", .allaScatola = scatolaErrore,
         .secondo = cartaDopoLaRigaPoiSpento},
        {.nome = "paper out at the paper fed, its box answered with the paper still out, again and again",
         .prepara = pastaETre, .primo = ignorataTre, .tasto = "contanti", .allaScatola = scatolaErrore,
         .secondo = cartaAncoraFuori},
        {.nome = "paper out at the paper fed, the paper never in again", .prepara = pastaETre, .primo = ignorataTre,
         .tasto = "contanti", .allaScatola = scatolaErrore, .secondo = occupato("w/1/1")},
        {.nome = "paper out at the paper fed, the reply to the status request after its box lost",
         .prepara = pastaETre, .primo = insieme(ignorataTre, cartaAllaSpaziatura), .tasto = "contanti",
         .allaScatola = scatolaCarta, .secondo = perdiRisposta("?/", 1)},
        {.nome = "paper out at the paper fed, off and on at its box", .prepara = pastaETre,
         .primo = insieme(ignorataTre, cartaAllaSpaziatura), .tasto = "contanti", .allaScatola = scatolaCarta,
         .secondo = spentoEAcceso},
        {.nome = "line ignored, paper out at the line sent again, off and on at the next frame",
         .prepara = pastaETre, .primo = ignorataTre, .tasto = "contanti", .allaScatola = scatolaErrore,
         .secondo = cartaAllaRigaPoiSpento(rigaTreIgnorata)},
        {.nome = "paper out at the line, out again when it goes again, off and on at the next frame",
         .prepara = pastaETre, .primo = occupato(rigaTre), .tasto = "contanti", .allaScatola = scatolaCarta,
         .secondo = cartaAllaRigaPoiSpento(rigaTre)},
        {.nome = "two lines ignored", .prepara = pastaTreEDue, .primo = dueIgnorate, .tasto = "contanti"},
        {.nome = "two lines ignored, paper out at each paper fed before them", .prepara = pastaTreEDue,
         .primo = insieme(dueIgnorate, cartaAllaSpaziatura), .tasto = "contanti", .allaScatola = scatolaCarta,
         .secondo = [](GuastiOrvi& g) { quando(g, rigaDueIntera, 1, cartaAllaSpaziatura); }},
    };
    for (const Racconto& r : racconti) racconta(r);
    for (const char* poi : {"MyButton2", "MyButton1", "contanti"}) {
        const std::string nome = std::string("paper out at the paper fed, killed at its box, then ") + poi;
        racconta({.nome = nome.c_str(), .prepara = pastaETre, .primo = insieme(ignorataTre, cartaAllaSpaziatura),
                  .tasto = "contanti", .allaScatola = scatolaCarta, .poi = {poi}, .uccisa = true});
    }
}

// A line the device ignores ("Errore prezzo", which the control reads as "Comando ignorato"), then the paper
// running out at each step of its recovery (the paper fed before the line, the line sent again, the paper fed
// after it), and a second fault at that paper's box: the device switched off and on, the status request's
// reply lost, the reply lost of the next line that goes, the till killed there and the retry, the forced close
// or CONTANTI after the restart. The receipt ends once, at what the device ended.
TEST(RipresaOrvi, cartaFinitaAOgniPassoDellaRigaIgnorataConUnSecondoGuasto)
{
    const auto ignorata = rifiuta(rigaTre, "18", 1);
    struct Passo {
        const char* nome;
        std::function<void(GuastiOrvi&)> carta;
        const char* seguente;  // the next line that goes once the paper is in again
    };
    const Passo passi[] = {
        {"at the paper fed before the line", cartaAllaSpaziatura, rigaTreIgnorata},
        {"at the line sent again",
         [](GuastiOrvi& g) { g.dispositivo().occupatoDa(QString::fromLatin1(rigaTreIgnorata), finoAllaResa); },
         rigaTreIgnorata},
        {"at the paper fed after the line", [](GuastiOrvi& g) { quando(g, rigaTreIgnorata, 1, cartaAllaSpaziatura); },
         rigaDueIntera},
    };
    for (const Passo& p : passi) {
        const std::pair<const char*, std::function<void(GuastiOrvi&)>> secondi[] = {
            {"off and on at its box", spentoEAcceso},
            {"the status request's reply lost", perdiRisposta("?/", 1000)},
            {"the next line's reply lost", perdiRisposta(p.seguente, 1)},
        };
        for (const auto& [nome, secondo] : secondi) {
            const std::string caso = std::string("line ignored, paper out ") + p.nome + ", " + nome;
            racconta({.nome = caso.c_str(), .prepara = pastaTreEDue, .primo = insieme(ignorata, p.carta),
                      .tasto = "contanti", .allaScatola = scatolaCarta, .secondo = secondo});
        }
        for (const char* poi : {"MyButton2", "MyButton1", "contanti"}) {
            const std::string caso = std::string("line ignored, paper out ") + p.nome + ", killed at its box, then " + poi;
            racconta({.nome = caso.c_str(), .prepara = pastaTreEDue, .primo = insieme(ignorata, p.carta),
                      .tasto = "contanti", .allaScatola = scatolaCarta, .poi = {poi}, .uccisa = true});
        }
    }
}

// PASTA and 3,00 invoiced to VERDI from the payment panel, on the Orvi model `modello` ("K" Tamno, "O" Pel).
std::function<void(CassaGuasti&)> fatturaSulModello(const char* modello)
{
    return [modello](CassaGuasti& c) {
        db::esegui(c.dati(), QStringLiteral("UPDATE utenti SET tipoorvi = ? WHERE codutente = 1"),
                   {QString::fromLatin1(modello)});
        caricaConfigurazioneCassa(c.stato(), c.dati());
        pastaETre(c);
    };
}

// An invoice line the device ignores ("Errore prezzo"), on either invoice model, alone and with a second fault:
// the void that follows refused or its reply lost, the device switched off and on or the till killed at each box
// the refusal brings (Tamno tells the departments first, then either model the void). The invoice ends once on
// the device, at what is stored, and the sale closes only with it.
TEST(RipresaOrvi, rigaIgnorataInFattura)
{
    const char* rigaFattura = "3/S/ALIMENTARI//1/3.00";
    const auto ignorata = rifiuta(rigaFattura, "18", 1);
    const char* scatolaAnnullata = "ATTENZIONE!!! La stampante ha rifiutato una riga";
    for (const char* modello : {"K", "O"}) {
        const auto raccontaFattura = [modello](Racconto r) {
            const std::string nome = std::string(r.nome) + ", model " + modello;
            r.nome = nome.c_str();
            r.prepara = fatturaSulModello(modello);
            r.documento = Documento::fattura;
            r.stampa = fatturaDellaVendita;
            racconta(r);
        };
        raccontaFattura({.nome = "invoice line ignored", .primo = ignorata});
        raccontaFattura({.nome = "invoice line ignored, the void refused",
                         .primo = insieme(ignorata, rifiuta("+/", "1B", 1))});
        raccontaFattura({.nome = "invoice line ignored, the void's reply lost",
                         .primo = insieme(ignorata, perdiRisposta("+/", 1))});
        QList<const char*> scatole = {scatolaAnnullata};
        if (QLatin1String(modello) == QLatin1String("K")) scatole.prepend("Reparti Fiscali non programmati");
        for (const char* scatola : scatole) {
            const std::string a = std::string(" at \"") + scatola + "\"";
            raccontaFattura({.nome = ("invoice line ignored, off and on" + a).c_str(), .primo = ignorata,
                             .allaScatola = scatola, .secondo = spentoEAcceso});
            for (const char* poi : {"MyButton2", "MyButton1"})
                raccontaFattura({.nome = ("invoice line ignored, killed" + a + ", then " + poi).c_str(), .primo = ignorata,
                                 .allaScatola = scatola, .poi = {poi}, .uccisa = true});
        }
    }
}

// The receipt ended on the device, the paper out at the first line of the exempt-goods list after it (the
// control gives up on it): the receipt is printed and only the list is left. Whichever key ends it, the
// receipt is never printed again, and it is booked once.
TEST(RipresaOrvi, cartaFinitaAllaPrimaRigaDellElencoDegliEsenti)
{
    const auto cartaAllElenco = [](GuastiOrvi& g) { g.dispositivo().occupatoDa(QStringLiteral("7/1/1/- "), finoAllaResa); };
    for (const char* poi : {"MyButton1", "MyButton2", "contanti"}) {
        const std::string nome = std::string("paper out at the list's first line, then ") + poi;
        racconta({.nome = nome.c_str(), .prepara = conEsente, .primo = cartaAllElenco, .poi = {poi},
                  .documento = Documento::scontrinoConEsenti});
    }
}

// The invoice's payment taken with its reply lost, the operator answers that it came out whole and it is
// booked; then the panel's forced close, with nothing held: the device, asked, says it holds nothing, so nothing
// is sent and nothing refused.
TEST(RipresaOrvi, chiusuraForzataDopoLaFatturaFinitaNonMandaNulla)
{
    for (const char* modello : {"K", "O"}) {
        const std::string nome = std::string("invoice's payment reply lost, booked, then the forced close, model ") + modello;
        racconta({.nome = nome.c_str(), .prepara = fatturaSulModello(modello), .primo = perdiRisposta("5/1/0", 1),
                  .poi = {"MyButton1"}, .documento = Documento::fattura, .stampa = fatturaDellaVendita});
    }
    racconta({.nome = "receipt's payment reply lost, ended by the forced close, then the forced close again",
              .prepara = pastaETre, .primo = perdiRisposta("5/", 1), .poi = {"MyButton1", "MyButton1"}});
}

// The paper out at an invoice line (the control gives up on it): the operator is told the paper ran out, on
// either model, not that the departments are not programmed.
TEST(RipresaOrvi, cartaFinitaInFatturaDettaCosi)
{
    for (const char* modello : {"K", "O"}) {
        const std::string nome = std::string("paper out at an invoice line, model ") + modello;
        const QString detti =
            racconta({.nome = nome.c_str(), .prepara = fatturaSulModello(modello),
                      .primo = [](GuastiOrvi& g) { g.dispositivo().occupatoDa(QStringLiteral("3/S/ALIMENTARI"), finoAllaResa); },
                      .documento = Documento::fattura, .stampa = fatturaDellaVendita})
                .join(u'|');
        EXPECT_TRUE(detti.contains(QString::fromUtf8(scatolaCarta))) << modello << ": " << detti.toStdString();
        EXPECT_FALSE(detti.contains(QStringLiteral("Reparti"))) << modello << ": " << detti.toStdString();
    }
}

// The paper out at an invoice line, put in again when the paper box asks for it: the device refused nothing,
// so the operator is never told that it refused a line or the void.
TEST(RipresaOrvi, cartaFinitaInFatturaNonDettaRifiuto)
{
    for (const char* modello : {"K", "O"}) {
        const std::string nome = std::string("paper out at an invoice line, paper in at its box, model ") + modello;
        const QString detti = racconta({.nome = nome.c_str(), .prepara = fatturaSulModello(modello),
                                        .primo = occupato("3/S/ALIMENTARI"), .allaScatola = scatolaCarta,
                                        .documento = Documento::fattura, .stampa = fatturaDellaVendita})
                                  .join(u'|');
        EXPECT_TRUE(detti.contains(QString::fromUtf8(scatolaCarta))) << modello << ": " << detti.toStdString();
        EXPECT_FALSE(detti.contains(QStringLiteral("rifiutato"))) << modello << ": " << detti.toStdString();
    }
}

// The paper out at an invoice's line or payment, on either model, then the retry answered Sì (the paper still out
// once or three times), a second fault at the paper's box (the device switched off and on, the status request's
// reply lost, the till killed then the panel's retry, its forced close or the invoice's key) or the forced close at
// once: the invoice ends once on the device, stored once at what it ended, no void to a device that holds nothing.
TEST(RipresaOrvi, cartaFinitaInFatturaPoiOgniStrada)
{
    const char* primaRiga = "3/S/";
    const char* secondaRiga = "3/S/ALIMENTARI//1/3.00";
    const char* pagamento = "5/1/0////";
    for (const char* modello : {"K", "O"})
        for (const char* dove : {primaRiga, secondaRiga, pagamento}) {
            const std::string a = std::string(", paper out at \"") + dove + "\", model " + modello;
            const auto fattura = [&](Racconto r) {
                const std::string nome = r.nome + a;
                r.nome = nome.c_str();
                r.prepara = fatturaSulModello(modello);
                r.primo = occupato(dove);
                r.documento = Documento::fattura;
                r.stampa = fatturaDellaVendita;
                racconta(r);
            };
            fattura({.nome = "paper in at its box, retry Sì", .allaScatola = scatolaCarta, .senzaAnnullo = true,
                     .siAllaRiprova = 1});
            fattura({.nome = "paper still out at the first Sì", .senzaAnnullo = true, .siAllaRiprova = 2, .cartaFuoriAlSi = 1});
            fattura({.nome = "paper still out at three Sì", .senzaAnnullo = true, .siAllaRiprova = 4, .cartaFuoriAlSi = 3});
            fattura({.nome = "off and on at its box, retry Sì", .allaScatola = scatolaCarta, .secondo = spentoEAcceso,
                     .siAllaRiprova = 1});
            fattura({.nome = "off and on at its box, retry No", .allaScatola = scatolaCarta, .secondo = spentoEAcceso});
            fattura({.nome = "status reply lost at the retry", .allaScatola = scatolaCarta,
                     .secondo = perdiRisposta("?/", 1), .siAllaRiprova = 1});
            fattura({.nome = "forced close at once", .allaScatola = scatolaCarta, .poi = {"MyButton1"}});
            for (const char* poi : {"MyButton2", "MyButton1", "contanti"}) {
                const std::string nome = std::string("killed at its box, then ") + poi;
                fattura({.nome = nome.c_str(), .allaScatola = scatolaCarta, .poi = {poi}, .uccisa = true});
            }
        }
}

// The paper out at an invoice's line or payment and still out when the retry is answered Sì, on either model:
// the device answers, busy, so the operator is told again that the paper ran out, never that the link failed.
// Disabled: a fault found and not yet mended (the door's status request answered busy is read as no answer, so
// the retry question of a failed link follows; nothing is printed twice or booked wrong). Kept as the
// reproduction.
TEST(RipresaOrvi, DISABLED_cartaAncoraFuoriAllaRiprovaDettaCosi)
{
    for (const char* modello : {"K", "O"})
        for (const char* dove : {"3/S/", "3/S/ALIMENTARI//1/3.00", "5/1/0////"}) {
            const std::string nome = std::string("paper still out at the first Sì, at \"") + dove + "\", model " + modello;
            const QStringList detti = racconta({.nome = nome.c_str(), .prepara = fatturaSulModello(modello),
                                                .primo = occupato(dove), .documento = Documento::fattura,
                                                .stampa = fatturaDellaVendita, .siAllaRiprova = 2, .cartaFuoriAlSi = 1});
            const QString tutti = detti.join(u'|');
            EXPECT_EQ(detti.filter(QString::fromUtf8(scatolaCarta)).size(), 2) << nome << ": " << tutti.toStdString();
            EXPECT_FALSE(tutti.contains(QStringLiteral("Errore communicazione"))) << nome << ": " << tutti.toStdString();
        }
}

// The device switched off and on at the paper's box of an invoice, the retry declined and the forced close
// accepted: the device says it holds nothing, and the operator is not then told the invoice printed in part.
TEST(RipresaOrvi, spentoAllaScatolaDellaCartaInFatturaNonDettaStampataInParte)
{
    for (const char* modello : {"K", "O"}) {
        const std::string nome = std::string("paper out at an invoice line, off and on at its box, model ") + modello;
        const QStringList detti = racconta({.nome = nome.c_str(), .prepara = fatturaSulModello(modello),
                                            .primo = occupato("3/S/"), .allaScatola = scatolaCarta,
                                            .secondo = spentoEAcceso, .documento = Documento::fattura,
                                            .stampa = fatturaDellaVendita});
        const qsizetype nulla = detti.indexOf(QRegularExpression(QStringLiteral(".*non ha il documento aperto.*")));
        ASSERT_GE(nulla, 0) << detti.join(u'|').toStdString();
        EXPECT_TRUE(detti.mid(nulla).filter(QStringLiteral("stampata solo in parte")).isEmpty())
            << detti.join(u'|').toStdString();
    }
}

// An invoice of the sale held in part on the device (a stop the till sees or not), the till killed at the box
// that tells it or not, then the sale screen's CONTANTI for the same sale, the panel's retry or its forced close:
// the sale is ended once, by the invoice, never also by a receipt, and the invoice ends once on the device.
TEST(RipresaOrvi, fatturaTenutaPoiIlTastoDellaVendita)
{
    struct Primo {
        const char* nome;
        std::function<void(GuastiOrvi&)> guasto;
        const char* scatola;
    };
    const Primo primi[] = {
        {"the payment's reply lost", perdiRisposta("5/1/0", 1), "Errore communicazione"},
        {"a line's reply lost", perdiRisposta("3/S/ALIMENTARI", 1), "Errore communicazione"},
        {"the payment refused", rifiuta("5/1/0", "15", 3), "ATTENZIONE"},
        {"the paper out at a line", [](GuastiOrvi& g) { g.dispositivo().occupatoDa(QStringLiteral("3/S/ALIMENTARI"), finoAllaResa); },
         "ATTENZIONE"},
    };
    for (const Primo& p : primi)
        for (const bool uccisa : {false, true})
            for (const char* poi : {"contanti", "MyButton2", "MyButton1"}) {
                // Not killed, the operator ends the invoice at the boxes of its key: only the sale's key is left.
                if (!uccisa && QLatin1String(poi) != QLatin1String("contanti")) continue;
                const std::string nome = std::string("invoice, ") + p.nome + (uccisa ? ", killed at its box" : "")
                    + ", then " + poi;
                racconta({.nome = nome.c_str(), .prepara = pastaETre, .primo = p.guasto, .allaScatola = p.scatola,
                          .poi = {poi}, .documento = Documento::fattura, .uccisa = uccisa,
                          .stampa = fatturaDellaVendita});
            }
}

// The till killed at each box and wait of the recovery of a refused receipt line, then started again: the
// retry, the forced close or the receipt's key ends it once, at what the device ended.
TEST(RipresaOrvi, uccisaNelRecuperoDellaRiga)
{
    struct Punto {
        const char* nome;
        std::function<void(GuastiOrvi&)> primo;
        const char* scatola;
        const char* dopo;
        int nDopo;
    };
    const Punto punti[] = {
        {"refused, at its box", rifiuta(rigaTre, "15", 1), scatolaErrore, nullptr, 1},
        {"refused, after the status request", rifiuta(rigaTre, "15", 1), scatolaErrore, "?/", 1},
        {"refused, after the paper fed", rifiuta(rigaTre, "15", 1), scatolaErrore, "w/1/1", 1},
        {"refused, after the line sent again", rifiuta(rigaTre, "15", 1), scatolaErrore, rigaTre, 1},
        {"refused, after the paper fed behind it", rifiuta(rigaTre, "15", 1), scatolaErrore, "w/1/1", 2},
        {"refused, after its second send", rifiuta(rigaTre, "15", 2), scatolaErrore, rigaTre, 2},
        {"refused thrice, after its second send", rifiuta(rigaTre, "15", 3), scatolaErrore, rigaTre, 2},
        {"paper out, at its box", occupato(rigaTre), scatolaCarta, nullptr, 1},
        {"paper out, after the status request", occupato(rigaTre), scatolaCarta, "?/", 1},
        {"paper out, after the line sent again", occupato(rigaTre), scatolaCarta, rigaTre, 1},
    };
    for (const Punto& p : punti)
        for (const char* poi : {"MyButton2", "MyButton1", "contanti"}) {
            const std::string nome = std::string("line ") + p.nome + ", killed, then " + poi;
            racconta({.nome = nome.c_str(), .prepara = pastaETre, .primo = p.primo, .tasto = "contanti",
                      .allaScatola = p.scatola, .poi = {poi}, .dopo = p.dopo, .nDopo = p.nDopo, .uccisa = true});
        }
}

const char* scatolaRiprova = "Questa funzione riprova";
const char* scatolaForzata = "Questa funzione forza";

// A second fault at the box of the recovery after a first one whose effect the till cannot see: whatever
// the device then does, the document ends once, at what it ended, and the device holds nothing.
TEST(RipresaOrvi, secondoGuastoAllaScatolaDellaRipresa)
{
    const auto versamento = movimento("versamento");
    const Racconto racconti[] = {
        {"line's reply lost, the status request's lost at the retry", pastaETre, perdiRisposta("3/S/ALIMENTARI", 1),
         "contanti", scatolaRiprova, perdiRisposta("?/", 1000), {"MyButton2"}},
        {"line's reply lost, the void refused at the retry", pastaETre, perdiRisposta("3/S/ALIMENTARI", 1), "contanti",
         scatolaRiprova, rifiuta("+/", "1B", 1), {"MyButton2"}},
        {"line's reply lost, off and on at the forced close", pastaETre, perdiRisposta("3/S/ALIMENTARI", 1), "contanti",
         scatolaForzata, spentoEAcceso, {"MyButton1"}},
        {"payment's reply lost, off and on at the forced close", pastaETre, perdiRisposta("5/", 1), "contanti",
         scatolaForzata, spentoEAcceso, {"MyButton1"}},
        // The operator's word on the amount line must not stand for the device's: it is asked again before the
        // rest goes, or the rest reaches a device that holds nothing.
        {"amount's reply lost, off and on when its line is asked", versamento, perdiRisposta("5/1/50", 1), "versamento",
         "La riga", spentoEAcceso, {"MyButton2"}, Documento::versamento},
        {"amount's reply lost, off and on when its line is asked, forced close", versamento,
         perdiRisposta("5/1/50", 1), "versamento", "La riga", spentoEAcceso, {"MyButton1"}, Documento::versamento},
    };
    for (const Racconto& r : racconti) racconta(r);
}

// A first fault of a receipt or of a deposit: what is rung up, the fault, the key that prints.
struct PrimoGuasto {
    const char* nome;
    std::function<void(CassaGuasti&)> prepara;
    std::function<void(GuastiOrvi&)> guasto;
    const char* tasto;
    Documento documento;
};

const QList<PrimoGuasto>& primiGuasti()
{
    static const QList<PrimoGuasto> primi{
        {"line refused", pastaETre, rifiuta("3/S/ALIMENTARI", "15", 3), "contanti", Documento::scontrinoCartaEContanti},
        {"line's reply lost", pastaETre, perdiRisposta("3/S/ALIMENTARI", 1), "contanti", Documento::scontrinoCartaEContanti},
        {"payment refused", pastaETre, rifiuta("5/", "15", 3), "contanti", Documento::scontrinoCartaEContanti},
        {"payment's reply lost", pastaETre, perdiRisposta("5/", 1), "contanti", Documento::scontrinoCartaEContanti},
        {"opening's reply lost", pastaETre, perdiRisposta("W/", 1), "contanti", Documento::scontrinoCartaEContanti},
        {"deposit opening's reply lost", movimento("versamento"), perdiRisposta("6/0", 1), "versamento", Documento::versamento},
        {"deposit amount refused", movimento("versamento"), rifiuta("5/1/50", "15", 3), "versamento", Documento::versamento},
        {"deposit amount's reply lost", movimento("versamento"), perdiRisposta("5/1/50", 1), "versamento", Documento::versamento},
        {"deposit end's reply lost", movimento("versamento"), perdiRisposta("5/1/0", 1), "versamento", Documento::versamento},
    };
    return primi;
}

// Each first fault of a receipt and of a deposit, each second fault at the first box it brings. One first
// fault a test, so that ctest runs them side by side.
class OgniSecondoGuastoAllaPrimaScatola : public ::testing::TestWithParam<int> {};

TEST_P(OgniSecondoGuastoAllaPrimaScatola, finisceUnaVoltaComeFinito)
{
    const PrimoGuasto& p = primiGuasti().at(GetParam());
    const std::pair<const char*, std::function<void(GuastiOrvi&)>> secondi[] = {
        {"off and on", spentoEAcceso}, {"status lost", perdiRisposta("?/", 1000)}, {"void refused", rifiuta("+/", "1B", 1)},
    };
    for (const auto& [nome, secondo] : secondi)
        for (const char* poi : {"MyButton2", "MyButton1", p.tasto}) {
            const std::string caso = std::string(p.nome) + ", " + nome + ", then " + poi;
            racconta({caso.c_str(), p.prepara, p.guasto, p.tasto, "", secondo, {poi}, p.documento});
        }
}

INSTANTIATE_TEST_SUITE_P(RipresaOrvi, OgniSecondoGuastoAllaPrimaScatola, ::testing::Range(0, int(primiGuasti().size())));

// The door's void refused by a device that answered: the operator is told so, not that the link failed (the
// retry question of a lost link, asked once for the first fault).
TEST(RipresaOrvi, annulloRifiutatoNonDettoComeErroreDiComunicazione)
{
    const QStringList detti = racconta({"line's reply lost, the void refused at the key", pastaETre,
                                        perdiRisposta("3/S/ALIMENTARI", 1), "contanti", "Errore communicazione",
                                        rifiuta("+/", "1B", 1), {"contanti"}});
    EXPECT_EQ(detti.count(domandaRiprovaStampa), 1) << detti.join(QStringLiteral(" | ")).toStdString();
}

// A line refused for a fault the device names, neither the paper out nor the line ignored (its cutter, 2D):
// the operator gets no paper-out or "Errore Stampante" box for it, but the stop's retry question; the retry
// sends the receipt on from that line, once.
TEST(RipresaOrvi, rifiutoDiAltroGenereSenzaScatolaDelRecupero)
{
    const QStringList detti = racconta({"line refused for the cutter", pastaETre, rifiuta(rigaTre, "2D", 1),
                                        "contanti"});
    for (const char* scatola : {scatolaErrore, scatolaCarta})
        EXPECT_FALSE(detti.join(u'|').contains(QString::fromUtf8(scatola))) << detti.join(u'|').toStdString();
}

// A command the device answered and refused is told with the device's own words for it, not as a link that
// failed; a silence still is. Each retry question is declined, so that each case is told once.
TEST(RipresaOrvi, rifiutoDettoConLeParoleDelDispositivo)
{
    struct Caso {
        const char* nome;
        std::function<void(CassaGuasti&)> prepara;
        std::function<void(GuastiOrvi&)> guasto;
        const char* tasto;
        Documento documento;
        QString domanda;
    };
    const Caso casi[] = {
        {"line refused for the cutter", pastaETre, rifiuta(rigaTre, "2D", 1), "contanti",
         Documento::scontrinoCartaEContanti, domandaRiprovaDopoRifiuto(QStringLiteral("Errore taglierina"))},
        {"payment refused", pastaETre, rifiuta("5/", "15", 1), "contanti", Documento::scontrinoCartaEContanti,
         domandaRiprovaDopoRifiuto(QStringLiteral("Pagamento non valido"))},
        {"deposit amount refused", movimento("versamento"), rifiuta("5/1/50", "15", 1), "versamento",
         Documento::versamento, domandaRiprovaDopoRifiuto(QStringLiteral("Pagamento non valido"))},
        {"payment's reply lost", pastaETre, perdiRisposta("5/", 1), "contanti", Documento::scontrinoCartaEContanti,
         domandaRiprovaStampa},
        {"paper out at the payment", pastaETre, rifiuta("5/", "2C", 1000), "contanti",
         Documento::scontrinoCartaEContanti, domandaRiprovaDopoRifiuto(QStringLiteral("Carta finita"))},
    };
    for (const Caso& c : casi) {
        const QStringList detti = racconta({c.nome, c.prepara, c.guasto, c.tasto, nullptr, {}, {}, c.documento});
        EXPECT_EQ(detti.count(c.domanda), 1) << c.nome << ": " << detti.join(u'|').toStdString();
        const qsizetype domande = std::count_if(detti.cbegin(), detti.cend(), domandaDiRiprova);
        EXPECT_EQ(domande, 1) << c.nome << ": " << detti.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace giroGuasti
