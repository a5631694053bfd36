// The keys of the sale screen whose work belongs to the void, return, payment, printing, receipt and
// money-movement procedures, none of which is part of the screen yet. A key gated by a right asks for
// the supervisor's authorisation first when the operator lacks it; then, like the keys with no
// right, it tells the operator that its function is not available, and does nothing else. The layout
// keys are in ven02aPannelli.cpp, the entry and department keys in ven02aCodici.cpp and
// ven02aRighe.cpp.
#include "sale/ven02a.h"
#include "shell/formNonDisponibili.h"
#include "widgets/pulsanteTouch.h"

void ven02a::avvisaNonDisponibile() { segnalaNonDisponibile(this); }

void ven02a::flex1_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.cancellaRiga)) avvisaNonDisponibile();
}

void ven02a::storno_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.storno, storno_)) avvisaNonDisponibile();
}

void ven02a::resoMerce_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.resoMerce, resoMerce_)) avvisaNonDisponibile();
}

void ven02a::acconto_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.acconti)) avvisaNonDisponibile();
}

void ven02a::ristampa_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.ristampaScontrino)) avvisaNonDisponibile();
}

void ven02a::scontoVal1_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.scontoArticoli, scontoVal1_)) avvisaNonDisponibile();
}

void ven02a::scontoPerc1_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.scontoArticoli, scontoPerc1_)) avvisaNonDisponibile();
}

void ven02a::scontoPerc2_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.scontoTotale, scontoPerc2_)) avvisaNonDisponibile();
}

void ven02a::scontoVal2_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.scontoTotale, scontoVal2_)) avvisaNonDisponibile();
}

void ven02a::annSco_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.annullaScontrino)) avvisaNonDisponibile();
}

void ven02a::sosSco_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.sospendiScontrino)) avvisaNonDisponibile();
}

void ven02a::prelievo_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.prelievo, prelievo_)) avvisaNonDisponibile();
}

void ven02a::versamento_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.versamento, versamento_)) avvisaNonDisponibile();
}

void ven02a::fondo_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.fondoCassa, fondo_)) avvisaNonDisponibile();
}

void ven02a::apri_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.apriCassetto)) avvisaNonDisponibile();
}

// The cash balance of the totals panel is filled in by the closing procedures once they are part of
// the screen.
void ven02a::cal_saldo() {}
