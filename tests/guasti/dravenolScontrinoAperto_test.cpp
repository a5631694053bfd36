// A Dravenol receipt open on the printer while it is rung up, its journal row naming it from its first
// live line: whatever the operator does to the receipt meanwhile (lines removed, a discount, the
// receipt cancelled, the till restarted or killed, the printer switched off and on, other prints
// tried), once the few presses that end what the till holds are made, every receipt the printer ended
// is a stored one at its total, every sale is booked once, the printer holds nothing open and the
// journal is empty.
#include "cassaGuasti.h"
#include "datiOccupati.h"
#include "esecuzioneCaso.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/pannelloIntestatario.h"
#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace giroGuasti {
namespace {

struct Banco {
    CassaGuasti& cassa;
    GuastiXonXoff& guasti;
    Istantanea istantanea = {};
    bool ucciso = false;
    int scelta = 0;  // the reprint menu's choice
    bool riprova = false;  // Sì at the retry question
    qint64 intero = 0;     // cents: the receipt whole, as the operator reads it on the screen; 0 for any
};

using Passo = std::function<void(Banco&)>;

Passo vendi(const char* importo)
{
    return [importo](Banco& b) {
        b.cassa.digita(QString::fromLatin1(importo));
        b.cassa.premi("rep1");
    };
}

Passo premi(const char* tasto)
{
    return [tasto](Banco& b) { b.cassa.premi(tasto); };
}

// The line `bns` touched in the receipt's grid; the operator says Sì to its removal.
Passo togli(int bns)
{
    return [bns](Banco& b) {
        auto* griglia = b.cassa.vendita()->findChild<QTableView*>(QStringLiteral("flex1"));
        ASSERT_TRUE(griglia);
        for (int r = 0; r < griglia->model()->rowCount(); ++r) {
            if (griglia->model()->index(r, ModelloRigheScontrino::colonnaBns).data().toInt() != bns) continue;
            const QModelIndex cella = griglia->model()->index(r, ModelloRigheScontrino::colonnaDescrizione);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
            return;
        }
        ADD_FAILURE() << "line " << bns << " not shown";
    };
}

// The till stopped and started on the database as it stands.
const Passo riavvio = [](Banco& b) {
    Istantanea adesso;
    adesso.prendi(b.cassa.cartellaBase());
    b.cassa.riavvia(adesso);
};

const Passo spentaEAccesa = [](Banco& b) {
    b.cassa.xonXoff->spegni();
    b.cassa.xonXoff->accendi();
};

// The next step runs with the till killed at the port's pause `pausa`, then started again on the
// database as it stood then.
Passo uccisaAllaPausa(int pausa, Passo passo)
{
    return [pausa, passo](Banco& b) {
        b.ucciso = false;
        b.guasti.allArrivo = [&b] {
            b.istantanea.prendi(b.cassa.cartellaBase());
            b.guasti.rifiutaTutto();
            b.ucciso = true;
        };
        b.guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        passo(b);
        EXPECT_TRUE(b.guasti.colpito()) << "the kill never struck";
        b.guasti.sana();
        if (b.ucciso) b.cassa.riavvia(b.istantanea);
    };
}

// The next step with the printer's line held from the port's pause `pausa` until the till gave up.
Passo tenutaAllaPausa(int pausa, Passo passo)
{
    return [pausa, passo](Banco& b) {
        b.guasti.arma(Guasto::silenzio, pausa, QString(), 1, false);
        passo(b);
        EXPECT_TRUE(b.guasti.colpito()) << "the line was never held";
        b.guasti.sana();
    };
}

// The form of type `Form` opened by `tasto` from the payment panel, its first customer touched, CONFERMA.
template <typename Form>
Passo formDelCliente(const char* tasto)
{
    return [tasto](Banco& b) {
        b.cassa.premi("pagam");
        b.cassa.premi(tasto);
        auto* form = qobject_cast<Form*>(CassaGuasti::finestra(Form::staticMetaObject.className()));
        if (!form) return;
        QTableView* clienti = form->pannello().flex1();
        if (clienti->model()->rowCount() > 0)
            QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {},
                              clienti->visualRect(clienti->model()->index(0, 1)).center());
        b.cassa.premiIn(form, "CONFERMA");
        if (QWidget* aperto = CassaGuasti::finestra(Form::staticMetaObject.className())) aperto->close();
    };
}

Passo ristampa(int scelta)
{
    return [scelta](Banco& b) {
        b.scelta = scelta;
        b.cassa.premi("ristampa");
    };
}

Passo movimento(const char* tasto)
{
    return [tasto](Banco& b) {
        b.cassa.premi(tasto);
        b.cassa.digita(QStringLiteral("5000"));
        b.cassa.premi("ci");
        b.cassa.premi(tasto);
    };
}

struct Storia {
    const char* nome;
    QList<Passo> passi;
    bool scontoArticolo = false;  // the article discount by value, 0,50, is on
    std::function<void(const QSqlDatabase&)> prepara = {};  // what the shop's data hold besides
    qint64 intero = 0;  // cents: the receipt whole, which the operator compares with the paper
};

// The rule of the article discount by value: 0,50 off the last line, every day.
void consentiScontoArticolo(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("DELETE FROM funzioni WHERE codice = 5"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO funzioni (codice, soglia, data_in, data_fi) "
                              "VALUES (5, 0.5, '2000-01-01 00:00:00', '2099-12-31 00:00:00')"));
}

// Every stored line, [receipt kind total mark], for a story that broke an invariant.
QString righeRegistrate(const QSqlDatabase& dati)
{
    QString t;
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT bnumer, tiporecord, totrig, bflag1 FROM movimenti "
                                        "ORDER BY bnumer, bns"));
    while (q.next())
        t += QStringLiteral(" [%1 %2 %3 %4]")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return t;
}

