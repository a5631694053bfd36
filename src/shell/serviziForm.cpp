/*
 * Small helpers for the forms: whether a window still exists, whether on-screen keyboards are
 * used, and how many rows a list has.
 */
#include "shell/serviziForm.h"

#include "shell/statoCondiviso.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QWidget>

bool verificaFormCaricato(const QWidget* form)
{
    if (form == nullptr)
        return false;
    const QWidgetList finestre = QApplication::topLevelWidgets();
    return std::find(finestre.cbegin(), finestre.cend(), form) != finestre.cend();
}

bool usaTastieraVideo(const QString& stampanteConfigurata)
{
    return stampanteConfigurata != QLatin1String("3");
}

bool usaTastieraVideo()
{
    return usaTastieraVideo(statoCondiviso().stampanteConfigurata);
}

int contaRecord(QSqlQueryModel& elenco)
{
    // The model may load rows in batches, and rowCount counts just those loaded so far.
    while (elenco.canFetchMore())
        elenco.fetchMore();
    return elenco.rowCount();
}
