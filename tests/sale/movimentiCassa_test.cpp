/*
 * Checks the money movements of the sale screen: deposit, float, withdrawal and advance, plus the
 * drawer key. The first three are modes: one press of the key opens the movement, an amount is
 * typed and confirmed, and a second press closes it and moves on to the next document number. An
 * advance takes its amount from the box and is booked with a single press, creating an article as
 * well as a line. The tests drive the real keys and then read the movimenti, numeri and codean
 * tables, the shared state and the recorded messages.
 */
#include "schermoVendita.h"

#include "db/database.h"
#include "sale/movimentiCassa.h"
#include "shell/autorizza01.h"
#include "support/programmaOrviSimulato.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

// The columns of a movimenti line that these tests compare. In a closed movement bflag1 is N and
// bflag3 is S; a line whose slip was not printed keeps P in bflag3.
struct RigaScritta {
    int bnumer = 0;
    int tiporecord = 0;
    double prezzo = 0;
    QString eanrig;
    QString bflag1;
    QString bflag3;
};

// Ordered by receipt and then by line, so a test that books several movements can address them by
// index in the order they were made.
QList<RigaScritta> righeScritte(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(
        dati,
        QStringLiteral(
            "SELECT bnumer, tiporecord, prezzo, eanrig, bflag1, bflag3 FROM movimenti ORDER BY bnumer, bns"));
    QList<RigaScritta> righe;
    while (q.next())
        righe.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()});
    return righe;
}

// Last number used for a counter type in 2024, or -1 when the counter has no row, so a missing row
// cannot pass for a counter at zero.
qint64 contatore(const QSqlDatabase& dati, const char* tipo)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT ultnum FROM numeri WHERE anno = 2024 AND tipo = ?"),
                             {QString::fromLatin1(tipo)});
    return q.next() ? q.value(0).toLongLong() : -1;
}

int articoli(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM codean"));
    return q.next() ? q.value(0).toInt() : -1;
}

// The sale screen of till 3 with every right, ready to book money movements.
class MovimentiSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        // Set after the base class has done its setup, so that these values are the ones the
        // screen finds when a test opens it.
        statoCondiviso().numeroCassa = 3;
        statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
    }

    // Returns null when the screen does not open, which is why callers wrap it in ASSERT_TRUE. The
    // rights belong to the state of the open screen, so they can be granted only after apri has
    // succeeded.
    ven02a* apriConDiritti()
    {
        if (!apri()) return nullptr;
        AbilitazioniVendita& d = schermo->stato().abilitazioni;
        d.prelievo = d.versamento = d.fondoCassa = d.acconti = d.apriCassetto = true;
        schermo->mostraFunzioni();
        return schermo.data();
    }

    // Types an amount and presses a key. The default key confirms the amount inside a movement
    // already begun; passing acconto books an advance directly.
    void importo(const QString& testo, const char* tasto = "ci")
    {
        controllo<QLineEdit>("eanw")->setText(testo);
        premi(tasto);
    }
};

}  // namespace

TEST(CodiceAcconto, TillDataOraECifra)
{
    // The code is X, the till number 3, the date 240315, the time 1430 and a final digit. That
    // digit agrees with the EAN-13 check digit when X counts as 0: the weighted sum is 64, and 6
    // brings it to 70.
    EXPECT_EQ(codiceAcconto(3, QDateTime(QDate(2024, 3, 15), QTime(14, 30))), QStringLiteral("X324031514306"));
    // Only the first character of the till number counts.
    EXPECT_EQ(codiceAcconto(12, QDateTime(QDate(2024, 3, 15), QTime(14, 30))).left(12),
              codiceAcconto(1, QDateTime(QDate(2024, 3, 15), QTime(14, 30))).left(12));
    // The twelve characters before the question mark are kept and the last place is filled with
    // the computed digit, giving the same code as above.
    EXPECT_EQ(completaCodiceAcconto(QStringLiteral("X32403151430?")), QStringLiteral("X324031514306"));
}

