#include "documentiInSospeso.h"

#include "datiOfferte.h"
#include "printing/dispositivoFiscale.h"
#include "till/stampaInSospeso.h"
#include "support/domandeDellaPorta.h"

#include <QFrame>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// A customer whose card prints the name: the reopened screen cannot attach the card again while the
// receipt is in print, yet the retry sends the payment the device lacks, once.
TEST_F(DocumentiInSospeso, tesseraConNomeRipresaDopoLaRiapertura)
{
    const QString tessera = QStringLiteral("2900123000018");
    statoCondiviso().prefissoTessera = 2900123;
    datiOfferte::inserisciCliente(base.dati(), tessera, QStringLiteral("ROSSI"), QStringLiteral("01"), 0, 100,
                                  QStringLiteral("S"));
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    digita(tessera);
    premi("plu");
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("5/1/");
    msgBox.rispondi(rispostaMsg::no);
    premi("contanti");
    ASSERT_TRUE(tenuta()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(tenuta()->comandi.size(), 1);
    EXPECT_TRUE(dispositivo.documento().aperto());

    riapri();
    premi("contanti");
    const QStringList documento = giornale();
    EXPECT_EQ(documento.count(QStringLiteral("5/1/12.50////")), 1) << documento.join('\n').toStdString();
    EXPECT_TRUE(doppi(documento).isEmpty()) << doppi(documento).join('\n').toStdString();
    EXPECT_TRUE(documento.contains(QStringLiteral("7/1/1/ROSSI/"))) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The till stopped with the retry question open: the rest was already kept, so after the restart the
// close sends it, and "W/" reaches the device once.
TEST_F(DocumentiInSospeso, fermataAllaDomandaRipresaDopoIlRiavvio)
{
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("5/1/");
    std::optional<StampaInSospeso> allaDomanda;
    bool domandaFatta = false;
    {
        const SostituzioneMsgBox fermata([&](const RichiestaMsgBox& richiesta) {
            if (domandaDiRiprova(richiesta.prompt)) {
                domandaFatta = true;
                allaDomanda = tenuta();
            }
            return rispostaMsg::no;
        });
        premi("contanti");
    }
    ASSERT_TRUE(domandaFatta);
    ASSERT_TRUE(allaDomanda);
    EXPECT_EQ(allaDomanda->comandi.size(), 1);
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord")).size(), 3);  // the sale, TOTALE and CONTANTI

    riapri();
    MsgBoxScriptata msgBox;
    premi("pagam");
    premi("stampa");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    const QStringList documento = giornale();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1);
    EXPECT_TRUE(doppi(documento).isEmpty()) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    tutteChiuse("F");
}

// While the device holds the receipt in part, the keys that would print something else, or take the
// receipt elsewhere, say why and send nothing.
TEST_F(DocumentiInSospeso, altriDocumentiAspettano)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(scontrinoTenutoAlPagamento(msgBox));
    dispositivo.azzeraRegistrazioni();
    schermo->mostraFunzioni();

    const struct {
        const char* nome;
        std::function<void()> premi;
    } tasti[] = {
        {"drawer", [&] { premi("apri"); }},
        {"customer credit", [&] { premi("cliente"); }},
        {"deposit", [&] { premi("versamento"); }},
    };
    for (const auto& tasto : tasti) {
        SCOPED_TRACE(tasto.nome);
        const qsizetype prima = msgBox.testi().size();
        tasto.premi();
        EXPECT_EQ(msgBox.testi().mid(prima), QStringList{inStampa});
    }
    EXPECT_TRUE(giornale().isEmpty()) << giornale().join('\n').toStdString();
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_TRUE(tenuta());
}

// While the device holds the receipt in part, the payment panel's keys send it nothing but the retry: no
// probe and no total on its customer display go into the document it holds.
TEST_F(DocumentiInSospeso, pagamentoMandaSoloLaRipresa)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(scontrinoTenutoAlPagamento(msgBox));
    dispositivo.azzeraRegistrazioni();
    premi("pagam");
    premi("stampa");
    EXPECT_TRUE(dispositivo.comandi().filter(QRegularExpression(QStringLiteral("^7/0/"))).isEmpty())
        << dispositivo.comandi().join('\n').toStdString();
    EXPECT_FALSE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A pre-bill held in part ends, with the forced close, by the non-fiscal end and is booked as a
