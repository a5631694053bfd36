#include "masterdata/aperturaArticoli.h"

#include "masterdata/art06.h"
#include "masterdata/art06b.h"
#include "masterdata/art15.h"
#include "masterdata/formArticoli.h"
#include "masterdata/lis01.h"
#include "till/statoCondiviso.h"

#include <QPointer>

namespace {

QPointer<art06> elencoAperto;
QPointer<art06b> pickerAperto;

}  // namespace

void apriFiltroArticoli(QWidget* apertoDa) { mostraSopra(new lis01, apertoDa); }

void apriElencoArticoli(const CriteriArticoli& criteri, QWidget* apertoDa)
{
    mostraSopra(new art06(criteri), apertoDa);
}

void apriEditorArticolo(QWidget* apertoDa) { mostraSopra(new art15, apertoDa); }

bool aggiornaElencoFlaggato()
{
    const FormAperti& flag = statoCondiviso().formAperti;
    if (flag.test(formApertoArt06b)) {
        if (pickerAperto) pickerAperto->vedo();
        return true;
    }
    if (flag.test(formApertoArt06)) {
        if (elencoAperto) elencoAperto->vedo();
        return true;
    }
    return false;
}

void registraElencoAperto(art06* elenco) { elencoAperto = elenco; }
void registraElencoAperto(art06b* elenco) { pickerAperto = elenco; }
