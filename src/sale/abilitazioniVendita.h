#pragma once

#include <QSqlDatabase>

// The logged operator's rights on the sale screen keys, read once when the screen opens.
// A right is granted only when its `commessi` column holds 1; a missing row grants nothing.
struct AbilitazioniVendita {
    bool scontoArticoli = false;  // scontoVal1, scontoPerc1
    bool scontoTotale = false;    // scontoVal2, scontoPerc2
    bool storno = false;
    bool prelievo = false;
    bool versamento = false;
    bool fondoCassa = false;         // fondo
    bool annullaScontrino = false;   // annSco
    bool sospendiScontrino = false;  // sosSco
    bool acconti = false;            // acconto
    bool resoMerce = false;
    bool apriCassetto = false;       // apri
    bool articoli = false;           // articolo
    bool clienti = false;            // cliente
    bool cancellaRiga = false;       // touching a row of flex1
    bool ristampaScontrino = false;  // ristampa
    bool nofisca = false;
    bool preco = false;
    bool visualizzaTotali = false;  // detail boxes of the totals panel
};

// Throws db::ErroreDatabase when `commessi` cannot be read.
AbilitazioniVendita leggiAbilitazioni(const QSqlDatabase& database, int codOperatore);
