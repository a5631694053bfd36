#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"
#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>

// The till totals of the logged operator for the period since the last fiscal closing, as the
// Totali panel shows them and `totali` keeps them.
struct TotaliCassa {
    Valuta contanti;
    Valuta bancomat;
    Valuta carte;
    Valuta tickets;
    Valuta prelievi;
    Valuta versamenti;
    Valuta acconti;
    Valuta apertura;  // the till's fixed float plus the opening-float movements
    Valuta nonFiscale;
    Valuta saldo;      // "Saldo Cassa"
    float saldoc = 0;  // "Saldo Contanti", stored in single precision

    Valuta venditeFiscali() const { return contanti + tickets + carte + bancomat; }
    // The notes and coins a withdrawal may take: advances are in the drawer, non-fiscal takings are
    // counted apart.
    Valuta saldoContanti() const { return contanti + acconti + apertura + versamenti - prelievi; }
    Valuta totaleVendite() const { return nonFiscale + venditeFiscali(); }
};

// The one shift totals calculator, for the sale screen and the withdrawal form alike: the
// operator's figures from the period's lines and the till's float, written into the till's
// `totali` row (created when missing; `dataultimachiusura` is left alone). Throws
// db::ErroreDatabase when a table cannot be read or written.
class SaldoCassa {
public:
    SaldoCassa();

    TotaliCassa calcolaSaldo(const QSqlDatabase& dati, int codiceAzienda, int codOperatore, int numeroCassa);
    // The same figures without writing `totali`: the withdrawal form's balance.
    TotaliCassa leggiTotali(const QSqlDatabase& dati, int codiceAzienda, int codOperatore);

private:
    TabellaMovimenti movimenti_;
    IstruzionePreparata fondoCassa_;
    IstruzionePreparata scrittura_;
};
