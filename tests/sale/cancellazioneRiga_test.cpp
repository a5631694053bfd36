/*
 * Exercises the removal of receipt lines by touching them in the sale grid, then checks that the
 * store, the screen, the offer counters and the printer agree on what is left. A typical test
 * writes its lines to the store, opens the screen on them, sets up a scripted message box to
 * answer the question and touches a line by its bns. The order matters: prewritten lines go in
 * before apri(), and the box exists before the touch. Some tests make the store or the printer
 * fail and expect nothing to have changed. The last test calls stornaContatoriOfferta directly,
 * without a screen.
 */
#include "datiOfferte.h"
#include "schermoVendita.h"

#include "sale/cancellazioneRiga.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/offerte.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/displayRegistrato.h"
#include "support/msgBoxScriptata.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace datiVendita;

namespace {

// The removal is drained before the touch returns: what it sent is already there to read.
constexpr int silenzio = 20;

// The running total of the Dravenol printer's receipt from the commands it read: a sale adds its
// quantity times its amount, a void ("0M") or return ("9M") takes that off, an item discount takes its
// amount off, "K" changes nothing.
Valuta totaleStampato(const QByteArray& letti)
{
    // Group 1 is an item discount's amount, group 2 the void or return prefix, group 3 the
    // quantity and group 4 the line's amount, both amounts in cents. For 0M300H0R groups 2 and 4
    // hold "0M" and "300", and the total falls by 3,00.
    static const QRegularExpression comando(
        QStringLiteral(R"(K|(\d+)H3M"[^"]*"@|(0M|9M)?(?:([\d,]+)\*)?(?:"[^"]*")?(\d+)H\d+R)"));
    const QString testo = QString::fromLatin1(letti);
    Valuta totale;
    for (qsizetype da = 0; da < testo.size();) {
        // Anchored at `da`, so text that belongs to no known command makes the match fail instead
        // of being skipped.
        const QRegularExpressionMatch m =
            comando.match(testo, da, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        // Only a match moves `da` on, so without the break the loop would stay at the same
        // position for ever.
        if (!m.hasMatch()) {
            ADD_FAILURE() << "comando sconosciuto: " << testo.mid(da).toStdString();
            break;
        }
        if (m.hasCaptured(1)) {
            totale -= Valuta::daCentesimi(m.captured(1).toLongLong());
        } else if (m.hasCaptured(4)) {
            const double quantita =
                m.hasCaptured(3) ? m.captured(3).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : 1;
            const Valuta importo = Valuta::daCentesimi(m.captured(4).toLongLong()).perQuantita(quantita);
            totale += m.hasCaptured(2) ? -importo : importo;
        }
        da = m.capturedEnd();
    }
    return totale;
}

// A receipt line as the removal tests write and read it.
struct RigaProva {
    // The tests use 3 for an article, 4 for an offer line, 6 for a line linked to the article
    // before it, 7 for a discount or voucher and 17 for a payment.
    int tiporecord = 3;
    QString descrizione;
    double quantita = 1;
    // Price and line total are stored as given, neither worked out from the other: two pieces at
    // 1.35 need a totrig of 2.7.
    double prezzo = 1;
    double totrig = 1;
    int codofferta = 0;
};

// The sale screen of an operator with every right on receipt 42.
class CancellazioneSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, cancella_riga) "
                                  "VALUES (1, 'MASTER', 1)"));
    }

    void scrivi(const QList<RigaProva>& righe) const
    {
        // Lines are numbered from 1 in list order, and these are the numbers that tocca() takes.
        int bns = 0;
        for (const RigaProva& r : righe) {
            Riga riga;
            riga.anno = anno;
            riga.numero = 42;
            riga.bns = ++bns;
            riga.tiporecord = r.tiporecord;
            riga.descrizione = r.descrizione;
            riga.quantita = r.quantita;
            riga.prezzo = r.prezzo;
            riga.totrig = r.totrig;
            riga.codofferta = r.codofferta;
            riga.progressivo = 8;
            inserisciRiga(base.dati(), riga);
        }
    }

    // Touches the grid row that shows line `bns`.
    void tocca(int bns) const
    {
        auto* griglia = controllo<QTableView>("flex1");
        for (int r = 0; r < griglia->model()->rowCount(); ++r) {
            const QModelIndex cella = griglia->model()->index(r, ModelloRigheScontrino::colonnaDescrizione);
            if (griglia->model()->index(r, ModelloRigheScontrino::colonnaBns).data().toInt() != bns) continue;
            // visualRect gives viewport coordinates, and the viewport is the widget that receives
            // a table's mouse events.
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
            return;
        }
        // A line out of sight fails the test without stopping it, so the checks after the touch
        // still run.
        ADD_FAILURE() << "riga " << bns << " non mostrata";
    }

    // "bns descrizione" of every stored line of receipt 42.
    QStringList righe() const
    {
        // Reads the store and not the grid, so a renumbering that was shown but not written is
        // caught here.
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT bns, descrizione FROM movimenti "
                                                "WHERE bnumer = 42 ORDER BY bns"));
        QStringList testi;
        while (q.next()) testi << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
        return testi;
    }

    QList<int> righeMostrate() const
    {
        // Reads the rows the grid holds at the moment, which can be fewer than the stored lines.
        auto* griglia = controllo<QTableView>("flex1");
        QList<int> bns;
        for (int r = 0; r < griglia->model()->rowCount(); ++r)
            bns << griglia->model()->index(r, ModelloRigheScontrino::colonnaBns).data().toInt();
        return bns;
    }

    QString totale() const { return controllo<QLabel>("totcow")->text(); }
    QString pezzi() const { return controllo<QLabel>("quantiw")->text(); }

    std::pair<double, double> contatoriOfferta(int offerta = 1) const
    {
        QSqlQuery q =
            db::esegui(base.dati(),
                       QStringLiteral("SELECT pezzi_app, sommavaloresoglia FROM offerte WHERE offerta = ?"), {offerta});
        // next() also moves the query onto the offer's row; the values below cannot be read before
        // it.
        EXPECT_TRUE(q.next());
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
};

