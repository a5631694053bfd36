/*
 * Connects a form's boxes to focus handling and the on-screen keyboard, and places windows above
 * their opener. Registering a box installs an event filter, which later looks up the keyboard
 * settings stored for that box.
 */
#include "widgets/caselleForm.h"

#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/tastiere.h"

#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QScreen>

void coloraCasella(QWidget* casella, quint32 valore)
{
    // Base and Button are both set because widgets differ in which role paints their background.
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Base, coloreVb(valore));
    tavolozza.setColor(QPalette::Button, coloreVb(valore));
    casella->setPalette(tavolozza);
    casella->setAutoFillBackground(true);
}

// The form is the QObject parent and so deletes this object with itself.
CaselleForm::CaselleForm(QWidget* form)
    : QObject(form)
    , form_(form)
{}

void CaselleForm::collega(QWidget* casella, TipoTastiera tipo, int slot, int left, int top)
{
    tastiere_.insert(casella, {tipo, slot, left, top});
    collega(casella);
}

void CaselleForm::collega(QWidget* casella) { casella->installEventFilter(this); }

bool CaselleForm::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The cast relies on `collega` accepting only widgets.
    if (evento->type() == QEvent::FocusIn && alFuoco) alFuoco(static_cast<QWidget*>(oggetto));
    if (evento->type() == QEvent::MouseButtonPress && tastiere_.contains(oggetto)
        && usaTastieraVideo(statoCondiviso().tipoStampante) && casellaScrivibile(static_cast<QWidget*>(oggetto))) {
        const Tastiera t = tastiere_.value(oggetto);
        apriTastiera(t.tipo, t.slot, t.left, t.top, form_);
    }
    // The base filter returns false, so the box still handles the click or focus itself.
    return QObject::eventFilter(oggetto, evento);
}

void mostraSopra(QWidget* finestra, const QWidget* apertoDa)
{
    // Qt applies a modality change only when the window is next shown, so this precedes show().
    if (apertoDa && apertoDa->window()->isModal()) finestra->setWindowModality(Qt::ApplicationModal);
    finestra->show();
    // Centred after show(), when the size is settled: 800x600 on a 1920x1040 area starting at 0,0
    // lands at 560,220.
    if (const QScreen* schermo = finestra->screen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
    finestra->raise();
    finestra->activateWindow();
}
