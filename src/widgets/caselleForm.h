#pragma once

#include "widgets/slotTastiere.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// What the back-office forms share: boxes that open an on-screen keyboard when touched and colour
// themselves when they take the focus, and showing a form over the one that opened it.

// Light yellow of the search boxes at rest, yellow of the box with the focus.
inline constexpr quint32 coloreCasellaRiposo = 0xC0FFFF;
inline constexpr quint32 coloreCasellaFuoco = 0x00FFFF;
inline constexpr quint32 coloreCasellaBloccata = 0xE0E0E0;

void coloraCasella(QWidget* casella, quint32 coloreVbValore);

// Watches the boxes of one form.
class CaselleForm : public QObject {
    Q_OBJECT

public:
    explicit CaselleForm(QWidget* form);

    // The box opens the keyboard on its slot at (left, top) twips when touched, the till uses the
    // on-screen keyboards and the box is writable; `alFuoco` runs when it takes the focus.
    void collega(QWidget* casella, TipoTastiera tipo, int slot, int left, int top);
    void collega(QWidget* casella);  // focus only

    std::function<void(QWidget* casella)> alFuoco;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Tastiera {
        TipoTastiera tipo;
        int slot, left, top;
    };
    QWidget* form_;
    QHash<QObject*, Tastiera> tastiere_;
};

// Shows a form over the one that opened it: a form opened from a modal window is modal too, so it
// comes up above it and takes input.
void mostraSopra(QWidget* finestra, const QWidget* apertoDa);
