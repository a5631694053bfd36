// Receipts of several kinds of line (an item discount, a void, a return, a discount on the total, a card and
// cash payment) and invoices ended short by the forced close on the printers that can neither be asked nor
// void a receipt: whatever the printer ends is what the till books.
#include "cassaGuasti.h"
#include "datiOccupati.h"
#include "esecuzioneCaso.h"
#include "fatturaTenutaDitron.h"
#include "guastiDitron.h"
#include "guastiXonXoff.h"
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
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

namespace giroGuasti {
namespace {

const QString codicePasta = QStringLiteral("8001234567897");

void leggi(CassaGuasti& cassa, const QString& codice)
{
    cassa.digita(codice);
    QTest::keyClick(cassa.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
}

void reparto(CassaGuasti& cassa, const char* centesimi)
{
    cassa.digita(QString::fromLatin1(centesimi));
    cassa.premi("rep1");
}

// PASTA 12,50; 3,00 less an item discount of 0,50; 2,00 and its void; a return of 1,00; 10% off the total.
void vendiMolteRighe(CassaGuasti& cassa)
{
    // The operator may discount an article by value and the total by percent.
    const QSqlDatabase dati = cassa.dati();
    QSqlQuery q(dati);
    q.exec(QStringLiteral("UPDATE commessi SET sconto_articoli = 1, sconto_totale = 1"));
    q.exec(QStringLiteral("DELETE FROM funzioni WHERE codice IN (2, 5)"));
    q.exec(QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia) VALUES "
                          "(2, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 0), "
                          "(5, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 0)"));
    cassa.vendita();
    leggi(cassa, codicePasta);
    reparto(cassa, "300");
    cassa.digita(QStringLiteral("50"));
    cassa.premi("scontoVal1");
    reparto(cassa, "200");
    cassa.premi("storno");
    reparto(cassa, "200");
    cassa.premi("resoMerce");
    reparto(cassa, "100");
    cassa.premi("pagam");
    cassa.digita(QStringLiteral("10"));
    cassa.premi("scontoPerc2");
    cassa.premi("Command2");
}

// The stored lines, as a text for a case that broke an invariant.
QString righeRegistrate(const CassaGuasti& cassa)
{
    QSqlQuery q(cassa.dati());
    q.exec(QStringLiteral("SELECT tiporecord, descrizione, totrig FROM movimenti ORDER BY bns"));
    QStringList r;
    while (q.next()) r << q.value(0).toString() + u' ' + q.value(1).toString().trimmed() + u' ' + q.value(2).toString();
    return r.join(QStringLiteral("; "));
}

// The operator who declines the retry, accepts the forced close and tells the truth about the paper.
std::function<int(const RichiestaMsgBox&)> operatoreVero(Guasti& guasti)
{
    return [&guasti](const RichiestaMsgBox& r) {
        guasti.alPrimoMessaggio();
        if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
        if (chiedeSeAncoraAperto(r.prompt))
            return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        if (chiedeSeUscitoIntero(r.prompt)) {
            for (const DocumentoDelDispositivo& d : guasti.documentiDa(0))
                if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
            return int(rispostaMsg::no);
        }
        if (r.prompt.startsWith(QStringLiteral("Questa funzione"))) return int(rispostaMsg::si);
        if (r.prompt.contains(QStringLiteral("Forzare la chiusura"))) return int(rispostaMsg::si);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
}

QString storia(const CassaGuasti& cassa, const Guasti& guasti, int segno)
{
    return QStringLiteral("\npresi: %1\ndetti: %2").arg(guasti.presiDa(segno), cassa.detti.join(QStringLiteral(" | ")));
}

// How the receipt is ended, and from when the till may be killed.
struct Modo {
    const char* nome;
    int tipo;
    bool cartaEContanti = false;  // 5,00 by card and the rest in cash from the payment panel, else CONTANTI
    bool inVendita = false;       // killed while the lines are sold (the Dravenol printer takes them live)
    void (*vendi)(CassaGuasti&) = vendiMolteRighe;
};

// Three PASTA, the exempt FRANCOBOLLO 3,00, and a line of 2,00.
void vendiQuantitaEdEsenti(CassaGuasti& cassa)
{
    cassa.vendita();
    leggi(cassa, QStringLiteral("3X") + codicePasta);
    leggi(cassa, QStringLiteral("8000000000019"));
    reparto(cassa, "200");
}

// PASTA and three lines of 2,00 alike, which the paper shows alike.
void vendiRigheUguali(CassaGuasti& cassa)
{
    cassa.vendita();
    leggi(cassa, codicePasta);
    for (int i = 0; i < 3; ++i) reparto(cassa, "200");
}

// The till killed at each pause of the port while the receipt of many kinds of line is printed, started
// again, the operator answering truly and pressing the few keys that end it: the receipt the printer ended
// is the one booked.
void uccisaAOgniPausa(const Modo& modo)
{
    for (int passo = 0; passo < 60; ++passo) {
        const int pausa = passo / 2 + 1;
        const bool forzataPrima = passo % 2 == 1;
        SCOPED_TRACE(std::string(modo.nome) + ", pausa " + std::to_string(pausa)
                     + (forzataPrima ? ", chiusura forzata" : ", riprova"));
        CassaGuasti cassa(modo.tipo);
        ASSERT_TRUE(cassa.avviata());
        GuastiXonXoff guasti(*cassa.xonXoff);
        cassa.risponditore = operatoreVero(guasti);
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        Istantanea istantanea;
        guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
        if (modo.inVendita) guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        modo.vendi(cassa);
        if (modo.cartaEContanti) {
            cassa.premi("pagam");
            cassa.digita(QStringLiteral("500"));
            cassa.premi("pagCar");
            cassa.digita(QString());
            cassa.premi("pagCon");
        }
        if (!modo.inVendita) guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        cassa.premi(modo.cartaEContanti ? "stampa" : "contanti");
        guasti.sana();
        if (!istantanea.presa()) break;
        cassa.riavvia(istantanea);
        cassa.finisciCioCheResta(forzataPrima);
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    }
}

const Modo modiDiChiusura[] = {
    {"Custom, contanti", 1},
    {"Custom, carta e contanti", 1, true},
    {"Dravenol, contanti", 4},
    {"Dravenol, carta e contanti", 4, true},
    {"Custom, pezzi ed esenti", 1, false, false, vendiQuantitaEdEsenti},
    {"Dravenol, pezzi ed esenti", 4, false, false, vendiQuantitaEdEsenti},
};

// Each way a test of its own, so that ctest runs them side by side.
class CassaUccisaAOgniPausaSuXonXoff : public ::testing::TestWithParam<int> {};

TEST_P(CassaUccisaAOgniPausaSuXonXoff, loScontrinoFinitoERegistrato) { uccisaAOgniPausa(modiDiChiusura[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(ChiusuraCortaRighe, CassaUccisaAOgniPausaSuXonXoff,
                         ::testing::Range(0, int(std::size(modiDiChiusura))));

// On the Dravenol printer, which takes each line as it is sold, the till killed right after the printer took
// a line (PASTA, the 3,00 line, its discount, ...): the forced close ends the receipt with that line on the
// paper, and the booking must keep it.
TEST(ChiusuraCortaRighe, dravenolUccisaInVendita) { uccisaAOgniPausa({"Dravenol, in vendita", 4, false, true}); }

// Lines alike (three of ALIMENTARI 2,00): the till killed at each pause of CONTANTI, started again; asked
// line by line, the operator who reads one "ALIMENTARI 2,00" on the paper is asked the same question three
// times and cannot tell which line it means. Whatever the printer ended must be what is booked.
TEST(ChiusuraCortaRighe, righeUgualiSuXonXoff)
{
    const Modo modi[] = {
        {"Custom, righe uguali", 1, false, false, vendiRigheUguali},
        {"Dravenol, righe uguali", 4, false, false, vendiRigheUguali},
    };
    for (const Modo& modo : modi) uccisaAOgniPausa(modo);
}

// PASTA renamed "PASTA (1ª SCELTA)", sold twice, and two lines of 2,00: names that hold the marks the till
// adds to tell lines alike apart.
void vendiNomiConParentesi(CassaGuasti& cassa)
{
    QSqlQuery(cassa.dati()).exec(
        QStringLiteral("UPDATE codean SET desart = 'PASTA (1ª SCELTA)' WHERE eanare = '%1'").arg(codicePasta));
    cassa.vendita();
    leggi(cassa, codicePasta);
    leggi(cassa, codicePasta);
    reparto(cassa, "200");
    reparto(cassa, "200");
}

// Lines alike killed while the Dravenol printer takes them live, and paid by card and cash; lines alike whose
// name holds "(" and "ª": whatever the printer ended must be what is booked.
const Modo altriModiDiRigheUguali[] = {
    {"Dravenol, righe uguali in vendita", 4, false, true, vendiRigheUguali},
    {"Custom, righe uguali, carta e contanti", 1, true, false, vendiRigheUguali},
    {"Custom, nomi con parentesi", 1, false, false, vendiNomiConParentesi},
    {"Dravenol, nomi con parentesi", 4, false, false, vendiNomiConParentesi},
    {"Dravenol, nomi con parentesi in vendita", 4, false, true, vendiNomiConParentesi},
};

class RigheUgualiAltriModi : public ::testing::TestWithParam<int> {};

TEST_P(RigheUgualiAltriModi, loScontrinoFinitoERegistrato) { uccisaAOgniPausa(altriModiDiRigheUguali[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(ChiusuraCortaRighe, RigheUgualiAltriModi, ::testing::Range(0, int(std::size(altriModiDiRigheUguali))));

// The till killed at a pause of CONTANTI's print, started again, then killed again at each pause of the
// forced close (after its close reached the printer, before its booking), started again: CONTANTI and the
// panel's keys end it, and the receipt the printer ended is the one booked.
class UccisaDuranteLaChiusuraForzata : public ::testing::TestWithParam<int> {};

TEST_P(UccisaDuranteLaChiusuraForzata, loScontrinoFinitoERegistrato)
{
    const int tipo = GetParam();
    int uccisioni = 0;
    bool finito = false;
    for (int primaPausa = 1; primaPausa < 20 && !finito; ++primaPausa) {
        for (int pausa = 1; pausa < 12; ++pausa) {
            SCOPED_TRACE("tipo " + std::to_string(tipo) + ", pausa " + std::to_string(primaPausa) + ", poi pausa "
                         + std::to_string(pausa) + " della chiusura forzata");
            CassaGuasti cassa(tipo);
            ASSERT_TRUE(cassa.avviata());
            GuastiXonXoff guasti(*cassa.xonXoff);
            cassa.risponditore = operatoreVero(guasti);
            const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
            const int segno = guasti.segno();
            Istantanea istantanea;
            guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
            vendiMolteRighe(cassa);
            guasti.arma(Guasto::cassaUccisa, primaPausa, QString(), 1, true);
            cassa.premi("contanti");
            guasti.sana();
            if (!istantanea.presa()) {
                finito = true;
                break;
            }
            cassa.riavvia(istantanea);
            if (!documentoSulDispositivo(cassa.dati())) break;
            Istantanea seconda;
            guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, seconda); };
            guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
            cassa.premi("MyButton1");
            guasti.sana();
            if (!seconda.presa()) break;
            cassa.riavvia(seconda);
            ++uccisioni;
            cassa.finisciCioCheResta(false);
            const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
            EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
        }
    }
    EXPECT_GT(uccisioni, 0);
}

// On the Custom printer and on the Dravenol, a test each, which ctest runs side by side.
INSTANTIATE_TEST_SUITE_P(ChiusuraCortaRighe, UccisaDuranteLaChiusuraForzata, ::testing::Values(1, 4));

// The Custom printer: the till killed while CONTANTI prints PASTA, started again; the forced close, and from
// a pause of its on the database is busy (another process writing) until the forced close is over: what the
// till could not book it books once the database is free, as the printer ended it.
TEST(ChiusuraCortaRighe, datiOccupatiDopoLaChiusuraForzata)
{
    for (int pausa = 1; pausa < 8; ++pausa) {
        SCOPED_TRACE("pausa " + std::to_string(pausa) + " della chiusura forzata");
        CassaGuasti cassa(1);
        ASSERT_TRUE(cassa.avviata());
        GuastiXonXoff guasti(*cassa.xonXoff);
        cassa.risponditore = operatoreVero(guasti);
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        Istantanea istantanea;
        guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
        vendiMolteRighe(cassa);
        guasti.arma(Guasto::cassaUccisa, 3, QString(), 1, true);
        cassa.premi("contanti");
        guasti.sana();
        ASSERT_TRUE(istantanea.presa());
        cassa.riavvia(istantanea);
        std::optional<DatiOccupati> occupati;
        guasti.allArrivo = [&] { occupati.emplace(cassa.cartellaBase() + QStringLiteral("/dati.mdb")); };
        guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        cassa.premi("MyButton1");
        guasti.sana();
        if (!occupati) break;
        occupati.reset();
        cassa.finisciCioCheResta(true);
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    }
}

// The Ditron printer refuses a line of 10,00 after PASTA 12,50 on the receipt of a card holder (a point each
// 10,00), every time; the retry declined, the forced close: the printer ends 12,50, which earns one point, and
// the line left off the receipt earns none, takes no stock and no takings.
TEST(ChiusuraCortaRighe, puntiEMagazzinoDelleRigheTolte)
{
    CassaGuasti cassa(6);
    ASSERT_TRUE(cassa.avviata());
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = operatoreVero(guasti);
    const QString tessera = QStringLiteral("2900123000018");
    cassa.stato().prefissoTessera = 2900123;
    QSqlQuery q(cassa.dati());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO clienti (codcliente, tessera, cognome, nome, codlis, sconto, punticalc, "
                              "puntiutil, puntiaccum, puntisal) VALUES (5, '%1', 'ROSSI', 'ANNA', '01', 0, 0, 0, "
                              "0, 0)")
                   .arg(tessera)))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia, sogliam, punti) VALUES "
                                      "(1, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 10, 0, 1)")))
        << q.lastError().text().toStdString();
    const auto giacenza = [&cassa] {
        QSqlQuery g(cassa.dati());
        g.exec(QStringLiteral("SELECT COALESCE(qtaUscita, 0) FROM codean WHERE eanare = '%1'").arg(codicePasta));
        return g.next() ? g.value(0).toDouble() : -1;
    };
    const double uscitaPrima = giacenza();
    cassa.vendita();
    cassa.digita(tessera);
    cassa.premi("plu");
    leggi(cassa, codicePasta);
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    guasti.arma(Guasto::rifiuto, 0, QStringLiteral("VEND DES='ALIMENTARI', PREZZO=1000, REP=1 "), 1000, true);
    reparto(cassa, "1000");
    cassa.premi("contanti");
    cassa.premi("MyButton1");
    guasti.sana();
    cassa.finisciCioCheResta(true);
    const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
    EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    const QString come = storia(cassa, guasti, segno) + QStringLiteral("\nrighe: ") + righeRegistrate(cassa);
    QSqlQuery punti(cassa.dati());
    punti.exec(QStringLiteral("SELECT punticalc FROM clienti WHERE codcliente = 5"));
    ASSERT_TRUE(punti.next());
    EXPECT_EQ(punti.value(0).toInt(), 1) << come.toStdString();
    QSqlQuery righePunti(cassa.dati());
    righePunti.exec(QStringLiteral("SELECT quantita FROM movimenti WHERE descrizione LIKE 'PUNTI CLIENTE CALCOLATI%'"));
    ASSERT_TRUE(righePunti.next()) << come.toStdString();
    EXPECT_EQ(righePunti.value(0).toInt(), 1) << come.toStdString();
    EXPECT_EQ(giacenza() - uscitaPrima, 1) << come.toStdString();
}

