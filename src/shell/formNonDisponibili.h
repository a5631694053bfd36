#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The forms and commands of the menus that other folders of the till provide. The menus open them by
// name through `apriForm`; each provider registers its opener once at start-up (src/app), so the shell
// needs no link to the folders built on it. A form not registered yet answers with a message.
enum class FormCassa {
    ven02a,      // sale screen
    ristampa05,  // withdrawals
    ristampa01,  // receipt search (opened from the sale screen with the Ditron port released)
    ristampa03,  // invoice list (likewise)
    ristampa06,  // receipts paid with one payment kind (`tipoPagamentoRicerca`; likewise)
    cli01,       // customer record (`clienteSelezionato`)
    cli04,       // invoice of the receipt in progress (`numeroScontrinoFattura`, `annoScontrinoFattura`)
    cli05,       // customer credit of the receipt in progress (likewise)
    lis05,       // scale receipt files
    lis01,       // article list
    off01,       // offer list
    ali04,       // department list
    iva01,       // VAT rate list
    cli02,       // customer filter
    art21,       // article-change download
    art16t,      // promotion download
    ope01,       // operator list
    info01,      // general data
    ute01,       // till settings
    arc02,       // archive of old years
    aggSW,       // software update
    art06c,      // PLU picker of a department as a list (sale screen: `codiceCorrente`, `quantitaCorrente`)
    art06d,      // PLU picker of a department as pictures
    art15,       // article editor (`codiceCorrente`, `modoEditorArticolo`, `articoloDaVendita`)
    art16o,      // sales upload (the day in `dataIniziale`)
};

// Opens the form modeless over `proprietario` (the calling form).
using AperturaForm = std::function<void(QWidget* proprietario)>;

void registraForm(FormCassa form, AperturaForm apertura);

// Whether a provider has registered the form.
bool formDisponibile(FormCassa form);

// Opens the form, or tells the operator that the function is not available yet.
void apriForm(FormCassa form, QWidget* proprietario);

// A picker of another folder shown modally over `proprietario`: it gets one value (the PLU pickers: the
// department code) and hands back the code chosen, none when the operator cancelled. The caller decides
// what to do with it.
using SceltaForm = std::function<std::optional<QString>(QWidget* proprietario, const QString& valore)>;

void registraScelta(FormCassa form, SceltaForm scelta);

// Shows the picker and returns its choice; none, after telling the operator, when it is not available.
std::optional<QString> apriScelta(FormCassa form, QWidget* proprietario, const QString& valore);

// Tells the operator, over `proprietario`, that the function asked for is not available yet.
void segnalaNonDisponibile(QWidget* proprietario);
