// Invoices made as shops make them (several rows and rates, a row of pieces that prints at two nets, a
// return, a discount on the total) on the Ditron printer, each goods line refused in turn, the retry
// declined and the forced close accepted: what the printer ended is the invoice and the sale stored.
#include "cassaGuasti.h"
#include "datiOccupati.h"
#include "fatturaTenutaDitron.h"
#include "guastiDitron.h"
#include "invariantiGuasti.h"

#include "documents/cli04.h"
#include "documents/pannelloIntestatario.h"
#include "printing/dispositivoFiscale.h"
#include "printing/riprovaStampa.h"
#include "sale/ven02a.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace giroGuasti {
namespace {

const QString codicePasta = QStringLiteral("8001234567897");
const QString rigaRifiutata = QStringLiteral("VEND REP=3, QTY=1, PREZZO=184, DES='ALIMENTARI'");

qint64 centesimi(const QVariant& v) { return std::llround(v.toDouble() * 100); }

qint64 leggiCentesimi(const QSqlDatabase& dati, const QString& sql)
{
    QSqlQuery q(dati);
    q.exec(sql);
    return q.next() ? centesimi(q.value(0)) : -1;
}

void leggi(CassaGuasti& cassa, const QString& codice)
{
    cassa.digita(codice);
    QTest::keyClick(cassa.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
}

void reparto(CassaGuasti& cassa, const char* centesimi, const char* tasto = "rep1")
{
    cassa.digita(QString::fromLatin1(centesimi));
    cassa.premi(tasto);
}

// A second department, PANE at 10 %, and an operator who may discount the total.
void preparaNegozio(CassaGuasti& cassa)
{
    QSqlQuery q(cassa.dati());
    q.exec(QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, perce) VALUES ('10', 10)"));
    q.exec(QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) VALUES "
                          "(2, 2, 'PANE', '10', 'S')"));
    q.exec(QStringLiteral("UPDATE commessi SET sconto_articoli = 1, sconto_totale = 1"));
    q.exec(QStringLiteral("DELETE FROM funzioni WHERE codice IN (2, 5)"));
    q.exec(QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia) VALUES "
                          "(2, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 0), "
                          "(5, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 0)"));
}

struct Vendita {
    const char* nome;
    void (*vendi)(CassaGuasti&);
};

// PASTA 12,50; six PASTA (75,00: their net unit price prints at two adjacent nets); PANE 2,00 at 10 %;
// 3,00 at 22 %; a return of 1,00.
void righeEAliquote(CassaGuasti& cassa)
{
    leggi(cassa, codicePasta);
    leggi(cassa, QStringLiteral("6X") + codicePasta);
    reparto(cassa, "200", "rep2");
    reparto(cassa, "300");
    cassa.premi("resoMerce");
    reparto(cassa, "100");
}

// PASTA 12,50, PANE 2,00 at 10 %, 3,00 at 22 %, and 10 % off the total spread over both rates.
void scontoSulTotale(CassaGuasti& cassa)
{
    leggi(cassa, codicePasta);
    reparto(cassa, "200", "rep2");
    reparto(cassa, "300");
    cassa.premi("pagam");
    cassa.digita(QStringLiteral("10"));
    cassa.premi("scontoPerc2");
    cassa.premi("Command2");
}

// The invoice of the sale to the first customer from the payment panel.
void fattura(CassaGuasti& cassa) { ASSERT_TRUE(fatturaAlPrimoCliente(cassa)); }

// The net the printer took on the invoice ended from `presi` on: its sales less its voids, returns and
// discounts.
qint64 nettoPreso(const QString& presi)
{
    static const QRegularExpression campo(QStringLiteral("(PREZZO|QTY|VALORE)=(\\d+)"));
    qint64 netto = 0;
    bool inFattura = false;
    for (const QString& riga : presi.split(QStringLiteral(" | "))) {
        if (riga.startsWith(u"FATTURA")) inFattura = true;
        if (!inFattura) continue;
        if (riga.startsWith(u"CHIUS")) break;
        qint64 prezzo = 0;
        qint64 quantita = 1;
        for (auto m = campo.globalMatch(riga); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            if (c.captured(1) == u"QTY") quantita = c.captured(2).toLongLong();
            else prezzo = c.captured(2).toLongLong();
        }
        const bool meno = riga.startsWith(u"SCONTO") || riga.contains(u", STORNO") || riga.contains(u", RESO");
        netto += (meno ? -1 : 1) * prezzo * quantita;
    }
    return netto;
}