// The commands the Ditron printer takes for CONTANTI on the receipt `vendi` sells, when nothing fails.
QStringList comandiDiContantiDitron(void (*vendi)(CassaGuasti&))
{
    CassaGuasti cassa(6);
    if (!cassa.avviata()) return {};
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = operatoreVero(guasti);
    vendi(cassa);
    const int segno = guasti.segno();
    cassa.premi("contanti");
    return guasti.presiDa(segno).split(QStringLiteral(" | "));
}

// The Ditron printer refuses each line of the receipt in turn, every time; the retry declined, the forced
// close (and the till killed once the printer took the forced close's end, before its booking, started
// again), the forced close pressed twice more, then CONTANTI: the receipt the printer ended is the one booked.
TEST(ChiusuraCortaRighe, ditronRifiutaOgniRiga)
{
    const QStringList comandi = comandiDiContantiDitron(vendiMolteRighe);
    ASSERT_TRUE(comandi.join(u' ').contains(QStringLiteral("CHIUS"))) << comandi.join(u'\n').toStdString();
    int uccisioni = 0;
    for (const QString& comando : comandi) {
        if (!comando.startsWith(QStringLiteral("VEND")) && !comando.startsWith(QStringLiteral("SCONTO"))) continue;
        for (const bool uccisa : {false, true}) {
            SCOPED_TRACE(comando.toStdString() + (uccisa ? ", uccisa dopo la chiusura forzata" : ""));
            CassaGuasti cassa(6);
            ASSERT_TRUE(cassa.avviata());
            GuastiDitron guasti(*cassa.ditron);
            cassa.risponditore = operatoreVero(guasti);
            vendiMolteRighe(cassa);
            const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
            const int segno = guasti.segno();
            guasti.arma(Guasto::rifiuto, 0, comando, 1000, true);
            cassa.premi("contanti");
            // The forced close's own end, taken, kills the till.
            Istantanea istantanea;
            bool allaFine = false;
            const auto dopo = cassa.ditron->dopoLaRiga;
            cassa.ditron->dopoLaRiga = [&, dopo](const QString& riga) {
                dopo(riga);
                if (!uccisa || riga != QStringLiteral("CHIUS T=1") || istantanea.presa()) return;
                allaFine = true;
                uccidiCassa(cassa, guasti, istantanea);
            };
            cassa.premi("MyButton1");
            cassa.ditron->dopoLaRiga = dopo;
            guasti.sana();
            if (allaFine) {
                ++uccisioni;
                cassa.riavvia(istantanea);
            }
            cassa.premi("MyButton1");
            cassa.premi("MyButton1");
            cassa.finisciCioCheResta(true);
            const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
            EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
        }
    }
    EXPECT_GT(uccisioni, 0);
}

