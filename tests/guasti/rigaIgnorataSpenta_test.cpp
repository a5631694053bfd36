// A receipt line the Orvi device refuses ("Comando ignorato"), and the device switched off and on while
// the operator reads the box that tells it: the device then holds nothing, so nothing of the receipt may
// go on it as if it held the rest. Once the operator has made the usual presses, the device ended one
// receipt at what the till books, holds nothing open, and the journal is empty.
#include "cassaGuasti.h"
#include "esecuzioneCaso.h"
#include "guastiOrvi.h"
#include "invariantiGuasti.h"

#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <gtest/gtest.h>

namespace giroGuasti {
namespace {

TEST(RigaIgnorataOrvi, dispositivoSpentoAlMessaggioDelRifiuto)
{
    CassaGuasti cassa(7);
    ASSERT_TRUE(cassa.avviata());
    GuastiOrvi guasti(cassa.dispositivo);
    bool spento = false;
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (r.prompt.startsWith(QStringLiteral("Attenzione.... Errore Stampante")) && !spento) {
            guasti.spegniEAccendiOra();
            spento = true;
        }
        if (const std::optional<int> vera = rigaVera(r, guasti)) return *vera;
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::si);
        if (chiedeSeUscitoIntero(r.prompt)) {
            for (const DocumentoDelDispositivo& d : guasti.documentiDa(0))
                if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
            return int(rispostaMsg::no);
        }
        if (chiedeSeAncoraAperto(r.prompt))
            return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        if (r.prompt.startsWith(QStringLiteral("Questa funzione"))) return int(rispostaMsg::si);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
    cassa.vendita();
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    for (const char* importo : {"200", "300"}) {
        cassa.digita(QString::fromLatin1(importo));
        cassa.premi("rep1");
    }
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "18";  // "Errore prezzo": the control reads it as "Comando ignorato"
    cassa.dispositivo.rifiuta(QStringLiteral("3/S/ALIMENTARI//1/3.00/"), rifiuto, 1);
    cassa.premi("contanti");
    ASSERT_TRUE(spento) << "the refusal's box never came:\n" << cassa.detti.join(QLatin1Char(10)).toStdString();
    cassa.finisciCioCheResta();
    cassa.finisciCioCheResta(true);
    const QStringList violati =
        invarianti(cassa, guasti, prima, segno, Documento::scontrinoCartaEContanti, Riferimento());
    EXPECT_TRUE(violati.isEmpty()) << violati.join(QLatin1Char(10)).toStdString() << '\n'
                                   << guasti.presiDa(segno).toStdString() << '\n'
                                   << cassa.detti.join(QLatin1Char(10)).toStdString();
    EXPECT_FALSE(cassa.dispositivo.documento().aperto()) << guasti.presiDa(segno).toStdString();
    EXPECT_NE(cassa.stato().statoScontrinoCorrente, statoScontrino::aperto);
}

}  // namespace
}  // namespace giroGuasti
