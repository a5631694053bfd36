// A money document on the Orvi device has no void and no close without an amount: a stop anywhere in it
// ends with one money document on the device, of the amount the till books, and a document printed whole
// whose booking failed is booked by its key, never printed again.
#include "documentiInSospeso.h"

#include "db/database.h"

#include <QRegularExpression>

namespace {

class MovimentiTenuti : public DocumentiInSospeso {
protected:
    // The money documents the device ended, in order, each as the sum in cents of its amounts.
    QList<qint64> movimentiChiusi() const
    {
        QList<qint64> chiusi;
        std::optional<qint64> aperto;
        for (const QString& comando : dispositivo.eseguiti()) {
            if (comando.startsWith(u"6/")) aperto = 0;
            if (!aperto || !comando.startsWith(u"5/")) continue;
            const qint64 importo = qRound64(comando.section(u'/', 2, 2).toDouble() * 100);
            if (importo != 0) {
                *aperto += importo;
                continue;
            }
            chiusi << *aperto;
            aperto.reset();
        }
        return chiusi;
    }

    // The deposit's stored amount, in cents, as the till booked it.
    qint64 versatoRegistrato() const
    {
        qint64 somma = 0;
        for (const QVariantList& r : righe(42, QStringLiteral("prezzo"))) somma += qRound64(r.value(0).toDouble() * 100);
        return somma;
    }

    // One money document of 50,00 on the device, nothing held, the deposit booked and closed.
    void unSoloVersamentoDa5000()
    {
        EXPECT_FALSE(dispositivo.eseguiti().contains(QStringLiteral("+/"))) << giornale().join('\n').toStdString();
        EXPECT_EQ(movimentiChiusi(), QList<qint64>{5000}) << giornale().join('\n').toStdString();
        EXPECT_FALSE(dispositivo.documento().aperto());
        EXPECT_FALSE(tenuta());
        tutteChiuse("N");
    }

    // A deposit of 50,00 refused once at its amount, the retry declined, so that it is held at its amount; the
    // amount's next frame gets no reply and is not taken. Whether it is held so.
    bool tenutoAllImportoCheSiPerdera()
    {
        tempiOrvi = tempiOrviBrevi;
        if (!apriConDiritti()) return false;
        MsgBoxScriptata msgBox;
        versamentoDi5000();
        dispositivo.azzeraRegistrazioni();
        rifiutaUnaVolta("5/1/50");
        msgBox.rispondi(rispostaMsg::no);
        premi("versamento");
        if (!tenuta()) return false;
        SimulatoreOrvi::RispostaComando perso;
        perso.modo = SimulatoreOrvi::RispostaComando::Modo::silenzio;
        dispositivo.rifiuta(QStringLiteral("5/1/50"), perso, 1);
        return true;
    }

    void chiusuraForzata()
    {
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton1");
        premi("Command7");
    }
};

// The reply to the opening "6/" lost: the device holds the money document open, which proves the opening
// taken. The retry goes on from the amount; nothing is voided ("+/" voids only a receipt).
TEST_F(MovimentiTenuti, aperturaRispostaPersaRipresaDallImporto)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    dispositivo.perdiRispostaDa(QStringLiteral("6/"));
    msgBox.rispondi(rispostaMsg::si);
    premi("versamento");
    unSoloVersamentoDa5000();
    EXPECT_EQ(versatoRegistrato(), 5000);
}

