// A Dravenol receipt whose second live line the printer did not take, the printer then switched off and
// on (it lost the receipt) and the forced close told so: whatever stops the till or the printer while
// CONTANTI prints the receipt anew, or a line sold before it, the printer ends one receipt at the stored
// total and the sale is booked once.
#include "cassaGuasti.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "support/domandeDellaPorta.h"

#include <gtest/gtest.h>

namespace giroGuasti {
namespace {

struct Storia {
    const char* nome;
    Guasto guasto = Guasto::cassaUccisa;  // what strikes while CONTANTI prints the receipt anew
    int pausa = 0;                        // at this pause of the port; 0 for none
    bool altraRiga = false;               // a line of 3,00 sold before CONTANTI
};

TEST(DravenolInDiretta, persaDopoLaChiusuraForzataPoiContanti)
{
    const Storia storie[] = {
        {"CONTANTI alone"},
        {"a line sold first", Guasto::cassaUccisa, 0, true},
        {"killed at pause 1", Guasto::cassaUccisa, 1},
        {"killed at pause 2", Guasto::cassaUccisa, 2},
        {"killed at pause 3", Guasto::cassaUccisa, 3},
        {"killed at pause 4", Guasto::cassaUccisa, 4},
        {"killed at pause 5", Guasto::cassaUccisa, 5},
        {"off and on at pause 1", Guasto::spentoEAcceso, 1},
        {"off and on at pause 2", Guasto::spentoEAcceso, 2},
        {"off and on at pause 3", Guasto::spentoEAcceso, 3},
        {"off and on at pause 4", Guasto::spentoEAcceso, 4},
        {"line held at pause 2", Guasto::silenzio, 2},
        {"line held at pause 3", Guasto::silenzio, 3},
        {"line held at pause 4", Guasto::silenzio, 4},
    };
    for (const Storia& s : storie) {
        SCOPED_TRACE(s.nome);
        CassaGuasti cassa(4);
        ASSERT_TRUE(cassa.avviata());
        GuastiXonXoff guasti(*cassa.xonXoff);
        const auto vero = [&] {
            // What the paper shows: a receipt ended since the stop.
            for (const DocumentoDelDispositivo& d : guasti.documentiDa(0))
                if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) return int(rispostaMsg::si);
            return int(rispostaMsg::no);
        };
        cassa.risponditore = [&](const RichiestaMsgBox& r) {
            guasti.alPrimoMessaggio();
            if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
            if (chiedeSeUscitoIntero(r.prompt)) return vero();
            if (chiedeSeAncoraAperto(r.prompt))
                return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
            return insiemePulsanti(r.stile).pulsanti.first().codice;
        };
        cassa.vendita();
        const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
        const int segno = guasti.segno();
        ASSERT_TRUE(cassa.rigaNonPresaDalDravenol());
        ASSERT_TRUE(documentoSulDispositivo(cassa.dati()));
        cassa.xonXoff->spegni();
        cassa.xonXoff->accendi();
        cassa.premi("MyButton1");
        ASSERT_FALSE(guasti.aperto());
        if (s.altraRiga) {
            cassa.digita(QStringLiteral("300"));
            cassa.premi("rep1");
        }

        Istantanea istantanea;
        guasti.allArrivo = [&] { uccidiCassa(cassa, guasti, istantanea); };
        if (s.pausa) guasti.arma(s.guasto, s.pausa, QString(), 1, true);
        cassa.premi("contanti");
        if (s.pausa) {
            EXPECT_TRUE(guasti.colpito()) << "the fault never struck";
        }
        guasti.sana();
        if (istantanea.presa()) cassa.riavvia(istantanea);
        cassa.finisciCioCheResta();
        const QString violate = violazioniDelloScontrino(cassa, guasti, prima, segno);
        EXPECT_TRUE(violate.isEmpty()) << violate.toStdString();
    }
}

}  // namespace
}  // namespace giroGuasti
