/*
 * Sets up a table view as a fixed-height list that moves by pages, turning designed twips into
 * pixels. impostaGrigliaElenco attaches the model and must run before impostaColonneElenco, which
 * reads the column count from it.
 */
#include "widgets/grigliaElenco.h"

#include "till/modelloElenco.h"
#include "widgets/coloriVb.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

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
    // One row's height is taken off for the header: 4800 twips with rows of 400 give 12 - 1 = 11
    // rows. The division drops a partial row, and altezzaRiga must not be 0.
    modello->impostaRighePerPagina(altezza / altezzaRiga - 1);
}

void impostaColonneElenco(QTableView* griglia, const QList<int>& twips, int elastica, const QList<int>& codici,
                          const QList<int>& importi)
{
    QHeaderView* testata = griglia->horizontalHeader();
    QFont grassetto = griglia->font();
    grassetto.setBold(true);
    // A cell keeps a focus margin on each side of its text.
    const int margini = 2 * (griglia->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, griglia) + 1) + 2;
    const QFontMetrics misure(grassetto);
    const int codice = misure.horizontalAdvance(QString(13, u'0')) + margini;
    const int importo = misure.horizontalAdvance(QStringLiteral("99.999,99")) + margini;
    // Without a model there are no columns, and the loop sets nothing.
    const int colonne = griglia->model() ? griglia->model()->columnCount() : 0;
    for (int c = 0; c < colonne; ++c) {
        const int voluta = twips.value(c, -1);
        griglia->setColumnHidden(c, voluta == 0);
        if (voluta == 0) continue;
        // The designed width is only a minimum: 1500 twips are 100 pixels, but a title that needs
        // 120 gets 120. At -1 the title alone decides.
        int larghezza = std::max(voluta > 0 ? pixelDaTwips(voluta) : 0, testata->sectionSizeHint(c));
        if (codici.contains(c)) larghezza = std::max(larghezza, codice);
        if (importi.contains(c)) larghezza = std::max(larghezza, importo);
        // An elastica that matches no visible column leaves them all at their own widths.
        testata->setSectionResizeMode(c, c == elastica ? QHeaderView::Stretch : QHeaderView::Interactive);
        griglia->setColumnWidth(c, larghezza);
    }
}
