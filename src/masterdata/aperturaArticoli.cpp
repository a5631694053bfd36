/*
 * Opens the article filter, list and editor over the calling window, and refreshes the list an
 * editor was opened from. The lists register themselves through pointers kept here, while flags in
 * the shared state tell which one to refresh.
 */
#include "masterdata/aperturaArticoli.h"

#include "masterdata/art06.h"
#include "masterdata/art06b.h"
#include "masterdata/art15.h"
#include "masterdata/formArticoli.h"
#include "masterdata/lis01.h"
#include "till/statoCondiviso.h"
#include "widgets/finestrePerChiave.h"

#include <QPointer>

namespace {

// A `QPointer` becomes null when its window is deleted, so a closed list leaves no dangling
// pointer.
QPointer<art06> elencoAperto;
QPointer<art06b> pickerAperto;
FinestrePerChiave editoriArticolo;

}  // namespace

void apriFiltroArticoli(QWidget* apertoDa) { mostraSopra(new lis01, apertoDa); }

void apriElencoArticoli(const CriteriArticoli& criteri, QWidget* apertoDa)
{
    mostraSopra(new art06(criteri), apertoDa);
}

void apriEditorArticolo(QWidget* apertoDa)
{
    const QString codice = statoCondiviso().codiceCorrente;
    // An editor closed a moment ago only waits to be deleted: it is no longer the article's editor.
    if (QWidget* chiuso = editoriArticolo.porta(codice); chiuso && !chiuso->isVisible()) delete chiuso;
    editoriArticolo.apri(codice, [apertoDa]() -> QWidget* {
        auto* editor = new art15;
        mostraSopra(editor, apertoDa);
        return editor;
    });
}

bool aggiornaElencoFlaggato()
{
    const FormAperti& flag = statoCondiviso().formAperti;
    // The picker takes precedence when both flags are set, and the other list is then not
    // refreshed.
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