TEST_F(CancellazioneSchermo, articoloConIlSuoScontoTolto)
{
    scrivi({{3, QStringLiteral("PANE"), 1, 2, 2},
            {3, QStringLiteral("PASTA"), 2, 1.35, 2.7},
            {7, QStringLiteral("SCONTO IN VALORE ART."), 0, -0.5, -0.5},
            {3, QStringLiteral("LATTE"), 1, 1, 1}});
    ASSERT_TRUE(apri());
    ASSERT_EQ(totale(), QStringLiteral("5,20"));
    MsgBoxScriptata msgBox;
    tocca(2);
    // One message means the question alone: a failed removal adds a second one.
    ASSERT_EQ(msgBox.mostrati().size(), 1);
    EXPECT_EQ(msgBox.mostrati()[0].prompt, QStringLiteral("Vuoi cancellare l'articolo PASTA - prezzo 1,35 ?"));
    EXPECT_EQ(msgBox.mostrati()[0].stile, stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante);
    // The discount goes with PASTA, and LATTE moves up from 4 to 2. The total loses 2,70 and gets
    // 0,50 back, so 5,20 becomes 3,00.
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("1 PANE"), QStringLiteral("2 LATTE")}));
    EXPECT_EQ(schermo->stato().totali.totale(), Valuta::daCentesimi(300));
    EXPECT_EQ(totale(), QStringLiteral("3,00"));
    EXPECT_EQ(pezzi(), QStringLiteral("2"));
    EXPECT_EQ(righeMostrate(), (QList<int>{1, 2}));
    // The number for the next line follows the two that remain.
    EXPECT_EQ(statoCondiviso().numeroRiga, 3);
    EXPECT_TRUE(schermo->stato().rigaScontabile);  // LATTE, 1 at 1,00
}

