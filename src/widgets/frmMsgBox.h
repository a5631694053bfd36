#pragma once

#include "till/msgBox.h"
#include "widgets/stileMsgBox.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class PulsanteTouch;

// The till's message box: large touch keys with Italian captions, sized to its text. While the sale
// screen's alarm plays (`allarmeAttivo`), only the key of code 1 closes it, and that key stops the
// alarm. Normally opened through `ShowMsg`; a test can build it, show it without blocking and press
// its keys.
class frmMsgBox : public QDialog {
    Q_OBJECT

public:
    explicit frmMsgBox(const RichiestaMsgBox& richiesta);

    // The code of the key pressed, 0 while none was.
    int risultato() const { return risultato_; }

    // The keys left to right (`cmdAction`), and where the prompt is drawn.
    const QList<PulsanteTouch*>& cmdAction() const { return cmdAction_; }
    QRect rettangoloTesto() const { return layout_.testo; }
    bool iconaDisegnata() const { return !icona_.isNull(); }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void creaPulsanti();
    void premiPulsante(int codice);

    RichiestaMsgBox richiesta_;
    InsiemePulsanti insieme_;
    LayoutMsgBox layout_;
    QPixmap icona_;
    QString testo_;
    int risultato_ = 0;
    bool attivato_ = false;
    QList<PulsanteTouch*> cmdAction_;
};

// Makes `ShowMsg` show its requests in this message box, modal; the programs with windows call it once
// at start-up.
void usaFrmMsgBox();
