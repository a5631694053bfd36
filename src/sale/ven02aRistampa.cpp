// The reprint menu, the receipt search, the printer recovery keys of the troubleshooting panel and
// the keys that hand the operator over to the invoice, credit, invoice-list and scale-file forms.
#include "db/database.h"
#include "platform/controlloProcessi.h"
#include "platform/driverDitron.h"
#include "printing/dispositivoFiscale.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/stampaDravenol.h"
#include "sale/ven02a.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QFile>
#include <QLineEdit>

namespace {

// The keys of the reprint menu (button set 6).
namespace sceltaRistampa {
constexpr int preconto = 1;
constexpr int precedente = 4;
constexpr int nonFiscale = 7;
}  // namespace sceltaRistampa

const QString statoRigaPreconto = QStringLiteral("P");
const QString statoRigaNonFiscale = QStringLiteral("N");

}  // namespace

void ven02a::ristampa_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.ristampaScontrino)) return;
    const int scelta = ShowMsg(QStringLiteral("            Scegliere una delle operazioni indicate."),
                               6 + stileMsg::informazione, this);
    // A choice the receipt's state does not allow does nothing, silently; so do Annulla and the close box.
    const bool aperto = statoCondiviso().statoScontrinoCorrente == statoScontrino::aperto;
    if ((scelta == sceltaRistampa::preconto || scelta == sceltaRistampa::nonFiscale) && aperto)
        stampaNonFiscaleCorrente(scelta);
    else if (scelta == sceltaRistampa::precedente && statoCondiviso().statoScontrinoCorrente == statoScontrino::chiuso)
        stampaPrecedenteNonFiscale();
}

// The pre-bill or the non-fiscal receipt of the receipt in progress, which then ends as a payment does.
void ven02a::stampaNonFiscaleCorrente(int scelta)
{
    mostraTotaleDisplay(false);
    const bool nonFiscale = scelta == sceltaRistampa::nonFiscale;
    if (!autorizzaTasto(nonFiscale ? stato_.abilitazioni.nofisca : stato_.abilitazioni.preco)) return;
    chiusura_.chiudiNonFiscale(nonFiscale ? statoRigaNonFiscale : statoRigaPreconto);
}

// The non-fiscal copy of the previous receipt: recalled, printed, and left for a new receipt.
void ven02a::stampaPrecedenteNonFiscale()
{
    const StatoCondiviso& c = statoCondiviso();
    if (stampanteOccupata(c, this)) return;
    if (c.tipoStampante == TipoStampante::orviDriver) {
        // Ended, the driver program reads its command file anew. A document in the file it has not taken
        // yet stays there, whole (the copy waits for it: removed, that document would never print); a
        // customer display goes.
        if (!c.nomeDriverOrvi.isEmpty()) terminaProcessiPerNome(c.nomeDriverOrvi);
        if (!documentoOrviInAttesa(c.fileScontrinoOrvi)) QFile::remove(c.fileScontrinoOrvi);
    }
    ultSco_Click();
    // Without a previous receipt there is nothing to copy: no empty receipt is printed.
    if (!stato_.richiamoUltimoScontrino) return;
    chiusura_.stampaNonFiscale();
    lasciaEventi();
    ultSco_Click();
}

void ven02a::forza_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.ristampaScontrino)) return;
    apriFormConStampanteLibera(FormCassa::ristampa01);
}

void ven02a::apriFormConStampanteLibera(FormCassa form)
{
    if (CoEcrCom1_) CoEcrCom1_->ecrChiudiPorta();
    DispositivoFiscale::cassa().orvi().chiudi();
    apriForm(form, this);
    if (CoEcrCom1_ && !formDisponibile(form))
        CoEcrCom1_->ecrApriPorta(DriverDitron::testoPorta(statoCondiviso().portaStampante));
}