// On the Ditron printer, PASTA and three lines of ALIMENTARI 2,00 alike: the till killed once the printer took
// each command of CONTANTI's run in turn, started again, the retry or the forced close first; the operator
// counts on the paper the lines the till names. The receipt the printer ended is the one booked.
TEST(ChiusuraCortaRighe, ditronRigheUgualiUccisaDopoOgniRiga)
{
    const QStringList comandi = comandiDiContantiDitron(vendiRigheUguali);
    int uccisioni = 0;
    for (qsizetype k = 0; k < comandi.size(); ++k) {
        for (const bool forzataPrima : {false, true}) {
            SCOPED_TRACE("dopo il comando " + std::to_string(k) + " " + comandi[k].toStdString()
                         + (forzataPrima ? ", chiusura forzata" : ", riprova"));
            CassaGuasti cassa(6);
            ASSERT_TRUE(cassa.avviata());
            GuastiDitron guasti(*cassa.ditron);
            vendiRigheUguali(cassa);
            const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
            const int segno = guasti.segno();
            const auto operatore = operatoreVero(guasti);
            cassa.risponditore = [&](const RichiestaMsgBox& r) {
                static const QRegularExpression diUguali(QStringLiteral("^(.*) \\((\\d+)ª di \\d+ uguali\\)$"));
                const std::optional<QString> nominata = rigaNominata(r.prompt);
                if (!nominata) return operatore(r);
                guasti.alPrimoMessaggio();
                const QString riga = *nominata;
                const QRegularExpressionMatch m = diUguali.match(riga);
                const QString nome = m.hasMatch() ? m.captured(1) : riga;
                const qsizetype quale = m.hasMatch() ? m.captured(2).toInt() : 1;
                const QStringList presi = guasti.presiDa(segno).split(QStringLiteral(" | "));
                const qsizetype sullaCarta = std::count_if(presi.cbegin(), presi.cend(), [&nome](const QString& c) {
                    return descriviComando(TipoStampante::ditron, c) == nome;
                });
                return sullaCarta >= quale ? int(rispostaMsg::si) : int(rispostaMsg::no);
            };
            Istantanea istantanea;
            int visti = 0;
            const auto dopo = cassa.ditron->dopoLaRiga;
            cassa.ditron->dopoLaRiga = [&, dopo](const QString& riga) {
                dopo(riga);
                if (istantanea.presa() || visti++ != k) return;
                uccidiCassa(cassa, guasti, istantanea);
            };
            cassa.premi("contanti");
            cassa.ditron->dopoLaRiga = dopo;
            guasti.sana();
            if (!istantanea.presa()) continue;
            ++uccisioni;
            cassa.riavvia(istantanea);
            cassa.finisciCioCheResta(forzataPrima);
            const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
            EXPECT_TRUE(violate.isEmpty()) << violate.toStdString() << storia(cassa, guasti, segno).toStdString()
                                           << righeRegistrate(cassa).toStdString();
        }
    }
    EXPECT_GT(uccisioni, 0);
}

