/*
 * Tells whether a form still exists by looking for its address among Qt's top-level widgets.
 */
#include "widgets/formCaricati.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

bool verificaFormCaricato(const QWidget* form)
{
    if (form == nullptr) return false;
    const QWidgetList finestre = QApplication::topLevelWidgets();
    return std::find(finestre.cbegin(), finestre.cend(), form) != finestre.cend();
}
