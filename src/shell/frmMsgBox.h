#pragma once

#include "shell/stileMsgBox.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class PulsanteTouch;

// The arguments of one message box call.
struct RichiestaMsgBox {
    QString prompt;
    int stile = 0;
    QString titolo;
    QPointer<QWidget> proprietario;
    int allineamento = 0;
    int x = -1;
    int y = -1;
};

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

// Shows the message box modal and returns the code of the key pressed. Title "" shows the program's
// name; x and y are screen twips, -1 centres on the owner, -2 on the screen.
int ShowMsg(const QString& Prompt, int Buttons, const QString& Title, QWidget* frmOwner, int TextAlignment, int X,
            int Y);

// Answers every `ShowMsg` in place of the window while it lives (tests: no test waits on a modal box).
class SostituzioneMsgBox {
public:
    using Risponditore = std::function<int(const RichiestaMsgBox&)>;

    explicit SostituzioneMsgBox(Risponditore risponditore);
    ~SostituzioneMsgBox();
    SostituzioneMsgBox(const SostituzioneMsgBox&) = delete;
    SostituzioneMsgBox& operator=(const SostituzioneMsgBox&) = delete;

private:
    friend int ShowMsg(const QString&, int, const QString&, QWidget*, int, int, int);

    Risponditore risponditore_;
    SostituzioneMsgBox* precedente_;
};
