#include "pagamentoSchermo.h"

#include "printing/dispositivoFiscale.h"
#include "printing/scontrinoTagliato.h"
#include "printing/stampaCustom.h"
#include "support/programmaOrviSimulato.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/variabileAmbiente.h"
#include "till/stampaInSospeso.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

using Righe = QList<QVariantList>;

// The lines of receipt 42 as the close leaves them: kind, code, amount, state.
Righe pagamenti(const Righe& righe)
{
    Righe scritte;
    for (const QVariantList& r : righe)
        if (r[0].toInt() >= 13 && r[0].toInt() <= 18) scritte << QVariantList{r[0].toInt(), r[1].toDouble()};
    return scritte;
}

struct CasoChiusura {
    const char* nome;
    const char* testo;  // typed before the key
    const char* tasto;  // the payment key pressed first, empty: straight to the print key
    Righe attese;       // kind and amount of the payment lines
    QString restoUltimo;
};

class ChiusuraScontrino : public PagamentoSchermo, public ::testing::WithParamInterface<CasoChiusura> {};

TEST_P(ChiusuraScontrino, scriveIPagamentiEChiude)
{
    const CasoChiusura& caso = GetParam();
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    premi("pagam");
    if (*caso.tasto) {
        digita(QString::fromLatin1(caso.testo));
        premi(caso.tasto);
    }
    premi("stampa");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    const Righe scritte = righe(42, QStringLiteral("tiporecord, totrig, bflag1, bflag3"));
    EXPECT_EQ(pagamenti(scritte), caso.attese);
    for (const QVariantList& r : scritte) EXPECT_EQ((QVariantList{r[2], r[3]}), (QVariantList{"F", "S"}));
    EXPECT_EQ(casella("restolsw"), caso.restoUltimo);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_TRUE(controllo<QFrame>("home")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ChiusuraScontrino,
    ::testing::Values(CasoChiusura{"nienteImmesso", "", "", {{13, 12.5}, {17, 12.5}}, "0,00"},
                      CasoChiusura{"contantiConResto", "2000", "pagCon", {{13, 12.5}, {17, 20.0}, {18, 7.5}}, "7,50"},
                      CasoChiusura{"bancomatConResto", "1500", "pagBan", {{13, 12.5}, {16, 15.0}, {18, 2.5}}, "2,50"},
                      CasoChiusura{"ticket", "5X250", "pagTic", {{13, 12.5}, {14, 12.5}}, "0,00"}),
    [](const ::testing::TestParamInfo<CasoChiusura>& info) { return std::string(info.param.nome); });

TEST_F(PagamentoSchermo, pagamentiInsufficientiNonScrivonoNulla)
{
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    premi("pagam");
    digita(QStringLiteral("2X500"));
    premi("pagTic");
    premi("stampa");
    EXPECT_EQ(msgBox.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Il totale pagamento è inferiore al totale scontrino...")});
    EXPECT_EQ(casella("ticketw"), "10,00");
    EXPECT_EQ(casella("contaw"), "");
    EXPECT_EQ(casella("restow"), "");
    EXPECT_EQ(righe(42, QStringLiteral("bns")).size(), 1);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);
}

TEST_F(PagamentoSchermo, tastoContantiConImportoDigitato)
{
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("5000"));
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(pagamenti(righe(42, QStringLiteral("tiporecord, totrig"))), (Righe{{13, 12.5}, {17, 50.0}, {18, 37.5}}));
    EXPECT_EQ(casella("restolsw"), "37,50");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->isEnabled());
}