TEST_F(MovimentiSchermo, VersamentoUnSoloImportoPoiChiuso)
{
    ASSERT_TRUE(apriConDiritti());
    premi("versamento");
    EXPECT_TRUE(schermo->stato().modoVersamento);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);
    // While the movement is open, payment and the drawer key are disabled, but its own key must
    // stay enabled because pressing it again is what closes the movement.
    EXPECT_FALSE(controllo("pagam")->isEnabled());
    EXPECT_TRUE(controllo("versamento")->isEnabled());
    EXPECT_FALSE(controllo("apri")->isEnabled());
    // Without a comma the digits are cents, so 2500 is 25,00. The movement takes one amount only:
    // the next one is not added but answered as an article that does not exist.
    importo(QStringLiteral("2500"));
    importo(QStringLiteral("10,00"));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE!!! Articolo inesistente...")});
    premi("versamento");

    const QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].bnumer, 42);
    EXPECT_EQ(righe[0].tiporecord, 20);
    EXPECT_EQ(righe[0].prezzo, 25);
    // The name is padded with blanks to 13 characters, so a comparison with the bare word would
    // fail.
    EXPECT_EQ(righe[0].eanrig, QStringLiteral("VERSAMENTO   "));
    EXPECT_EQ(righe[0].bflag1, QStringLiteral("N"));
    EXPECT_EQ(righe[0].bflag3, QStringLiteral("S"));
    // The counter holds the last number used, 42, while numeroDocumento already holds the next
    // one, 43.
    EXPECT_EQ(contatore(base.dati(), "RI"), 42);
    EXPECT_EQ(contatore(base.dati(), "PG"), 8);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
    EXPECT_FALSE(schermo->stato().modoVersamento);
    EXPECT_TRUE(controllo("pagam")->isEnabled());
    EXPECT_TRUE(controllo("apri")->isEnabled());
}

TEST_F(MovimentiSchermo, SenzaImportoConsumaUnNumero)
{
    ASSERT_TRUE(apriConDiritti());
    premi("fondo");
    // The second press closes a movement that never got an amount. No line is written and no
    // message appears, yet number 42 is spent.
    premi("fondo");
    EXPECT_TRUE(righeScritte(base.dati()).isEmpty());
    EXPECT_EQ(contatore(base.dati(), "RI"), 42);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(MovimentiSchermo, PrelievoFinoAlSaldo)
{
    // With the totals emptied, the float booked below is the whole balance available for the
    // withdrawal.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM totali"));
    ASSERT_TRUE(apriConDiritti());
    // The balance is recomputed before the check: a float of 30,00 gives it.
    premi("fondo");
    importo(QStringLiteral("30,00"));
    premi("fondo");
    premi("prelievo");
    // One cent above the balance is refused, while exactly the balance is accepted. The refusal
    // leaves the withdrawal open, so the second amount needs no new press of the key.
    importo(QStringLiteral("30,01"));
    ASSERT_EQ(messaggi, QStringList{QStringLiteral("Impossibile fare un prelievo di importo superiore a € 30,00.")});
    importo(QStringLiteral("30,00"));
    premi("prelievo");
    const QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].tiporecord, 19);
    EXPECT_EQ(righe[1].prezzo, 30);
}

// Each money movement ended shows the next number in the window's title, as a receipt's end does.
TEST_F(MovimentiSchermo, TitoloSulNumeroSeguente)
{
    // Numbering starts at 42, so after each movement the next number is 43, 44 and 45. The float
    // and the deposit put in 10,00 each before the withdrawal takes 10,00.
    const struct {
        const char* tasto;
        int seguente;
    } movimenti[] = {{"fondo", 43}, {"versamento", 44}, {"prelievo", 45}};
    ASSERT_TRUE(apriConDiritti());
    for (const auto& m : movimenti) {
        SCOPED_TRACE(m.tasto);
        premi(m.tasto);
        importo(QStringLiteral("1000"));
        premi(m.tasto);
        ASSERT_EQ(statoCondiviso().numeroDocumento, m.seguente);
        EXPECT_TRUE(schermo->windowTitle().startsWith(QStringLiteral("Gestione Vendite - Num. %1 del ").arg(m.seguente)))
            << schermo->windowTitle().toStdString();
    }
}