// pre-bill.
TEST_F(DocumentiInSospeso, precontoChiusoConLaFineNonFiscale)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("7/1/1/NUMERO PEZZI");
    msgBox.rispondi(1).rispondi(rispostaMsg::no);
    premi("ristampa");
    ASSERT_TRUE(tenuta()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(tenuta()->statoRiga, QStringLiteral("P"));

    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton1");
    EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("m/"));
    EXPECT_FALSE(dispositivo.comandi().contains(QStringLiteral("5/1/0////")));
    EXPECT_FALSE(tenuta());
    tutteChiuse("P");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A deposit held in part stays the document in progress, unnumbered; the key's next press sends the
// rest once and ends it.
TEST_F(DocumentiInSospeso, versamentoRipresoSenzaRipetere)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("j/Operatore");
    msgBox.rispondi(rispostaMsg::no);
    premi("versamento");
    ASSERT_TRUE(tenuta()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(tenuta()->documento, documentoInSospeso::movimento);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_TRUE(msgBox.testi().contains(inStampa)) << msgBox.testi().join('\n').toStdString();

    premi("versamento");
    const QStringList documento = giornale();
    EXPECT_TRUE(doppi(documento).isEmpty()) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QStringLiteral("Operatore")).size(), 1);
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A money movement ended while the device holds another document waits, in progress and unbooked; once
// that document is ended, the key prints the movement and books it, once.
TEST_F(DocumentiInSospeso, movimentoAttendeIlDocumentoDiUnAltro)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    StampaInSospeso altro;
    altro.anno = anno;
    altro.numero = 90;
    altro.statoRiga = QStringLiteral("F");
    altro.comandi = QStringList{QStringLiteral("W/")};
    salvaStampaInSospeso(base.dati(), altro);
    dispositivo.azzeraRegistrazioni();

    premi("versamento");
    EXPECT_EQ(msgBox.testi(), QStringList{messaggioStampanteOccupata()});
    EXPECT_TRUE(giornale().isEmpty()) << giornale().join('\n').toStdString();
    EXPECT_TRUE(schermo->stato().modoVersamento);
    const QList<QVariantList> inCorso = righe(42, QStringLiteral("bflag1"));
    ASSERT_EQ(inCorso.size(), 1);
    EXPECT_NE(inCorso.first().value(0), QStringLiteral("N"));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    togliStampaInSospeso(base.dati(), altro);
    premi("versamento");
    EXPECT_EQ(giornale().filter(QStringLiteral("Operatore")).size(), 1) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The device refuses a sale line for its content: the writer's own box comes after the journal holds
// where the device stopped, so a till stopped at that box still knows the receipt's state.
TEST_F(DocumentiInSospeso, rigaRifiutataTenutaPrimaDelMessaggio)
{
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("3/S/", "01");
    std::optional<StampaInSospeso> alMessaggio;
    bool messaggio = false;
    {
        const SostituzioneMsgBox fermata([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt.contains(QStringLiteral("Errore Stampante"))) {
                messaggio = true;
                alMessaggio = tenuta();
            }
            return rispostaMsg::ok;
        });
        premi("contanti");
    }
    ASSERT_TRUE(messaggio);
    ASSERT_TRUE(alMessaggio);
    EXPECT_EQ(alMessaggio->fermo, StampaInSospeso::Fermo::noto);
    ASSERT_FALSE(alMessaggio->comandi.isEmpty());
    EXPECT_TRUE(alMessaggio->comandi.first().contains(QStringLiteral("3/S/")))
        << alMessaggio->comandi.join('\n').toStdString();
    // The recovery went on and the receipt ended once.
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(tenuta());
}

