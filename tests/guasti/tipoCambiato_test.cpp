// A document a printer holds open, the printer type then changed in the settings: no key of the other
// type books its sale or sends it anywhere, and the journal keeps naming what the first printer holds.
#include "cassaGuasti.h"
#include "fatturaTenutaDitron.h"
#include "guastiDitron.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "support/domandeDellaPorta.h"


#include <gtest/gtest.h>

#include <memory>

namespace giroGuasti {
namespace {

// A Dravenol receipt whose live line the printer holds open (the sale goes on), the type then set to
// another: CONTANTI must not close the sale as printed while the Dravenol printer keeps the receipt open
// and the journal names it, nor send that printer anything of the other type's (its customer display on
// the same port) before it says so.
TEST(TipoCambiato, scontrinoInDirettaNonChiusoDaUnAltroTipo)
{
    for (const TipoStampante altro : {TipoStampante::senzaStampa, TipoStampante::xonXoffCustom}) {
        SCOPED_TRACE(int(altro));
        CassaGuasti cassa(4);
        ASSERT_TRUE(cassa.avviata());
        cassa.vendita();
        cassa.digita(QStringLiteral("1250"));
        cassa.premi("rep1");
        ASSERT_TRUE(cassa.xonXoff->stato(30).aperto()) << "the live line opens the receipt";
        const QByteArray prima = cassa.xonXoff->presi();
        const int numero = cassa.stato().numeroDocumento;

        cassa.stato().tipoStampante = altro;
        cassa.premi("contanti");

        EXPECT_EQ(cassa.stato().numeroDocumento, numero) << cassa.detti.join('\n').toStdString();
        EXPECT_EQ(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto);
        EXPECT_TRUE(cassa.xonXoff->stato(30).aperto());
        EXPECT_EQ(cassa.xonXoff->presi(), prima);
        EXPECT_TRUE(cassa.detti.contains(messaggioAltroTipoStampante())) << cassa.detti.join('\n').toStdString();
    }
}

// A receipt held at its payment on the Ditron printer or the Custom printer, the type then set to one
// that prints nothing: CONTANTI and the panel's retry and forced close send nothing and book nothing; set
// back, the panel ends the receipt once, at its stored total.
TEST(TipoCambiato, scontrinoTenutoNonChiusoDaUnAltroTipo)
{
    for (const int tipo : {6, 1}) {
        SCOPED_TRACE(tipo);
        CassaGuasti cassa(tipo);
        ASSERT_TRUE(cassa.avviata());
        std::unique_ptr<Guasti> guasti;
        if (cassa.ditron)
            guasti = std::make_unique<GuastiDitron>(*cassa.ditron);
        else
            guasti = std::make_unique<GuastiXonXoff>(*cassa.xonXoff);
        const auto risposte = [&](const RichiestaMsgBox& r) {
            if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeUscitoIntero(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeAncoraAperto(r.prompt))
                return guasti->aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
            return insiemePulsanti(r.stile).pulsanti.first().codice;
        };
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            guasti->alPrimoMessaggio();
            return risposte(r);
        };
        cassa.vendita();
        cassa.digita(QStringLiteral("1250"));
        cassa.premi("rep1");
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti->segno();
        // The Ditron printer silent at the payment; the Custom printer holding its line after the receipt's
        // first command.
        guasti->arma(Guasto::silenzio, 3, QStringLiteral("CHIUS T=1, IMP=1250"), 1, false);
        cassa.premi("contanti");
        guasti->sana();
        cassa.risponditore = risposte;
        ASSERT_TRUE(documentoSulDispositivo(cassa.dati())) << cassa.detti.join(QLatin1Char(10)).toStdString();
        const QString tenuto = guasti->presiDa(segno);

        cassa.stato().tipoStampante = TipoStampante::senzaStampa;
        cassa.detti.clear();
        cassa.premi("contanti");
        for (const char* tasto : {"MyButton2", "MyButton1"}) cassa.premi(tasto);
        EXPECT_EQ(cassa.stato().numeroDocumento, 42) << cassa.detti.join(QLatin1Char(10)).toStdString();
        EXPECT_TRUE(documentoSulDispositivo(cassa.dati()));
        EXPECT_EQ(guasti->presiDa(segno), tenuto);
        EXPECT_EQ(cassa.detti.count(messaggioAltroTipoStampante()), 3) << cassa.detti.join(QLatin1Char(10)).toStdString();

        cassa.stato().tipoStampante = tipo == 6 ? TipoStampante::ditron : TipoStampante::xonXoffCustom;
        for (const char* tasto : {"MyButton2", "MyButton1"})
            if (documentoSulDispositivo(cassa.dati())) cassa.premi(tasto);
        if (cassa.stato().statoScontrinoCorrente == statoScontrino::aperto) cassa.premi("contanti");
        const QStringList violati =
            invarianti(cassa, *guasti, prima, segno, Documento::scontrinoCartaEContanti, Riferimento());
        EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char(10)).toStdString() << '\n'
                                       << cassa.detti.join(QLatin1Char(10)).toStdString();
    }
}

