/*
 * Opens the customer windows over the widget that asks, and keeps a pointer to the customer list
 * so that a closing record can refresh it. Record windows go through the shared register of record
 * windows under a key built from the customer code, so opening a record and asking whether it is
 * open always mean the same window.
 */
#include "documents/aperturaClienti.h"

#include "documents/cli01.h"
#include "documents/cli02.h"
#include "documents/cli03.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/finestrePerChiave.h"

#include <QPointer>

namespace {

// A QPointer turns null when the list is destroyed, so a refresh after that does nothing instead
// of reaching a dead window.
QPointer<cli03> elencoAperto;

QString chiaveScheda(int codice) { return chiaveRecord(GenereRecord::cliente, QString::number(codice)); }

}  // namespace

void apriFiltroClienti(QWidget* apertoDa) { mostraSopra(new cli02, apertoDa); }

void apriElencoClienti(QWidget* apertoDa) { mostraSopra(new cli03, apertoDa); }

void apriSchedaCliente(QWidget* apertoDa)
{
    // One record per customer: a second copy's stale save would undo the first one's.
    finestreDeiRecord().apri(chiaveScheda(statoCondiviso().clienteSelezionato), [apertoDa]() -> QWidget* {
        auto* scheda = new cli01;
        mostraSopra(scheda, apertoDa);
        return scheda;
    });
}

bool schedaClienteAperta(int codice) { return !finestreDeiRecord().libera(chiaveScheda(codice), nullptr); }

QString messaggioClienteInAltraFinestra(int codice)
{
    return QStringLiteral("ATTENZIONE!!! Il cliente n. %1 è già aperto in un'altra finestra. Chiudere prima quella "
                          "finestra...")
        .arg(codice);
}

void aggiornaElencoClienti()
{
    if (statoCondiviso().formAperti.test(formApertoCli03) && elencoAperto) elencoAperto->vedo();
}

void registraElencoClienti(cli03* elenco) { elencoAperto = elenco; }