// What follows the removed line goes with it only when it belongs to it.
TEST_F(CancellazioneSchermo, rigaSeguenteTolta)
{
    // Offer 1 is given a percentage and no threshold, offer 2 a threshold of three pieces for
    // 5,00. The cases refer to them through codofferta.
    datiOfferte::OffertaProva perPezzo;
    perPezzo.offerta = 1;
    perPezzo.sconto = 10;
    datiOfferte::inserisciOfferta(base.dati(), perPezzo);
    datiOfferte::OffertaProva soglia;
    soglia.offerta = 2;
    soglia.soglia = 3;
    soglia.prezzo = 5;
    datiOfferte::inserisciOfferta(base.dati(), soglia);

    // The record type alone does not decide: of the two lines of type 7, the article discount goes
    // and the voucher stays. An offer line goes when it carries the article's codofferta and the
    // offer works per piece; the reward of a threshold offer stays even with the same codofferta.
    const struct {
        const char* caso;
        RigaProva articolo;
        RigaProva seguente;
        bool tolta;
    } casi[] = {
        {"sconto articolo", {3, "PANE", 1, 2, 2}, {7, "SCONTO 10,00 % ART.", 0, -0.2, -0.2}, true},
        {"riga collegata", {3, "PANE", 1, 2, 2}, {6, "CAUZIONE", 1, 0.1, 0.1}, true},
        {"buono", {3, "PANE", 1, 2, 2}, {7, "BUONO SCONTO IN VALORE ", 0, -1, -1}, false},
        {"offerta a pezzo", {3, "PANE", 2, 2, 4, 1}, {4, "OFFERTA PASTA", 0, -0.4, -0.4, 1}, true},
        {"altra offerta", {3, "PANE", 2, 2, 4, 1}, {4, "OFFERTA PASTA", 0, -0.4, -0.4, 2}, false},
        {"premio a soglia", {3, "PANE", 3, 2, 6, 2}, {4, "OFFERTA PASTA", 1, -1, -1, 2}, false},
        {"articolo", {3, "PANE", 1, 2, 2}, {3, "LATTE", 1, 1, 1}, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        db::esegui(base.dati(), QStringLiteral("DELETE FROM movimenti"));
        // A third line keeps the receipt from becoming empty, which would close it, and shows that
        // the lines after the gap are renumbered.
        const RigaProva ultima{3, QStringLiteral("ULTIMA"), 1, 1, 1};
        scrivi({caso.articolo, caso.seguente, ultima});
        ASSERT_TRUE(apri());
        const Valuta prima = schermo->stato().totali.totale();
        MsgBoxScriptata msgBox;
        tocca(1);
        const QString seguente = caso.seguente.descrizione;
        const QStringList attese = caso.tolta
            ? QStringList{QStringLiteral("1 ULTIMA")}
            : QStringList{QStringLiteral("1 ") + seguente, QStringLiteral("2 ULTIMA")};
        EXPECT_EQ(righe(), attese);
        // For the per-piece offer the article's 4,00 and its -0,40 leave together, so 3,60 is
        // taken from 4,60 and 1,00 remains.
        const Valuta tolto =
            Valuta::daDouble(caso.articolo.totrig) + (caso.tolta ? Valuta::daDouble(caso.seguente.totrig) : Valuta());
        EXPECT_EQ(schermo->stato().totali.totale(), prima - tolto);
        // The screen is destroyed so that the next pass opens a new one on its own lines.
        delete schermo.data();
    }
}

TEST_F(CancellazioneSchermo, rigaCinqueDiDodici)
{
    inserisciScontrino(base.dati(), anno, 42, 12);
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    premi("suw");
    premi("suw");  // line 5 in sight
    tocca(5);
    QStringList attese;
    for (int n = 1; n <= 11; ++n) attese << QStringLiteral("%1 RIGA %2").arg(n).arg(n < 5 ? n : n + 1);
    EXPECT_EQ(righe(), attese);
    QList<int> mostrate;
    for (int n = 2; n <= 11; ++n) mostrate << n;
    EXPECT_EQ(righeMostrate(), mostrate);
    EXPECT_EQ(totale(), QStringLiteral("11,00"));
}

TEST_F(CancellazioneSchermo, unicaRigaChiudeLoScontrinoConIlSuoNumero)
{
    inserisciScontrino(base.dati(), anno, 42, 1);
    ASSERT_TRUE(apri());
    // Both frames are disabled by hand, so finding them enabled at the end proves that the removal
    // did it.
    schermo->cornice(ven02a::Cornice::rep1)->setEnabled(false);
    schermo->cornice(ven02a::Cornice::Frame2)->setEnabled(false);
    MsgBoxScriptata msgBox;
    tocca(1);
    EXPECT_TRUE(righe().isEmpty());
    // The closed state has to be in the shared state and in the store alike.
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), QStringLiteral("C"));
    // Emptying the receipt does not use up its number: it stays 42.
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_TRUE(schermo->cornice(ven02a::Cornice::rep1)->isEnabled());
    EXPECT_TRUE(schermo->cornice(ven02a::Cornice::Frame2)->isEnabled());
    EXPECT_FALSE(schermo->stato().rigaScontabile);
    EXPECT_EQ(totale(), QStringLiteral("0,00"));
}