// A receipt journaled on its way when the till stopped (how far the device went is unknown): the
// retry voids what the device holds and prints the receipt anew whole, once.
TEST_F(DocumentiInSospeso, fermoIgnotoAnnullatoERistampatoIntero)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(scontrinoTenutoAlPagamento(msgBox));
    // As the journal stands when the till stops while a command is on its way.
    StampaInSospeso inViaggio = *tenuta();
    inViaggio.fermo = StampaInSospeso::Fermo::ignoto;
    salvaStampaInSospeso(base.dati(), inViaggio);
    dispositivo.azzeraRegistrazioni();

    riapri();
    premi("contanti");
    const QStringList documento = giornale();
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_EQ(documento.first(), QStringLiteral("+/")) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.count(QStringLiteral("5/1/12.50////")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
}

// The device takes a command and its reply is lost on the way; then it says nothing. Whether it took
// the command is unknown: the receipt is kept as such, never resumed from that command, and every retry
// (Sì at the question, CONTANTI again, CONTANTI after a restart) asks the device whether it holds the
// receipt open. Open after the command that opens it: that command was taken, and the rest goes from the
// next one. Open after a line: voided and printed anew whole. Not open with the payments on their way: the
// device ended it, and it is booked as printed. A retry whose void loses its reply too finds the receipt
// voided and prints it whole. Either way the device ends the receipt once, at the stored total.
TEST_F(DocumentiInSospeso, rispostaPersaNessunaStampaDoppia)
{
    tempiOrvi = tempiOrviBrevi;
    enum class Ripresa { si, contanti, riavvio };
    const struct {
        const char* comando;
        Ripresa ripresa;
        int annullati;
        const char* ancheAllaRipresa = "";  // the next reply lost too, during the retry
    } casi[] = {
        {"W/", Ripresa::si, 0},   {"W/", Ripresa::contanti, 0},   {"W/", Ripresa::riavvio, 0},
        {"3/S/", Ripresa::si, 1}, {"3/S/", Ripresa::contanti, 1}, {"3/S/", Ripresa::riavvio, 1},
        {"5/1/", Ripresa::si, 0}, {"5/1/", Ripresa::contanti, 0}, {"5/1/", Ripresa::riavvio, 0},
        {"3/S/", Ripresa::contanti, 1, "+/"},
    };
    int numero = 42;
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.comando) + " " + std::to_string(int(caso.ripresa)) + caso.ancheAllaRipresa);
        if (!schermo) {
            ASSERT_TRUE(apriConDiritti());
        }
        digita(QStringLiteral("1250"));
        premi("rep1");
        const qsizetype chiusi = dispositivo.documento().totaliChiusi().size();
        const int annullati = dispositivo.documento().annullati();
        dispositivo.taciDa(QString::fromLatin1(caso.comando), true);
        std::optional<StampaInSospeso> allaDomanda;
        {
            // At the question the device answers again; Sì retries at once.
            const SostituzioneMsgBox domanda([&](const RichiestaMsgBox& richiesta) {
                // The payment's reply lost, the device holds nothing: the receipt came out.
                if (chiedeSeUscitoIntero(richiesta.prompt)) return rispostaMsg::si;
                if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
                if (!allaDomanda) allaDomanda = leggiStampaInSospeso(base.dati(), anno, numero);
                dispositivo.riaccendi();
                return caso.ripresa == Ripresa::si ? rispostaMsg::si : rispostaMsg::no;
            });
            premi("contanti");
        }
        ASSERT_TRUE(allaDomanda);
        EXPECT_EQ(allaDomanda->fermo, StampaInSospeso::Fermo::alComando);

        if (*caso.ancheAllaRipresa) dispositivo.taciDa(QString::fromLatin1(caso.ancheAllaRipresa), true);
        for (int volta = 0; volta < 2 && leggiStampaInSospeso(base.dati(), anno, numero); ++volta) {
            const SostituzioneMsgBox risposte([](const RichiestaMsgBox& richiesta) {
                if (chiedeSeUscitoIntero(richiesta.prompt)) return rispostaMsg::si;
                return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
            });
            if (volta > 0) dispositivo.riaccendi();
            if (caso.ripresa == Ripresa::riavvio) riapri();
            premi("contanti");
        }
        EXPECT_EQ(dispositivo.documento().totaliChiusi().mid(chiusi), QList<qint64>{1250});
        EXPECT_EQ(dispositivo.documento().annullati() - annullati, caso.annullati);
        EXPECT_FALSE(dispositivo.documento().aperto());
        EXPECT_FALSE(leggiStampaInSospeso(base.dati(), anno, numero));
        EXPECT_EQ(statoCondiviso().numeroDocumento, numero + 1);
        for (const QVariantList& r : righe(numero, QStringLiteral("bflag1, bflag3")))
            EXPECT_EQ(r, (QVariantList{QStringLiteral("F"), "S"}));
        ++numero;
    }
}

