// The sale screen holds its receipt in part on the printer while the invoice form of the same sale is
// confirmed: the form prints nothing and stores nothing, and the held receipt is ended once, by the panel.
#include "cassaGuasti.h"
#include "fatturaTenutaDitron.h"
#include "guastiDitron.h"
#include "guastiOrvi.h"
#include "invariantiGuasti.h"

#include "documents/cli04.h"
#include "documents/pannelloIntestatario.h"
#include "printing/esitoStampa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace giroGuasti {
namespace {

struct Stampante {
    int tipo;
    const char* pagamento;  // the receipt's payment command, where the printer falls silent
};

TEST(DueForm, confermaDellaFatturaMentreLoScontrinoETenuto)
{
    for (const Stampante s : {Stampante{6, "CHIUS T=1, IMP=1250"}, Stampante{7, "5/"}}) {
        SCOPED_TRACE(s.tipo);
        CassaGuasti cassa(s.tipo);
        ASSERT_TRUE(cassa.avviata());
        std::unique_ptr<Guasti> guasti;
        if (cassa.ditron)
            guasti = std::make_unique<GuastiDitron>(*cassa.ditron);
        else
            guasti = std::make_unique<GuastiOrvi>(cassa.dispositivo);
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            guasti->alPrimoMessaggio();
            if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
            return insiemePulsanti(r.stile).pulsanti.first().codice;
        };
        cassa.vendita();
        cassa.digita(QStringLiteral("1250"));
        cassa.premi("rep1");
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti->segno();
        guasti->arma(Guasto::silenzio, 0, QString::fromLatin1(s.pagamento), 1, false);
        cassa.premi("contanti");
        guasti->sana();
        ASSERT_TRUE(documentoSulDispositivo(cassa.dati())) << cassa.detti.join(QLatin1Char(10)).toStdString() << guasti->presiDa(segno).toStdString() << cassa.nascosti.join(QLatin1Char(32)).toStdString();

        // The payment panel's invoice key, the customer, CONFERMA.
        cassa.premi("pagam");
        cassa.premi("stampaFattura");
        if (auto* form = qobject_cast<cli04*>(CassaGuasti::finestra("cli04"))) {
            QTableView* clienti = form->pannello().flex1();
            if (clienti->model()->rowCount() > 0)
                QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {},
                                  clienti->visualRect(clienti->model()->index(0, 1)).center());
            cassa.premiIn(form, "CONFERMA");
        }
        for (const DocumentoDelDispositivo& d : guasti->documentiDa(segno))
            EXPECT_NE(d.tipo, DocumentoDelDispositivo::Tipo::fattura) << cassa.detti.join('\n').toStdString();
        EXPECT_TRUE(bilancio(cassa.dati(), cassa.esentiDopoLoScontrino()).fatture.isEmpty());

        // The operator ends what the printer holds from the panel: retry, then the forced close.
        if (CassaGuasti::finestra("cli04")) cassa.premiIn(CassaGuasti::finestra("cli04"), "ESCI");
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeUscitoIntero(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeAncoraAperto(r.prompt)) return guasti->aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
            return insiemePulsanti(r.stile).pulsanti.first().codice;
        };
        for (const char* tasto : {"MyButton2", "MyButton1"})
            if (documentoSulDispositivo(cassa.dati())) cassa.premi(tasto);
        if (cassa.stato().statoScontrinoCorrente == statoScontrino::aperto && !documentoSulDispositivo(cassa.dati()))
            cassa.premi("contanti");
        const Riferimento senzaGuasto;
        const QStringList violati =
            invarianti(cassa, *guasti, prima, segno, Documento::scontrinoCartaEContanti, senzaGuasto);
        EXPECT_TRUE(violati.isEmpty()) << violati.join('\n').toStdString() << '\n'
                                       << cassa.detti.join('\n').toStdString();
    }
}

// The other way: the invoice form holds its invoice in part on the Ditron printer (the forced close
// declined) while the sale screen's CONTANTI is pressed for the same sale; the screen prints and books
// nothing, and the form's CONFERMA then ends the invoice once and closes its sale.
TEST(DueForm, contantiMentreLaFatturaETenuta)
{
    CassaGuasti cassa(6);
    ASSERT_TRUE(cassa.avviata());
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = operatoreCheNonRiprova(guasti);
    cassa.vendita();
    cassa.digita(QStringLiteral("1250"));
    cassa.premi("rep1");
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    ASSERT_TRUE(fatturaTenutaSuDitron(cassa, guasti)) << cassa.detti.join(QLatin1Char(10)).toStdString();

    const QString tenuto = guasti.presiDa(segno);
    cassa.premi("contanti");
    // Nothing but the customer display's total.
    const QString dopo = guasti.presiDa(segno).mid(tenuto.size());
    EXPECT_TRUE(dopo.isEmpty() || dopo.startsWith(QStringLiteral(" | VIS "))) << dopo.toStdString();
    EXPECT_FALSE(dopo.contains(QStringLiteral("VEND")) || dopo.contains(QStringLiteral("CHIUS"))) << dopo.toStdString();
    EXPECT_EQ(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto);

    ASSERT_TRUE(CassaGuasti::finestra("cli04"));
    cassa.premiIn(CassaGuasti::finestra("cli04"), "CONFERMA");
    const QStringList violati = invarianti(cassa, guasti, prima, segno, Documento::fattura, Riferimento());
    EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char(10)).toStdString() << '\n'
                                   << guasti.presiDa(segno).toStdString() << '\n'
                                   << cassa.detti.join(QLatin1Char(10)).toStdString();
}

}  // namespace
}  // namespace giroGuasti
