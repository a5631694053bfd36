// A receipt of PASTA at 12,50 and a line of 3,00 that the printer does not take, on the printers that can
// neither be asked what they hold nor void a receipt: whatever the printer ends is what the till books. A
// receipt ended at 12,50 is never stored at 15,50: the 3,00 line leaves the sale, named to the operator.
#include "cassaGuasti.h"
#include "esecuzioneCaso.h"
#include "guastiDitron.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "printing/dispositivoFiscale.h"
#include "printing/riprovaStampa.h"
#include "sale/ven02a.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <QLineEdit>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>


namespace giroGuasti {
namespace {

const QString codicePasta = QStringLiteral("8001234567897");

// PASTA at 12,50 by its code, and a line of 3,00 on the department ALIMENTARI.
void vendiPastaETre(CassaGuasti& cassa)
{
    cassa.vendita();
    cassa.digita(codicePasta);
    QTest::keyClick(cassa.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
    cassa.digita(QStringLiteral("300"));
    cassa.premi("rep1");
}

// The printer's stand-in that never takes the department line of 3,00, the Guasti that reads it.
// The Ditron printer (type "6") refuses the sale line of 3,00 every time, the retry declined; the forced
// close sends the rest, refused again, the retry declined again, and ends the receipt with the printer's own
// close at what it holds.
TEST(ChiusuraForzataCorta, ditronRegistraCioCheLaStampanteHaChiuso)
{
    CassaGuasti cassa(6);
    ASSERT_TRUE(cassa.avviata());
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
        if (chiedeSeAncoraAperto(r.prompt)) return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        if (r.prompt.startsWith(QStringLiteral("Questa funzione"))) return int(rispostaMsg::si);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
    vendiPastaETre(cassa);
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    guasti.arma(Guasto::rifiuto, 0, QStringLiteral("VEND DES='ALIMENTARI', PREZZO=300, REP=1 "), 1000, true);
    cassa.premi("contanti");
    ASSERT_TRUE(documentoSulDispositivo(cassa.dati())) << cassa.detti.join(QLatin1Char('\n')).toStdString();

    cassa.premi("MyButton1");
    guasti.sana();
    // A receipt the forced close left to its print is printed by its key.
    if (cassa.stato().statoScontrinoCorrente == statoScontrino::aperto && !documentoSulDispositivo(cassa.dati()))
        cassa.premi("contanti");

    const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
    EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
}

}  // namespace
}  // namespace giroGuasti

namespace giroGuasti {
namespace {

// The till killed at each pause of a receipt of PASTA at 12,50 and a line of 3,00 on the Custom printer (type
// "1"), which answers nothing, and started again on its journal as it stood: the printer holds what it took.
// The operator, who sees the paper, answers the till's questions truly, and the few keys that end what is
// left are pressed, the retry first or the forced close first. Whatever the printer ends is what the till
// books, every line printed once; a line the forced close left out is named to the operator.
TEST(CassaUccisaSulCustom, ogniPausaFinisceConCioCheLaStampanteHaChiuso)
{
    for (int passo = 0; passo < 12; ++passo) {
        const int pausa = passo / 2 + 1;
        const bool forzataPrima = passo % 2 == 1;
        SCOPED_TRACE("pausa " + std::to_string(pausa) + (forzataPrima ? ", chiusura forzata" : ", riprova"));
        CassaGuasti cassa(1);
        ASSERT_TRUE(cassa.avviata());
        GuastiXonXoff guasti(*cassa.xonXoff);
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            guasti.alPrimoMessaggio();
            if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
            if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeAncoraAperto(r.prompt)) return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
            if (chiedeSeUscitoIntero(r.prompt)) {
                for (const DocumentoDelDispositivo& d : guasti.documentiDa(0))
                    if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
                return int(rispostaMsg::no);
            }
            if (r.prompt.startsWith(QStringLiteral("Questa funzione"))) return int(rispostaMsg::si);
            return insiemePulsanti(r.stile).pulsanti.first().codice;
        };
        vendiPastaETre(cassa);
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        Istantanea istantanea;
        guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
        guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
        cassa.premi("contanti");
        guasti.sana();
        if (!istantanea.presa()) break;
        cassa.riavvia(istantanea);
        cassa.finisciCioCheResta(forzataPrima);
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
        const QList<qint64> chiusi = guasti.documentiDa(segno).isEmpty() ? QList<qint64>()
                                                                          : QList<qint64>{guasti.documentiDa(segno).last().totale};
        if (chiusi == QList<qint64>{1250}) {
            EXPECT_TRUE(cassa.detti.join(QLatin1Char('\n')).contains(QStringLiteral("ALIMENTARI 3,00")))
                << cassa.detti.join(QLatin1Char('\n')).toStdString();
        }
    }
}

}  // namespace
}  // namespace giroGuasti