// The operator who declines the retry, accepts the forced close and tells the truth about the paper.
int operatore(const RichiestaMsgBox& r, Guasti& guasti)
{
    guasti.alPrimoMessaggio();
    if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
    if (r.prompt.contains(QStringLiteral("Forzare la chiusura"))) return int(rispostaMsg::si);
    if (chiedeSeAncoraAperto(r.prompt)) return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
    if (chiedeSeUscitoIntero(r.prompt)) {
        const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(0);
        return std::any_of(finiti.cbegin(), finiti.cend(),
                           [](const DocumentoDelDispositivo& d) { return d.tipo == DocumentoDelDispositivo::Tipo::fattura; })
            ? int(rispostaMsg::si)
            : int(rispostaMsg::no);
    }
    return insiemePulsanti(r.stile).pulsanti.first().codice;
}

// The goods lines of the invoice the sale makes when nothing fails.
QStringList righeMerce(const Vendita& v)
{
    CassaGuasti cassa(6);
    if (!cassa.avviata()) return {};
    preparaNegozio(cassa);
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = [&](const RichiestaMsgBox& r) { return operatore(r, guasti); };
    cassa.vendita();
    v.vendi(cassa);
    const int segno = guasti.segnoComandi();
    fattura(cassa);
    QStringList merce;
    bool inFattura = false;
    for (const QString& riga : guasti.comandiDa(segno).testi) {
        if (riga.startsWith(u"CHIUS")) break;
        if (inFattura) merce << riga;
        if (riga.startsWith(u"FATTURA")) inFattura = true;
    }
    return merce;
}

// PASTA 12,50 and 2,25 (10,25 and 1,84 net) sold, the 2,25 line to be refused for good: where the till
// stood before.
std::pair<Bilancio, int> vendiConRigaRifiutata(CassaGuasti& cassa, GuastiDitron& guasti)
{
    cassa.vendita();
    leggi(cassa, codicePasta);
    reparto(cassa, "225");
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    guasti.arma(Guasto::rifiuto, 0, rigaRifiutata, 1000, true);
    return {prima, segno};
}

// What the database holds against the one invoice the printer ended from `segno` on: the header's total,
// its VAT slots, the rows and the sale's lines; the operator told. Empty when they agree.
QStringList fatturaComeStampata(CassaGuasti& cassa, GuastiDitron& guasti, const Bilancio& prima, int segno)
{
    QStringList violati = invarianti(cassa, guasti, prima, segno, Documento::fattura, Riferimento());
    const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
    if (finiti.size() != 1 || finiti.first().tipo != DocumentoDelDispositivo::Tipo::fattura)
        return violati << QStringLiteral("%1 documenti chiusi dalla stampante\npresi: %2\ndetti: %3")
                              .arg(finiti.size())
                              .arg(guasti.presiDa(segno), cassa.detti.join(QStringLiteral(" | ")));
    const qint64 stampato = finiti.first().totale;
    const QSqlDatabase dati = cassa.dati();
    const auto somma = [&dati](const char* colonna) {
        QString sql = QStringLiteral("SELECT 0");
        for (int i = 1; i <= 7; ++i) sql += QStringLiteral(" + COALESCE(%1%2, 0)").arg(QLatin1String(colonna)).arg(i, 2, 10, QLatin1Char('0'));
        return leggiCentesimi(dati, sql + QStringLiteral(" FROM fatte"));
    };
    const qint64 netto = nettoPreso(guasti.presiDa(segno));
    const qint64 totale = leggiCentesimi(dati, QStringLiteral("SELECT totale FROM fatte"));
    const qint64 righe = leggiCentesimi(dati, QStringLiteral("SELECT COALESCE(SUM(totrig), 0) FROM fatmo"));
    const qint64 vendita = leggiCentesimi(
        dati, QStringLiteral("SELECT COALESCE(SUM(totrig), 0) FROM movimenti WHERE bflag1 = 'G' AND tiporecord < 10"));
    if (totale != stampato || righe != stampato || vendita != stampato || somma("imp") != netto
        || somma("imp") + somma("ims") != stampato)
        violati << QStringLiteral("stampata %1 (netto %2); registrata: testata %3, imponibile %4, IVA %5, righe %6, "
                                  "vendita %7")
                       .arg(stampato).arg(netto).arg(totale).arg(somma("imp")).arg(somma("ims")).arg(righe).arg(vendita);
    if (std::none_of(cassa.detti.cbegin(), cassa.detti.cend(),
                     [](const QString& d) { return d.contains(QStringLiteral("senza tutte le sue righe")); }))
        violati << QStringLiteral("l'operatore non sa quali righe sono tolte");
    if (!violati.isEmpty())
        violati << QStringLiteral("presi: %1\ndetti: %2").arg(guasti.presiDa(segno), cassa.detti.join(QStringLiteral(" | ")));
    return violati;
}

