// A Dravenol receipt open on the printer while it is rung up, its journal row naming it from its first
// live line: whatever the operator does to the receipt meanwhile (lines removed, a discount, the
// receipt cancelled, the till restarted or killed, the printer switched off and on, other prints
// tried), once the few presses that end what the till holds are made, every receipt the printer ended
// is a stored one at its total, every sale is booked once, the printer holds nothing open and the
// journal is empty.
#include "cassaGuasti.h"
#include "esecuzioneCaso.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "db/database.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/pannelloIntestatario.h"
#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace giroGuasti {
namespace {

struct Banco {
    CassaGuasti& cassa;
    GuastiXonXoff& guasti;
    Istantanea istantanea = {};
    bool ucciso = false;
    int scelta = 0;  // the reprint menu's choice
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

void racconta(const Storia& s)
{
    SCOPED_TRACE(s.nome);
    CassaGuasti cassa(4);
    ASSERT_TRUE(cassa.avviata());
    GuastiXonXoff guasti(*cassa.xonXoff);
    Banco banco{cassa, guasti};
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        guasti.alPrimoMessaggio();
        if (r.prompt.contains(QStringLiteral("Scegliere una delle operazioni"))) return banco.scelta;
        if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
        if (r.prompt == domandaRiprovaStampa) return int(rispostaMsg::no);
        if (r.prompt == domandaFineNonConfermata()) {
            for (const DocumentoDelDispositivo& d : guasti.documentiDa(0))
                if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
            return int(rispostaMsg::no);
        }
        if (r.prompt == domandaDocumentoAncoraAperto())
            return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
    if (s.scontoArticolo) consentiScontoArticolo(cassa.dati());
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
