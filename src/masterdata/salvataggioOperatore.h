#pragma once

#include "db/numeriDigitati.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

struct ConfigurazioneCassa;

// An operator as the editor's boxes hold him.
struct OperatoreDigitato {
    QString codice;
    QString nome;
    QString password;      // as typed; empty keeps the stored one of an operator being edited
    QVariantList diritti;  // 0 or 1 per right, in the order of `colonneDiritti`
};

enum class EsitoSalvataggioOperatore {
    salvato,
    codiceNonValido,
    nomeVuoto,
    codiceGiaPresente,
    passwordNonValida,
    eliminato,  // the operator opened was deleted by another till meanwhile
};

// The refusal's text; empty for `salvato`.
QString messaggioSalvataggioOperatore(EsitoSalvataggioOperatore esito);

// Stores an operator opened in the editor. The code must be a whole number from 1 to 32767 and may
// not be another operator's than the one opened (`operatoreAperto`, 0 for a new one); the operator
// opened, gone meanwhile, is not added again. A password is
// stored only as its hash; an operator created without one could never log in and is refused, and
// while the till logs in by badge a password another operator has is refused, since the badge would
// let the first of them in. Name, password and rights are written in one statement; the counters
// never. Throws db::ErroreDatabase when the table cannot be read or written, and std::runtime_error
// when the password hash or the badge key cannot be made.
class SalvataggioOperatore {
public:
    SalvataggioOperatore(QSqlDatabase dati, const ConfigurazioneCassa& configurazione);

    // `caricato`: the boxes as the editor loaded the operator; an existing operator's name and rights are
    // written only where they differ from it. `timbro`: the identity stamp of the row the editor loaded;
    // an operator another till deleted and stored again under his code meanwhile is not written.
    EsitoSalvataggioOperatore salva(int operatoreAperto, const OperatoreDigitato& operatore,
                                    const std::optional<OperatoreDigitato>& caricato = std::nullopt,
                                    const std::optional<QVariant>& timbro = std::nullopt);

    // The code as the editor accepts it; 0 when it is not a valid code.
    static int leggiCodice(const QString& testo);
    // The code box: a whole number from 1 to the 16-bit codes of the shared state.
    static const RegolaNumero regolaCodice;

private:
    QSqlDatabase dati_;
    const ConfigurazioneCassa& configurazione_;
};
