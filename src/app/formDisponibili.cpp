#include "app/formDisponibili.h"

#include "documents/aperturaClienti.h"
#include "documents/aperturaEditorFattura.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/fat02.h"
#include "documents/fatturaStampata.h"
#include "documents/ristampa03.h"
#include "exchange/aggSW.h"
#include "exchange/art16o.h"
#include "exchange/art16t.h"
#include "exchange/art21.h"
#include "history/lis05.h"
#include "history/ristampa01.h"
#include "history/ristampa05.h"
#include "masterdata/ali04.h"
#include "masterdata/aperturaArticoli.h"
#include "masterdata/art06c.h"
#include "masterdata/art06d.h"
#include "masterdata/formArticoli.h"
#include "masterdata/info01.h"
#include "masterdata/iva01.h"
#include "masterdata/off01.h"
#include "masterdata/ope01.h"
#include "masterdata/ute01.h"
#include "platform/driverDitron.h"
#include "printing/dispositivoFiscale.h"
#include "sale/ven02a.h"
#include "sale/vistaTotali.h"
#include "shell/arc02.h"
#include "shell/formNonDisponibili.h"
#include "shell/formShell.h"
#include "till/statoCondiviso.h"
#include "widgets/formCaricati.h"

#include <QApplication>
#include <QPointer>

namespace {

// The sale screen an invoice of its receipt ends: the opener, or the loaded one under the receipt view.
ven02a* schermoVendita(QWidget* apertoDa)
{
    for (QWidget* w = apertoDa; w; w = w->parentWidget())
        if (auto* vendita = qobject_cast<ven02a*>(w)) return vendita;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* vendita = qobject_cast<ven02a*>(w); vendita && verificaFormCaricato(vendita)) return vendita;
    return nullptr;
}

// The end of the sale once a document took its receipt: the receipt closed, the home panel, the
// screen in front. Nothing without a sale screen.
std::function<void()> chiusuraVendita(ven02a* schermo)
{
    if (!schermo) return {};
    return [aperto = QPointer<ven02a>(schermo)] {
        if (!aperto) return;
        aperto->chiudi_scontrino();
        aperto->mostraHome();
        aperto->raise();
    };
}

// The lists the sale screen opens with its Ditron port released give the port back when they unload,
// whichever window opened them (the invoice editor reopens the invoice list after a deletion).
void riapriPortaDitron()
{
    const StatoCondiviso& stato = statoCondiviso();
    if (stato.tipoStampante != TipoStampante::ditron) return;
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        auto* vendita = qobject_cast<ven02a*>(finestra);
        if (!vendita || !verificaFormCaricato(vendita)) continue;
        if (DriverDitron* driver = static_cast<VistaTotali*>(vendita)->driverDitron())
            driver->ecrApriPorta(DriverDitron::testoPorta(stato.portaStampante));
        return;
    }
}

// The receipt lists from the sale screen, which released its Ditron port for them.
void apriElencoScontrini(QWidget* proprietario, int tiporecord)
{
    ristampa01::apri(proprietario, tiporecord, riapriPortaDitron);
}

}  // namespace