TEST_F(CancellazioneSchermo, pagamentoEPesoNonSpostanoCioCheNonContano)
{
    scrivi({{3, QStringLiteral("PANE"), 3, 1, 3},
            {3, QStringLiteral("MORTADELLA"), 0.35, 10, 3.5},
            {17, QStringLiteral("CONTANTI"), 1, 6.5, 6.5}});
    ASSERT_TRUE(apri());
    ASSERT_EQ(totale(), QStringLiteral("6,50"));
    MsgBoxScriptata msgBox;
    // Lines are touched from the last to the first, so no removal renumbers one that is still to
    // be touched.
    tocca(3);
    EXPECT_EQ(totale(), QStringLiteral("6,50"));
    // The count is PANE's three pieces: neither the 0,35 of MORTADELLA nor the payment adds to it,
    // so it stays at 3 when they go.
    EXPECT_EQ(pezzi(), QStringLiteral("3"));
    tocca(2);
    EXPECT_EQ(totale(), QStringLiteral("3,00"));
    EXPECT_EQ(pezzi(), QStringLiteral("3"));
    tocca(1);
    EXPECT_EQ(pezzi(), QStringLiteral("0"));
    EXPECT_TRUE(righe().isEmpty());
}

TEST_F(CancellazioneSchermo, intestazioneERispostaNoNonTolgonoNulla)
{
    inserisciScontrino(base.dati(), anno, 42, 2);
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    auto* griglia = controllo<QTableView>("flex1");
    // The header has a viewport of its own; a touch there names no line and must not even raise
    // the question.
    QTest::mouseClick(griglia->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      griglia->horizontalHeader()->rect().center());
    EXPECT_TRUE(msgBox.mostrati().isEmpty());
    // The other tests set no answer and their removals go ahead, so a refusal has to be scripted.
    msgBox.rispondi(rispostaMsg::no);
    tocca(2);
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("Vuoi cancellare l'articolo RIGA 2 - prezzo 1,00 ?")});
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("1 RIGA 1"), QStringLiteral("2 RIGA 2")}));
    EXPECT_EQ(totale(), QStringLiteral("2,00"));
}

// The counters of "3 for 5,00" at 2,00 a piece count what the receipt's lines leave over a group.
TEST_F(CancellazioneSchermo, contatoriOffertaTornanoIndietro)
{
    datiOfferte::OffertaProva offerta;
    offerta.soglia = 3;
    offerta.prezzo = 5;
    datiOfferte::inserisciOfferta(base.dati(), offerta);
    // Taking pieces back below zero borrows whole groups of three. From 0, removing 2 gives -2,
    // then 1; from 1, removing 5 gives -4, then 2. The value moves in step at 2,00 a piece, so a
    // group is worth 6,00 and 0 less 4,00 becomes 2,00.
    const struct {
        double pezzi;
        double quantita;
        double attesi;
    } casi[] = {{0, 2, 1}, {2, 2, 0}, {1, 5, 2}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.quantita);
        db::esegui(base.dati(), QStringLiteral("DELETE FROM movimenti"));
        // The counters are set by hand because the lines are written straight to the store and not
        // sold. No WHERE is needed with a single offer in the table.
        db::esegui(base.dati(), QStringLiteral("UPDATE offerte SET pezzi_app = ?, sommavaloresoglia = ?"),
                   {caso.pezzi, caso.pezzi * 2});
        scrivi({{3, QStringLiteral("PASTA"), caso.quantita, 2, caso.quantita * 2, 1},
                {4, QStringLiteral("OFFERTA PASTA"), 1, -1, -1, 1}});
        ASSERT_TRUE(apri());
        MsgBoxScriptata msgBox;
        tocca(2);  // a reward counts no pieces
        EXPECT_EQ(contatoriOfferta(), std::make_pair(caso.pezzi, caso.pezzi * 2));
        tocca(1);
        EXPECT_EQ(contatoriOfferta(), std::make_pair(caso.attesi, caso.attesi * 2));
        delete schermo.data();
    }
}