// The copy of the previous receipt taken in part is journaled: the next sale sends nothing into it,
// and the forced close ends it with the non-fiscal end.
TEST_F(DocumentiInSospeso, copiaInSospesoFermaLaVenditaSeguente)
{
    ASSERT_TRUE(apriConDiritti());
    scontrinoPagatoDa1250();
    MsgBoxScriptata msgBox;
    rifiutaUnaVolta("7/1/1/NUMERO PEZZI");
    msgBox.rispondi(4).rispondi(rispostaMsg::no);
    premi("ristampa");
    const std::optional<StampaInSospeso> copia = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(copia) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(copia->documento, documentoInSospeso::copia);

    dispositivo.azzeraRegistrazioni();
    digita(QStringLiteral("300"));
    premi("rep1");
    premi("contanti");
    EXPECT_TRUE(giornale().isEmpty()) << giornale().join('\n').toStdString();

    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton1");
    EXPECT_EQ(giornale().last(), QStringLiteral("m/"));
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// A forced close the device refuses is told and keeps the journal; tried again, it ends the receipt.
TEST_F(DocumentiInSospeso, chiusuraForzataRifiutataPoiAccettata)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(scontrinoTenutoAlPagamento(msgBox));

    rifiutaUnaVolta("5/1/0");
    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("info");
    const qsizetype prima = msgBox.testi().size();
    premi("MyButton1");
    EXPECT_TRUE(msgBox.testi().mid(prima).contains(messaggioChiusuraForzataRifiutata()))
        << msgBox.testi().join('\n').toStdString();
    EXPECT_TRUE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    msgBox.rispondi(rispostaMsg::si);
    premi("MyButton1");
    EXPECT_FALSE(tenuta());
    EXPECT_FALSE(dispositivo.documento().aperto());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A deposit held in part, the till restarted: the money key resumes it from what it kept and ends it,
// once, as the retry key of the troubleshooting panel would.
TEST_F(DocumentiInSospeso, versamentoRipresoDopoIlRiavvio)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    ASSERT_NO_FATAL_FAILURE(versamentoTenuto(msgBox));

    riapri();
    schermo->mostraFunzioni();
    const qsizetype prima = msgBox.testi().size();
    premi("versamento");
    EXPECT_FALSE(msgBox.testi().mid(prima).contains(inStampa))
        << msgBox.testi().join('\n').toStdString() << dispositivo.comandi().join('\n').toStdString();
    const QStringList documento = giornale();
    EXPECT_TRUE(doppi(documento).isEmpty()) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QStringLiteral("Operatore")).size(), 1);
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt with a card, held in part: reopened, the screen shows its customer and says nothing until a
// key asks for a change.
TEST_F(DocumentiInSospeso, tesseraMostrataAllaRiapertura)
{
    const QString tessera = QStringLiteral("2900123000018");
    statoCondiviso().prefissoTessera = 2900123;
    datiOfferte::inserisciCliente(base.dati(), tessera, QStringLiteral("ROSSI"), QStringLiteral("01"), 0, 100,
                                  QStringLiteral("S"));
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    digita(tessera);
    premi("plu");
    rifiutaUnaVolta("5/1/");
    msgBox.rispondi(rispostaMsg::no);
    premi("contanti");
    ASSERT_TRUE(tenuta());

    const qsizetype prima = msgBox.testi().size();
    riapri();
    EXPECT_TRUE(msgBox.testi().mid(prima).isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_TRUE(schermo->windowTitle().contains(QStringLiteral("ROSSI"))) << schermo->windowTitle().toStdString();
}

// Exempt goods are listed after the fiscal receipt, which its payment has already ended on the device.
// A reply lost at that list (the device took the line) leaves a receipt the device ended: the retry
// finds no fiscal document open and the payments behind it, counts the receipt as printed and never
// prints it again. The device ends the fiscal receipt once.
TEST_F(DocumentiInSospeso, rispostaPersaNellElencoDegliEsentiNessunaStampaDoppia)
{
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    ASSERT_EQ(righe(42, QStringLiteral("tiporecord")).size(), 2);
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("7/1/1/- -"), true);
    {
        const SostituzioneMsgBox domanda([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("contanti");
        ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
        for (int volta = 0; volta < 2 && tenuta(); ++volta) {
            riapri();
            premi("contanti");
        }
    }
    const QStringList documento = giornale();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The exempt-goods list follows the fiscal receipt as a text of its own that "m/" ends: until the device
// takes that end it keeps the list open and refuses the next receipt. So the receipt is not ended, nor
// booked, while the list is on its way: a busy device at the end, or a reply lost in the list, leaves it
// held; its retry ends the list without printing the receipt again, and books it once.
struct StopNellElenco {
    const char* nome;
    const char* comando;  // where it strikes
    bool occupato;        // the device answers busy until the control gives up; else it takes it, reply lost

    friend void PrintTo(const StopNellElenco& s, std::ostream* os) { *os << s.nome; }
};

class ElencoDegliEsenti : public DocumentiInSospeso, public testing::WithParamInterface<StopNellElenco> {};

TEST_P(ElencoDegliEsenti, loScontrinoFinisceConLaFineDellElenco)
{
    const StopNellElenco& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    if (caso.occupato)
        dispositivo.occupatoDa(QString::fromLatin1(caso.comando));
    else
        dispositivo.taciDa(QString::fromLatin1(caso.comando), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
            dispositivo.riaccendi();
            return rispostaMsg::no;
        });
        premi("contanti");
    }
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    // The list is not ended on the device: neither is the receipt, nor is it booked.
    EXPECT_TRUE(tenuta()) << giornale().join('\n').toStdString();
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1"))) EXPECT_NE(r.value(0), QStringLiteral("F"));

    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::no);
        premi("contanti");
    }
    const QStringList documento = giornale();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_EQ(documento.last(), QStringLiteral("m/")) << documento.join('\n').toStdString();
    // The list's total is printed; a line whose reply was lost may be printed again.
    EXPECT_GE(documento.filter(QRegularExpression(QStringLiteral("^7/1/2/ T O T A L E"))).size(), 1)
        << documento.join('\n').toStdString();
    EXPECT_FALSE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(
    StopNellElenco, ElencoDegliEsenti,
    testing::Values(StopNellElenco{"occupatoAllaFine", "m/", true},
                    StopNellElenco{"rispostaPersaAllaPrimaRiga", "7/1/1/- -", false},
                    StopNellElenco{"rispostaPersaAlTotale", "7/1/2/", false},
                    StopNellElenco{"rispostaPersaAllaFine", "m/", false}),
    [](const testing::TestParamInfo<StopNellElenco>& info) { return std::string(info.param.nome); });