// The receipt left open by an interrupted session: PASTA twice, a weighed 0,345 kg of it, a void
// of one piece, a department sale; the card 2000000000015.
class RegistrazioneScontrino : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv, "
                                  "incasso, \"quantità\") VALUES (2, 2, 'PANE', '04', 'S', 1, 1)"));
        const struct {
            int tipo;
            QString codice;
            double quantita;
            double totrig;
            int reparto;
        } righe[] = {
            {3, codicePasta, 2, 25.0, 1},
            {3, codicePasta, 0.345, 4.31, 1},
            {3, codicePasta, -1, -12.5, 1},
            {2, QStringLiteral("0000000000002"), 1, 3.19, 2},
        };
        int bns = 0;
        for (const auto& r : righe)
            db::esegui(base.dati(),
                       QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, tiporecord, eanrig, "
                                      "descrizione, quantita, prezzo, totrig, codrep, codutente, operatore, bflag3, "
                                      "aggiornogiacenza) VALUES (2024, 42, ?, 8, ?, ?, 'PASTA', ?, ?, ?, ?, 1, 1, "
                                      "'P', 'N')"),
                       {++bns, r.tipo, r.codice, r.quantita, r.totrig / r.quantita, r.totrig, r.reparto});
    }

    QVariantList codean() const
    {
        return {valore(QStringLiteral("SELECT qtaUscita FROM codean WHERE eanare = ?"), {codicePasta}),
                valore(QStringLiteral("SELECT giacenza FROM codean WHERE eanare = ?"), {codicePasta})};
    }
    QVariantList reparto(int numero) const
    {
        return {valore(QStringLiteral("SELECT incasso FROM reparti WHERE reparto = ?"), {numero}),
                valore(QStringLiteral("SELECT \"quantità\" FROM reparti WHERE reparto = ?"), {numero})};
    }
    QVariantList commesso() const
    {
        return {valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")),
                valore(QStringLiteral("SELECT tot_incasso FROM commessi WHERE codcommesso = 1"))};
    }
};

TEST_F(RegistrazioneScontrino, carteGiacenzeRepartiEOperatoreUnaVolta)
{
    ASSERT_TRUE(apri());
    schermo->stato().tesseraScontrino = QStringLiteral("2000000000015");
    MsgBoxScriptata msgBox;
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    const Righe scritte = righe(42, QStringLiteral("tiporecord, tessera, bflag1"));
    ASSERT_EQ(scritte.size(), 6);
    for (const QVariantList& r : scritte)
        EXPECT_EQ((QVariantList{r[1], r[2]}), (QVariantList{"2000000000015", "F"})) << r[0].toInt();
    // 1 sold before, 2 + 0,345 - 1 now; 10 taken in.
    EXPECT_NEAR(codean()[0].toDouble(), 2.345, 1e-9);
    EXPECT_NEAR(codean()[1].toDouble(), 7.655, 1e-9);
    EXPECT_NEAR(reparto(1)[0].toDouble(), 16.81, 1e-9);
    EXPECT_NEAR(reparto(1)[1].toDouble(), 1.345, 1e-9);
    EXPECT_NEAR(reparto(2)[0].toDouble(), 4.19, 1e-9);
    EXPECT_NEAR(reparto(2)[1].toDouble(), 2.0, 1e-9);
    EXPECT_EQ(commesso()[0].toInt(), 6);
    EXPECT_NEAR(commesso()[1].toDouble(), 120.0, 1e-9);
}

// A printer whose port does not open takes nothing: the receipt stays open, unpaid and unbooked, and
// the close that prints later books it once.
TEST_F(RegistrazioneScontrino, stampanteMutaNonRegistraNullaEIlNuovoTentativoRegistraUnaVolta)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    ASSERT_TRUE(apri());
    const QVariantList giacenza = codean();
    const QVariantList incassi = reparto(1);
    const QVariantList operatore = commesso();
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    premi("contanti");
    EXPECT_EQ(msgBox.testi(),
              (QStringList{QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, "
                                          "cliccare su SI."),
                           QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto...")}));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord")).size(), 4) << "no payment line is left";
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3"))) {
        EXPECT_TRUE(r[0].isNull());
        EXPECT_EQ(r[1], "P");
    }
    EXPECT_TRUE(controllo<QFrame>("rep1")->isEnabled());
    EXPECT_TRUE(controllo<QFrame>("Frame2")->isEnabled());
    EXPECT_EQ(codean(), giacenza);
    EXPECT_EQ(reparto(1), incassi);
    EXPECT_EQ(commesso(), operatore);

    statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
    premi("contanti");
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord")).size(), 6);
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3"))) EXPECT_EQ(r, (QVariantList{"F", "S"}));
    EXPECT_NEAR(codean()[0].toDouble(), 2.345, 1e-9);
    EXPECT_NEAR(reparto(1)[0].toDouble(), 16.81, 1e-9);
    EXPECT_EQ(commesso()[0].toInt(), 6);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The database refuses the end of the receipt (its numbering) after the print: nothing of the close is