// Entries and removals in any order leave the counters a recount of the remaining lines gives.
TEST_F(CancellazioneSchermo, contatoriUgualiAlRicontoDelleRighe)
{
    preparaRepartoAlimentari();
    datiOfferte::OffertaProva offerta;
    offerta.soglia = 3;
    offerta.prezzo = 5;
    datiOfferte::inserisciOfferta(base.dati(), offerta);
    const QString pasta = QStringLiteral("8001234567897");
    datiOfferte::inserisciArticolo(base.dati(), pasta, QStringLiteral("PASTA"), 2, 1);
    ASSERT_TRUE(apri());
    auto* eanw = controllo<QLineEdit>("eanw");
    const auto vendi = [&](int quantita) {
        // Typed as at the till, quantity first: "2X" and the code sells two pieces.
        eanw->setText(QStringLiteral("%1X%2").arg(quantita).arg(pasta));
        QTest::keyClick(eanw, Qt::Key_Return);
    };
    const auto riconto = [&] {
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT COALESCE(SUM(quantita), 0) FROM movimenti "
                                                "WHERE bnumer = 42 AND tiporecord = 3 AND codofferta = 1"));
        q.next();
        // Whole groups of three drop out: five pieces leave 2, worth 4,00.
        const double pezzi = std::fmod(q.value(0).toDouble(), 3);
        return std::make_pair(pezzi, pezzi * 2);
    };
    // The article's number is looked up before each touch, because sales and removals in between
    // can change which line comes first.
    const auto primaPasta = [&] {
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT MIN(bns) FROM movimenti WHERE bnumer = 42 "
                                                "AND tiporecord = 3"));
        q.next();
        return q.value(0).toInt();
    };
    MsgBoxScriptata msgBox;
    // Five pieces pass the threshold once, so the counters have already wrapped before the first
    // removal.
    for (const int quantita : {2, 2, 1}) vendi(quantita);
    ASSERT_EQ(contatoriOfferta(), riconto());
    tocca(primaPasta());
    EXPECT_EQ(contatoriOfferta(), riconto());
    vendi(1);
    vendi(2);
    EXPECT_EQ(contatoriOfferta(), riconto());
    tocca(primaPasta());
    EXPECT_EQ(contatoriOfferta(), riconto());
    // The box has also collected the removal questions, so the check looks for the error's opening
    // word instead of expecting no messages.
    EXPECT_FALSE(msgBox.testi().join(QLatin1Char('|')).contains(QStringLiteral("ATTENZIONE")))
        << msgBox.testi().join(QLatin1Char('|')).toStdString();
}

// The Dravenol printer's receipt, holding every line as it was printed, follows the removal of an article
// with its discount: the discount is sold back and then the sale voided, so its total stays the stored
// one and never dips on the way.
TEST_F(CancellazioneSchermo, dravenolRestituisceLoScontoDellArticoloTolto)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    scrivi({{3, QStringLiteral("PASTA"), 1, 3, 3},
            {7, QStringLiteral("SCONTO IN VALORE ART."), 0, -0.5, -0.5},
            {3, QStringLiteral("LATTE"), 1, 3, 3}});
    StampanteXonXoffSimulata stampante;
    // The simulated printer's path is in place before the screen opens.
    const VariabileAmbiente com("VESK_COM1", stampante.percorso().toLocal8Bit());
    ASSERT_TRUE(apri());
    DisplayStampante display(statoCondiviso());
    // The lines went straight to the store, so they are printed here to give the printer the same
    // receipt: 3,00 less 0,50 plus 3,00 makes 5,50.
    for (const int bns : {1, 2, 3}) ASSERT_TRUE(display.stampaRigaDRAVENOL(bns, false));
    // This read takes the sale's commands away, so the next one returns the removal's alone.
    const QByteArray venduto = stampante.leggi(silenzio);
    ASSERT_EQ(totaleStampato(venduto), Valuta::daCentesimi(550));

    MsgBoxScriptata msgBox;
    tocca(1);
    const QByteArray rimozione = stampante.leggi(silenzio);
    // K changes nothing, 050 sells the 0,50 back and 0M300 voids the 3,00, so the printer goes
    // from 5,50 to 6,00 and then 3,00. Voiding first would have taken it down to 2,50. The full
    // stop of "ART." is sent as a space.
    EXPECT_EQ(rimozione, QByteArray("K\"SCONTO IN VALORE ART \"050H0R0M300H0R"));
    EXPECT_EQ(righe(), QStringList{QStringLiteral("1 LATTE")});
    EXPECT_EQ(schermo->stato().totali.totale(), Valuta::daCentesimi(300));
    EXPECT_EQ(totaleStampato(venduto + rimozione), schermo->stato().totali.totale());
}