// The sale's invoice with its goods line `k` refused for good, the retry declined and the forced close
// taken from the invoice form or, declined there, from the sale screen's troubleshooting panel.
QStringList rifiutataInTurno(const Vendita& v, const QString& riga, bool dalPannello, Guasto guasto)
{
    CassaGuasti cassa(6);
    if (!cassa.avviata()) return {QStringLiteral("cassa non avviata")};
    preparaNegozio(cassa);
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (dalPannello && r.prompt.contains(QStringLiteral("Forzare la chiusura"))) return int(rispostaMsg::no);
        return operatore(r, guasti);
    };
    cassa.vendita();
    v.vendi(cassa);
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    guasti.arma(guasto, 0, riga, 1000, true);
    fattura(cassa);
    if (!guasti.colpito()) return {QStringLiteral("riga mai inviata")};
    if (dalPannello && CassaGuasti::finestra("cli04")) {
        cassa.premiIn(CassaGuasti::finestra("cli04"), "ANNULLA");
        cassa.premi("MyButton1");
    }
    guasti.sana();
    if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
    cassa.finisciCioCheResta(true);
    return fatturaComeStampata(cassa, guasti, prima, segno);
}

// Every goods line of the sale refused in turn (or the printer busy there until the till gives up), from the
// form and from the panel: the cases that broke.
QStringList ogniRiga(const Vendita& v)
{
    const QStringList merce = righeMerce(v);
    if (merce.size() < 2) return {QStringLiteral("%1: %2 righe di merce").arg(QLatin1String(v.nome)).arg(merce.size())};
    QStringList rotti;
    for (const QString& riga : merce)
        for (const Guasto guasto : {Guasto::rifiuto, Guasto::occupato})
            for (const bool dalPannello : {false, true})
                if (const QStringList violati = rifiutataInTurno(v, riga, dalPannello, guasto); !violati.isEmpty())
                    rotti << QStringLiteral("%1, %2, %3 %4:\n%5")
                                 .arg(QLatin1String(v.nome), dalPannello ? QStringLiteral("pannello") : QStringLiteral("form"),
                                      guasto == Guasto::rifiuto ? QStringLiteral("rifiutata") : QStringLiteral("occupata"),
                                      riga, violati.join(u'\n'));
    return rotti;
}

// Several rows and rates, a row of pieces at two nets beside rows of one piece of its code, a return:
// whichever goods line the printer refuses, the invoice and the sale stored are the ones it ended.
TEST(FatturaDitronTagliata, ogniRigaRifiutataInTurno)
{
    const QStringList rotti = ogniRiga({"righe e aliquote", righeEAliquote});
    EXPECT_TRUE(rotti.isEmpty()) << rotti.join(u'\n').toStdString();
}

// Six PASTA (75,00, printed as two PASTA at 10,24 net and four at 10,25) and PANE 2,00 at 10 %. Shows: the
// four refused, the printer ends 24,99 and the invoice and the sale keep all six at 75,00 (no row of one
// piece in the code can take the cents, so the pieces printed are given up too); PANE refused, the printer
// ends 75,01 and 75,00 is stored.
TEST(FatturaDitronTagliata, pezziStampatiInParteSoliNelCodice)
{
    const QStringList rotti = ogniRiga({"pezzi soli", [](CassaGuasti& cassa) {
                                            leggi(cassa, QStringLiteral("6X") + codicePasta);
                                            reparto(cassa, "200", "rep2");
                                        }});
    EXPECT_TRUE(rotti.isEmpty()) << rotti.join(u'\n').toStdString();
}