// An amount typed as count x value is that product, booked once: one piece of the whole amount.
TEST_F(MovimentiSchermo, ImportoDigitatoComeProdotto)
{
    // The factor applies to the amount after the cents rule: 2x1250 is 2 times 12,50, or 25. The
    // multiplication sign works in upper and lower case.
    const struct {
        const char* digitato;
        double totrig;
    } casi[] = {{"5000", 50}, {"3X5000", 150}, {"50,00", 50}, {"2x1250", 25}};
    ASSERT_TRUE(apriConDiritti());
    for (const auto& caso : casi) {
        premi("versamento");
        importo(QString::fromLatin1(caso.digitato));
        premi("versamento");
    }
    // Each movement has its own receipt number, so this order matches the order of the cases and
    // the two can be read side by side.
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT quantita, prezzo, totrig FROM movimenti ORDER BY bnumer"));
    for (const auto& caso : casi) {
        ASSERT_TRUE(q.next()) << caso.digitato;
        EXPECT_EQ(q.value(0).toDouble(), 1) << caso.digitato;
        EXPECT_EQ(q.value(1).toDouble(), caso.totrig) << caso.digitato;
        EXPECT_EQ(q.value(2).toDouble(), caso.totrig) << caso.digitato;
    }
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

// The withdrawal limit weighs the amount that is booked: after 3 x 50,00 out of a float of 200,00 the
// drawer holds 50,00, and the next withdrawal is measured against that. "1.234" is 1.234,00: too much.
TEST_F(MovimentiSchermo, PrelievoComeProdottoEntroIlSaldo)
{
    db::esegui(base.dati(), QStringLiteral("DELETE FROM totali"));
    ASSERT_TRUE(apriConDiritti());
    premi("fondo");
    importo(QStringLiteral("200,00"));
    premi("fondo");
    premi("prelievo");
    // The refused 1.234 leaves the movement open, and 3X5000 then books 150,00 in that same
    // withdrawal.
    importo(QStringLiteral("1.234"));
    importo(QStringLiteral("3X5000"));
    premi("prelievo");
    premi("prelievo");
    // 100,00 is more than the 50,00 left, so it is refused, and the press that follows closes the
    // movement without a line. This is why only one withdrawal is found at the end.
    importo(QStringLiteral("2X5000"));
    premi("prelievo");
    EXPECT_EQ(messaggi,
              (QStringList{QStringLiteral("Impossibile fare un prelievo di importo superiore a € 200,00."),
                           QStringLiteral("Impossibile fare un prelievo di importo superiore a € 50,00.")}));
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT totrig FROM movimenti WHERE tiporecord = 19"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 150);
    EXPECT_FALSE(q.next());
}

// A point in the amount is read as every amount box reads it: before one or two final digits it is
// the decimal comma, before groups of three it groups thousands; a text the rule refuses books nothing.
TEST_F(MovimentiSchermo, ImportoConPuntiLettoConLaRegolaDiOgniCasella)
{
    // A point before three digits groups thousands, so 1.234 is 1234, but a comma always starts
    // the decimals and 1,234 has one digit too many. 2.50 is 2.5 because only two digits follow
    // the point.
    const struct {
        const char* digitato;
        double totrig;  // 0: refused
    } casi[] = {{"1.234", 1234},      {"2X1.234", 2468}, {"1.234.567", 1234567}, {"2.50", 2.5},
                {"1.234,50", 1234.5}, {"1.2.3", 0},      {"12,5.0", 0},          {"1,234", 0}};
    ASSERT_TRUE(apriConDiritti());
    QStringList attesi;
    for (const auto& caso : casi) {
        premi("versamento");
        importo(QString::fromLatin1(caso.digitato));
        premi("versamento");
        // Messages are expected for the refused texts only, one each and in the order of the
        // cases.
        if (caso.totrig == 0) attesi << QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...");
    }
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT totrig FROM movimenti ORDER BY bnumer"));
    for (const auto& caso : casi) {
        // A refused text leaves no line, so the query must not advance for it or the later cases
        // would be compared with the wrong rows.
        if (caso.totrig == 0) continue;
        ASSERT_TRUE(q.next()) << caso.digitato;
        EXPECT_EQ(q.value(0).toDouble(), caso.totrig) << caso.digitato;
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(messaggi, attesi);
}

// An advance typed with points is the amount the rule reads; one it cannot read makes no advance.
TEST_F(MovimentiSchermo, AccontoConPuntoEMigliaia)
{
    ASSERT_TRUE(apriConDiritti());
    // The tests press the advance key from the home page, while the other movement keys are on the
    // functions page.
    schermo->mostraHome();
    importo(QStringLiteral("1.2.3"), "acconto");
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...")});
    EXPECT_TRUE(righeScritte(base.dati()).isEmpty());
    const int articoliPrima = articoli(base.dati());
    importo(QStringLiteral("1.234"), "acconto");
    EXPECT_EQ(articoli(base.dati()), articoliPrima + 1);
    QSqlQuery a = db::esegui(base.dati(), QStringLiteral("SELECT przpub FROM codean WHERE tipart = 3"));
    ASSERT_TRUE(a.next());
    // The article carries the amount with a minus sign, while the line booked in movimenti keeps
    // it positive.
    EXPECT_EQ(a.value(0).toDouble(), -1234);
    const QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].prezzo, 1234);
}