// A removal the printer does not take, or the store does not, changes neither the printer's receipt
// nor the stored one: the store fails before anything is printed, the printer before the commit.
TEST_F(CancellazioneSchermo, dravenolRimozioneNonPresaLasciaOgniRiga)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    // Written once, outside the loop: each failed removal has to leave these lines intact for the
    // next case.
    scrivi({{3, QStringLiteral("PASTA"), 1, 3, 3},
            {7, QStringLiteral("SCONTO IN VALORE ART."), 0, -0.5, -0.5},
            {3, QStringLiteral("LATTE"), 1, 3, 3}});
    StampanteXonXoffSimulata stampante;
    const struct {
        const char* nome;
        bool stampanteCollegata;
        QString messaggio;
    } casi[] = {
        {"printer off", false,
         QStringLiteral("ATTENZIONE!!! Impossibile cancellare la riga dello scontrino.\nLa stampante non ha ricevuto "
                        "la cancellazione: lo scontrino non è cambiato.")},
        {"store failing", true, QStringLiteral("ATTENZIONE!!! Impossibile cancellare la riga dello scontrino.\n")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Optional, so that the printer's path is set in the second case alone and lasts until the
        // end of that pass.
        std::optional<VariabileAmbiente> com;
        if (caso.stampanteCollegata) {
            com.emplace("VESK_COM1", stampante.percorso().toLocal8Bit());
            // The delete itself gets through; the trigger strikes when the lines that follow are
            // renumbered. It is not dropped afterwards, so this case has to stay the last one.
            db::esegui(base.dati(),
                       QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE OF bns ON movimenti "
                                      "BEGIN SELECT RAISE(ABORT, 'guasto'); END"));
        }
        ASSERT_TRUE(apri());
        // Discards whatever opening the screen sent, so the read at the end of the pass sees the
        // removal alone.
        stampante.leggi(silenzio);
        MsgBoxScriptata msgBox;
        tocca(1);
        // The question comes first and the error second, which is why the text is read from index
        // 1.
        ASSERT_EQ(msgBox.mostrati().size(), 2);
        // Only the beginning is compared, since the store's own error text may follow the line
        // break.
        EXPECT_TRUE(msgBox.testi()[1].startsWith(caso.messaggio)) << msgBox.testi()[1].toStdString();
        EXPECT_EQ(righe(),
                  (QStringList{QStringLiteral("1 PASTA"), QStringLiteral("2 SCONTO IN VALORE ART."),
                               QStringLiteral("3 LATTE")}));
        EXPECT_EQ(totale(), QStringLiteral("5,50"));
        // Three lines are still there, so the next one is number 4.
        EXPECT_EQ(statoCondiviso().numeroRiga, 4);
        EXPECT_TRUE(stampante.leggi(silenzio).isEmpty());
        delete schermo.data();
    }
}

TEST_F(CancellazioneSchermo, altriDisplayMostranoLaRigaTolta)
{
    statoCondiviso().tipoStampante = TipoStampante::orviControllo;
    scrivi({{3, QStringLiteral("PANE  "), 1, 2, 2}, {3, QStringLiteral("LATTE"), 1, 1, 1}});
    ASSERT_TRUE(apri());
    DisplayRegistrato display;
    schermo->impostaDisplay(&display);
    MsgBoxScriptata msgBox;
    tocca(1);
    // The description arrives without its trailing spaces, and the amount is the line's total with
    // the sign turned.
    EXPECT_EQ(display.chiamate, QStringList{QStringLiteral("ORVIZIR PANE -2")});
    // The fixture's screen outlives this local display, so the pointer is withdrawn before the
    // display is destroyed.
    schermo->impostaDisplay(nullptr);
}

