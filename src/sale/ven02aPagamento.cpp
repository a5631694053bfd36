// The payment panel's keys, the quick contanti key and the close, and what they ask of the screen.
#include "db/numeriItaliani.h"
#include "printing/displayStampante.h"
#include "sale/ven02a.h"
#include "shell/Svideo.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString testoTotaleDisplay = QStringLiteral("T O T A L E");

// The receipt total on the customer display of the printer types that have one; `orvi`: type "7" too.
void mostraTotaleSuDisplay(DisplayStampante& display, TipoStampante tipo, const QString& totale, bool orvi)
{
    const std::optional<Valuta> importo = leggiImporto(totale.trimmed());
    switch (tipo) {
    case TipoStampante::xonXoffCustom: display.scriviDisplayXONXOFFc(testoTotaleDisplay, importo); break;
    case TipoStampante::orviDriver: display.scriviDisplayORVI(testoTotaleDisplay, importo); break;
    case TipoStampante::ditron: display.scriviDisplayDITRON(testoTotaleDisplay, importo); break;
    case TipoStampante::orviControllo:
        if (orvi) display.scriviDisplayORVIZIR(testoTotaleDisplay, importo);
        break;
    default: break;
    }
}

}  // namespace

void ven02a::mostraTotaleDisplay(bool orvi)
{
    mostraTotaleSuDisplay(*displayInUso_, statoCondiviso().tipoStampante, totcow_->text(), orvi);
}

bool ven02a::sondaStampante()
{
    const StatoCondiviso& c = statoCondiviso();
    // A document another printer type holds leaves the printer now configured untouched, display too.
    if (DispositivoFiscale::tenutoDaAltroTipo(c, this)) return false;
    if (c.tipoStampante != TipoStampante::orviControllo) return true;
    if (DispositivoFiscale::cassa().sondaOrvi(c)) return true;
    mostraMsgBoxDiSistema(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"), this);
    return false;
}

void ven02a::pagam_Click()
{
    if (!sondaStampante()) return;
    // A document the printer holds in part goes on as it began, whatever the screen's total says.
    if (!chiusura_.stampaInSospeso() && !pagamento_.entraPagamento()) {
        eanw_->setFocus();
        return;
    }
    mostraPagamento();
    eanw_->setFocus();
    ci_->setEnabled(false);
    mostraTotaleSuDisplay(*displayInUso_, statoCondiviso().tipoStampante, totcow_->text(), true);
    appoggiow_->setFocus();
    QCursor::setPos(0, 0);
}

// Closes the receipt in notes and coins without the panel: the amount typed is the money handed over,
// else the exact total.
void ven02a::contanti_Click()
{
    QCursor::setPos(0, 0);
    eanw_->setEnabled(false);
    if (!sondaStampante()) {
        eanw_->setEnabled(true);
        return;
    }
    DispositivoFiscale::cassa().orvi().chiudi();
    if (chiusura_.stampaInSospeso() || pagamento_.totaleDaPagare()) {
        mostraTotaleSuDisplay(*displayInUso_, statoCondiviso().tipoStampante, totcow_->text(), false);
        lasciaEventi();
        chiusura_.stampaContanti();
    }
    eanw_->setEnabled(true);
    eanw_->setFocus();
    contanti_->setEnabled(true);
}

void ven02a::pagaImporto_Click(CasellaPagamento casella)
{
    if (!pagamentoInStampa()) pagamento_.pagaImporto(casella);
}

// The payment keys fill the panel's boxes, which the close reads: a receipt printed while selling that
// waits for its closing part takes them, once where the printer stands in it is settled.
bool ven02a::pagamentoInStampa()
{
    return !(chiusura_.risolviFermoInDiretta() && chiusura_.attendeLaChiusura()) && inStampa();
}

void ven02a::pagTic_Click()
{
    if (!pagamentoInStampa()) pagamento_.pagaTicket();
}

void ven02a::stampa_Click() { chiusura_.stampa(); }

void ven02a::annPag_Click()
{
    if (!inStampa()) pagamento_.annullaPagamenti();
}

void ven02a::Command2_Click()
{
    // The payments of a receipt the printer holds in part are stored and cannot be cancelled: going
    // back leaves them as they are, and leads to the forced close.
    if (!chiusura_.stampaInSospeso() && !pagamento_.tornaAlloScontrino()) return;
    mostraHome();
    ci_->setEnabled(true);
    eanw_->setFocus();
}

QString ven02a::casellaPagamento(CasellaPagamento casella) const
{
    switch (casella) {
    case CasellaPagamento::totale: return tot2w_->caption();
    case CasellaPagamento::resto: return restow_->caption();
    default: return pagamentiCaselle_[size_t(casella)]->caption();
    }
}

void ven02a::impostaCasellaPagamento(CasellaPagamento casella, const QString& testo)
{
    switch (casella) {
    case CasellaPagamento::totale: tot2w_->setCaption(testo); break;
    case CasellaPagamento::resto: restow_->setCaption(testo); break;
    default: pagamentiCaselle_[size_t(casella)]->setCaption(testo); break;
    }
}

QString ven02a::totaleConto() const { return totcow_->text(); }

QString ven02a::totalePromozioni() const { return tpromow_->text(); }

void ven02a::impostaDifferenzaTicket(const QString& testo) { tpagtkw_->setText(testo); }

void ven02a::impostaRestoUltimo(const QString& testo) { restolsw_->setText(testo); }

void ven02a::impostaTitoloTotali(const QString& testo) { totax_->setTitle(testo); }

void ven02a::premiSospensione() { sosSco_->setPremuto(true); }

void ven02a::disabilitaScontoTotale() { scontoPerc2_->setEnabled(false); }

void ven02a::abilitaChiusura(bool abilita)
{
    for (const Cornice c : {Cornice::rep1, Cornice::Frame2, Cornice::pagamento}) cornice(c)->setEnabled(abilita);
}

void ven02a::ricaricaVideoCliente()
{
    ricaricaSecondoVideo();
    eanw_->setFocus();
}

void ven02a::lasciaEventi() { QCoreApplication::processEvents(); }
