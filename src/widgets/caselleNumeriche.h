#pragma once

#include "db/numeriDigitati.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

// A code searched for in a list: a whole number, empty for every row. The lists read it with
// leggiInteroDigitato and leave a text that is none unsearched.
inline const RegolaNumero regolaCodiceCercato{
    TipoNumero::intero, QStringLiteral("ATTENZIONE!!! Codice non valido..."), false, true, {}, {}, {}};

// The boxes of one form that take a number, each with its rule, declared once when the form is
// built (a combo the operator types into is declared by its line). Before the form saves, prints or
// sends, `controlla` reads them all: a text the rule refuses gets the box's message and the focus,
// and the form writes nothing; the save then stores what `valore` reads. A box the form loaded with
// `carica` and the operator left as shown is never refused and gives the loaded value back.
class CaselleNumeriche : public QObject {
    Q_OBJECT

public:
    explicit CaselleNumeriche(QWidget* form);

    void dichiara(QLineEdit* casella, RegolaNumero regola);
    void dichiara(QComboBox* combo, RegolaNumero regola);

    // Shows a stored value in a declared box and remembers it (by the box's name) as loaded.
    void carica(QLineEdit* casella, const QString& testo, Valuta valore);
    // What the form loaded, by box name, for the procedures that save from the boxes' texts; a
    // procedure that loads the boxes itself hands its own back with `ricorda`.
    const NumeriCaricati& caricati() const { return caricati_; }
    // `sostituisci`: what an earlier load remembered is forgotten (another record was loaded).
    void ricorda(const NumeriCaricati& caricati, bool sostituisci = false)
    {
        if (sostituisci) caricati_ = {};
        caricati_.unisci(caricati);
    }
    // The declarations of a form, its own first.
    static CaselleNumeriche* del(const QWidget* form);

    // The declared boxes in their order, and the rule of one (none when it is not declared).
    QList<QLineEdit*> caselle() const;
    const RegolaNumero* regola(const QLineEdit* casella) const;

    // Reads every declared box the operator can type into (shown, enabled, writable); false after the
    // message of the first one refused.
    bool controlla() const;
    // The value of a declared box as its rule reads it (refused: nullopt).
    LetturaCasella valore(const QLineEdit* casella) const;

    // The declarations of a form: its own and those of the panels it holds.
    static QList<const CaselleNumeriche*> di(const QWidget* form);
    // Every declaration of the form checked in turn; false after the first message.
    static bool controllaForm(const QWidget* form);

private:
    QWidget* form_;
    QList<std::pair<QPointer<QLineEdit>, RegolaNumero>> caselle_;
    NumeriCaricati caricati_;
};
