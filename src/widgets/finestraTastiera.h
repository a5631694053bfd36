#pragma once

#include "widgets/slotTastiere.h"

#include <QFont>
#include <QList>
#include <QWidget>

class PulsanteTouch;
class QLineEdit;

// What the three on-screen keyboards share: a small window of touch keys (`tasto`) that types into
// the boxes selected for it, and puts itself back at (`tastieraLeft`, `tastieraTop`) whenever it
// becomes the active window. It never takes the focus from the box it types into, so the physical
// keyboard keeps typing there. It closes itself when its window closes and is deleted then.
class FinestraTastiera : public QWidget {
    Q_OBJECT

public:
    TipoTastiera tipo() const { return tipo_; }

    // The key array, by index.
    PulsanteTouch* tasto(int indice) const { return tasti_.value(indice); }
    int numeroTasti() const { return int(tasti_.size()); }

    // False once the window has been closed (it is deleted right after).
    bool caricata() const { return !chiusa_; }

    // Puts the window at the place the last selection set.
    void spostaAllaPosizione();

protected:
    FinestraTastiera(TipoTastiera tipo, QSize internoTwips, QWidget* parent);

    // Adds key `indice` at a place given in twips; pressing it calls `premiTasto(indice)`.
    PulsanteTouch* aggiungiTasto(int indice, const QRect& twips, const QString& caption, quint32 colore,
                                 const QFont& font);

    // The digit block the two keypads share: "7" "8" "9" "canc" (two keys wide), "4" "5" "6" "00" and
    // key 12, "1" "2" "3" "0" and key 11; digits are keys 0 to 9, "00" 10, "canc" 13.
    void aggiungiCifre(const QString& tasto12, const QString& tasto11, quint32 colore, const QFont& font);

    virtual void premiTasto(int indice) = 0;

    // The keys' bold Tahoma.
    static QFont fontTasti(double punti);

    // Delivers a key's text to every selected box: a name in braces as a keystroke handled by the box
    // and its form before this returns, any other text appended to the box's text.
    void scriviTasto(const QString& testo);

    QList<QWidget*> bersagli() const { return caselleBersaglio(tipo_); }

    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    TipoTastiera tipo_;
    QList<PulsanteTouch*> tasti_;
    bool chiusa_ = false;
};

// Makes a box handle a keystroke named as the keyboards name them ("BKSP", "TAB", "ENTER", "UP",
// "DOWN", "LEFT", "RIGHT", "ESC", "F1" to "F12", or one character) as if it had been typed.
// Returns false for a name it does not know.
bool inviaTasto(QWidget* casella, const QString& nome);