// left half done, neither bookings nor marks nor the till totals. A receipt the printer printed is
// kept as printed and the next close only books it; one of a printer that prints nothing is as it
// was, its payment lines not stored either. Either way the next close books it once and ends it.
struct CasoFineRifiutata {
    const char* nome;
    TipoStampante tipo;
    bool stampato;
};

class FineRifiutata : public RegistrazioneScontrino, public ::testing::WithParamInterface<CasoFineRifiutata> {};

TEST_P(FineRifiutata, nonRegistraNullaEIlNuovoTentativoChiude)
{
    const CasoFineRifiutata& caso = GetParam();
    statoCondiviso().tipoStampante = caso.tipo;
    statoCondiviso().fileScontrinoOrvi = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    QDir().mkpath(base.cartella() + QStringLiteral("/orvi"));
    ASSERT_TRUE(apri());
    const QVariantList giacenza = codean();
    const QVariantList incassi = reparto(1);
    const QVariantList operatore = commesso();
    const QString totali = QStringLiteral("SELECT contanti FROM totali WHERE nrcassa = 1");
    const QVariant totaliPrima = valore(totali);
    db::esegui(base.dati(), QStringLiteral("CREATE TRIGGER numeriBloccati BEFORE UPDATE ON numeri "
                                           "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    MsgBoxScriptata msgBox;
    premi("contanti");
    ASSERT_EQ(msgBox.testi().size(), 1);
    EXPECT_TRUE(msgBox.testi()[0].startsWith(QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.")));
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord")).size(), caso.stampato ? 6 : 4);
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3"))) {
        EXPECT_TRUE(r[0].isNull());
        EXPECT_EQ(r[1], "P");
    }
    EXPECT_EQ(codean(), giacenza);
    EXPECT_EQ(reparto(1), incassi);
    EXPECT_EQ(commesso(), operatore);
    EXPECT_EQ(valore(totali), totaliPrima);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    const std::optional<StampaInSospeso> tenuta = leggiStampaInSospeso(base.dati(), statoCondiviso().annoLavoro, 42);
    EXPECT_EQ(tenuta.has_value(), caso.stampato);
    if (tenuta) {
        EXPECT_TRUE(tenuta->stampataTutta());
    }

    db::esegui(base.dati(), QStringLiteral("DROP TRIGGER numeriBloccati"));
    premi("contanti");
    EXPECT_EQ(msgBox.testi().size(), 1) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord")).size(), 6);
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3"))) EXPECT_EQ(r, (QVariantList{"F", "S"}));
    EXPECT_NEAR(codean()[0].toDouble(), 2.345, 1e-9);
    EXPECT_NEAR(reparto(1)[0].toDouble(), 16.81, 1e-9);
    EXPECT_EQ(commesso()[0].toInt(), 6);
    EXPECT_NEAR(valore(totali).toDouble(), 20.0, 1e-9);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI' AND anno = ?"),
                     {statoCondiviso().annoLavoro})
                  .toInt(),
              42);
    EXPECT_EQ(valore(QStringLiteral("SELECT statoscontrino FROM utenti WHERE codutente = 1")), "C");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_FALSE(leggiStampaInSospeso(base.dati(), statoCondiviso().annoLavoro, 42));
}

INSTANTIATE_TEST_SUITE_P(Casi, FineRifiutata,
                         ::testing::Values(CasoFineRifiutata{"stampato", TipoStampante::orviDriver, true},
                                           CasoFineRifiutata{"senzaStampa", TipoStampante::senzaStampa, false}),
                         [](const ::testing::TestParamInfo<CasoFineRifiutata>& info) {
                             return std::string(info.param.nome);
                         });

TEST_F(RegistrazioneScontrino, tipoCinqueChiudeSenzaStampare)
{
    statoCondiviso().tipoStampante = tipoStampanteDaCodice(QStringLiteral("5"));
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty());
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3"))) EXPECT_EQ(r, (QVariantList{"F", "S"}));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A failed print, then one more article: the retry stores and books the receipt as it now stands,
// every line once.
TEST_F(PagamentoSchermo, stampaFallitaPoiUnaRigaRegistraEntrambeUnaVolta)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::no);
    premi("contanti");
    ASSERT_EQ(msgBox.testi().last(),
              QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto..."));

    vendi(codicePasta);
    statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
    premi("contanti");
    EXPECT_EQ(pagamenti(righe(42, QStringLiteral("tiporecord, totrig"))), (Righe{{13, 25.0}, {17, 25.0}}))
        << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT qtaUscita FROM codean WHERE eanare = ?"), {codicePasta}).toDouble(), 3.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT incasso FROM reparti WHERE reparto = 1")).toDouble(), 25.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_incasso FROM commessi WHERE codcommesso = 1")).toDouble(), 125.0);
}