// The device ended the receipt and went silent at a line of the exempt-goods list, then was switched off
// and on while the till asked it again: the list it held open is lost. No status names a text, so the
// retry cannot know whether the device holds the list in part or nothing: it ends whatever text is open
// and prints the list anew, whole, never its rest alone into nothing. Each case once for a line in the
// middle and for the list's total, its last line.
class ElencoPersoAllaSpegnimento : public DocumentiInSospeso, public testing::WithParamInterface<const char*> {};

TEST_P(ElencoPersoAllaSpegnimento, stampatoIntero)
{
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QString::fromLatin1(GetParam()));
    qsizetype allaRiaccensione = -1;
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
            if (allaRiaccensione >= 0) return rispostaMsg::no;
            dispositivo.spegniEAccendi();
            allaRiaccensione = giornale().size();
            return rispostaMsg::si;
        });
        premi("contanti");
    }
    ASSERT_GE(allaRiaccensione, 0) << giornale().join('\n').toStdString();
    const QStringList dopo = giornale().mid(allaRiaccensione);
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().persiAllaSpegnimento(), 1);
    EXPECT_EQ(dispositivo.documento().testiChiusi(), 1) << dopo.join('\n').toStdString();
    for (const char* riga : {"7/1/1/LIBRO", "7/1/1/S U B T O T A L E", "7/1/2/ T O T A L E"})
        EXPECT_EQ(dopo.filter(QRegularExpression(u'^' + QRegularExpression::escape(QLatin1String(riga)))).size(), 1)
            << riga << '\n' << dopo.join('\n').toStdString();
    ASSERT_FALSE(dopo.isEmpty());
    EXPECT_EQ(dopo.last(), QStringLiteral("m/"));
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(RigheDellElenco, ElencoPersoAllaSpegnimento,
                         testing::Values("7/1/1/S U B T O T A L E", "7/1/2/ T O T A L E"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "subtotale" : "totale");
                         });