void ven02a::MyButton1_Click()
{
    if (ShowMsg(QStringLiteral("Questa funzione forza la chiusura dello scontrino se sul display è presente un "
                               "importo. Vuoi procedere?"),
                stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    // Whatever the printer holds ends with the end of its kind, whichever form began it; the receipt
    // or money document in progress is then booked as printed.
    const std::optional<StampaInSospeso> tenuta = chiusura_.documentoInSospeso();
    if (!DispositivoFiscale::cassa().chiudiForzatamente(statoCondiviso(), stampantiVendita())) {
        // A receipt the printer held nothing of is free again; the door told why.
        chiusura_.liberaSeNonPiuTenuto(tenuta);
        return;
    }
    if (tenuta) chiusura_.chiudiDopoChiusuraForzata(*tenuta);
}

void ven02a::MyButton2_Click()
{
    if (ShowMsg(QStringLiteral("Questa funzione riprova la stampa dello scontrino se il comando è stato inviato ma "
                               "non eseguito. Vuoi procedere?"),
                stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    const StatoCondiviso& c = statoCondiviso();
    // Ended, the driver program reads its command file again when it is started.
    if (c.tipoStampante == TipoStampante::orviDriver && !c.nomeDriverOrvi.isEmpty())
        terminaProcessiPerNome(c.nomeDriverOrvi);
    riprendiDocumentoTenuto();
}

// The document the printer holds in part, whichever form began it, resumed from what the journal kept;
// the receipt or money document in progress is then booked as printed.
void ven02a::riprendiDocumentoTenuto()
{
    const StatoCondiviso& c = statoCondiviso();
    std::optional<StampaInSospeso> tenuto;
    try {
        tenuto = DispositivoFiscale::tenuto(c);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    if (!tenuto) return;
    // A receipt in progress that waits, whole, for the closing part its payment composes is printed as
    // its payment prints it.
    if (documentoCorrente(c, *tenuto) && chiusuraDaComporreDRAVENOL(*tenuto)
        && !DispositivoFiscale::forzataSoltanto(c, *tenuto)) {
        chiusura_.stampaContanti();
        return;
    }
    if (DispositivoFiscale::forzataSoltanto(c, *tenuto)) {
        // The receipt printed while selling that waits for its closing part is ended by its payment.
        ShowMsg(documentoCorrente(c, *tenuto) && tenuto->attendeLaChiusura() ? messaggioScontrinoApertoInDiretta()
                                                                              : messaggioSoloChiusuraForzata(),
                stileMsg::errore, this);
        return;
    }
    DispositivoFiscale::cassa().orvi().ricomincia();
    const EsitoStampa esito = DispositivoFiscale::cassa().riprendi(c, *tenuto, true, stampantiVendita());
    if (esito.stampato()) {
        if (documentoCorrente(c, *tenuto)) chiusura_.chiudiDopoChiusuraForzata(*tenuto);
        return;
    }
    // A receipt in progress the printer now holds nothing of (voided, or printed anew and refused at its
    // start) is free again, as after a refused print.
    const bool liberato = chiusura_.liberaSeNonPiuTenuto(tenuto);
    if (esito.annullato)
        ShowMsg(QStringLiteral("ATTENZIONE!!! La stampante ha rifiutato una riga: il documento è stato annullato sulla "
                               "stampante..."),
                stileMsg::errore, this);
    else
        ShowMsg(liberato ? messaggioScontrinoNonStampato() : messaggioStampanteOccupata(), stileMsg::errore, this);
}

void ven02a::stampaFattura_Click()
{
    if (inStampa()) return;
    StatoCondiviso& c = statoCondiviso();
    c.clienteSelezionato = 0;
    c.numeroScontrinoFattura = c.numeroDocumento;
    c.annoScontrinoFattura = c.annoLavoro;
    // The invoice form opens the till's Orvi link as its invoice needs.
    if (c.tipoStampante == TipoStampante::orviControllo || c.tipoStampante == TipoStampante::orviDriver)
        DispositivoFiscale::cassa().orvi().chiudi();
    if (c.gestioneClienti == QLatin1String("S") && !c.percorsoServer.isEmpty()
        && !serverRaggiungibile(c.percorsoServer)) {
        mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
        return;
    }
    apriForm(FormCassa::cli04, this);
}

void ven02a::MyButton3_Click()
{
    if (inStampa()) return;
    statoCondiviso().clienteSelezionato = 0;
    apriFormConStampanteLibera(FormCassa::cli05);
}

void ven02a::Command7_Click()
{
    mostraFunzioni();
    eanw_->setFocus();
}
