#pragma once

#include <QList>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Which box of which form each keyboard slot types into. A form makes its boxes reachable with
// `registraCasella` under the names the tables give (one-line boxes, and multi-line ones such as the
// settings form's e-mail and notes); a caller selects a slot with `impostaTastiera*`
// (the form itself as owner) and shows the keyboard, which then types into the owner's box of that
// slot. A slot named by two forms serves whichever selected it last.

enum class TipoTastiera { alfanumerica, numerica, date };

// The keyboard windows' measures, in twips, for callers that place them.
constexpr int altezzaTastieraTwips = 3510;
constexpr int altezzaTastieraNumTwips = 3255;
constexpr int altezzaTastieraDateTwips = 2730;

struct CasellaSlot {
    QString form;
    QString casella;
    int elemento = -1;  // index in a box array, -1 for a single box
};

// The boxes a slot names, one per form that has a box in it; empty for a slot without box.
QList<CasellaSlot> caselleSlot(TipoTastiera tipo, int slot);

// Makes `casella` of form `nomeForm` the box `nomeCasella` (element `elemento` of a box array) of the
// slot tables. The box must be a descendant of the form passed as owner when the slot is selected.
void registraCasella(const QString& nomeForm, const QString& nomeCasella, QLineEdit* casella, int elemento = -1);
void registraCasella(const QString& nomeForm, const QString& nomeCasella, QPlainTextEdit* casella, int elemento = -1);

// The owner's box served by a slot, or null.
QWidget* casellaDelloSlot(TipoTastiera tipo, int slot, const QWidget* proprietario);

// True for a box a keyboard may type into: enabled and not read-only. A locked code box is not one.
// The viewport of a multi-line box counts as that box.
bool casellaScrivibile(const QWidget* casella);

// The text of a registered box, one-line or multi-line, and its replacement.
QString testoCasella(const QWidget* casella);
void impostaTestoCasella(QWidget* casella, const QString& testo);
// Puts the caret after the last character of a registered box.
void cursoreAllaFine(QWidget* casella);

// Selects the target of a keyboard: only `slot` marked (slots outside 1 to 100 leave none marked),
// the keyboard's owner recorded, and the place of the next keyboard set to (left, top) screen twips.
// Nothing is shown.
void impostaTastiera(int slot, int left, int top, QWidget* proprietario);
void impostaTastieraNum(int slot, int left, int top, QWidget* proprietario);
void impostaTastieraDate(int slot, int left, int top, QWidget* proprietario);

// The target boxes of a keyboard now, in ascending slot order; a box that is not writable is none.
QList<QWidget*> caselleBersaglio(TipoTastiera tipo);

// The owner form recorded by the last selection of a keyboard; null once that form is gone.
QWidget* proprietarioTastiera(TipoTastiera tipo);
