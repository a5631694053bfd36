#pragma once

#include "till/passwordOperatore.h"

#include <QDialog>
#include <QList>

class PulsanteTouch;
class QLineEdit;

// The outcome of checking a typed text against the supervisor's (operator 1's) password.
enum class EsitoAutorizzazione { concessa, passwordErrata, responsabileMancante };

// The supervisor is always operator 1. Throws db::ErroreDatabase when `commessi` cannot be read.
EsitoAutorizzazione verificaResponsabile(const PasswordOperatori& password, const QString& digitata);

// "Autorizza Operazione": the supervisor types his password on a touch keypad so that an operator
// may use a function his rights do not grant. Its only output is `autorizzazioneConcessa`: true when
// the password passed, false after "ANNULLA".
class autorizza01 : public QDialog {
    Q_OBJECT

public:
    explicit autorizza01(QSqlDatabase dati, QWidget* parent = nullptr);

    QLineEdit* Text1() const { return text1_; }
    PulsanteTouch* tasto(int indice) const { return tasti_.value(indice); }  // "0" to "9", 10 "canc"
    PulsanteTouch* Command1() const { return conferma_; }                    // "CONFERMA"
    PulsanteTouch* Command2() const { return annulla_; }                     // "ANNULLA"

    // The window leaves only through its two keys.
    void reject() override;
    void done(int risultato) override;

private:
    void premiTasto(int indice);
    void confermaPassword();

    PasswordOperatori password_;
    QLineEdit* text1_ = nullptr;
    QList<PulsanteTouch*> tasti_;
    PulsanteTouch* conferma_ = nullptr;
    PulsanteTouch* annulla_ = nullptr;
};

// What every guarded function does: clears `autorizzazioneConcessa`, asks the supervisor through
// `autorizza01` over the main database, and returns the flag afterwards.
bool richiediAutorizzazione(QWidget* chiamante);
