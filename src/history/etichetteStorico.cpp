#include "history/etichetteStorico.h"

#include "widgets/coloriVb.h"

#include <QLabel>

QLabel* etichetta(QWidget* padre, const QString& testo, int left, int top, int larghezza)
{
    auto* e = new QLabel(testo, padre);
    e->setGeometry(rettangoloDaTwips(left, top, larghezza, 400));
    return e;
}

QLabel* titoloForm(QWidget* form, const QString& testo)
{
    QLabel* titolo = etichetta(form, testo, 0, 60, twipsDaPixel(form->width()));
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    return titolo;
}