// A failed print, then the receipt cancelled: nothing was booked, so nothing is left behind but the
// cancellation's own count.
TEST_F(PagamentoSchermo, stampaFallitaPoiAnnullataNonLasciaRegistrazioni)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET annulla_scontrino = '1'"));
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::no).rispondi(rispostaMsg::ok).rispondi(rispostaMsg::si);
    premi("contanti");
    schermo->mostraFunzioni();
    premi("annSco");
    EXPECT_EQ(msgBox.testi().last(), QStringLiteral("Sei sicuro di voler annullare questo scontrino?"));
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")), (Righe{{3, "A", "S"}}));
    EXPECT_EQ(valore(QStringLiteral("SELECT qtaUscita FROM codean WHERE eanare = ?"), {codicePasta}).toDouble(), 1.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(incasso, 0) FROM reparti WHERE reparto = 1")).toDouble(), 0.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_incasso FROM commessi WHERE codcommesso = 1")).toDouble(), 100.0);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI' AND anno = 2024")).toInt(), 42);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

}  // namespace

namespace {

// The close books the points of a card a customer holds inside its own transaction: the two points
// lines are on the receipt and marked with it.
TEST_F(RegistrazioneScontrino, tesseraDiUnClienteRegistraIPunti)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO clienti (cognome, nome, tessera, puntisal) VALUES ('ROSSI', 'ANNA', ?, 7)"),
               {QStringLiteral("2000000000015")});
    ASSERT_TRUE(apri());
    schermo->stato().tesseraScontrino = QStringLiteral("2000000000015");
    MsgBoxScriptata msgBox;
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    QList<int> tipi;
    for (const QVariantList& r : righe(42, QStringLiteral("tiporecord, bflag1"))) {
        tipi << r[0].toInt();
        EXPECT_EQ(r[1], "F");
    }
    EXPECT_TRUE(tipi.contains(tipoRecord::puntiCalcolati));
    EXPECT_TRUE(tipi.contains(tipoRecord::puntiUtilizzati));
}

