// Receipts of several kinds of line (an item discount, a void, a return, a discount on the total, a card and
// cash payment) and invoices ended short by the forced close on the printers that can neither be asked nor
// void a receipt: whatever the printer ends is what the till books.
#include "cassaGuasti.h"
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

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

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
        if (r.prompt == domandaRiprovaStampa) return int(rispostaMsg::no);
        if (r.prompt == domandaDocumentoAncoraAperto())
            return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        if (r.prompt == domandaFineNonConfermata()) {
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
};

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
        bool ucciso = false;
        guasti.allArrivo = [&] {
            istantanea.prendi(cassa.cartellaBase());
            guasti.rifiutaTutto();
            ucciso = true;
        };
        if (modo.inVendita) guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        vendiMolteRighe(cassa);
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
        if (!ucciso) break;
        cassa.riavvia(istantanea);
        cassa.finisciCioCheResta(forzataPrima);
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    }
}

TEST(ChiusuraCortaRighe, cassaUccisaAOgniPausaSuXonXoff)
{
    const Modo modi[] = {
        {"Custom, contanti", 1},
        {"Custom, carta e contanti", 1, true},
        {"Dravenol, contanti", 4},
        {"Dravenol, carta e contanti", 4, true},
    };
    for (const Modo& modo : modi) uccisaAOgniPausa(modo);
}

// On the Dravenol printer, which takes each line as it is sold, the till killed right after the printer took
// a line (PASTA, the 3,00 line, its discount, ...): the forced close ends the receipt with that line on the
// paper, and the booking must keep it.
TEST(ChiusuraCortaRighe, dravenolUccisaInVendita) { uccisaAOgniPausa({"Dravenol, in vendita", 4, false, true}); }

// The Ditron printer refuses each line of the receipt in turn, every time; the retry declined, the forced
// close.
TEST(ChiusuraCortaRighe, ditronRifiutaOgniRiga)
{
    QStringList comandi;
    {
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        cassa.risponditore = operatoreVero(guasti);
        vendiMolteRighe(cassa);
        const int segno = guasti.segno();
        cassa.premi("contanti");
        comandi = guasti.presiDa(segno).split(QStringLiteral(" | "));
        ASSERT_TRUE(comandi.join(u' ').contains(QStringLiteral("CHIUS")))
            << storia(cassa, guasti, segno).toStdString() << righeRegistrate(cassa).toStdString();
    }
    for (const QString& comando : comandi) {
        if (!comando.startsWith(QStringLiteral("VEND")) && !comando.startsWith(QStringLiteral("STORNO"))
            && !comando.startsWith(QStringLiteral("RESO")) && !comando.startsWith(QStringLiteral("SCONTO"))
            && !comando.startsWith(QStringLiteral("ABBUONO")) && !comando.startsWith(QStringLiteral("MAGG")))
            continue;
        SCOPED_TRACE(comando.toStdString());
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        cassa.risponditore = operatoreVero(guasti);
        vendiMolteRighe(cassa);
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        guasti.arma(Guasto::rifiuto, 0, comando, 1000, true);
        cassa.premi("contanti");
        cassa.premi("MyButton1");
        guasti.sana();
        cassa.finisciCioCheResta(true);
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    }
    EXPECT_FALSE(comandi.isEmpty());
}

// The invoice of PASTA 12,50 and a line of 3,00 to VERDI on the Ditron printer, the 3,00 line refused every
// time, the retry declined and the invoice's forced close accepted: the invoice stored is the one printed.
TEST(ChiusuraCortaRighe, fatturaDitronConUnaRigaRifiutata)
{
    QStringList comandi;
    for (int giro = 0; giro < 2; ++giro) {
        CassaGuasti cassa(6);
        ASSERT_TRUE(cassa.avviata());
        GuastiDitron guasti(*cassa.ditron);
        cassa.risponditore = operatoreVero(guasti);
        cassa.vendita();
        leggi(cassa, codicePasta);
        reparto(cassa, "300");
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        const int segnoComandi = guasti.segnoComandi();
        if (giro == 1) {
            const QStringList vendite = comandi.filter(QStringLiteral("VEND"));
            ASSERT_EQ(vendite.size(), 2) << comandi.join(u'\n').toStdString();
            guasti.arma(Guasto::rifiuto, 0, vendite.last(), 1000, true);
        }
        cassa.premi("pagam");
        cassa.premi("stampaFattura");
        auto* form = qobject_cast<cli04*>(CassaGuasti::finestra("cli04"));
        ASSERT_TRUE(form);
        QTableView* clienti = form->pannello().flex1();
        ASSERT_GT(clienti->model()->rowCount(), 0);
        QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {},
                          clienti->visualRect(clienti->model()->index(0, 1)).center());
        cassa.premiIn(form, "CONFERMA");
        if (giro == 0) {
            comandi = guasti.comandiDa(segnoComandi).testi;
            continue;
        }
        guasti.sana();
        if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
        cassa.finisciCioCheResta(true);
        const QStringList violati = invarianti(cassa, guasti, prima, segno, Documento::fattura, Riferimento());
        EXPECT_TRUE(violati.isEmpty()) << violati.join(u'\n').toStdString()
                                       << storia(cassa, guasti, segno).toStdString();
    }
}

}  // namespace
}  // namespace giroGuasti
