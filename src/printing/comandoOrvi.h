#pragma once

#include "db/valuta.h"
#include "till/testi.h"

#include <QString>
#include <QStringView>

// The one builder of Orvi command lines (`ComandoOrvi`): a command code ("W", "3/S", "7/1") followed by
// its fields, each ended by "/". The device splits a line at every "/", so a text field can never carry
// one: every text goes through `pulisci`, which drops "/" and control characters. The same lines go
// through the control, which adds a final "/" when missing, and into the driver's command file, which
// keeps them exactly as built.
class ComandoOrvi {
public:
    explicit ComandoOrvi(QStringView codice);

    // A text field.
    ComandoOrvi& campo(const QString& testo);
    // `quanti` empty fields.
    ComandoOrvi& vuoti(int quanti = 1);
    // A description as the fiscal lines and the display send it: cleaned by pulisciDescrizioneFiscale,
    // then cut to `larghezza` characters.
    ComandoOrvi& descrizione(const QString& testo, int larghezza);
    // A number in its shortest form with a decimal point (2, 0.5, 1.25).
    ComandoOrvi& numero(double valore);
    ComandoOrvi& numero(Valuta valore);
    // An amount with exactly two decimals and a decimal point (1234.50).
    ComandoOrvi& importo(Valuta valore);
    // The last field, with no "/" after it: the command ends there.
    ComandoOrvi& fine(const QString& testo);

    QString riga() const { return riga_; }
    operator QString() const { return riga_; }

    // Text as a field may carry it: no "/", no control characters.
    static QString pulisci(const QString& testo);
    // A print line "7/1/" + style + "/" + text, the text ending the command.
    static QString rigaTesto(int stile, const QString& testo);

private:
    QString riga_;
    bool chiuso_ = false;
};