// A sale line the device will not take, even sent again: the receipt is voided on the device, and the
// void's reply is lost (the device took it). Whether the device still holds the receipt is then
// unknown: the retry never resumes from the refused line into a device that may hold nothing; it asks
// the device and prints the receipt whole. The device ends the receipt once, at the stored total, and
// the receipt is booked only then.
TEST_F(DocumentiInSospeso, annulloSenzaRispostaNonRipresoDaMeta)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("3/S/"), ignorato, 3);  // the line and its two sends again
    dispositivo.taciDa(QStringLiteral("+/"), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
            dispositivo.riaccendi();
            return rispostaMsg::no;
        });
        premi("contanti");
    }
    ASSERT_EQ(dispositivo.documento().annullati(), 1) << giornale().join('\n').toStdString();
    ASSERT_FALSE(dispositivo.documento().aperto());
    dispositivo.riaccendi();
    for (int volta = 0; volta < 2 && tenuta(); ++volta) {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::no);
        premi("contanti");
    }
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
}

// A sale line the device will not take, even sent again, then the void of the receipt refused too: the
// device answered every time, so the operator is told that it refused the void, never that the link
// failed, and the receipt waits, held, for the retry or the forced close.
TEST_F(DocumentiInSospeso, annulloRifiutatoDettoComeTale)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    digita(QStringLiteral("1250"));
    premi("rep1");
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("3/S/"), ignorato, 3);  // the line and its two sends again
    dispositivo.rifiuta(QStringLiteral("+/"), ignorato, 1);
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::no);
    premi("contanti");
    const QStringList testi = msgBox.testi();
    const QString detti = testi.join(QLatin1Char('|'));
    EXPECT_TRUE(std::none_of(testi.cbegin(), testi.cend(), domandaDiRiprova)) << detti.toStdString();
    EXPECT_TRUE(msgBox.testi().contains(messaggioAnnulloRifiutato)) << detti.toStdString();
    EXPECT_TRUE(dispositivo.documento().aperto());
    EXPECT_TRUE(tenuta());
}

// A deposit at each of whose commands the device goes silent once it took it, its reply lost: the
// opening (the money document is open on the device), an amount, the operator line, the closing payment
// (the device ended it). The deposit is held and unbooked until its retry; the retry never prints it a
// second time: the device's journal holds it once, and nothing is left open.
class VersamentoRispostaPersa : public DocumentiInSospeso, public testing::WithParamInterface<const char*> {};

TEST_P(VersamentoRispostaPersa, unaSolaStampa)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QString::fromLatin1(GetParam()), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            // The closing payment's reply lost, the device holds nothing: the deposit came out. A line in
            // doubt of a document no void reaches is on the paper: the device took it, its reply lost.
            if (chiedeSeUscitoIntero(richiesta.prompt) || richiesta.prompt.startsWith(QStringLiteral("La riga ")))
                return rispostaMsg::si;
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("versamento");
        ASSERT_TRUE(tenuta()) << giornale().join('\n').toStdString();
        EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
        for (int volta = 0; volta < 2 && tenuta(); ++volta) premi("versamento");
    }
    // No void reaches a money document: the device's journal holds it once, at its amount.
    const QStringList documento = giornale();
    EXPECT_FALSE(documento.contains(QStringLiteral("+/"))) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QRegularExpression(QStringLiteral("^6/"))).size(), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QStringLiteral("5/1/50////")).size(), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QStringLiteral("Operatore")).size(), 1) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(OgniComando, VersamentoRispostaPersa, testing::Values("6/", "5/1/5", "j/", "5/1/0"));