// An invoice held on the Ditron printer at its sale line (the forced close declined), the type then set
// to one that prints no invoices: CONFERMA of its form must not take it for printed, close its sale and
// drop the journal row that names what the Ditron printer holds.
TEST(TipoCambiato, fatturaTenutaNonChiusaDaUnAltroTipo)
{
    CassaGuasti cassa(6);
    ASSERT_TRUE(cassa.avviata());
    GuastiDitron guasti(*cassa.ditron);
    cassa.risponditore = operatoreCheNonRiprova(guasti);
    cassa.vendita();
    cassa.digita(QStringLiteral("1250"));
    cassa.premi("rep1");
    ASSERT_TRUE(fatturaTenutaSuDitron(cassa, guasti)) << cassa.detti.join(QLatin1Char(10)).toStdString();
    const std::optional<StampaInSospeso> tenuta = documentoSulDispositivo(cassa.dati());
    ASSERT_TRUE(tenuta && tenuta->documento == documentoInSospeso::fattura) << cassa.detti.join(QLatin1Char(10)).toStdString();

    cassa.stato().tipoStampante = TipoStampante::xonXoffCustom;
    cassa.detti.clear();
    ASSERT_TRUE(CassaGuasti::finestra("cli04"));
    cassa.premiIn(CassaGuasti::finestra("cli04"), "CONFERMA");
    EXPECT_TRUE(documentoSulDispositivo(cassa.dati())) << "the journal still names the invoice the printer holds\n"
                                                       << cassa.detti.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto)
        << "the sale closed with its invoice held\n" << cassa.detti.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(cassa.detti.contains(messaggioAltroTipoStampante())) << cassa.detti.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(guasti.aperto());
}

// A Dravenol receipt whose second live line the printer did not take, journaled as the printer holds it
// (open, its first line taken), the type then set to one that prints nothing: CONTANTI must not book it.
TEST(TipoCambiato, scontrinoInDirettaTenutoNonChiusoDaUnAltroTipo)
{
    CassaGuasti cassa(4);
    ASSERT_TRUE(cassa.avviata());
    cassa.risponditore = [](const RichiestaMsgBox& r) {
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
    cassa.vendita();
    ASSERT_TRUE(cassa.rigaNonPresaDalDravenol());
    ASSERT_TRUE(documentoSulDispositivo(cassa.dati()));
    ASSERT_TRUE(cassa.xonXoff->stato(30).aperto());
    const QByteArray prima = cassa.xonXoff->presi();

    cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    cassa.detti.clear();
    cassa.premi("contanti");

    EXPECT_EQ(cassa.stato().numeroDocumento, 42) << cassa.detti.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto);
    EXPECT_TRUE(documentoSulDispositivo(cassa.dati()));
    EXPECT_EQ(cassa.xonXoff->presi(), prima);
    EXPECT_TRUE(cassa.detti.contains(messaggioAltroTipoStampante())) << cassa.detti.join(QLatin1Char(10)).toStdString();
}

}  // namespace
}  // namespace giroGuasti
