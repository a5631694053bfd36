#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// Keeps a form's layout proportional to its size: `memorizzaLayout` records where every control
// stands when the form loads, and `ridimensionaControlli` places and sizes them again, fonts included,
// in proportion to the form's new inner size. The factors always refer to the snapshot.

struct PosizioneControllo {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float fontSize = 0;  // points; 0 for a control whose font has no point size
};

struct LayoutForm {
    QPointer<QWidget> form;
    std::vector<QPointer<QWidget>> controlli;   // in the form's own order
    std::vector<PosizioneControllo> posizioni;  // one per control
    float altezza = 0;
    float larghezza = 0;
};

// The controls of a form: its child widgets in creation order, and those inside plain containers
// (frames, group boxes) after their container. The inner parts of composite widgets are not controls.
std::vector<QWidget*> controlliForm(QWidget* form);

// Whether a control has a place on its form (a window of its own has none).
bool haPosizione(const QObject* controllo);

LayoutForm memorizzaLayout(QWidget* form);

// Does nothing while the form is minimised.
void ridimensionaControlli(const LayoutForm& layout);
