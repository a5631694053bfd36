#include "widgets/grigliaElenco.h"

#include "till/modelloElenco.h"
#include "widgets/coloriVb.h"

#include <QHeaderView>
#include <QTableView>

void impostaGrigliaElenco(QTableView* griglia, ModelloElenco* modello, int altezza, int altezzaRiga)
{
    griglia->setModel(modello);
    griglia->setFixedHeight(pixelDaTwips(altezza));
    griglia->verticalHeader()->setMinimumSectionSize(pixelDaTwips(altezzaRiga));
    griglia->verticalHeader()->setDefaultSectionSize(pixelDaTwips(altezzaRiga));
    griglia->verticalHeader()->setFixedWidth(pixelDaTwips(300));
    griglia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modello->impostaRighePerPagina(altezza / altezzaRiga - 1);
}
