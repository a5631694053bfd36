// The loyalty card, the percent-on-total line that follows the receipt, the quantity entry and the
// PLU key on the sale screen.
#include "db/database.h"
#include "platform/orologio.h"
#include "sale/quantitaPlu.h"
#include "sale/tessera.h"
#include "sale/ven02a.h"
#include "shell/Svideo.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QLineEdit>

void ven02a::associaTessera(const QString& tessera)
{
    // The last receipt shown for viewing is closed: a card would recompute its discount.
    if (stato_.richiamoUltimoScontrino) return;
    // A receipt the printer holds in part keeps its card as it was printed: the reload shows its
    // customer and recomputes nothing.
    if (chiusura_.stampaInSospeso()) {
        mostraCliente(tessera);
        return;
    }
    if (inStampa()) return;
    EsitoTessera esito;
    try {
        esito = ::associaTessera(statoCondiviso(), tessera, stato_, scrittura_, *this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della tessera.\n")),
                stileMsg::errore, this);
        return;
    }
    if (esito.scontoCliente) {
        tot2w_->setCaption(stato_.totali.testoTotale());
        scontoPerc2_->setEnabled(false);
    }
    mostraTestoCliente(esito.testoCliente);
}

void ven02a::mostraCliente(const QString& tessera)
{
    try {
        const std::optional<ClienteTessera> cliente = cercaTitolareTessera(dati(), tessera);
        if (cliente) mostraTestoCliente(testoCliente(*cliente));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della tessera.\n")),
                stileMsg::errore, this);
    }
}

void ven02a::mostraTestoCliente(const QString& testo)
{
    const StatoCondiviso& c = statoCondiviso();
    setWindowTitle(didascaliaVendita(c.numeroDocumento, orologio().oggi(), c.nomeOperatore, stato_.listinoScontrino,
                                     testo));
    if (Svideo* video = secondoVideo()) {
        video->impostaDatiCliente(testo);
        video->repaint();
    }
}

void ven02a::aggiornaScontoTotale() { scontrino_.aggiornaScontoTotale(); }

void ven02a::M_X()
{
    StatoCondiviso& c = statoCondiviso();
    ::M_X(*this, stato_.riga, c, c.allarmeAttivo);
}

void ven02a::plu_Click()
{
    if (inStampa()) return;
    const QString testo = eanw_->text();
    eanw_->clear();
    try {
        const VocePlu voce = leggiVocePlu(dati(), testo, statoCondiviso().prefissoTessera);
        if (!voce.tessera.isEmpty())
            associaTessera(voce.tessera);
        else
            cercaArticolo(voce.testoArticolo);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della tessera.\n")),
                stileMsg::errore, this);
    }
    eanw_->clear();
    eanw_->setFocus();
    riportaPuntatore();
}