// The operator's answer to box `r`: the reprint menu's choice, the truth about the paper and the printer,
// No to the retry, otherwise the box's first key.
int risposta(const RichiestaMsgBox& r, Banco& b)
{
    b.guasti.alPrimoMessaggio();
    if (r.prompt.contains(QStringLiteral("Scegliere una delle operazioni"))) return b.scelta;
    if (const std::optional<int> vera = rigaVera(r, b.guasti)) return *vera;
    if (domandaDiRiprova(r.prompt)) return b.riprova ? int(rispostaMsg::si) : int(rispostaMsg::no);
    // Whole: the printer ended the receipt with every line, at its total on the screen.
    if (chiedeSeUscitoIntero(r.prompt)) {
        for (const DocumentoDelDispositivo& d : b.guasti.documentiDa(0))
            if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale && (b.intero == 0 || d.totale == b.intero))
                return int(rispostaMsg::si);
        return int(rispostaMsg::no);
    }
    // Ended by the forced close: the printer ended the receipt, whatever it held of it.
    if (chiedeSeChiusoDallaForzata(r.prompt)) {
        for (const DocumentoDelDispositivo& d : b.guasti.documentiDa(0))
            if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
        return int(rispostaMsg::no);
    }
    if (chiedeSeAncoraAperto(r.prompt))
        return b.guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
    return insiemePulsanti(r.stile).pulsanti.first().codice;
}

void racconta(const Storia& s)
{
    SCOPED_TRACE(s.nome);
    CassaGuasti cassa(4);
    ASSERT_TRUE(cassa.avviata());
    GuastiXonXoff guasti(*cassa.xonXoff);
    Banco banco{cassa, guasti};
    banco.intero = s.intero;
    cassa.risponditore = [&banco](const RichiestaMsgBox& r) { return risposta(r, banco); };
    if (s.scontoArticolo) consentiScontoArticolo(cassa.dati());
    if (s.prepara) s.prepara(cassa.dati());
    cassa.vendita();
    const Bilancio prima = bilancio(cassa.dati(), false);
    const int segno = guasti.segno();
    for (const Passo& passo : s.passi) {
        passo(banco);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The few presses that end what is left: the panel's retry and forced close, the sale's payment.
    const auto pannello = [&] {
        for (const char* tasto : {"MyButton2", "MyButton1"})
            if (documentoSulDispositivo(cassa.dati())) cassa.premi(tasto);
    };
    if (cassa.stato().statoScontrinoCorrente != statoScontrino::aperto) pannello();
    if (cassa.stato().statoScontrinoCorrente == statoScontrino::aperto) cassa.premi("contanti");
    pannello();
    const QStringList violati =
        invarianti(cassa, guasti, prima, segno, Documento::scontrinoCartaEContanti, Riferimento());
    EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char(10)).toStdString() << '\n'
                                   << guasti.presiDa(segno).toStdString() << '\n'
                                   << cassa.detti.join(QLatin1Char(10)).toStdString() << "\nsale "
                                   << cassa.stato().statoScontrinoCorrente.toStdString() << ", receipt "
                                   << cassa.stato().numeroDocumento << ", stored:"
                                   << righeRegistrate(cassa.dati()).toStdString();
}

