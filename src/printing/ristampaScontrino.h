#pragma once

#include "printing/documentoDitron.h"
#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>

#include <optional>

// A stored receipt as its non-fiscal reprints take it: the lines as the receipt view read them and
// what the view looked up beside them. Every reprint says whether it printed and tells the operator
// once when it did not.
struct ScontrinoRistampa {
    QList<RigaMovimento> righe;               // in stored order
    int numeroRiferimento = 0;                // the receipt's number
    std::optional<QString> nomeOperatore;     // the lines' operator in `commessi`; none: no such operator
    std::optional<TitolareTessera> titolare;  // the holder of the first line's card; none: no card or holder
    bool stampaNomeCliente = false;           // the holder's name is printed (`sel` "S")
};

// The pieces of the lines below kind `sottoTipo`: each addition is taken to the nearest whole number,
// a half going to the even one (0,5 and 0,5 give 0; 1,5 and 1 give 3).
int contaPezziRistampa(const QList<RigaMovimento>& righe, int sottoTipo);

// The lines a reprint shows: the goods (kinds below 10) and the total, payments and change (13 to 18).
QList<RigaMovimento> righeRistampate(const QList<RigaMovimento>& righe);

// The operator as the reprints print it: the first 21 characters of the trimmed name, "--------"
// when the operator is gone.
QString operatoreRistampa(const ScontrinoRistampa& scontrino);
