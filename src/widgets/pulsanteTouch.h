#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QShortcut;

// The large touch key every form of the till is made of. Besides a push button it keeps the caption
// exactly as the program wrote it (callers read values back from it), a value of the program's own,
// a latched pressed look for toggle keys, the face and caption colours of its form, and the cancel
// mark: the key that Esc presses on its window.
class PulsanteTouch : public QPushButton {
    Q_OBJECT

public:
    // Face and caption colours. A face colour serves the normal, focused and pressed key alike.
    struct Colori {
        QColor sfondo;              // normal, focused, pressed
        QColor sfondoSotto;         // under the pointer
        QColor sfondoDisabilitato;  // disabled
        QColor testo;               // caption
    };

    // The colours most forms of the till use.
    static Colori coloriStandard();

    explicit PulsanteTouch(QWidget* parent = nullptr);
    explicit PulsanteTouch(const QString& caption, QWidget* parent = nullptr);

    // The caption as written; an ampersand is shown as itself, never taken as a mnemonic.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // A text the program keeps on the key and reads back when it is pressed (a result code, a slot).
    QString dato() const { return dato_; }
    void setDato(const QString& dato) { dato_ = dato; }

    // The latched look of a toggle key that stays pressed while its mode is in force.
    bool premuto() const { return premuto_; }
    void setPremuto(bool premuto);

    Colori colori() const { return colori_; }
    void setColori(const Colori& colori);
    void setColoreSfondo(const QColor& colore);
    void setColoreTesto(const QColor& colore);

    // Marks the key that Esc presses while its window is active. One key per window should carry it.
    bool annulla() const;
    void setAnnulla(bool annulla);

    // A new key beside this one (same parent), with the same size, font, colours and focus policy,
    // for forms whose key arrays grow at run time. The caller gives it caption, value and place.
    PulsanteTouch* creaCopia() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor coloreFaccia() const;

    QString caption_;
    QString dato_;
    bool premuto_ = false;
    Colori colori_;
    QShortcut* esc_ = nullptr;
};

// The up and down arrows of a list's scroll keys.
void impostaFrecceSuGiu(QAbstractButton* su, QAbstractButton* giu);
