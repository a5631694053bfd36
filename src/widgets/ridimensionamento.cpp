/*
 * Flattens a form's widget tree into a list of controls, records each one's geometry and font
 * size, and later multiplies that record by the ratio of the form's present size to its recorded
 * size. Resizing reads the record without changing it, so rounding errors do not add up over
 * repeated calls. Controls and positions are two lists that share one index.
 */
#include "widgets/ridimensionamento.h"

#include <QFrame>
#include <QGroupBox>

#include <cmath>

namespace {

// Widgets that only hold other controls, as a frame does; any other widget's children are its own.
bool contenitore(const QWidget* widget)
{
    // The exact class is compared because QLabel and QPlainTextEdit also derive from QFrame; a
    // cast would let the walk enter their inner widgets.
    const QMetaObject* classe = widget->metaObject();
    return classe == &QWidget::staticMetaObject || classe == &QFrame::staticMetaObject
        || qobject_cast<const QGroupBox*>(widget) != nullptr;
}

void aggiungiControlli(QWidget* padre, std::vector<QWidget*>& controlli)
{
    for (QObject* figlio : padre->children()) {
        auto* widget = qobject_cast<QWidget*>(figlio);
        if (!widget || !haPosizione(widget)) continue;
        controlli.push_back(widget);
        if (contenitore(widget)) aggiungiControlli(widget, controlli);
    }
}

int scala(float fattore, float valore) { return int(std::lround(fattore * valore)); }

}  // namespace

std::vector<QWidget*> controlliForm(QWidget* form)
{
    std::vector<QWidget*> controlli;
    aggiungiControlli(form, controlli);
    return controlli;
}

bool haPosizione(const QObject* controllo)
{
    const auto* widget = qobject_cast<const QWidget*>(controllo);
    return widget && !widget->isWindow();
}

LayoutForm memorizzaLayout(QWidget* form)
{
    LayoutForm layout;
    layout.form = form;
    for (QWidget* controllo : controlliForm(form)) {
        // Geometry is relative to the parent widget, so a control inside a frame scales by the
        // same factors as the frame.
        const QRect area = controllo->geometry();
        const qreal punti = controllo->font().pointSizeF();
        layout.controlli.emplace_back(controllo);
        layout.posizioni.push_back({float(area.x()), float(area.y()), float(area.width()), float(area.height()),
                                    punti > 0 ? float(punti) : 0.0f});
    }
    layout.larghezza = float(form->width());
    layout.altezza = float(form->height());
    return layout;
}

void ridimensionaControlli(const LayoutForm& layout)
{
    QWidget* form = layout.form;
    if (!form || form->isMinimized() || layout.larghezza <= 0 || layout.altezza <= 0) return;
    // A form grown from 800x600 to 1000x900 gives factors 1.25 and 1.5: left 100 becomes 125 and a
    // 10 point font 15. Fonts follow the height alone.
    const float orizzontale = float(form->width()) / layout.larghezza;
    const float verticale = float(form->height()) / layout.altezza;
    for (std::size_t i = 0; i < layout.controlli.size(); ++i) {
        QWidget* controllo = layout.controlli[i];
        // A control deleted since the snapshot reads as null here.
        if (!controllo) continue;
        const PosizioneControllo& p = layout.posizioni[i];
        controllo->setGeometry(scala(orizzontale, p.left), scala(verticale, p.top), scala(orizzontale, p.width),
                               scala(verticale, p.height));
        if (const float punti = verticale * p.fontSize; punti > 0) {
            QFont font = controllo->font();
            font.setPointSizeF(double(punti));
            controllo->setFont(font);
        }
    }
    form->update();
}