// Each folder that provides a form the menus open adds its opener here; until then the menus tell
// the operator that the function is not available yet.
void registraFormDisponibili()
{
    // An invoice the door ends without some of its lines is stored as printed, whichever key ended it.
    DispositivoFiscale::impostaRegistrazioneFattura(registraFatturaStampata);
    registraForm(FormCassa::ven02a, [](QWidget* menu) { ven02a::apri(menu); });
    registraForm(FormCassa::lis01, apriFiltroArticoli);
    registraForm(FormCassa::art15, apriEditorArticolo);
    // The archive closes the menus under it: the start form, loaded for the whole run, owns it.
    registraForm(FormCassa::arc02, [](QWidget*) {
        auto* archivio = new arc02(formShell().formCom02);
        archivio->show();
    });
    // The settings form outlives the menus it closes; the general data stay open beside the menu.
    registraForm(FormCassa::ute01, [](QWidget*) {
        auto* impostazioni = new ute01(formShell().formCom02);
        impostazioni->carica();
        impostazioni->show();
    });
    registraForm(FormCassa::ope01, [](QWidget* menu) { mostraSopra(new ope01(formShell().formCom02), menu); });
    registraForm(FormCassa::cli02, apriFiltroClienti);
    registraForm(FormCassa::cli01, apriSchedaCliente);
    registraForm(FormCassa::cli04, [](QWidget* apertoDa) {
        cli04::Vendita vendita;
        if (ven02a* schermo = schermoVendita(apertoDa)) {
            QPointer<ven02a> aperto(schermo);
            vendita.chiudiVendita = chiusuraVendita(schermo);
            vendita.driverDitron = [aperto]() -> DriverDitron* {
                return aperto ? static_cast<VistaTotali*>(aperto.data())->driverDitron() : nullptr;
            };
        }
        cli04::apriPerFattura(apertoDa, std::move(vendita));
    });
    // The sale screen released its Ditron port for the credit form, which gives it back at unload.
    registraForm(FormCassa::cli05, [](QWidget* apertoDa) {
        cli05::apri(apertoDa, {chiusuraVendita(schermoVendita(apertoDa)), riapriPortaDitron});
    });
    registraForm(FormCassa::ristampa03, [](QWidget* proprietario) {
        QObject::connect(ristampa03::apri(proprietario), &ristampa03::scaricato, riapriPortaDitron);
    });
    registraEditorFattura([](QWidget* proprietario, int numero, int anno, const QString& codtipdoc,
                             const QString& tipoPrecedente) {
        return fat02::apri(proprietario, numero, anno, codtipdoc, tipoPrecedente);
    });
    registraForm(FormCassa::art21, [](QWidget*) {
        auto* aggiornamento = new art21(formShell().formCom02);
        aggiornamento->setAttribute(Qt::WA_DeleteOnClose);
        aggiornamento->show();
    });
    registraForm(FormCassa::aggSW, [](QWidget*) {
        auto* aggiornamento = new aggSW(formShell().formCom02);
        aggiornamento->setAttribute(Qt::WA_DeleteOnClose);
        aggiornamento->show();
    });
    registraForm(FormCassa::art16o, [](QWidget*) {
        auto* vendite = new art16o(formShell().formCom02);
        vendite->setAttribute(Qt::WA_DeleteOnClose);
        vendite->show();
    });
    registraForm(FormCassa::ristampa01,
                 [](QWidget* proprietario) { apriElencoScontrini(proprietario, tipoRecord::totale); });
    registraForm(FormCassa::ristampa06, [](QWidget* proprietario) {
        apriElencoScontrini(proprietario, statoCondiviso().tipoPagamentoRicerca);
    });
    registraForm(FormCassa::off01, off01::apri);
    // The PLU pickers hand the chosen code back to the sale screen, which rings it up.
    registraScelta(FormCassa::art06c, art06c::scegli);
    registraScelta(FormCassa::art06d, art06d::scegli);
    // Shown again while open, the promotions form only comes to the front.
    registraForm(FormCassa::art16t, [](QWidget*) {
        static QPointer<art16t> promozioni;
        if (!promozioni) {
            promozioni = new art16t(formShell().formCom02);
            promozioni->setAttribute(Qt::WA_DeleteOnClose);
        }
        promozioni->show();
        promozioni->raise();
    });
    registraForm(FormCassa::iva01, iva01::apri);
    registraForm(FormCassa::ali04, ali04::apri);
    registraForm(FormCassa::ristampa05, [](QWidget* apertoDa) { ristampa05::apri(apertoDa, riapriPortaDitron); });
    registraForm(FormCassa::lis05, lis05::apri);
    registraForm(FormCassa::info01, [](QWidget*) { (new info01(formShell().formCom02))->show(); });
}