namespace giroGuasti {
namespace {

// On the Custom printer (type "1"), which answers nothing: PASTA taken, the line of 3,00 held until the till gave
// up, the retry declined, then the forced close killed at each of its pauses, the printer having taken what came
// before. Started again, the operator answers from the paper: whether the printer still holds the receipt, and,
// where the forced close's end was on its way, whether the printer ended the receipt. The printer ends one
// receipt, at 12,50, and that is what the till books: never the receipt printed again whole.
TEST(ChiusuraForzataCorta, customUccisaNellaChiusuraForzataNonStampaDueVolte)
{
    for (const bool forzataPrima : {false, true}) {
        for (int pausa = 1; pausa <= 3; ++pausa) {
            SCOPED_TRACE("pausa " + std::to_string(pausa) + (forzataPrima ? ", chiusura forzata" : ", riprova"));
            CassaGuasti cassa(1);
            ASSERT_TRUE(cassa.avviata());
            GuastiXonXoff guasti(*cassa.xonXoff);
            int segno = 0;
            cassa.risponditore = [&](const RichiestaMsgBox& r) {
                guasti.alPrimoMessaggio();
                if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
                if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
                if (chiedeSeAncoraAperto(r.prompt)) return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
                const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
                const bool chiuso = std::any_of(finiti.cbegin(), finiti.cend(), [](const DocumentoDelDispositivo& d) {
                    return d.tipo == DocumentoDelDispositivo::Tipo::fiscale;
                });
                const bool intero = std::any_of(finiti.cbegin(), finiti.cend(), [](const DocumentoDelDispositivo& d) {
                    return d.tipo == DocumentoDelDispositivo::Tipo::fiscale && d.totale == 1550;
                });
                if (chiedeSeUscitoIntero(r.prompt)) return intero ? int(rispostaMsg::si) : int(rispostaMsg::no);
                if (chiedeSeChiusoDallaForzata(r.prompt)) return chiuso ? int(rispostaMsg::si) : int(rispostaMsg::no);
                if (r.prompt.startsWith(QStringLiteral("Questa funzione"))) return int(rispostaMsg::si);
                return insiemePulsanti(r.stile).pulsanti.first().codice;
            };
            vendiPastaETre(cassa);
            const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
            segno = guasti.segno();
            // The line of 3,00 held, after the customer display's two lines and PASTA.
            guasti.arma(Guasto::silenzio, 3, QString(), 1, false);
            cassa.premi("contanti");
            guasti.sana();
            const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(cassa.dati());
            ASSERT_TRUE(tenuto && tenuto->fermo == StampaInSospeso::Fermo::noto
                        && tenuto->comandi.value(0).contains(QStringLiteral("ALIMENTARI")))
                << cassa.detti.join(QLatin1Char('\n')).toStdString() << '\n'
                << (tenuto ? int(tenuto->fermo) : -1) << ' '
                << (tenuto ? tenuto->comandi.join(QLatin1Char('|')).toStdString() : std::string()) << '\n'
                << guasti.presiDa(segno).toStdString();

            Istantanea istantanea;
            guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
            guasti.arma(Guasto::cassaUccisa, pausa, QString(), 1, true);
            cassa.premi("MyButton1");
            guasti.sana();
            if (!istantanea.presa()) continue;
            cassa.riavvia(istantanea);
            cassa.finisciCioCheResta(forzataPrima);

            const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
            EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
            const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
            EXPECT_EQ(std::count_if(finiti.cbegin(), finiti.cend(),
                                    [](const DocumentoDelDispositivo& d) {
                                        return d.tipo == DocumentoDelDispositivo::Tipo::fiscale;
                                    }),
                      1)
                << guasti.presiDa(segno).toStdString() << '\n'
                << cassa.detti.join(QLatin1Char('\n')).toStdString();
        }
    }
}

}  // namespace
}  // namespace giroGuasti