// A forced close ended the receipt on a Custom printer after its third line of an amount (the return of a
// piece of PASTA), before the PANE line of 3,19: the close books what the printer ended. The PANE line leaves
// the receipt and is named, its department takes nothing, the stock moves by what was printed, the printer's
// 16,81 is paid in cash and the card earns the points of 16,81.
TEST_F(RegistrazioneScontrino, chiusaCortaRegistraCioCheLaStampanteHaChiuso)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO clienti (cognome, nome, tessera, puntisal) VALUES ('ROSSI', 'ANNA', ?, 7)"),
               {QStringLiteral("2000000000015")});
    db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni WHERE codice = 1"));
    db::esegui(base.dati(), QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia, sogliam, punti) "
                                           "VALUES (1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 1, 0, 1)"));
    ScontrinoXonXoff scontrino;
    scontrino.righe = TabellaMovimenti().righeDocumento(base.dati(), 2024, 42);
    scontrino.larghezzaScontrino = 40;
    scontrino.larghezzaDescrizione = 24;
    QString iva;
    StampaInSospeso stampata;
    stampata.anno = 2024;
    stampata.numero = 42;
    stampata.statoRiga = QStringLiteral("F");
    stampata.fermo = StampaInSospeso::Fermo::stampataTutta;
    stampata.tipo = TipoStampante::xonXoffCustom;
    stampata.intero = comandiCUSTOM(scontrino, iva);
    const qsizetype pane = stampata.intero.indexOf(QRegularExpression(QStringLiteral("\"PASTA\"319H.*")));
    ASSERT_GT(pane, 0) << stampata.intero.join(u'|').toStdString();
    stampata.tagliati = stampata.intero.mid(pane);
    salvaStampaInSospeso(base.dati(), stampata);
    ASSERT_TRUE(apri());
    schermo->stato().tesseraScontrino = QStringLiteral("2000000000015");
    MsgBoxScriptata msgBox;
    premi("contanti");

    EXPECT_EQ(msgBox.testi(), QStringList{messaggioRigheTolte({scontrino.righe.at(3)})});
    EXPECT_TRUE(msgBox.testi().join(u' ').contains(QStringLiteral("PASTA 3,19")));
    EXPECT_EQ(pagamenti(righe(42, QStringLiteral("tiporecord, totrig"))),
              (Righe{{tipoRecord::totale, 16.81}, {tipoRecord::contanti, 16.81}}));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE bnumer = 42 AND codrep = 2")).toInt(), 0);
    EXPECT_EQ(reparto(2), (QVariantList{1.0, 1.0}));
    EXPECT_NEAR(valore(QStringLiteral("SELECT qtaUscita FROM codean WHERE eanare = ?"), {codicePasta}).toDouble(), 2.345,
                1e-9);
    EXPECT_EQ(valore(QStringLiteral("SELECT quantita FROM movimenti WHERE bnumer = 42 AND tiporecord = ?"),
                     {tipoRecord::puntiCalcolati})
                  .toDouble(),
              16.0);
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The Orvi driver program's printer: the receipt stands complete in its command file and closes.
TEST_F(RegistrazioneScontrino, tipoTreScriveIlFileComandiEChiude)
{
    statoCondiviso().tipoStampante = TipoStampante::orviDriver;
    statoCondiviso().fileScontrinoOrvi = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    QDir().mkpath(base.cartella() + QStringLiteral("/orvi"));
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    QFile file(statoCondiviso().fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("5/1/"));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(rifiutiDelFile(statoCondiviso().fileScontrinoOrvi), QStringList());
}

}  // namespace

namespace {

constexpr int silenzio = 20;

// How the Dravenol printer is told the cash of the close: the amount handed over with the quick
// contanti key, else the rest of the total in cash ("1T"), or the total less the tickets when tickets
// paid part of it. A receipt closed after a quick-key close keeps nothing of that close's amount.
TEST_F(PagamentoSchermo, dravenolContantiDellaChiusura)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com("VESK_COM1", stampante.percorso().toLocal8Bit());
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    struct Passo {
        const char* testo;  // typed before the key, empty: nothing
        const char* tasto;
    };
    const struct {
        const char* nome;
        QList<Passo> passi;
        QByteArray chiusura;  // the payments, after the footer
    } casi[] = {
        {"quick key with 5000", {{"5000", "contanti"}}, "5000H1T"},
        {"panel cash after it", {{"", "pagam"}, {"2000", "pagCon"}, {"", "stampa"}}, "1T"},
        {"quick key, nothing typed", {{"", "contanti"}}, "1T"},
        {"panel tickets and cash",
         {{"", "pagam"}, {"2X500", "pagTic"}, {"500", "pagCon"}, {"", "stampa"}},
         "1000H2T250H1T"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        vendi(codicePasta);
        stampante.leggi(silenzio);
        for (const Passo& passo : caso.passi) {
            if (*passo.testo) digita(QString::fromLatin1(passo.testo));
            premi(passo.tasto);
        }
        const QByteArray documento = stampante.leggi(silenzio);
        EXPECT_EQ(documento.mid(documento.lastIndexOf('@') + 1), caso.chiusura) << documento.toStdString();
        EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
        EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
    }
}

// The Dravenol printer keeps its fiscal receipt open while selling: a line it stops taking leaves that
// receipt held on the printer, journaled as the receipt's own, and the line leaves the stored receipt.
// Whichever key ends it, the receipt the printer ends is the stored one, without that line: the forced
// close is the receipt's ("K", then the rest in cash, "1T"); CONTANTI, as the operator who saw the line
// go sells on, prints the receipt's closing part, once the operator says the printer still holds it; a
// restart between changes nothing. A printer switched off meanwhile lost the receipt: the forced close,
// told so, ends nothing, and CONTANTI prints the receipt anew whole, its live lines and its closing
// part; the forced close pressed again sends nothing, and the panel's retry prints it as the payment
// does. The receipt is then booked once, with the lines the printer took.
struct FineDellaRigaNonPresa {
    const char* nome;
    bool chiusuraForzata;  // else CONTANTI
    bool riavvio = false;  // the till restarted before the key
    bool persa = false;    // the printer lost the receipt: the forced close, told so, then CONTANTI
    bool ripresa = false;  // lost, the forced close pressed again, then the panel's retry in place of CONTANTI