// What the database says of the one invoice and its sale: the header's total and first slot, the rows, the
// sale's lines.
struct FatturaLetta {
    qint64 totale = -1;
    qint64 imponibile = -1;
    qint64 iva = -1;
    qint64 righe = -1;
    qint64 vendita = -1;
    QStringList descrizioni;
};

FatturaLetta leggiFattura(const QSqlDatabase& dati)
{
    const auto centesimi = [](const QVariant& v) { return std::llround(v.toDouble() * 100); };
    FatturaLetta f;
    QSqlQuery t(dati);
    t.exec(QStringLiteral("SELECT totale, imp01, ims01 FROM fatte"));
    if (t.next()) {
        f.totale = centesimi(t.value(0));
        f.imponibile = centesimi(t.value(1));
        f.iva = centesimi(t.value(2));
    }
    QSqlQuery r(dati);
    r.exec(QStringLiteral("SELECT COALESCE(SUM(totrig), 0), COALESCE(GROUP_CONCAT(TRIM(descrizione), ', '), '') FROM "
                          "fatmo"));
    if (r.next()) {
        f.righe = centesimi(r.value(0));
        f.descrizioni = r.value(1).toString().split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    QSqlQuery v(dati);
    v.exec(QStringLiteral("SELECT COALESCE(SUM(totrig), 0) FROM movimenti WHERE bflag1 = 'G' AND tiporecord < 10"));
    if (v.next()) f.vendita = centesimi(v.value(0));
    return f;
}

// The net the printer printed on an invoice: the sum of its lines' prices.
qint64 nettoStampato(const DocumentoDelDispositivo& d)
{
    static const QRegularExpression prezzo(QStringLiteral("PREZZO=(\\d+)"));
    qint64 netto = 0;
    for (const QString& riga : d.righe)
        if (const QRegularExpressionMatch m = prezzo.match(riga); m.hasMatch()) netto += m.captured(1).toLongLong();
    return netto;
}

// The invoice of PASTA 12,50 and a line of 3,00 to VERDI on the Ditron printer, the 3,00 line refused every
// time, the retry declined and the invoice's forced close accepted: the invoice stored is the one printed.
// PASTA printed at the net balanced with the 3,00 line (10,24 at 22%), which alone makes 12,49: the
// invoice, its header's slot and the sale's lines say 12,49, and the 3,00 line is gone from both. The same
// when the form's forced close is declined and the sale screen's troubleshooting panel ends the invoice.
TEST(ChiusuraCortaRighe, fatturaDitronConUnaRigaRifiutata)
{
    QStringList comandi;
    for (int giro = 0; giro < 3; ++giro) {
        const bool dalPannello = giro == 2;
        SCOPED_TRACE(dalPannello ? "chiusura forzata dal pannello" : "chiusura forzata dalla fattura");
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        const auto operatore = operatoreVero(guasti);
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            if (dalPannello && r.prompt.contains(QStringLiteral("Forzare la chiusura"))) return int(rispostaMsg::no);
            return operatore(r);
        };
        cassa.vendita();
        leggi(cassa, codicePasta);
        reparto(cassa, "300");
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        const int segnoComandi = guasti.segnoComandi();
        if (giro > 0) {
            const QStringList vendite = comandi.filter(QStringLiteral("VEND"));
            ASSERT_EQ(vendite.size(), 2) << comandi.join(u'\n').toStdString();
            guasti.arma(Guasto::rifiuto, 0, vendite.last(), 1000, true);
        }
        ASSERT_TRUE(fatturaAlPrimoCliente(cassa));
        if (giro == 0) {
            comandi = guasti.comandiDa(segnoComandi).testi;
            continue;
        }
        if (dalPannello) {
            ASSERT_TRUE(CassaGuasti::finestra("cli04"));
            cassa.premiIn(CassaGuasti::finestra("cli04"), "ANNULLA");
            cassa.premi("MyButton1");
        }
        guasti.sana();
        if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
        cassa.finisciCioCheResta(true);
        const QStringList violati = invarianti(cassa, guasti, prima, segno, Documento::fattura, Riferimento());
        EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString()
                                       << storia(cassa, guasti, segno).toStdString();
        const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
        ASSERT_EQ(finiti.size(), 1) << storia(cassa, guasti, segno).toStdString();
        const FatturaLetta f = leggiFattura(cassa.dati());
        EXPECT_EQ(f.totale, finiti.first().totale);
        EXPECT_EQ(f.imponibile, nettoStampato(finiti.first()));
        EXPECT_EQ(f.imponibile + f.iva, f.totale);
        EXPECT_EQ(f.righe, f.totale);
        EXPECT_EQ(f.vendita, f.totale);
        EXPECT_EQ(f.descrizioni, QStringList{QStringLiteral("PASTA")});
        EXPECT_TRUE(std::any_of(cassa.detti.cbegin(), cassa.detti.cend(), [](const QString& d) {
            return d.contains(QStringLiteral("senza tutte le sue righe")) && d.contains(QStringLiteral("ALIMENTARI 3,00"));
        })) << cassa.detti.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace giroGuasti
