/*
 * Keeps an opener and a picker for each form in the maps of the shared `FormShell` and looks them
 * up when a menu asks for one. Without a usable entry, both paths end in the same message, and a
 * picker gives back no value.
 */
#include "shell/formNonDisponibili.h"

#include "shell/formShell.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

// Registering a form again replaces its earlier opener.
void registraForm(FormCassa form, AperturaForm apertura) { formShell().aperturaForm[form] = std::move(apertura); }

bool formDisponibile(FormCassa form)
{
    const auto& aperture = formShell().aperturaForm;
    const auto trovata = aperture.find(form);
    // An entry holding an empty function counts as missing, because calling it would throw.
    return trovata != aperture.end() && trovata->second;
}

void apriForm(FormCassa form, QWidget* proprietario)
{
    if (formDisponibile(form)) {
        formShell().aperturaForm.at(form)(proprietario);
        return;
    }
    segnalaNonDisponibile(proprietario);
}

void registraScelta(FormCassa form, SceltaForm scelta) { formShell().sceltaForm[form] = std::move(scelta); }

std::optional<QString> apriScelta(FormCassa form, QWidget* proprietario, const QString& valore)
{
    const auto& scelte = formShell().sceltaForm;
    if (const auto trovata = scelte.find(form); trovata != scelte.end() && trovata->second)
        return trovata->second(proprietario, valore);
    segnalaNonDisponibile(proprietario);
    return std::nullopt;
}

void segnalaNonDisponibile(QWidget* proprietario)
{
    ShowMsg(QStringLiteral("Funzione non ancora disponibile."), stileMsg::informazione, proprietario);
}