    friend void PrintTo(const FineDellaRigaNonPresa& f, std::ostream* os) { *os << f.nome; }
};

class DravenolRigaNonPresa : public PagamentoSchermo, public testing::WithParamInterface<FineDellaRigaNonPresa> {};

TEST_P(DravenolRigaNonPresa, loScontrinoFinisceSenzaLaRiga)
{
    using namespace std::chrono_literals;
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com("VESK_COM1", stampante.percorso().toLocal8Bit());
    DispositivoFiscale::cassa().impostaXonXoff(TempiXonXoff{300ms});
    const auto ripristina = qScopeGuard([] { DispositivoFiscale::cassa().impostaXonXoff({}); });
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("200"));
    premi("rep1");
    ASSERT_EQ(stampante.stato().totaleAperto(), 200);

    ASSERT_TRUE(stampante.fermaLinea());
    digita(QStringLiteral("1250"));
    premi("rep1");
    ASSERT_TRUE(stampante.riprendiLinea());
    stampante.leggi(silenzio);
    EXPECT_EQ(stampante.stato().totaleAperto(), 200);
    EXPECT_EQ(righe(42, QStringLiteral("totrig")), Righe{{2.0}});
    const std::optional<StampaInSospeso> tenuta = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->documento, documentoInSospeso::scontrino);
    EXPECT_EQ(tenuta->numero, 42);

    const auto riavvia = [&] {
        delete schermo.data();
        ASSERT_TRUE(apri());
        stampante.leggi(silenzio);
    };
    // A key of the troubleshooting panel, then the panel closed; what the printer was sent meanwhile.
    const auto dalPannello = [&](const char* tasto) {
        premi("funz");
        premi("info");
        premi(tasto);
        premi("Command7");
        return stampante.leggi(silenzio);
    };
    const auto chiudiForzatamente = [&] { return dalPannello("MyButton1"); };
    if (GetParam().persa) {
        stampante.spegni();
        stampante.accendi();
        msgBox.rispondi(rispostaMsg::si).rispondi(rispostaMsg::no);
        EXPECT_EQ(chiudiForzatamente(), QByteArray());
        EXPECT_TRUE(msgBox.testi().contains(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)));
        if (GetParam().riavvio) riavvia();
        if (GetParam().ripresa) {
            EXPECT_EQ(chiudiForzatamente(), QByteArray());
            EXPECT_TRUE(msgBox.testi().contains(messaggioNienteDaChiudere()));
            EXPECT_TRUE(stampante.rifiuti().isEmpty()) << stampante.rifiuti().join('\n').toStdString();
        }
        // The operator said the printer holds nothing: the payment, or the panel's retry as the payment
        // prints, sends the receipt whole, unasked.
        const qsizetype domande = msgBox.testi().count(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino));
        const QByteArray documento = [&] {
            if (GetParam().ripresa) return dalPannello("MyButton2");
            premi("contanti");
            return stampante.leggi(silenzio);
        }();
        EXPECT_FALSE(documento.contains("1250")) << documento.toStdString();
        EXPECT_EQ(msgBox.testi().count(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)), domande);
    } else {
        msgBox.rispondi(rispostaMsg::si);
        if (GetParam().riavvio) riavvia();
        if (GetParam().chiusuraForzata) {
            EXPECT_EQ(chiudiForzatamente(), QByteArray("K1T"));
        } else {
            premi("contanti");
            const QByteArray documento = stampante.leggi(silenzio);
            EXPECT_FALSE(documento.contains("1250")) << documento.toStdString();
            EXPECT_TRUE(msgBox.testi().contains(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)));
        }
    }
    EXPECT_EQ(stampante.stato().totaliChiusi(), QList<qint64>{200}) << stampante.presi().toStdString();
    EXPECT_FALSE(stampante.stato().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    // CONTANTI stores its payment lines with the receipt; the one sale line is the one the printer took.
    QList<double> vendite;
    for (const QVariantList& r : righe(42, QStringLiteral("tiporecord, totrig, bflag1"))) {
        EXPECT_EQ(r[2], QStringLiteral("F"));
        if (r[0].toInt() < 13) vendite << r[1].toDouble();
    }
    EXPECT_EQ(vendite, QList<double>{2.0});
    EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(incasso, 0) FROM reparti WHERE reparto = 1")).toDouble(), 2.0);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(Dravenol, DravenolRigaNonPresa,
                         testing::Values(FineDellaRigaNonPresa{"chiusuraForzata", true},
                                         FineDellaRigaNonPresa{"contanti", false},
                                         FineDellaRigaNonPresa{"contantiDopoUnRiavvio", false, true},
                                         FineDellaRigaNonPresa{"chiusuraForzataDopoUnRiavvio", true, true},
                                         FineDellaRigaNonPresa{"persaPoiContanti", false, false, true},
                                         FineDellaRigaNonPresa{"persaPoiContantiDopoUnRiavvio", false, true, true},
                                         FineDellaRigaNonPresa{"persaRipresaPoiContanti", false, true, true, true}),
                         [](const testing::TestParamInfo<FineDellaRigaNonPresa>& info) {
                             return std::string(info.param.nome);
                         });