TEST_F(MovimentiSchermo, RifiutiConScontrinoAperto)
{
    ASSERT_TRUE(apriConDiritti());
    // Only the state is set to open, with no lines behind it, so the refusals below depend on that
    // state alone.
    statoCondiviso().statoScontrinoCorrente = statoScontrino::aperto;
    for (const char* tasto : {"prelievo", "versamento", "fondo"}) {
        premi(tasto);
        EXPECT_FALSE(controllo(tasto)->premuto()) << tasto;
    }
    schermo->mostraHome();
    importo(QStringLiteral("5000"), "acconto");
    EXPECT_EQ(messaggi,
              (QStringList{QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."),
                           QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."),
                           QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."),
                           QStringLiteral("Devi chiudere lo scontrino per inserire un acconto...")}));
    // The refused advance leaves the typed amount in the box. A refused authorisation clears it
    // instead, as AutorizzazioneRifiutata checks.
    EXPECT_EQ(controllo<QLineEdit>("eanw")->text(), QStringLiteral("5000"));
    EXPECT_FALSE(schermo->stato().modoPrelievo || schermo->stato().modoVersamento || schermo->stato().modoFondo);
    EXPECT_TRUE(righeScritte(base.dati()).isEmpty());
}

TEST_F(MovimentiSchermo, AccontoConArticoloEStessoMinutoRifiutato)
{
    // The code of an advance changes only with the till and the minute. A fixed clock makes the
    // first code predictable and guarantees that the second advance falls in the same minute.
    OrologioFisso marzo{QDateTime(QDate(2024, 3, 15), QTime(14, 30))};
    ImpostazioneOrologio impostazione{marzo};
    ASSERT_TRUE(apriConDiritti());
    schermo->mostraHome();
    importo(QStringLiteral("5000"), "acconto");
    ASSERT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();

    QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].tiporecord, 21);
    EXPECT_EQ(righe[0].eanrig, QStringLiteral("X324031514306"));
    EXPECT_EQ(righe[0].prezzo, 50);
    EXPECT_EQ(righe[0].bflag1, QStringLiteral("N"));
    QSqlQuery a = db::esegui(
        base.dati(), QStringLiteral("SELECT przpub, giacenza, tipart, ivart, desart FROM codean WHERE eanare = ?"),
        {QStringLiteral("X324031514306")});
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toDouble(), -50);
    EXPECT_EQ(a.value(1).toDouble(), 1);
    EXPECT_EQ(a.value(2).toInt(), 3);
    // The VAT code depends on the aliquote table: AccontoConAliquotaAcconto adds rates and gets 60
    // here.
    EXPECT_EQ(a.value(3).toInt(), 4);
    EXPECT_EQ(a.value(4).toString(), QStringLiteral("== ACCONTO =="));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(controllo<QLineEdit>("eanw")->text(), QString());

    const int articoliPrima = articoli(base.dati());
    // The same till and minute give the same code again, so the advance is refused before anything
    // is written: no new line, no new article, and the receipt state stays closed.
    importo(QStringLiteral("2000"), "acconto");
    EXPECT_EQ(messaggi,
              QStringList{
                  QStringLiteral("ATTENZIONE!!! Esiste già un acconto con questo codice. Riprovare tra un minuto...")});
    EXPECT_EQ(righeScritte(base.dati()).size(), 1);
    EXPECT_EQ(articoli(base.dati()), articoliPrima);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
}

TEST_F(MovimentiSchermo, AccontoConAliquotaAcconto)
{
    // Of the three rates, only 60 has both the word acconto in its description and a percentage of
    // zero. Code 22 has the word but charges 22, and code 50 is at zero but says ACCONTI.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('22', 'Acconto', 22)"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('50', 'ACCONTI', 0)"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('60', 'es. acconto', 0)"));
    ASSERT_TRUE(apriConDiritti());
    schermo->mostraHome();
    importo(QStringLiteral("10,00"), "acconto");
    QSqlQuery a = db::esegui(base.dati(), QStringLiteral("SELECT ivart FROM codean WHERE tipart = 3"));
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toInt(), 60);
}

// Where no printer prints the movement its lines end closed all the same.
TEST_F(MovimentiSchermo, NessunaStampaRigheChiuse)
{
    for (const auto& [tipo, tasto] : {std::pair{TipoStampante::senzaStampa, "versamento"},
                                      {TipoStampante::nessuna, "prelievo"},
                                      {TipoStampante::xonXoffDravenol, "fondo"}}) {
        // The type changes while the screen stays open, since only the first turn opens it. Each
        // movement must therefore follow the type in force when its key is pressed.
        statoCondiviso().tipoStampante = tipo;
        if (!schermo) {
            ASSERT_TRUE(apriConDiritti());
        }
        premi(tasto);
        importo(QStringLiteral("100"));
        premi(tasto);
    }
    const QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 3);
    for (const RigaScritta& r : righe) {
        EXPECT_EQ(r.bflag1, QStringLiteral("N"));
        EXPECT_EQ(r.bflag3, QStringLiteral("S"));
    }
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