// PASTA 12,50, PANE 2,00 at 10 %, 3,00 at 22 % and 10 % off the total, each share of the discount refused:
// the first, the printer ends 17,49 and the discount goes; the second, the printer ends 15,94 (the share at
// 22 % taken off, the one at 10 % not) and the discount stays as a line of the code it printed in.
TEST(FatturaDitronTagliata, scontoSulTotaleRifiutatoInTurno)
{
    const QStringList rotti = ogniRiga({"sconto sul totale", scontoSulTotale});
    EXPECT_TRUE(rotti.isEmpty()) << rotti.join(u'\n').toStdString();
}

// PASTA 12,50 and 2,25, the 2,25 line refused, the retry and the form's forced close declined: the invoice
// form stays open, and it is not modal. The operator goes to the sale screen: CONTANTI, then the panel's
// forced close, or the forced close, then CONTANTI. Shows: once the panel ended the invoice, CONTANTI prints
// a fiscal receipt of 14,75 of the sale the invoice holds (a second fiscal document of one sale).
TEST(FatturaDitronTagliata, contantiConLaFatturaAncoraAperta)
{
    for (const bool forzataPrima : {false, true}) {
        SCOPED_TRACE(forzataPrima ? "chiusura forzata dal pannello, poi CONTANTI" : "CONTANTI, poi chiusura forzata");
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            if (r.prompt.contains(QStringLiteral("Forzare la chiusura della fattura"))) return int(rispostaMsg::no);
            return operatore(r, guasti);
        };
        const auto [prima, segno] = vendiConRigaRifiutata(cassa, guasti);
        fattura(cassa);
        ASSERT_TRUE(guasti.colpito());
        guasti.sana();
        QWidget* form = CassaGuasti::finestra("cli04");
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->isModal());
        if (forzataPrima) cassa.premi("MyButton1");
        EXPECT_TRUE(cassa.premiSeRaggiungibile("contanti"));
        if (!forzataPrima) cassa.premi("MyButton1");
        // Told that the sale is invoiced, the operator ends it from the invoice form.
        if (QWidget* aperto = CassaGuasti::finestra("cli04")) cassa.premiIn(aperto, "CONFERMA");
        cassa.finisciCioCheResta(true);
        const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
        EXPECT_EQ(std::count_if(finiti.cbegin(), finiti.cend(),
                                [](const DocumentoDelDispositivo& d) { return d.tipo == DocumentoDelDispositivo::Tipo::fiscale; }),
                  0)
            << guasti.presiDa(segno).toStdString();
        QStringList violati = fatturaComeStampata(cassa, guasti, prima, segno);
        // The printer, working again, took the rest at the forced close: nothing was left off to tell.
        violati.removeIf([](const QString& v) {
            return v == QStringLiteral("l'operatore non sa quali righe sono tolte") || v.startsWith(QStringLiteral("presi: "));
        });
        EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString();
    }
}