// The same stop, the retry declined, then the forced close: the device holds the money document with no
// amount, which no close ends but its rest. One money document of 50,00, booked at 50,00.
TEST_F(MovimentiTenuti, aperturaRispostaPersaChiusuraForzata)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    dispositivo.perdiRispostaDa(QStringLiteral("6/"));
    msgBox.rispondi(rispostaMsg::no);
    premi("versamento");
    ASSERT_TRUE(tenuta());
    msgBox.rispondi(rispostaMsg::si);
    chiusuraForzata();
    unSoloVersamentoDa5000();
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt the journal knows nothing of stands open on the device, and the reply to the deposit's opening is
// lost (the device refused it for that receipt): the status names a fiscal document open, not a money one, so
// the deposit is not taken for held open there, and none of its amounts goes into that receipt as a payment.
TEST_F(MovimentiTenuti, aperturaPersaConUnoScontrinoEstraneoNonPagaQuelloScontrino)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    ControlloOrvi& orvi = DispositivoFiscale::cassa().orvi();
    ASSERT_TRUE(orvi.inizializza(statoCondiviso()));
    ASSERT_TRUE(orvi.invia(QStringLiteral("3/S/PANE//1/1.00/1/4/")).accettato);
    orvi.chiudi();
    dispositivo.azzeraRegistrazioni();
    dispositivo.perdiRispostaDa(QStringLiteral("6/"));
    msgBox.rispondi(rispostaMsg::si).rispondi(rispostaMsg::si).rispondi(rispostaMsg::no);
    premi("versamento");
    for (const QString& comando : dispositivo.eseguiti())
        EXPECT_FALSE(comando.startsWith(u"5/")) << giornale().join('\n').toStdString();
    EXPECT_TRUE(dispositivo.documento().aperto());
}

// Refused at its amount (the retry declined), then the forced close: the money document ends with its
// amount, never at 0,00 while 50,00 is booked.
TEST_F(MovimentiTenuti, fermoAllImportoChiusuraForzata)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("5/1/50");
    msgBox.rispondi(rispostaMsg::no);
    premi("versamento");
    ASSERT_TRUE(tenuta());
    msgBox.rispondi(rispostaMsg::si);
    chiusuraForzata();
    unSoloVersamentoDa5000();
    EXPECT_EQ(versatoRegistrato(), 5000);
}

// Printed whole, its booking rolled back (the disk full): the key books it and prints nothing again.
TEST_F(MovimentiTenuti, stampatoConRegistrazioneFallitaNonRistampato)
{
    ASSERT_TRUE(apriConDiritti());
    MsgBoxScriptata msgBox;
    versamentoDi5000();
    dispositivo.azzeraRegistrazioni();
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER discoPieno BEFORE UPDATE OF statoscontrino ON utenti "
                              "WHEN NEW.statoscontrino = 'C' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    premi("versamento");
    ASSERT_EQ(movimentiChiusi(), QList<qint64>{5000});
    ASSERT_TRUE(tenuta());
    EXPECT_TRUE(tenuta()->stampataTutta());
    db::esegui(base.dati(), QStringLiteral("DROP TRIGGER discoPieno"));
    dispositivo.azzeraRegistrazioni();
    premi("versamento");
    EXPECT_TRUE(dispositivo.comandi().filter(QRegularExpression(QStringLiteral("^(6|5)/"))).isEmpty())
        << dispositivo.comandi().join('\n').toStdString();
    EXPECT_FALSE(tenuta());
    tutteChiuse("N");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

}  // namespace

namespace {

// The paper runs out under the receipt's second line, and the device is switched off and on while the
// operator puts paper in: it holds nothing. Nothing of the receipt's rest goes into another document;
// the receipt waits whole, and its retry prints it once, whole, without the drawer again.
TEST_F(MovimentiTenuti, cartaEsauritaEDispositivoSpentoNonApreUnAltroScontrino)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apriConDiritti());
    vendi(codicePasta);
    digita(QStringLiteral("300"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    dispositivo.occupatoDa(QStringLiteral("3/S/ALIMENTARI"), -1);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt == messaggioCartaEsaurita()) {
                dispositivo.libera();
                dispositivo.spegniEAccendi();
                return rispostaMsg::ok;
            }
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::si : rispostaMsg::ok;
        });
        premi("contanti");
    }
    const QStringList documento = giornale();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1550}) << documento.join('\n').toStdString();
    EXPECT_LE(documento.filter(QRegularExpression(QStringLiteral("^q/"))).size(), 1) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(tenuta());
    tutteChiuse("F");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

}  // namespace