// A slip the printer did not take is offered once more, then reported; the movement books nothing and
// stays in progress for its key again.
TEST_F(MovimentiSchermo, DocumentoNonStampatoRestaInCorso)
{
    // No printer answers in this test, so a type that does print makes the closing press fail.
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    ASSERT_TRUE(apriConDiritti());
    premi("versamento");
    importo(QStringLiteral("100"));
    premi("versamento");
    EXPECT_EQ(messaggi,
              (QStringList{QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima "
                                          "operazione, cliccare su SI."),
                           QStringLiteral("ATTENZIONE!!! Documento non stampato...")}));
    const QList<RigaScritta> righe = righeScritte(base.dati());
    ASSERT_EQ(righe.size(), 1);
    // The line was written when the amount was confirmed and it remains, but P instead of S shows
    // that it was not closed.
    EXPECT_EQ(righe[0].bflag3, QStringLiteral("P"));
    EXPECT_TRUE(schermo->stato().modoVersamento);
}

TEST_F(MovimentiSchermo, VersamentoNelFileOrvi)
{
    StatoCondiviso& c = statoCondiviso();
    c.tipoStampante = TipoStampante::orviDriver;
    c.fileScontrinoOrvi = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    // The folder has to exist beforehand, because opening a file for writing does not create its
    // directories.
    ASSERT_TRUE(QDir().mkpath(base.cartella() + QStringLiteral("/orvi")));
    ASSERT_TRUE(apriConDiritti());
    premi("versamento");
    importo(QStringLiteral("2500"));
    premi("versamento");
    QFile file(c.fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 2500 typed appears as 25, without decimals. Only the start of the file is compared, so
    // what follows the operator's name may vary.
    EXPECT_TRUE(file.readAll().startsWith("6/0\r\n5/1/25////\r\nj/Operatore: MASTER"));
    file.close();
    // The simulated program reads the whole file, and an empty list means that it refused none of
    // it.
    EXPECT_EQ(rifiutiDelFile(c.fileScontrinoOrvi), QStringList());
}

// Types without a drawer command send nothing; a refused authorisation sends nothing either.
TEST_F(MovimentiSchermo, CassettoSenzaComando)
{
    ASSERT_TRUE(apriConDiritti());
    for (const TipoStampante tipo :
         {TipoStampante::senzaStampa, TipoStampante::xonXoffDravenol, TipoStampante::nessuna}) {
        statoCondiviso().tipoStampante = tipo;
        premi("apri");
    }
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_TRUE(righeScritte(base.dati()).isEmpty());
}

// Without the right, a refused authorisation releases the key, arms nothing, sends and writes
// nothing; the advance's typed amount is discarded.
TEST_F(MovimentiSchermo, AutorizzazioneRifiutata)
{
    // Opened with apri rather than apriConDiritti, so none of the rights are granted here and each
    // key has to ask for authorisation.
    ASSERT_TRUE(apri());
    int richieste = 0;
    for (const char* tasto : {"prelievo", "versamento", "fondo", "apri", "acconto"}) {
        if (QByteArrayView(tasto) == "acconto") {
            schermo->mostraHome();
            controllo<QLineEdit>("eanw")->setText(QStringLiteral("5000"));
        } else {
            schermo->mostraFunzioni();
        }
        // The authorisation window is modal, so premi does not return until it is closed. The
        // timer is queued before the key is pressed and fires inside the window's own event loop,
        // where it clicks the button that refuses.
        QTimer::singleShot(0, [&richieste] {
            if (auto* finestra = qobject_cast<autorizza01*>(QApplication::activeModalWidget())) {
                ++richieste;
                finestra->Command2()->click();
            }
        });
        premi(tasto);
        EXPECT_FALSE(controllo(tasto)->premuto()) << tasto;
    }
    // One request for each of the five keys. If a window had not appeared, the cast would have
    // given null and the count would be short, so a key that skips the question cannot pass
    // unnoticed.
    EXPECT_EQ(richieste, 5);
    EXPECT_EQ(controllo<QLineEdit>("eanw")->text(), QString());
    EXPECT_FALSE(schermo->stato().modoPrelievo || schermo->stato().modoVersamento || schermo->stato().modoFondo);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
    EXPECT_TRUE(righeScritte(base.dati()).isEmpty());
    EXPECT_EQ(articoli(base.dati()), 0);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}