// The copy of the previous receipt whose end the device took, its reply lost: the device ended the copy.
// The retry from the troubleshooting panel must not print the copy a second time.
TEST_F(DocumentiInSospeso, copiaRispostaPersaAllaFineNonRistampata)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    scontrinoPagatoDa1250();
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("m/"), true);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt.contains(QStringLiteral("Scegliere una delle operazioni"))) return 4;
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? int(rispostaMsg::no) : int(rispostaMsg::ok);
        });
        premi("ristampa");
    }
    ASSERT_TRUE(documentoSulDispositivo(base.dati()));
    ASSERT_EQ(giornale().filter(QStringLiteral("NUMERO PEZZI")).size(), 1) << giornale().join('\n').toStdString();

    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton2");
    EXPECT_EQ(giornale().filter(QStringLiteral("NUMERO PEZZI")).size(), 1) << giornale().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// A document of the sale screen, the command that ends it on the device, and a line it prints once.
struct DocumentoDelloSchermo {
    const char* nome;
    const char* ultimo;  // the document's last command
    const char* riga;    // a line the document prints once
    int scelta;          // the reprint menu's choice; 0: the deposit
    const char* statoRiga;  // how its lines are booked; empty: no lines of its own

    friend void PrintTo(const DocumentoDelloSchermo& d, std::ostream* os) { *os << d.nome; }
};

// The till stopped while it waits for the reply to a document's last command, which the device took:
// the journal then holds what a restart reads. The restarted till resumes the document without printing
// it a second time, and books it once.
class FermoNellAttesaDellUltimaRisposta : public DocumentiInSospeso,
                                          public testing::WithParamInterface<DocumentoDelloSchermo> {};