// The Dravenol printer of the till, and the sale screen open on a receipt with one line of 2,00 the printer
// took while selling.
class DravenolAperto : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
        ASSERT_TRUE(apri());
        digita(QStringLiteral("200"));
        premi("rep1");
        stampante.leggi(silenzio);
        ASSERT_EQ(stampante.stato().totaleAperto(), 200);
    }

    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM1", stampante.percorso().toLocal8Bit()};
};

// The forced close of the panel on a Dravenol receipt rung up live, no line stopped: the printer ends
// the receipt it holds. The sale on the screen then goes on and is paid: every receipt the printer ended
// is a stored one at its total, and no receipt is left open on the printer.
TEST_F(DravenolAperto, chiusuraForzataDelloScontrinoInDiretta)
{
    MsgBoxScriptata msgBox;

    msgBox.rispondi(rispostaMsg::si);
    premi("funz");
    premi("info");
    premi("MyButton1");
    premi("Command7");
    stampante.leggi(silenzio);
    vendi(codicePasta);
    premi("contanti");
    stampante.leggi(silenzio);

    QList<qint64> registrati;
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT SUM(totrig) FROM movimenti WHERE tiporecord < 13 "
                                                         "AND bflag1 = 'F' GROUP BY bnumer ORDER BY bnumer"));
    while (q.next()) registrati << qRound64(q.value(0).toDouble() * 100);
    EXPECT_EQ(stampante.stato().totaliChiusi(), registrati) << stampante.presi().toStdString();
    EXPECT_FALSE(stampante.stato().aperto()) << stampante.presi().toStdString();
    EXPECT_TRUE(stampante.rifiuti().isEmpty()) << stampante.rifiuti().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// A Dravenol printer switched off and on while the till wrote nothing lost the receipt rung up live, which
// the till cannot see. The operator who sees it uses the forced close, which asks whether the printer still
// holds the receipt: told No, it sends nothing. A till stopped while its close went, restarted, asks at
// CONTANTI whether the printer holds the receipt and whether it came out: told No twice, it sends nothing.
// Either way the payment then prints the receipt anew whole, its live line and its closing part, once,
// and books it with its total.
struct ScontrinoInDirettaPerso {
    const char* nome;
    bool chiusuraInViaggio;  // else the forced close, told the printer holds nothing
    QList<int> contanti;     // the answers at a CONTANTI before the one that prints