namespace {

// Held at its amount (refused once, No), then the forced close sends the rest, whose amount frame the
// device never gets (no reply, nothing taken). Asked, the device holds the money document open, and the
// operator says the amount did not print: the door must not send the close of a money document with no
// amount, which the device refuses (15). The forced close again ends it whole, booked at what it ended.
TEST_F(MovimentiTenuti, restoPersoNellaChiusuraForzataNonMandaLaChiusuraSenzaImporto)
{
    ASSERT_TRUE(tenutoAllImportoCheSiPerdera());
    QStringList detti;
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        detti << richiesta.prompt;
        if (richiesta.prompt == domandaRigaStampata(QStringLiteral("IMPORTO 50,00"), DocumentoSullaCarta::versamento)) return rispostaMsg::no;
        return richiesta.prompt.startsWith(QStringLiteral("Questa funzione")) ? rispostaMsg::si : rispostaMsg::ok;
    });
    chiusuraForzata();
    EXPECT_TRUE(detti.contains(domandaRigaStampata(QStringLiteral("IMPORTO 50,00"), DocumentoSullaCarta::versamento))) << detti.join('\n').toStdString();
    EXPECT_TRUE(dispositivo.rifiutiDelDocumento().isEmpty())
        << dispositivo.rifiutiDelDocumento().join('\n').toStdString() << '\n' << detti.join('\n').toStdString();
    if (tenuta()) chiusuraForzata();
    unSoloVersamentoDa5000();
    EXPECT_EQ(versatoRegistrato(), 5000);
}

// The same lost amount, but the operator answers wrongly that it printed: the close with no amount goes and
// the device refuses it with the code that also names other refusals of a payment. Asked again, the
// operator reads the paper right: the amount is not there. The next forced close sends the amount again and
// ends the deposit whole, never locking the till on a close the device keeps refusing.
TEST_F(MovimentiTenuti, importoDettoStampatoPerErroreNonBloccaLaCassa)
{
    ASSERT_TRUE(tenutoAllImportoCheSiPerdera());
    QStringList detti;
    int sbagliata = 0;
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        detti << richiesta.prompt;
        if (richiesta.prompt == domandaRigaStampata(QStringLiteral("IMPORTO 50,00"), DocumentoSullaCarta::versamento))
            return sbagliata++ == 0 ? rispostaMsg::si : rispostaMsg::no;
        return richiesta.prompt.startsWith(QStringLiteral("Questa funzione")) ? rispostaMsg::si : rispostaMsg::ok;
    });
    chiusuraForzata();
    EXPECT_TRUE(detti.contains(messaggioChiusuraForzataRifiutata())) << detti.join('\n').toStdString();
    ASSERT_TRUE(tenuta());
    chiusuraForzata();
    unSoloVersamentoDa5000();
    EXPECT_EQ(versatoRegistrato(), 5000);
}

}  // namespace

namespace {

// The lost amount told printed by mistake, the close with no amount refused (15) and the paper read right
// when asked again; then the panel's retry,
// not the forced close: the deposit goes back to its amount and ends whole, once, booked at 50,00.
TEST_F(MovimentiTenuti, importoDettoStampatoPerErrorePoiRiprova)
{
    ASSERT_TRUE(tenutoAllImportoCheSiPerdera());
    QStringList detti;
    int sbagliata = 0;
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        detti << richiesta.prompt;
        if (richiesta.prompt == domandaRigaStampata(QStringLiteral("IMPORTO 50,00"), DocumentoSullaCarta::versamento))
            return sbagliata++ == 0 ? rispostaMsg::si : rispostaMsg::no;
        if (domandaDiRiprova(richiesta.prompt)) return rispostaMsg::no;
        return richiesta.prompt.startsWith(QStringLiteral("Questa funzione")) ? rispostaMsg::si : rispostaMsg::ok;
    });
    chiusuraForzata();
    ASSERT_TRUE(detti.contains(messaggioChiusuraForzataRifiutata())) << detti.join('\n').toStdString();
    ASSERT_TRUE(tenuta());
    schermo->mostraFunzioni();
    premi("info");
    premi("MyButton2");
    premi("Command7");
    unSoloVersamentoDa5000();
    EXPECT_EQ(versatoRegistrato(), 5000) << detti.join('\n').toStdString();
}

}  // namespace