// What holds: lines removed, restarts, a kill or a held line at a removal or at the closing part, and
// the prints the printer cannot take while the receipt is open, refused.
TEST(DravenolScontrinoAperto, righeRiavviiEGuastiTengonoIlConto)
{
    const Storia storie[] = {
        {"a line removed", {vendi("200"), vendi("300"), togli(1)}},
        {"every line removed, then another line", {vendi("200"), togli(1), vendi("400")}},
        {"CONTANTI, then the next receipt", {vendi("200"), premi("contanti"), vendi("400")}},
        {"a restart between lines", {vendi("200"), riavvio, vendi("300")}},
        {"a restart, a line removed", {vendi("200"), vendi("300"), riavvio, togli(2)}},
        {"killed within a removal", {vendi("200"), vendi("300"), uccisaAllaPausa(1, togli(2))}},
        {"killed within a removal, more lines",
         {vendi("200"), vendi("300"), uccisaAllaPausa(1, togli(2)), vendi("400")}},
        {"line held at a removal", {vendi("200"), vendi("300"), tenutaAllaPausa(1, togli(2))}},
        {"line held at the closing part", {vendi("200"), tenutaAllaPausa(1, premi("contanti"))}},
        {"line held at the closing part, off and on",
         {vendi("200"), tenutaAllaPausa(1, premi("contanti")), spentaEAccesa}},
        {"killed at the closing part", {vendi("200"), uccisaAllaPausa(1, premi("contanti"))}},
        {"killed at the closing part, off and on",
         {vendi("200"), uccisaAllaPausa(1, premi("contanti")), spentaEAccesa}},
        {"invoice form", {vendi("200"), formDelCliente<cli04>("stampaFattura")}},
        {"pre-bill", {vendi("200"), ristampa(1)}},
        {"non-fiscal receipt", {vendi("200"), ristampa(7)}},
        {"deposit", {vendi("200"), movimento("versamento")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// The panel's forced close of the receipt open on the printer, no line stopped: the printer ends it in
// cash ("1T"), so the sale is booked as a receipt paid in cash, with its total, as CONTANTI books it.
TEST(DravenolScontrinoAperto, chiusuraForzataRegistraLoScontrinoConIlSuoTotale)
{
    const Storia storie[] = {
        {"forced close while open", {vendi("200"), premi("MyButton1")}},
        {"forced close while open, then a line", {vendi("200"), premi("MyButton1"), vendi("300")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// A cancelled sale whose receipt the printer holds open with its lines: no receipt of it may end on the
// printer as a sale, and the next receipt must not be locked out.
TEST(DravenolScontrinoAperto, scontrinoAnnullatoNonFinisceVenduto)
{
    const Storia storie[] = {
        {"the receipt cancelled", {vendi("200"), vendi("300"), premi("annSco")}},
        {"the receipt cancelled, then the next receipt", {vendi("200"), premi("annSco"), vendi("400")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// A sale booked on the customer's credit whose receipt the printer holds open: the credit must not close
// the sale while the fiscal receipt stays open with its lines.
TEST(DravenolScontrinoAperto, venditaACreditoConScontrinoAperto)
{
    racconta({"sale on customer credit", {vendi("200"), formDelCliente<cli05>("MyButton3")}});
}

// The till killed within the first live line (after the printer took "K"), started again: CONTANTI,
// the operator answering truthfully, must end one receipt at the stored total and leave nothing open.
TEST(DravenolScontrinoAperto, uccisaNellaPrimaRigaPoiContanti)
{
    racconta({"killed within the first line", {uccisaAllaPausa(1, vendi("200"))}});
}

}  // namespace
}  // namespace giroGuasti

namespace giroGuasti {
namespace {

Passo paga(const char* importo, const char* tasto)
{
    return [importo, tasto](Banco& b) {
        b.cassa.premi("pagam");
        b.cassa.digita(QString::fromLatin1(importo));
        b.cassa.premi(tasto);
    };
}

Passo digitaSoltanto(const char* testo)
{
    return [testo](Banco& b) { b.cassa.digita(QString::fromLatin1(testo)); };
}

// The last line's discount by value, as its rule fixes it.
const Passo scontoValore = [](Banco& b) { b.cassa.premi("scontoVal1"); };

// The panel's retry in each state of the receipt open on the printer, a restart between: it prints the
// receipt as its payment does, or refuses, and what is left is ended by the usual presses.
TEST(DravenolScontrinoAperto, riprovaDelPannelloInOgniStato)
{
    const Storia storie[] = {
        {"retry while open", {vendi("200"), premi("MyButton2")}},
        {"retry while open, restart", {vendi("200"), riavvio, premi("MyButton2")}},
        {"retry, line held", {vendi("200"), tenutaAllaPausa(1, vendi("300")), premi("MyButton2")}},
        {"retry, line held, restart", {vendi("200"), tenutaAllaPausa(1, vendi("300")), riavvio, premi("MyButton2")}},
        {"retry, lost", {vendi("200"), spentaEAccesa, premi("MyButton1"), premi("MyButton2")}},
        {"retry, lost, restart", {vendi("200"), spentaEAccesa, premi("MyButton1"), riavvio, premi("MyButton2")}},
        {"retry, closing part held", {vendi("200"), tenutaAllaPausa(1, premi("contanti")), premi("MyButton2")}},
        {"retry, closing part held, restart",
         {vendi("200"), tenutaAllaPausa(1, premi("contanti")), riavvio, premi("MyButton2")}},
        {"retry, lost, cash typed",
         {vendi("200"), spentaEAccesa, premi("MyButton1"), digitaSoltanto("5000"), premi("MyButton2")}},
        {"retry, lost, card on the panel",
         {vendi("200"), spentaEAccesa, premi("MyButton1"), paga("100", "pagBan"), premi("MyButton2")}},
        {"card on the panel in full, forced close", {vendi("200"), paga("200", "pagBan"), premi("MyButton1")}},
        {"lost, ANNULLA", {vendi("200"), spentaEAccesa, premi("MyButton1"), premi("annSco")}},
        {"lost, restart, ANNULLA", {vendi("200"), spentaEAccesa, premi("MyButton1"), riavvio, premi("annSco")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// A card amount short of the total entered on the payment panel, then the forced close ends the receipt on
// the printer in cash: that receipt must be booked.
TEST(DravenolScontrinoAperto, cartaImmessaPoiChiusuraForzata)
{
    const Storia storie[] = {
        {"card on the panel, forced close", {vendi("200"), paga("100", "pagBan"), premi("MyButton1")}},
        {"card on the panel, restart, forced close", {vendi("200"), paga("100", "pagBan"), riavvio, premi("MyButton1")}},
        {"retry, open, card on the panel", {vendi("200"), paga("100", "pagBan"), premi("MyButton2")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// The removal of a line with its discount stopped halfway: the printer took the discount given back but
// not the void, or nothing past the clear. What the printer took stands: the rest of the removal goes
// before the closing part, and the receipt the printer ends is the one stored.
TEST(DravenolScontrinoAperto, rimozioneFermataAMeta)
{
    const auto pastaScontataELatte = QList<Passo>{vendi("1250"), scontoValore, vendi("300")};
    const Storia storie[] = {
        {"held before the void", pastaScontataELatte + QList<Passo>{tenutaAllaPausa(2, togli(1))}, true},
        {"held before the void, restart", pastaScontataELatte + QList<Passo>{tenutaAllaPausa(2, togli(1)), riavvio},
         true},
        {"held before the void, retry",
         pastaScontataELatte + QList<Passo>{tenutaAllaPausa(2, togli(1)), premi("MyButton2")}, true},
        {"held before the discount given back", pastaScontataELatte + QList<Passo>{tenutaAllaPausa(1, togli(1))}, true},
        {"held before the void, forced close",
         pastaScontataELatte + QList<Passo>{tenutaAllaPausa(2, togli(1)), premi("MyButton1")}, true},
        {"held before the void, restart, forced close",
         pastaScontataELatte + QList<Passo>{tenutaAllaPausa(2, togli(1)), riavvio, premi("MyButton1")}, true},
    };
    for (const Storia& s : storie) racconta(s);
}

// The removal killed at each of its pauses, started again, then a new line sold (alike the ones left, or
// not), then CONTANTI or the forced close: the receipt the printer ends is the one stored.
// Disabled: a fault found and not yet mended (a removal the printer took in part is lost with the till).
TEST(DravenolScontrinoAperto, rimozioneUccisaAMetaPoiUnaRiga)
{
    const auto pastaScontataELatte = QList<Passo>{vendi("1250"), scontoValore, vendi("300")};
    const auto treUguali = QList<Passo>{vendi("200"), vendi("200"), vendi("200")};
    const Storia storie[] = {
        {"discounted, killed at 1, a line", pastaScontataELatte + QList<Passo>{uccisaAllaPausa(1, togli(1)), vendi("300")},
         true},
        {"discounted, killed at 2", pastaScontataELatte + QList<Passo>{uccisaAllaPausa(2, togli(1))}, true},
        {"discounted, killed at 2, a line", pastaScontataELatte + QList<Passo>{uccisaAllaPausa(2, togli(1)), vendi("300")},
         true},
        {"discounted, killed at 2, a line, forced close",
         pastaScontataELatte + QList<Passo>{uccisaAllaPausa(2, togli(1)), vendi("300"), premi("MyButton1")}, true},
        {"discounted, killed at 1, a line, retry",
         pastaScontataELatte + QList<Passo>{uccisaAllaPausa(1, togli(1)), vendi("1250"), premi("MyButton2")}, true},
        {"alike, killed at 1, a line alike", treUguali + QList<Passo>{uccisaAllaPausa(1, togli(2)), vendi("200")}},
        {"alike, killed at 1, a line alike, forced close",
         treUguali + QList<Passo>{uccisaAllaPausa(1, togli(2)), vendi("200"), premi("MyButton1")}},
        {"alike, killed at 1, restart, a line alike, retry",
         treUguali + QList<Passo>{uccisaAllaPausa(1, togli(3)), riavvio, vendi("200"), premi("MyButton2")}},
    };
    for (const Storia& s : storie) racconta(s);
}

// A removal killed once the printer took the void (a line of 3,00, or one of three lines alike), or, among lines
// alike, the last with a discount killed at the first pause; started again, a line sold or not, then CONTANTI
// or the forced close: the receipt the printer ends is the one stored.
// Disabled: a fault found and not yet mended (a removal the printer took is lost with the till).
TEST(DravenolScontrinoAperto, rimozioneUccisaDopoLoStorno)
{
    const auto uguali = QList<Passo>{vendi("200"), vendi("200"), vendi("200"), scontoValore};
    const auto alike = QList<Passo>{vendi("200"), vendi("200"), vendi("200")};
    const Storia storie[] = {
        {"unlike, killed at 2 removing the last, CONTANTI",
         {vendi("200"), vendi("300"), uccisaAllaPausa(2, togli(2))}},
        {"alike, killed at 2 removing the middle, CONTANTI", alike + QList<Passo>{uccisaAllaPausa(2, togli(2))}},
        {"alike, killed at 2 removing the middle", alike + QList<Passo>{uccisaAllaPausa(2, togli(2)), vendi("200")}},
        {"alike discounted, killed at 1", uguali + QList<Passo>{uccisaAllaPausa(1, togli(3)), vendi("200")}, true},
        {"alike discounted, killed at 1, forced close",
         uguali + QList<Passo>{uccisaAllaPausa(1, togli(3)), vendi("200"), premi("MyButton1")}, true},
    };
    for (const Storia& s : storie) racconta(s);
}

// Every line removed from the receipt open on the printer, then the forced close or CONTANTI: the receipt
// the printer ends at 0,00 is stored as such.
TEST(DravenolScontrinoAperto, righeTuttoTolteOgniChiusura)
{
    const Storia storie[] = {
        {"every line removed, forced close", {vendi("200"), togli(1), premi("MyButton1")}},
        {"every line removed, restart, forced close", {vendi("200"), togli(1), riavvio, premi("MyButton1")}},
        {"every line removed, CONTANTI", {vendi("200"), togli(1), premi("contanti")}},
        {"every line removed, restart, CONTANTI", {vendi("200"), togli(1), riavvio, premi("contanti")}},
    };
    for (const Storia& s : storie) racconta(s);
}

}  // namespace
}  // namespace giroGuasti

namespace giroGuasti {
namespace {

// Whether the sale screen shows the receipt as stored: its grid's lines (number and total) and its total box.
const Passo schermoComeRegistrato = [](Banco& b) {
    const StatoCondiviso& c = b.cassa.stato();
    if (c.statoScontrinoCorrente != statoScontrino::aperto) return;
    QSqlQuery q = db::esegui(b.cassa.dati(),
                             QStringLiteral("SELECT bns, totrig FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                            "AND tiporecord < 13 ORDER BY bns"),
                             {c.annoLavoro, c.numeroDocumento});
    QStringList registrate;
    qint64 totale = 0;
    while (q.next()) {
        const qint64 centesimi = std::llround(q.value(1).toDouble() * 100);
        totale += centesimi;
        registrate << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(centesimi);
    }
    auto* griglia = b.cassa.vendita()->findChild<QTableView*>(QStringLiteral("flex1"));
    ASSERT_TRUE(griglia);
    QStringList mostrate;
    for (int r = 0; r < griglia->model()->rowCount(); ++r) {
        const auto cella = [&](int colonna) { return griglia->model()->index(r, colonna).data().toString(); };
        if (cella(ModelloRigheScontrino::colonnaTipoRecord).toInt() >= tipoRecord::totale) continue;
        mostrate << QStringLiteral("%1:%2")
                        .arg(cella(ModelloRigheScontrino::colonnaBns).toInt())
                        .arg(std::llround(leggiNumero(cella(ModelloRigheScontrino::colonnaTotale)).value_or(-1) * 100));
    }
    const QString box = b.cassa.vendita()->findChild<QLabel*>(QStringLiteral("totcow"))->text();
    EXPECT_EQ(mostrate, registrate) << "the grid's lines against the stored ones";
    EXPECT_EQ(std::llround(leggiNumero(box).value_or(0) * 100), totale)
        << "the total box \"" << box.toStdString() << "\" against the stored lines";
};

// `passi`, each followed by the screen's check.
QList<Passo> guardandoLoSchermo(const QList<Passo>& passi)
{
    QList<Passo> guardati;
    for (const Passo& p : passi) guardati << p << schermoComeRegistrato;
    return guardati;
}

// The next step with the till's database held by another process from the port's pause `pausa` to its end.
Passo occupatiAllaPausa(int pausa, Passo passo)
{
    return [pausa, passo](Banco& b) {
        std::optional<DatiOccupati> occupati;
        b.guasti.allArrivo = [&] { occupati.emplace(b.cassa.cartellaBase() + QStringLiteral("/dati.mdb")); };
        b.guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        passo(b);
        EXPECT_TRUE(b.guasti.colpito()) << "the database was never taken";
        b.guasti.sana();
        b.guasti.allArrivo = {};
    };
}

Passo leggi(const QString& codice)
{
    return [codice](Banco& b) {
        b.cassa.digita(codice);
        QTest::keyClick(b.cassa.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
    };
}

const QString eanRiso = QStringLiteral("8009999999991");

// RISO at 2,00 in an offer of 10% off each piece: a sale line and its offer line of -0,20.
void risoInOfferta(const QSqlDatabase& dati)
{
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, ora_fine, "
                       "prezzo, soglia, omaggio, sconto, scoval, soloclienti, pezzi_app, sommavaloresoglia) "
                       "VALUES (3, 'OFFERTA RISO', '2024-05-01 00:00:00', '2024-05-31 00:00:00', "
                       "'1899-12-30 00:00:00', '1899-12-30 23:59:59', 2, 0, 0, 10, 0, '0', 0, 0)"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub, tipart, codrep, ivart, numpro) "
                              "VALUES (?, 'RISO', 2, 0, 1, 22, 3)"),
               {eanRiso});
}

// A removal of each shape: the sale before it, the line removed, its pauses (the clear, then one for each
// command of the removal).
struct FormaRimozione {
    const char* nome;
    QList<Passo> vendita;
    int riga;
    int pause;
    bool scontoArticolo = false;
    std::function<void(const QSqlDatabase&)> prepara = {};
};

const QList<FormaRimozione>& formeRimozione()
{
    static const auto dueRighe = QList<Passo>{vendi("200"), vendi("300")};
    static const auto treUguali = QList<Passo>{vendi("200"), vendi("200"), vendi("200")};
    static const QList<FormaRimozione> forme{
        {"plain, last", dueRighe, 2, 2},
        {"plain, first", dueRighe, 1, 2},
        {"with its discount", {vendi("1250"), scontoValore, vendi("300")}, 1, 3, true},
        {"alike, first", treUguali, 1, 2},
        {"alike, middle", treUguali, 2, 2},
        {"alike, last", treUguali, 3, 2},
        {"offer line", {vendi("300"), leggi(eanRiso)}, 2, 3, false, risoInOfferta},
        {"void line", {vendi("200"), vendi("300"), premi("storno"), vendi("200")}, 3, 2},
        {"return line", {vendi("200"), premi("resoMerce"), vendi("100")}, 2, 2},
        {"only line", {vendi("200")}, 1, 2},
    };
    return forme;
}

// A removal of each shape killed at each of its pauses, then each next step, the screen checked after every
// step: a plain line (last, first), a line with its article discount, lines alike (first, middle, last), a
// line with its offer's per-piece discount, a void or return line, the receipt's only line. One shape a test,
// so that ctest runs them side by side.
class RimozioneUccisa : public ::testing::TestWithParam<int> {};

TEST_P(RimozioneUccisa, inOgniPasso)
{
    const FormaRimozione& f = formeRimozione().at(GetParam());
    const std::pair<const char*, QList<Passo>> dopo[] = {
        {"CONTANTI", {}},           {"retry", {premi("MyButton2")}}, {"forced close", {premi("MyButton1")}},
        {"a line", {vendi("400")}}, {"another removal", {togli(1)}},
    };
    for (int pausa = 1; pausa <= f.pause; ++pausa)
        for (const auto& [passo, seguito] : dopo) {
            // The only line gone, there is no other to remove.
            if (f.vendita.size() == 1 && std::string(passo) == "another removal") continue;
            const std::string nome = std::string(f.nome) + ", killed at " + std::to_string(pausa) + ", " + passo;
            racconta({nome.c_str(),
                      guardandoLoSchermo(f.vendita + QList<Passo>{uccisaAllaPausa(pausa, togli(f.riga))} + seguito),
                      f.scontoArticolo, f.prepara});
        }
}

INSTANTIATE_TEST_SUITE_P(DravenolScontrinoAperto, RimozioneUccisa,
                         ::testing::Range(0, int(formeRimozione().size())));

// A removal whose rest waits (held before the void), then: a second removal, a line, a restart, the rest
// held or killed again, the database busy as the store follows the printer.
TEST(DravenolScontrinoAperto, restoDellaRimozioneInAttesa)
{
    const auto pastaScontataEDue = QList<Passo>{vendi("1250"), scontoValore, vendi("300"), vendi("200")};
    const auto tenuta = QList<Passo>{tenutaAllaPausa(2, togli(1))};
    const Storia storie[] = {
        {"a second removal", pastaScontataEDue + tenuta + QList<Passo>{togli(3)}, true},
        {"the same line removed again", pastaScontataEDue + tenuta + QList<Passo>{togli(1)}, true},
        {"a line", pastaScontataEDue + tenuta + QList<Passo>{vendi("400")}, true},
        {"restart, a second removal", pastaScontataEDue + tenuta + QList<Passo>{riavvio, togli(3)}, true},
        {"restart, retry", pastaScontataEDue + tenuta + QList<Passo>{riavvio, premi("MyButton2")}, true},
        {"held again at the rest", pastaScontataEDue + tenuta + QList<Passo>{tenutaAllaPausa(1, premi("contanti"))},
         true},
        {"held again at the rest, forced close",
         pastaScontataEDue + tenuta + QList<Passo>{tenutaAllaPausa(1, premi("contanti")), premi("MyButton1")}, true},
        {"killed at the rest", pastaScontataEDue + tenuta + QList<Passo>{uccisaAllaPausa(1, premi("contanti"))}, true},
        {"killed after the rest", pastaScontataEDue + tenuta + QList<Passo>{uccisaAllaPausa(2, premi("contanti"))},
         true},
        {"busy after the rest", pastaScontataEDue + tenuta + QList<Passo>{occupatiAllaPausa(2, premi("contanti"))},
         true},
        {"busy after the rest, restart",
         pastaScontataEDue + tenuta + QList<Passo>{occupatiAllaPausa(2, premi("contanti")), riavvio}, true},
        {"busy after the void", pastaScontataEDue + QList<Passo>{occupatiAllaPausa(3, togli(1))}, true},
        {"busy after the void, a line", pastaScontataEDue + QList<Passo>{occupatiAllaPausa(3, togli(1)), vendi("400")},
         true},
        {"busy after the void, restart", pastaScontataEDue + QList<Passo>{occupatiAllaPausa(3, togli(1)), riavvio},
         true},
    };
    for (const Storia& s : storie) racconta({s.nome, guardandoLoSchermo(s.passi), s.scontoArticolo});
}

// The rest of a removal the printer stopped at goes unasked to a printer switched off and on: nothing ends, 5,00
// booked.
TEST(DravenolScontrinoAperto, restoDellaRimozioneAStampanteSpentaEAccesa)
{
    const auto pastaScontataEDue = QList<Passo>{vendi("1250"), scontoValore, vendi("300"), vendi("200")};
    const auto tenutaPoiSpenta = QList<Passo>{tenutaAllaPausa(2, togli(1)), spentaEAccesa};
    const Storia storie[] = {
        {"held before the void, off and on, CONTANTI", pastaScontataEDue + tenutaPoiSpenta, true},
        {"held before the void, off and on, restart", pastaScontataEDue + tenutaPoiSpenta + QList<Passo>{riavvio},
         true},
        {"held before the void, off and on, retry",
         pastaScontataEDue + tenutaPoiSpenta + QList<Passo>{premi("MyButton2")}, true},
    };
    for (const Storia& s : storie) racconta(s);
}

// A removal the printer took nothing of, then switched off and on: the closing part goes unasked, 5,00 booked.
TEST(DravenolScontrinoAperto, rimozioneNonPresaAStampanteSpentaEAccesa)
{
    const Storia storie[] = {
        {"held after the clear, off and on, CONTANTI",
         {vendi("200"), vendi("300"), tenutaAllaPausa(1, togli(1)), spentaEAccesa}},
        {"held after the clear, off and on, restart",
         {vendi("200"), vendi("300"), tenutaAllaPausa(1, togli(1)), spentaEAccesa, riavvio}},
    };
    for (const Storia& s : storie) racconta(s);
}

// Right after the key that pays: the sale is closed and the journal holds nothing.
const Passo pagataDalTasto = [](Banco& b) {
    EXPECT_NE(b.cassa.stato().statoScontrinoCorrente, statoScontrino::aperto) << "the payment did not close the sale";
    EXPECT_FALSE(documentoSulDispositivo(b.cassa.dati())) << "the journal still holds the receipt";
};

// A removal (or a line) killed, the operator's answer truthful: CONTANTI, or the card on the panel and its print
// key, end the receipt (the card key only fills its box).
TEST(DravenolScontrinoAperto, rimozioneUccisaPoiIlPagamentoChiude)
{
    const auto dueRighe = QList<Passo>{vendi("200"), vendi("300")};
    const Storia storie[] = {
        {"killed before the void, CONTANTI",
         dueRighe + QList<Passo>{uccisaAllaPausa(1, togli(1)), premi("contanti"), pagataDalTasto}},
        {"killed after the void, CONTANTI",
         dueRighe + QList<Passo>{uccisaAllaPausa(2, togli(1)), premi("contanti"), pagataDalTasto}},
        {"killed after the void, card",
         dueRighe + QList<Passo>{uccisaAllaPausa(2, togli(1)), paga("300", "pagBan"), premi("stampa"), pagataDalTasto}},
        {"a line killed after it went, CONTANTI",
         {vendi("200"), uccisaAllaPausa(2, vendi("300")), premi("contanti"), pagataDalTasto}},
    };
    for (const Storia& s : storie) racconta(s);
}

// The operator may discount the total by percent.
void scontoTotaleConsentito(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("UPDATE commessi SET sconto_totale = 1"));
    db::esegui(dati, QStringLiteral("DELETE FROM funzioni WHERE codice = 2"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia) "
                              "VALUES (2, '2000-01-01 00:00:00', '2099-12-31 00:00:00', 0)"));
}

// 10% off the total, from the payment panel, then back to the sale.
const Passo dieciPerCentoSulTotale = [](Banco& b) {
    b.cassa.premi("pagam");
    b.cassa.digita(QStringLiteral("10"));
    b.cassa.premi("scontoPerc2");
    b.cassa.premi("Command2");
};

// Under 10% off the total, a removal killed: the forced close, which prints no discount, is booked without it.
TEST(DravenolScontrinoAperto, rimozioneUccisaSottoScontoSulTotale)
{
    const auto scontato = QList<Passo>{vendi("200"), vendi("300"), dieciPerCentoSulTotale};
    const Storia storie[] = {
        {"killed after the void, CONTANTI", scontato + QList<Passo>{uccisaAllaPausa(2, togli(1))}, false,
         scontoTotaleConsentito},
        {"killed before the void, forced close",
         scontato + QList<Passo>{uccisaAllaPausa(1, togli(1)), premi("MyButton1")}, false, scontoTotaleConsentito},
        {"no removal, forced close", scontato + QList<Passo>{premi("MyButton1")}, false, scontoTotaleConsentito},
    };
    for (const Storia& s : storie) racconta(s);
}

// The forced close killed after the printer took its clear or payment: the receipt the printer ended is booked.
TEST(DravenolScontrinoAperto, chiusuraForzataUccisaRegistraLoScontrino)
{
    const auto treRighe = QList<Passo>{vendi("200"), vendi("300"), vendi("400")};
    const Storia storie[] = {
        {"forced close killed after its clear", treRighe + QList<Passo>{uccisaAllaPausa(1, premi("MyButton1"))}},
        {"forced close killed after its payment", treRighe + QList<Passo>{uccisaAllaPausa(2, premi("MyButton1"))}},
        {"removal killed before the void, forced close killed after its payment",
         treRighe + QList<Passo>{uccisaAllaPausa(1, togli(1)), uccisaAllaPausa(2, premi("MyButton1"))}},
        {"removal killed after the void, forced close killed after its payment",
         treRighe + QList<Passo>{uccisaAllaPausa(2, togli(1)), uccisaAllaPausa(2, premi("MyButton1"))}},
    };
    for (const Storia& s : storie) racconta(s);
}

// A removal killed before its void, after another went whole: no line is asked, the forced close stores it gone.
TEST(DravenolScontrinoAperto, rimozioneUccisaDopoUnAltraRimozione)
{
    const Storia storie[] = {
        {"2,00 removed, 3,00 killed before its void, CONTANTI",
         {vendi("200"), vendi("300"), vendi("400"), togli(1), uccisaAllaPausa(1, togli(1))}},
        {"alike, the first removed, the next killed before its void, a line",
         {vendi("200"), vendi("200"), vendi("200"), togli(1), uccisaAllaPausa(1, togli(1)), vendi("200")}},
        {"alike, the last removed, the middle killed before its void, forced close",
         {vendi("200"), vendi("200"), vendi("200"), togli(3), uccisaAllaPausa(1, togli(2)), premi("MyButton1")}},
    };
    for (const Storia& s : storie) racconta({s.nome, guardandoLoSchermo(s.passi)});
}

// A till on the Dravenol printer at the sale screen, its operator answering truthfully.
class DravenolAllaVendita : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cassa_.avviata());
        guasti_.emplace(*cassa_.xonXoff);
        banco_.emplace(Banco{cassa_, *guasti_});
        cassa_.risponditore = [this](const RichiestaMsgBox& r) { return risposta(r, *banco_); };
        cassa_.vendita();
    }

    CassaGuasti cassa_{4};
    std::optional<GuastiXonXoff> guasti_;
    std::optional<Banco> banco_;
};

// The till killed within a later line at the port's pause `pausa` (1: the printer took its "K", not the line;
// 2: the line too), started again. The operator presses CONTANTI once and answers truthfully: the receipt is
// still open on the printer, and whether the line is on the paper. That press must end the receipt on the
// printer at the lines it holds, not stop at a message that sends the operator back to the key that asked,
// and asks once whether the printer still holds the receipt: nothing went to it since the answer.
void unaPressioneDiContanti(CassaGuasti& cassa, GuastiXonXoff& guasti, Banco& banco, int pausa)
{
    const int segno = guasti.segno();
    vendi("200")(banco);
    uccisaAllaPausa(pausa, vendi("300"))(banco);
    ASSERT_TRUE(banco.ucciso) << "the till was never killed";
    const qsizetype primaDelTasto = cassa.detti.size();
    cassa.premi("contanti");
    const QStringList detti = cassa.detti.mid(primaDelTasto);
    EXPECT_FALSE(detti.contains(messaggioScontrinoInStampa())) << detti.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(detti.count(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)), 1) << detti.join(QLatin1Char(10)).toStdString();
    EXPECT_FALSE(documentoSulDispositivo(cassa.dati()).has_value())
        << guasti.presiDa(segno).toStdString() << '\n' << detti.join(QLatin1Char(10)).toStdString();
    EXPECT_FALSE(guasti.aperto()) << guasti.presiDa(segno).toStdString();
}

TEST_F(DravenolAllaVendita, unaPressioneDiContantiFinisceDopoLaRigaIgnota)
{
    unaPressioneDiContanti(cassa_, *guasti_, *banco_, 1);
}

TEST_F(DravenolAllaVendita, unaPressioneDiContantiFinisceDopoLaRigaStampata)
{
    unaPressioneDiContanti(cassa_, *guasti_, *banco_, 2);
}

// The same press with what it sends held by the printer until the till gives up, and retried at once (Sì):
// something went to the printer between the press's two passes through the door, so the operator is asked
// again whether it still holds the receipt, and the receipt ends once at the lines it holds.
TEST_F(DravenolAllaVendita, riprovaNellaStessaPressioneChiedeDiNuovo)
{
    const Bilancio prima = bilancio(cassa_.dati(), false);
    const int segno = guasti_->segno();
    vendi("200")(*banco_);
    uccisaAllaPausa(1, vendi("300"))(*banco_);
    ASSERT_TRUE(banco_->ucciso) << "the till was never killed";
    const qsizetype primaDelTasto = cassa_.detti.size();
    banco_->riprova = true;
    tenutaAllaPausa(1, premi("contanti"))(*banco_);
    banco_->riprova = false;
    const QStringList detti = cassa_.detti.mid(primaDelTasto);
    ASSERT_TRUE(detti.contains(domandaRiprovaStampa)) << detti.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(detti.count(domandaDocumentoAncoraAperto(DocumentoSullaCarta::scontrino)), 2) << detti.join(QLatin1Char(10)).toStdString();
    cassa_.finisciCioCheResta();
    const QStringList violati =
        invarianti(cassa_, *guasti_, prima, segno, Documento::scontrinoCartaEContanti, Riferimento());
    EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char(10)).toStdString() << '\n'
                                   << guasti_->presiDa(segno).toStdString() << '\n'
                                   << cassa_.detti.join(QLatin1Char(10)).toStdString();
}

// A live line the printer did not take leaves the receipt open at the lines it holds, to be ended by its
// payment (or the forced close): a further line and the panel's retry say so, never that only the forced close
// or the retry ends it, and CONTANTI then ends it.
TEST_F(DravenolAllaVendita, rigaNonRicevutaSiChiudeColPagamento)
{
    vendi("200")(*banco_);
    tenutaAllaPausa(1, vendi("300"))(*banco_);
    const qsizetype primaDeiTasti = cassa_.detti.size();
    vendi("400")(*banco_);
    premi("MyButton2")(*banco_);
    const QStringList detti = cassa_.detti.mid(primaDeiTasti);
    EXPECT_EQ(detti.count(messaggioScontrinoApertoInDiretta()), 2) << detti.join(QLatin1Char(10)).toStdString();
    premi("contanti")(*banco_);
    EXPECT_NE(cassa_.stato().statoScontrinoCorrente, statoScontrino::aperto) << "CONTANTI did not end the receipt";
    EXPECT_FALSE(documentoSulDispositivo(cassa_.dati()).has_value());
    EXPECT_FALSE(guasti_->aperto());
}

}  // namespace
}  // namespace giroGuasti

namespace giroGuasti {
namespace {

// The forced close killed once the printer took its payment, the closing part held before its discount on the
// total: the printer ended the receipt at the lines it took, which the operator, asked whether the printer ended
// it, answers from the paper. That receipt is booked; the receipt is never printed a second time.
TEST(DravenolScontrinoAperto, chiusuraForzataUccisaSiChiedeSeLaStampanteLHaChiuso)
{
    const auto scontato = QList<Passo>{vendi("200"), vendi("300"), dieciPerCentoSulTotale};
    const Storia storie[] = {
        {"closing part held before the discount, forced close killed after its payment",
         scontato + QList<Passo>{tenutaAllaPausa(0, premi("contanti")), uccisaAllaPausa(2, premi("MyButton1"))}, false,
         scontoTotaleConsentito, 450},
        {"closing part held before the discount, forced close killed after its payment, forced close first",
         scontato
             + QList<Passo>{tenutaAllaPausa(0, premi("contanti")), uccisaAllaPausa(2, premi("MyButton1")),
                            premi("MyButton1")},
         false, scontoTotaleConsentito, 450},
    };
    for (const Storia& s : storie) racconta(s);
}

// A line removed whole, then the till killed within the next line, after the printer took its clear: the removed
// line's sale and its void stand in what the printer took, and the lines are matched as any others. The line the
// printer never took is asked about by name, and what the printer ends is what is booked.
TEST(DravenolScontrinoAperto, rigaUccisaDopoUnaRimozioneSiConfrontaComeLeAltre)
{
    const auto scontato = QList<Passo>{vendi("200"), vendi("300"), dieciPerCentoSulTotale};
    const Storia storie[] = {
        {"removed, killed at the next line, CONTANTI",
         {vendi("200"), vendi("300"), togli(1), uccisaAllaPausa(1, vendi("400"))}},
        {"removed, killed at the next line, forced close",
         {vendi("200"), vendi("300"), togli(1), uccisaAllaPausa(1, vendi("400")), premi("MyButton1")}},
        {"three lines, one removed, killed at the next line, forced close",
         {vendi("200"), vendi("300"), vendi("100"), togli(1), uccisaAllaPausa(1, vendi("400")), premi("MyButton1")}},
        {"under 10 % off the total, removed, killed at the next line, forced close",
         scontato + QList<Passo>{togli(1), uccisaAllaPausa(1, vendi("400")), premi("MyButton1")}, false,
         scontoTotaleConsentito},
    };
    for (const Storia& s : storie) racconta(s);
}

}  // namespace
}  // namespace giroGuasti
