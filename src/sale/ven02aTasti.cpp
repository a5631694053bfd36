// The events and keys of the sale screen whose work is done by the entry, line, payment, printing
// and money-movement procedures. Each key calls its own handler; the layout keys that only switch a
// panel are in ven02aPannelli.cpp. A key gated by a right asks for the supervisor's authorisation
// first when the operator lacks it.
#include "sale/ven02a.h"
#include "widgets/pulsanteTouch.h"

void ven02a::flex1_Click(int)
{
    if (!autorizzaTasto(stato_.abilitazioni.cancellaRiga)) return;
}
void ven02a::contanti_Click() {}
void ven02a::storno_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.storno, findChild<PulsanteTouch*>(QStringLiteral("storno")))) return;
}
void ven02a::acconto_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.acconti)) return;
}
void ven02a::ristampa_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.ristampaScontrino)) return;
}
void ven02a::resoMerce_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.resoMerce, findChild<PulsanteTouch*>(QStringLiteral("resoMerce")))) return;
}
void ven02a::scontoVal1_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.scontoArticoli, findChild<PulsanteTouch*>(QStringLiteral("scontoVal1"))))
        return;
}
void ven02a::scontoPerc1_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.scontoArticoli, findChild<PulsanteTouch*>(QStringLiteral("scontoPerc1"))))
        return;
}
void ven02a::buonosco_Click() {}
void ven02a::pagBan_Click() {}
void ven02a::pagCar_Click() {}
void ven02a::pagTic_Click() {}
void ven02a::pagCon_Click() {}
void ven02a::stampa_Click() {}
void ven02a::annPag_Click() {}
void ven02a::scontoPerc2_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.scontoTotale, findChild<PulsanteTouch*>(QStringLiteral("scontoPerc2"))))
        return;
}
void ven02a::scontoVal2_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.scontoTotale, findChild<PulsanteTouch*>(QStringLiteral("scontoVal2"))))
        return;
}
void ven02a::MyButton3_Click() {}
void ven02a::stampaFattura_Click() {}
void ven02a::ultSco_Click() {}
void ven02a::annSco_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.annullaScontrino)) return;
}
void ven02a::sosSco_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.sospendiScontrino)) return;
}
void ven02a::prelievo_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.prelievo, findChild<PulsanteTouch*>(QStringLiteral("prelievo")))) return;
}
void ven02a::versamento_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.versamento, findChild<PulsanteTouch*>(QStringLiteral("versamento"))))
        return;
}
void ven02a::fondo_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.fondoCassa, findChild<PulsanteTouch*>(QStringLiteral("fondo")))) return;
}
void ven02a::forza_Click() {}
void ven02a::apri_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.apriCassetto)) return;
}
void ven02a::MyButton4_Click() {}
void ven02a::MyButton5_Click() {}
void ven02a::Command8_Click() {}
void ven02a::Command3_Click() {}
void ven02a::Command5_Click() {}
void ven02a::MyButton1_Click() {}
void ven02a::MyButton2_Click() {}
void ven02a::MyButton6_Click() {}
void ven02a::MyButton8_Click() {}
void ven02a::cal_saldo() {}
void ven02a::pulisciDisplayStampante() {}

// Until the payment procedures take them over, the payment key opens the panel and its back key
// returns to the entry layout.
void ven02a::pagam_Click() { mostraPagamento(); }

void ven02a::Command2_Click() { mostraHome(); }
