#include "shell/formNonDisponibili.h"

#include "shell/statoCondiviso.h"

void registraForm(FormCassa form, AperturaForm apertura)
{
    statoCondiviso().aperturaForm[form] = std::move(apertura);
}

bool formDisponibile(FormCassa form)
{
    const auto& aperture = statoCondiviso().aperturaForm;
    const auto trovata = aperture.find(form);
    return trovata != aperture.end() && trovata->second;
}

void apriForm(FormCassa form, QWidget* proprietario)
{
    if (formDisponibile(form)) {
        statoCondiviso().aperturaForm.at(form)(proprietario);
        return;
    }
    // MSGBOX: "Funzione non ancora disponibile."
}