// PASTA 12,50 and 2,25 invoiced, the 2,25 line refused for good, the retry declined, the forced close taken
// from the form; the till killed at each box of that in turn and started again, the panel's keys and the
// invoice form's booking end what is left: the printer ended one invoice, of PASTA, stored once as ended.
TEST(FatturaDitronTagliata, uccisaAOgniBox)
{
    int uccisioni = 0;
    // From the box after "Sei sicuro di voler stampare la fattura?", once the invoice is stored.
    for (int box = 1; box < 12; ++box) {
        SCOPED_TRACE("uccisa al box " + std::to_string(box));
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        Istantanea istantanea;
        int visti = 0;
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            if (!istantanea.presa() && visti++ == box) {
                uccidiCassa(cassa, guasti, istantanea);
                return insiemePulsanti(r.stile).pulsanti.last().codice;
            }
            return operatore(r, guasti);
        };
        const auto [prima, segno] = vendiConRigaRifiutata(cassa, guasti);
        fattura(cassa);
        if (!istantanea.presa()) break;
        ++uccisioni;
        cassa.riavvia(istantanea);
        guasti.sana();
        guasti.arma(Guasto::rifiuto, 0, rigaRifiutata, 1000, true);
        cassa.risponditore = [&](const RichiestaMsgBox& r) { return operatore(r, guasti); };
        cassa.finisciCioCheResta(true);
        // The invoice form, opened again, books what the journal keeps.
        cassa.premi("pagam");
        cassa.premi("stampaFattura");
        if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
        cassa.finisciCioCheResta(true);
        cassa.nascosti.clear();
        const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
        QStringList violati;
        if (!finiti.isEmpty()) violati = fatturaComeStampata(cassa, guasti, prima, segno);
        else if (leggiCentesimi(cassa.dati(), QStringLiteral("SELECT COUNT(*) FROM fatte")) > 0)
            violati << QStringLiteral("fattura registrata e non stampata");
        violati.removeIf([](const QString& v) { return v == QStringLiteral("l'operatore non sa quali righe sono tolte"); });
        EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString() << "\npresi: "
                                       << guasti.presiDa(segno).toStdString() << "\ndetti: "
                                       << cassa.detti.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_GT(uccisioni, 2);
}

// PASTA 12,50 and 2,25 invoiced, the 2,25 line refused for good, the retry declined, the forced close taken
// from the form; another process holds the database from the moment the printer took the close until the
// box that follows. The panel's keys book the invoice as the printer ended it, once.
TEST(FatturaDitronTagliata, datiOccupatiAllaRegistrazione)
{
    CassaGuasti cassa(6);
    ASSERT_TRUE(cassa.avviata());
    GuastiDitron guasti(*cassa.ditron);
    std::optional<DatiOccupati> occupati;
    bool occupato = false;
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        occupati.reset();
        return operatore(r, guasti);
    };
    const auto [prima, segno] = vendiConRigaRifiutata(cassa, guasti);
    const auto dopo = cassa.ditron->dopoLaRiga;
    cassa.ditron->dopoLaRiga = [&, dopo](const QString& riga) {
        dopo(riga);
        if (riga.startsWith(u"CHIUS") && guasti.colpito() && !occupato) {
            occupato = true;
            occupati.emplace(cassa.cartellaBase() + QStringLiteral("/dati.mdb"));
        }
    };
    fattura(cassa);
    cassa.ditron->dopoLaRiga = dopo;
    occupati.reset();
    ASSERT_TRUE(occupato);
    guasti.sana();
    if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
    cassa.finisciCioCheResta(true);
    const QStringList violati = fatturaComeStampata(cassa, guasti, prima, segno);
    EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString();
}

// PASTA 12,50 and 2,25 invoiced, the 2,25 line refused for good, the retry and the forced close declined, the
// invoice form closed (ESCI or ANNULLA) and opened again from the payment panel, CONFERMA there, the retry
// declined and the forced close taken: one invoice stored, as the printer ended it, nothing printed twice.
TEST(FatturaDitronTagliata, formChiusoERiaperto)
{
    for (const char* chiudi : {"ESCI", "ANNULLA"}) {
        SCOPED_TRACE(chiudi);
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        bool primaVolta = true;
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            if (primaVolta && r.prompt.contains(QStringLiteral("Forzare la chiusura"))) return int(rispostaMsg::no);
            return operatore(r, guasti);
        };
        const auto [prima, segno] = vendiConRigaRifiutata(cassa, guasti);
        fattura(cassa);
        ASSERT_TRUE(guasti.colpito());
        ASSERT_TRUE(CassaGuasti::finestra("cli04"));
        cassa.premiIn(CassaGuasti::finestra("cli04"), chiudi);
        primaVolta = false;
        fattura(cassa);
        guasti.sana();
        if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
        cassa.finisciCioCheResta(true);
        cassa.nascosti.clear();
        QStringList violati = fatturaComeStampata(cassa, guasti, prima, segno);
        if (leggiCentesimi(cassa.dati(), QStringLiteral("SELECT COUNT(*) * 0.01 FROM fatte")) != 1)
            violati << QStringLiteral("fatture registrate: %1")
                           .arg(leggiCentesimi(cassa.dati(), QStringLiteral("SELECT COUNT(*) * 0.01 FROM fatte")));
        EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace giroGuasti
