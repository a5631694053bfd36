/*
 * Creates the captions and headings of the history forms from positions in twips; the widget
 * passed as parent owns and deletes each label.
 */
#include "history/etichetteStorico.h"

#include "history/intestazioneStorico.h"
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
    QLabel* titolo = intestazioneStorico(testo, form);
    // The form needs its final width before this call, since the heading spans it.
    titolo->setGeometry(rettangoloDaTwips(0, 60, twipsDaPixel(form->width()), 400));
    return titolo;
}
