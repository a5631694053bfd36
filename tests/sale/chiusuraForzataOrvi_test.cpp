#include "documentiInSospeso.h"

#include "printing/dispositivoFiscale.h"
#include "till/stampaInSospeso.h"
#include "widgets/pulsanteTouch.h"

namespace {

class FermiDelDispositivo : public DocumentiInSospeso {
protected:
    // A receipt of PASTA at 12,50 and a department line of 3,00.
    void dueRighe()
    {
        tempiOrvi = tempiOrviBrevi;
        ASSERT_TRUE(apriConDiritti());
        vendi(codicePasta);
        digita(QStringLiteral("300"));
        premi("rep1");
    }

    // The payment panel: 5,00 by card, the rest in cash.
    void pagaConCartaEContanti()
    {
        premi("pagam");
        digita(QStringLiteral("500"));
        premi("pagCar");
        digita(QString());
        premi("pagCon");
    }

    // The sale line of the department, as the device receives it.
    QString rigaDelReparto() const
    {
        return QStringLiteral("3/S/") + valore(QStringLiteral("SELECT descrizione FROM reparti WHERE reparto = 1")).toString();
    }

    // The troubleshooting panel's forced close, confirmed.
    void chiusuraForzata()
    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton1");
    }

    // The receipt of `scontrinoConUnEsente()` ended once at 12,50 and its exempt-goods list once after
    // it, nothing left open on the device or in the journal, the next receipt's number taken.
    void scontrinoEdElencoUnaVolta()
    {
        const QStringList documento = giornale();
        EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << documento.join('\n').toStdString();
        EXPECT_EQ(documento.filter(QStringLiteral("S U B T O T A L E")).size(), 1) << documento.join('\n').toStdString();
        EXPECT_EQ(dispositivo.documento().testiChiusi(), 1);
        EXPECT_FALSE(dispositivo.documento().aperto());
        EXPECT_FALSE(documentoSulDispositivo(base.dati()));
        EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    }

    // Whether the operator finds the key as the screen stands: from the panel shown, its way back (the
    // payment panel's INDIETRO, the bar's), the functions, the troubleshooting panel.
    bool raggiungibile(const char* nome)
    {
        const auto visibile = [&](const char* tasto) -> PulsanteTouch* {
            for (PulsanteTouch* p : schermo->findChildren<PulsanteTouch*>(QString::fromLatin1(tasto)))
                if (p->isVisibleTo(schermo->window()) && p->isEnabled()) return p;
            return nullptr;
        };
        for (const char* passo : {"Command2", "indietro", "funz", "info"}) {
            if (visibile(nome)) return true;
            if (PulsanteTouch* p = visibile(passo)) p->click();
        }
        return visibile(nome) != nullptr;
    }
};

// The exempt-goods list after the receipt is a text of its own, which the forced close ends: a refused
// end, or a device busy at a line of the list until the till gives up, leaves the receipt ended on the
// device and the list open. The forced close ends the list and books the receipt once.
struct FermoNellElenco {
    const char* nome;
    const char* comando;  // where it strikes
    bool occupato;        // busy until the till gives up; else refused once

    friend void PrintTo(const FermoNellElenco& f, std::ostream* os) { *os << f.nome; }
};

class ChiusuraForzataNellElenco : public FermiDelDispositivo, public testing::WithParamInterface<FermoNellElenco> {};

TEST_P(ChiusuraForzataNellElenco, chiudeLElencoERegistraLoScontrino)
{
    const FermoNellElenco& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    if (caso.occupato)
        dispositivo.occupatoDa(QString::fromLatin1(caso.comando));
    else
        rifiutaUnaVolta(caso.comando);
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
            dispositivo.libera();
            return rispostaMsg::no;
        });
        premi("contanti");
    }
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    ASSERT_TRUE(tenuta());

    chiusuraForzata();
    const QStringList documento = giornale();
    EXPECT_FALSE(dispositivo.documento().aperto()) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

INSTANTIATE_TEST_SUITE_P(
    FermiNellElenco, ChiusuraForzataNellElenco,
    testing::Values(FermoNellElenco{"fineRifiutata", "m/", false},
                    FermoNellElenco{"occupatoAlSubtotale", "7/1/1/S U B T O T A L E", true}),
    [](const testing::TestParamInfo<FermoNellElenco>& info) { return std::string(info.param.nome); });

// A receipt with exempt goods held at its payment, the device holding it open: the forced close ends
// the receipt, and the exempt-goods list that belongs to it follows, once.
class ChiusuraForzataAlPagamento : public FermiDelDispositivo, public testing::WithParamInterface<bool> {};

TEST_P(ChiusuraForzataAlPagamento, stampaAncheLElencoDegliEsenti)
{
    const bool occupato = GetParam();
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    if (occupato)
        dispositivo.occupatoDa(QStringLiteral("5/1/12.5"));
    else
        rifiutaUnaVolta("5/1/12.5");
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            if (!domandaDiRiprova(richiesta.prompt)) return rispostaMsg::ok;
            dispositivo.libera();
            return rispostaMsg::no;
        });
        premi("contanti");
    }
    ASSERT_TRUE(dispositivo.documento().transazioneAperta()) << giornale().join('\n').toStdString();
    ASSERT_TRUE(tenuta());

    chiusuraForzata();
    scontrinoEdElencoUnaVolta();
}