// A failure in the middle of the removal leaves everything as it was.
TEST_F(CancellazioneSchermo, guastoARimozioneIniziataNonCambiaNulla)
{
    inserisciScontrino(base.dati(), anno, 42, 4);
    ASSERT_TRUE(apri());
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE OF bns ON movimenti "
                              "BEGIN SELECT RAISE(ABORT, 'guasto'); END"));
    MsgBoxScriptata msgBox;
    tocca(2);
    ASSERT_EQ(msgBox.mostrati().size(), 2);
    EXPECT_TRUE(msgBox.testi()[1].startsWith(QStringLiteral("ATTENZIONE!!! Impossibile cancellare la riga")));
    EXPECT_EQ(righe().size(), 4);
    EXPECT_EQ(righe()[1], QStringLiteral("2 RIGA 2"));
    // Screen and shared state are checked as well as the store: they must not run ahead of a
    // removal that was rolled back.
    EXPECT_EQ(totale(), QStringLiteral("4,00"));
    EXPECT_EQ(pezzi(), QStringLiteral("4"));
    EXPECT_EQ(righeMostrate(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(statoCondiviso().numeroRiga, 5);
}

TEST_F(CancellazioneSchermo, inRichiamoLaGrigliaNonToglieNiente)
{
    inserisciScontrino(base.dati(), anno, 42, 2);
    ASSERT_TRUE(apri());
    schermo->stato().richiamoUltimoScontrino = true;
    MsgBoxScriptata msgBox;
    tocca(1);
    // While the last receipt is recalled the touch is ignored before the question, not refused
    // after it.
    EXPECT_TRUE(msgBox.mostrati().isEmpty());
    EXPECT_EQ(righe().size(), 2);
    schermo->stato().richiamoUltimoScontrino = false;
}

// The value counted follows the threshold value when the offer has one; offers of free pieces
// count no value, and an offer without a threshold has no counters to take back.
TEST(StornaContatoriOfferta, valoreESogliaPerTipoDiOfferta)
{
    // In "soglia valore" the pieces go from 1 to -1 and, with 3 added, to 2; the value goes from
    // 4,00 to -2,00 and, with the threshold value of 10,00 added, to 8,00. A Null value counts as
    // zero: 0 less 4,00 becomes 6,00. A weight of 0,35 rounds to no pieces, yet its 0,70 still
    // leaves the value, 2,00 becoming 1,30.
    const struct {
        const char* caso;
        double soglia;
        double omaggio;
        std::optional<double> sogliav;
        double pezzi;
        std::optional<Valuta> valore;
        double quantita;
        Valuta totale;
        // Empty when the offer has no threshold, and so no counters to write back.
        std::optional<ContatoriOfferta> attesi;
    } casi[] = {
        {"soglia valore", 3, 0, 10.0, 1, Valuta::daUnita(4), 2, Valuta::daUnita(6),
         ContatoriOfferta{2, Valuta::daUnita(8)}},
        {"valore Null", 3, 0, 10.0, 2, std::nullopt, 2, Valuta::daUnita(4), ContatoriOfferta{0, Valuta::daUnita(6)}},
        {"omaggio", 3, 1, std::nullopt, 1, Valuta::daUnita(5), 2, Valuta::daUnita(4),
         ContatoriOfferta{2, Valuta::daUnita(5)}},
        {"peso arrotondato", 3, 0, std::nullopt, 1, Valuta::daUnita(2), 0.35, Valuta::daCentesimi(70),
         ContatoriOfferta{1, Valuta::daCentesimi(130)}},
        {"per pezzo", 0, 0, std::nullopt, 0, std::nullopt, 2, Valuta::daUnita(4), std::nullopt},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        Offerta offerta;
        offerta.soglia = caso.soglia;
        offerta.omaggio = caso.omaggio;
        offerta.sogliav = caso.sogliav;
        offerta.pezziApp = caso.pezzi;
        offerta.sommaValoreSoglia = caso.valore;
        const auto contatori = stornaContatoriOfferta(offerta, caso.quantita, caso.totale, Valuta::daUnita(2));
        // An assertion that stops the test, because both optionals are dereferenced below.
        ASSERT_EQ(contatori.has_value(), caso.attesi.has_value());
        if (!contatori) continue;
        EXPECT_EQ(contatori->pezziApp, caso.attesi->pezziApp);
        EXPECT_EQ(contatori->sommaValoreSoglia, caso.attesi->sommaValoreSoglia);
    }
}

}  // namespace