TEST_P(FermoNellAttesaDellUltimaRisposta, nessunaStampaDoppia)
{
    const DocumentoDelloSchermo& caso = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    if (caso.scelta == 4) scontrinoPagatoDa1250();
    if (caso.scelta == 0) versamentoDi5000();
    if (caso.scelta == 1) {
        digita(QStringLiteral("1250"));
        premi("rep1");
    }
    const int documento = statoCondiviso().numeroDocumento;
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QString::fromLatin1(caso.ultimo), true);
    // What the journal holds while the till waits for the lost reply: what a till stopped then leaves.
    std::optional<StampaInSospeso> nellAttesa;
    QTimer attesa;
    attesa.setInterval(5);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        const QStringList ricevuti = dispositivo.comandi();
        if (!nellAttesa && !ricevuti.isEmpty() && ricevuti.last().startsWith(QString::fromLatin1(caso.ultimo)))
            nellAttesa = documentoSulDispositivo(base.dati());
    });
    attesa.start();
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt.contains(QStringLiteral("Scegliere una delle operazioni"))) return caso.scelta;
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? int(rispostaMsg::no) : int(rispostaMsg::ok);
        });
        premi(caso.scelta == 0 ? "versamento" : "ristampa");
    }
    attesa.stop();
    ASSERT_TRUE(nellAttesa) << giornale().join('\n').toStdString();
    ASSERT_EQ(giornale().filter(QString::fromLatin1(caso.riga)).size(), 1) << giornale().join('\n').toStdString();

    // The till is stopped there: the journal as it stood, and the screen started again.
    salvaStampaInSospeso(base.dati(), *nellAttesa);
    riapri();
    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton2");
    }
    const QStringList stampati = giornale();
    EXPECT_EQ(stampati.filter(QString::fromLatin1(caso.riga)).size(), 1) << stampati.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    if (*caso.statoRiga) {
        for (const QVariantList& r : righe(documento, QStringLiteral("bflag1")))
            EXPECT_EQ(r.value(0), QString::fromLatin1(caso.statoRiga));
        EXPECT_EQ(statoCondiviso().numeroDocumento, documento + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DocumentiDelloSchermo, FermoNellAttesaDellUltimaRisposta,
    testing::Values(DocumentoDelloSchermo{"copia", "m/", "NUMERO PEZZI", 4, ""},
                    DocumentoDelloSchermo{"preconto", "m/", "NUMERO PEZZI", 1, "P"},
                    DocumentoDelloSchermo{"versamento", "5/1/0", "Operatore", 0, "N"}),
    [](const testing::TestParamInfo<DocumentoDelloSchermo>& info) { return std::string(info.param.nome); });

// A non-fiscal document whose first line the device took, its reply lost. The device may hold the
// document open: the till keeps it, so that nothing else goes into it (No at the question), and its
// retry (Sì) never prints the line a second time into the same document.
struct PrimaRigaPersa {
    const char* nome;
    int scelta;  // the reprint menu's choice
    bool riprova;

    friend void PrintTo(const PrimaRigaPersa& p, std::ostream* os) { *os << p.nome; }
};

class PrimaRigaNonFiscaleRispostaPersa : public DocumentiInSospeso, public testing::WithParamInterface<PrimaRigaPersa> {};

TEST_P(PrimaRigaNonFiscaleRispostaPersa, tenutaENonRipetuta)
{
    const PrimaRigaPersa& caso = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    if (caso.scelta == 4) scontrinoPagatoDa1250();
    if (caso.scelta == 1) {
        digita(QStringLiteral("1250"));
        premi("rep1");
    }
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("7/1/"), true);
    std::optional<StampaInSospeso> allaDomanda;
    bool domanda = false;
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt.contains(QStringLiteral("Scegliere una delle operazioni"))) return caso.scelta;
            dispositivo.riaccendi();
            if (!domandaDiRiprova(richiesta.prompt)) return int(rispostaMsg::ok);
            domanda = true;
            allaDomanda = documentoSulDispositivo(base.dati());
            return int(caso.riprova ? rispostaMsg::si : rispostaMsg::no);
        });
        premi("ristampa");
    }
    ASSERT_TRUE(domanda);
    const QStringList stampati = giornale();
    ASSERT_FALSE(stampati.isEmpty());
    const QString prima = stampati.first();
    ASSERT_TRUE(prima.startsWith(QStringLiteral("7/1/"))) << stampati.join('\n').toStdString();
    // At the question the device may hold the document's beginning: the journal says so.
    EXPECT_TRUE(allaDomanda) << stampati.join('\n').toStdString();
    if (!caso.riprova) {
        EXPECT_TRUE(documentoSulDispositivo(base.dati())) << stampati.join('\n').toStdString();
        return;
    }
    // The text the device may hold is ended ("m/": no void reaches a text) before the document goes anew.
    const qsizetype anew = stampati.lastIndexOf(prima);
    ASSERT_GT(anew, 0) << stampati.join('\n').toStdString();
    EXPECT_EQ(stampati.at(anew - 1), QStringLiteral("m/")) << stampati.join('\n').toStdString();
    const QStringList dopoLAnnullo = stampati.mid(anew);
    EXPECT_EQ(dopoLAnnullo.count(prima), 1) << stampati.join('\n').toStdString();
    EXPECT_EQ(dopoLAnnullo.filter(QStringLiteral("NUMERO PEZZI")).size(), 1) << stampati.join('\n').toStdString();
    EXPECT_EQ(dopoLAnnullo.last(), QStringLiteral("m/")) << stampati.join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

INSTANTIATE_TEST_SUITE_P(CopiaEPreconto, PrimaRigaNonFiscaleRispostaPersa,
                         testing::Values(PrimaRigaPersa{"copiaRiprovata", 4, true}, PrimaRigaPersa{"copiaNo", 4, false},
                                         PrimaRigaPersa{"precontoRiprovato", 1, true},
                                         PrimaRigaPersa{"precontoNo", 1, false}),
                         [](const testing::TestParamInfo<PrimaRigaPersa>& info) { return std::string(info.param.nome); });

}  // namespace