    friend void PrintTo(const ScontrinoInDirettaPerso& c, std::ostream* os) { *os << c.nome; }
};

class DravenolInDirettaPerso : public DravenolAperto, public testing::WithParamInterface<ScontrinoInDirettaPerso> {};

TEST_P(DravenolInDirettaPerso, ilPagamentoLoStampaIntero)
{
    MsgBoxScriptata msgBox;
    stampante.spegni();
    stampante.accendi();

    if (GetParam().chiusuraInViaggio) {
        std::optional<StampaInSospeso> aperto = documentoSulDispositivo(base.dati());
        ASSERT_TRUE(aperto && aperto->inDiretta());
        aperto->fermo = StampaInSospeso::Fermo::chiusura;
        aperto->comandi = QStringList{QStringLiteral("K"), QStringLiteral("1T")};
        salvaStampaInSospeso(base.dati(), *aperto);
        delete schermo.data();
        ASSERT_TRUE(apri());
    } else {
        msgBox.rispondi(rispostaMsg::si).rispondi(rispostaMsg::no);
        premi("funz");
        premi("info");
        premi("MyButton1");
        premi("Command7");
        EXPECT_EQ(stampante.leggi(silenzio), QByteArray());
    }
    if (!GetParam().contanti.isEmpty()) {
        for (const int risposta : GetParam().contanti) msgBox.rispondi(risposta);
        premi("contanti");
        EXPECT_EQ(stampante.leggi(silenzio), QByteArray());
    }
    EXPECT_TRUE(msgBox.testi().contains(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)));
    premi("contanti");
    stampante.leggi(silenzio);

    EXPECT_EQ(stampante.stato().totaliChiusi(), QList<qint64>{200}) << stampante.presi().toStdString();
    EXPECT_FALSE(stampante.stato().aperto());
    EXPECT_TRUE(stampante.rifiuti().isEmpty()) << stampante.rifiuti().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE bnumer = 42 AND tiporecord = 13 AND bflag1 = 'F'"))
                  .toInt(),
              1);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(
    Dravenol, DravenolInDirettaPerso,
    testing::Values(ScontrinoInDirettaPerso{"chiusuraForzata", false, {}},
                    ScontrinoInDirettaPerso{"chiusuraInViaggio", true, {rispostaMsg::no, rispostaMsg::no, rispostaMsg::no}}),
    [](const testing::TestParamInfo<ScontrinoInDirettaPerso>& info) { return std::string(info.param.nome); });

// A receipt the printer held in part when the till stopped goes on with the commands it kept, the cash
// the quick key handed over among them, though the key that resumes it typed nothing, once the operator
// says the printer still holds it (it answers nothing: switched off and on, it would hold nothing).
TEST_F(PagamentoSchermo, dravenolRipresaDopoUnRiavvioRipeteIContanti)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com("VESK_COM1", stampante.percorso().toLocal8Bit());
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    for (const auto& [bns, tipo, importo] : {std::tuple{2, 13, 12.5}, {3, 17, 50.0}, {4, 18, 37.5}})
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, quantita, prezzo, totrig, "
                                  "codutente, bflag3) VALUES (?, 42, ?, ?, 1, ?, ?, 1, 'P')"),
                   {statoCondiviso().annoLavoro, bns, tipo, importo, importo});
    StampaInSospeso tenuta;
    tenuta.anno = statoCondiviso().annoLavoro;
    tenuta.numero = 42;
    tenuta.statoRiga = QStringLiteral("F");
    tenuta.importoContanti = Valuta::daCentesimi(5000);
    tenuta.comandi = QStringList{QStringLiteral("@"), QStringLiteral("5000H1T")};
    salvaStampaInSospeso(base.dati(), tenuta);
    delete schermo.data();
    ASSERT_TRUE(apri());
    stampante.leggi(silenzio);

    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    premi("contanti");
    const QByteArray documento = stampante.leggi(silenzio);
    EXPECT_EQ(documento, "@5000H1T");
    EXPECT_EQ(msgBox.testi(), QStringList{domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)});
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_FALSE(leggiStampaInSospeso(base.dati(), tenuta.anno, 42));
}

}  // namespace