INSTANTIATE_TEST_SUITE_P(Fermi, ChiusuraForzataAlPagamento, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "occupato" : "rifiutato");
                         });

// The device ended the receipt and its reply was lost, the till stopped there: the exempt-goods list that
// belongs to the receipt was never sent. The forced close finds nothing open with the receipt's end on its
// way and asks; the operator saw the receipt come out and says so. The receipt is booked and its list
// still follows, once: a receipt is never booked with its list left unprinted.
TEST_F(FermiDelDispositivo, chiusuraForzataDopoLaFineSenzaRispostaStampaAncheLElenco)
{
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    dispositivo.perdiRispostaDa(QStringLiteral("5/1/12.5"));
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("contanti");
    }
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    ASSERT_TRUE(tenuta());
    ASSERT_NO_FATAL_FAILURE(riapri());

    chiusuraForzata();
    scontrinoEdElencoUnaVolta();
}

// The device ended the receipt and fell silent at the first line of the exempt-goods list, which it did
// not take: the stop in the list is unknown. The forced close ends whatever text is open and prints the
// list anew, whole and once, and books the receipt.
TEST_F(FermiDelDispositivo, chiusuraForzataConLElencoIncertoLoStampaIntero)
{
    ASSERT_NO_FATAL_FAILURE(scontrinoConUnEsente());
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("7/1/1/- -"));
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("contanti");
    }
    ASSERT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << giornale().join('\n').toStdString();
    ASSERT_TRUE(tenuta());

    chiusuraForzata();
    const QStringList documento = giornale();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.filter(QStringLiteral("S U B T O T A L E")).size(), 1) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The device fell silent at the receipt's second sale line, and took it or not: the stop is unknown. The
// forced close must not end on the device a receipt whose total differs from the stored one: it
// never prints 12,50 for a receipt booked at 15,50. The receipt then ends once, at 15,50.
TEST_F(FermiDelDispositivo, chiusuraForzataConUnaRigaIncertaNonChiudeUnAltroTotale)
{
    ASSERT_NO_FATAL_FAILURE(dueRighe());
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(rigaDelReparto());
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            dispositivo.riaccendi();
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("contanti");
    }
    ASSERT_TRUE(tenuta()) << giornale().join('\n').toStdString();

    chiusuraForzata();
    EXPECT_FALSE(dispositivo.documento().totaliChiusi().contains(1250)) << giornale().join('\n').toStdString();
    {
        MsgBoxScriptata msgBox;
        if (tenuta()) chiusuraForzata();
        if (statoCondiviso().numeroDocumento == 42) {
            premi("Command7");
            premi("indietro");
            premi("contanti");
        }
    }
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1550}) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt paid by card and cash from the payment panel, the device silent at its operator line until
// the till gives up, No: the receipt is held, the troubleshooting panel's retry and forced close are
// where the operator looks for them, and the retry ends the receipt once at its stored total.
TEST_F(FermiDelDispositivo, dopoIlSilenzioIlPannelloFinisceLoScontrino)
{
    ASSERT_NO_FATAL_FAILURE(dueRighe());
    pagaConCartaEContanti();
    dispositivo.azzeraRegistrazioni();
    dispositivo.taciDa(QStringLiteral("j/OPERATORE"));
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
            return domandaDiRiprova(richiesta.prompt) ? rispostaMsg::no : rispostaMsg::ok;
        });
        premi("stampa");
    }
    ASSERT_TRUE(tenuta()) << giornale().join('\n').toStdString();
    dispositivo.riaccendi();
    EXPECT_TRUE(raggiungibile("MyButton2"));
    EXPECT_TRUE(raggiungibile("MyButton1"));

    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton2");
    }
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1550}) << giornale().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt paid by card and cash whose cash payment the device refuses once, No: the device holds the
// receipt in payment, its fiscal status "16" (in payment, on a day open). The panel's retry finds the
// receipt open and sends the cash payment alone: the receipt ends once, at its stored total, and no
// opening goes to a device that holds one.
TEST_F(FermiDelDispositivo, contantiRifiutatiDopoLaCartaRipresiDalPannello)
{
    ASSERT_NO_FATAL_FAILURE(dueRighe());
    pagaConCartaEContanti();
    dispositivo.azzeraRegistrazioni();
    rifiutaUnaVolta("5/1/");
    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::no);
        premi("stampa");
    }
    ASSERT_TRUE(tenuta()) << giornale().join('\n').toStdString();
    ASSERT_EQ(dispositivo.documento().statoFiscale(), QByteArray("16"));

    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::si);
        schermo->mostraFunzioni();
        premi("info");
        premi("MyButton2");
    }
    const QStringList documento = giornale();
    EXPECT_EQ(dispositivo.rifiutiDelDocumento(), QStringList{}) << documento.join('\n').toStdString();
    EXPECT_EQ(documento.count(QStringLiteral("W/")), 1) << documento.join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1550}) << documento.join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

}  // namespace
