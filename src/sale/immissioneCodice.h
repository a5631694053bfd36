#pragma once

#include "db/valuta.h"

#include <QString>

class CompletamentoRiga;
class RicercaArticolo;
class ScritturaRighe;
struct StatoCondiviso;
struct StatoVendita;
class VistaVendita;

// What the code entry asks of the sale screen besides its entry box (VistaVendita).
class SchermoImmissione {
public:
    virtual ~SchermoImmissione() = default;

    // The receipt total box `totcow` and the change box `restolsw`.
    virtual QString testoTotaleConto() const = 0;
    virtual void impostaTotaleConto(const QString& testo) = 0;
    virtual void impostaResto(const QString& testo) = 0;
    // The keypad's Enter key `ci`.
    virtual void abilitaInvio(bool abilita) = 0;
    // `associaTessera`: the loyalty card attached to the receipt in progress.
    virtual void associaTessera(const QString& tessera) = 0;
    // `cal_saldo`: the till totals brought up to date.
    virtual void cal_saldo() = 0;
    // The mouse pointer to the top-left corner of the screen.
    virtual void riportaPuntatore() = 0;
};

// What a keypad key `cx(indice)` does to the entry box: "X" (0), the digits 1 to 9, "0" (10), "00"
// (11), "," (12) appended; 13 empties it. Any other index leaves the text as it is.
QString testoDopoTastoCx(const QString& testo, int indice);

// The sale screen's entry: the Enter of the entry box `eanw` (a card or an article code with its
// quantity), the keypad `cx` and its Enter `ci` (also a tendered amount or the amount of a money
// movement) and the repeat key `ripUlt`. Refusals go through the message box, most after the error
// signal; a refused entry changes nothing of the receipt.
class ImmissioneCodice {
public:
    ImmissioneCodice(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista, ScritturaRighe& scrittura,
                     CompletamentoRiga& completamento, RicercaArticolo& ricerca, SchermoImmissione& schermo);

    void eanw_Invio();
    void cx_Click(int indice);
    void ci_Click();
    void ripUlt_Click();

    // The last entry text handed on (`testoImmesso`): quantity, "X", code.
    const QString& testoImmesso() const { return testoImmesso_; }

private:
    void esaminaCodice();
    bool importoSufficiente(Valuta consegnato);
    void registraMovimento(const QString& testo);
    void ripetiUltimaRiga();

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaVendita& vista_;
    ScritturaRighe& scrittura_;
    CompletamentoRiga& completamento_;
    RicercaArticolo& ricerca_;
    SchermoImmissione& schermo_;
    QString testoImmesso_;
};
