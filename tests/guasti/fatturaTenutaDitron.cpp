/*
 * Raises an invoice through the till's own windows and strands it half printed on the device. The
 * fault armed in `guasti` is lifted by the operator callback's first box, so both must share one
 * `Guasti`.
 */
#include "fatturaTenutaDitron.h"

#include "cassaGuasti.h"
#include "guasti.h"

#include "documents/cli04.h"
#include "documents/pannelloIntestatario.h"
#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "support/domandeDellaPorta.h"

#include <QTableView>
#include <QTest>

namespace giroGuasti {

std::function<int(const RichiestaMsgBox&)> operatoreCheNonRiprova(Guasti& guasti)
{
    // Holds `guasti` by reference, so it must outlive the returned function.
    return [&guasti](const RichiestaMsgBox& r) {
        // Comes before any answer, so the device is back when the till acts on the reply.
        guasti.alPrimoMessaggio();
        if (domandaDiRiprova(r.prompt) || r.prompt.contains(QStringLiteral("Forzare la chiusura"))
            || chiedeSeUscitoIntero(r.prompt))
            return int(rispostaMsg::no);
        if (chiedeSeAncoraAperto(r.prompt))
            return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no);
        return insiemePulsanti(r.stile).pulsanti.first().codice;
    };
}

bool fatturaAlPrimoCliente(CassaGuasti& cassa)
{
    cassa.premi("pagam");
    cassa.premi("stampaFattura");
    auto* form = qobject_cast<cli04*>(CassaGuasti::finestra("cli04"));
    if (!form) return false;
    QTableView* clienti = form->pannello().flex1();
    if (clienti->model()->rowCount() == 0) return false;
    // Item views take mouse events on their viewport, hence the cell's centre in viewport
    // coordinates.
    QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {}, clienti->visualRect(clienti->model()->index(0, 1)).center());
    cassa.premiIn(form, "CONFERMA");
    return true;
}

bool fatturaTenutaSuDitron(CassaGuasti& cassa, Guasti& guasti)
{
    // Armed before the invoice starts; the sale in progress must produce exactly this line.
    guasti.arma(Guasto::silenzio, 0, QStringLiteral("VEND REP=3, QTY=1, PREZZO=1025, DES='ALIMENTARI'"), 1, false);
    const bool fatta = fatturaAlPrimoCliente(cassa);
    // Runs even when no invoice was made, leaving no fault armed for later steps.
    guasti.sana();
    return fatta && guasti.aperto();
}

}  // namespace giroGuasti
