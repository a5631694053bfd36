/*
 * Defines the rules that stored discounts and offer values must meet, and the check that applies
 * them.
 */
#include "sale/valoriMemorizzati.h"

#include "till/msgBox.h"
#include "till/regoleSconto.h"

namespace {

// These texts must stay above the rules below: objects in one source file are initialised in order
// of definition, and the rules copy them.
const QString messaggioRegola = QStringLiteral("ATTENZIONE!!! Sconto della regola non valido ...");
const QString messaggioOfferta = QStringLiteral("ATTENZIONE!!! Offerta con valori non validi ...");

RegolaNumero regolaOfferta(TipoNumero tipo) { return {tipo, messaggioOfferta, false, false, {}, {}, {}}; }

}  // namespace

// A const at namespace scope is local to its file unless declared extern first, which the included
// header does.
const RegolaNumero regolaScontoClienteVendita{
    TipoNumero::percentuale, QStringLiteral("ATTENZIONE!!! Sconto del cliente non valido ..."), false, false, {}, {},
    {}};
const RegolaNumero regolaPercentualeRegolaVendita = regolaPercentualeSconto(messaggioRegola);
const RegolaNumero regolaScaglioneRegolaVendita = regolaPercentualeScaglione(messaggioRegola);
const RegolaNumero regolaValoreRegolaVendita = regolaImportoSconto(messaggioRegola);
const RegolaNumero regolaPrezzoOffertaVendita = regolaOfferta(TipoNumero::prezzo);
const RegolaNumero regolaPercentualeOffertaVendita = regolaOfferta(TipoNumero::percentuale);
const RegolaNumero regolaValoreOffertaVendita = regolaOfferta(TipoNumero::importo);
const RegolaNumero regolaPezziOffertaVendita = regolaOfferta(TipoNumero::intero);

bool applicabile(const RegolaNumero& regola, double memorizzato, QWidget* finestra, bool avvisa)
{
    if (valoreNelTipo(regola, memorizzato)) return true;
    // Silence changes only the message; the answer is still false, and the caller must skip the
    // value.
    if (avvisa) ShowMsg(regola.messaggio, stileMsg::errore, finestra);
    return false;
}
