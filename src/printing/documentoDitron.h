#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"
#include "till/testi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the Ditron documents of a sale share: the values the sale screen holds, the card holder, the
// department a line prints in and the loyalty card block.

// What the sale screen holds of the receipt in progress and its documents print.
struct VenditaDitron {
    int larghezzaDescrizione = 0;    // characters of a description on a sale line
    QString tesseraScontrino;        // 13 characters; blank: no card
    bool stampaNomeCliente = false;  // the card holder's name is printed
    double puntiScontrino = 0;       // points the receipt earns
    double puntiUsatiScontrino = 0;  // points the receipt spends
    Valuta totaleScontrino;          // the receipt total box
    Valuta totalePromozioni;         // the total of the lines an offer priced
    int pezzi = 0;                   // the piece count box
};

// The holder of a loyalty card, as the documents print it.
struct TitolareTessera {
    QString cognome;
    QString nome;
    double puntisal = 0;  // points balance, the receipt's points already counted
};

// The first customer holding the card, none when no one does. May throw db::ErroreDatabase.
using CercaTitolare = std::function<std::optional<TitolareTessera>(const QString& tessera)>;

// The kinds printed as sale lines: department and article sales, tied lines, article discounts.
bool rigaDiVenditaDitron(int tiporecord);

// Whole pieces, as against a weight.
bool quantitaSenzaDecimali(double quantita);

// The department a sale line prints in: `codrep`, with 0 and anything above 10 as 1; with
// `ivaDitron` 1 the VAT code 4, 10 or 22 chooses department 1, 3 or 4 instead.
int repartoDitron(const RigaMovimento& riga, int ivaDitron);

// The receipt's points lines (kinds 23 and 24) give the points earned and spent; without such a
// line the value held stays.
void prendiPuntiDalleRighe(VenditaDitron& vendita, const QList<RigaMovimento>& righe);

// The labels of the card block, which differ between the fiscal and the non-fiscal documents.
struct EtichetteTessera {
    QString tessera;
    QString puntiPrecedenti;
    QString puntiScontrino;
    QString puntiUtilizzati;
    QString saldo;
    int tagliaPrecedenti = 0;  // each number is cut to the width less this
    int tagliaScontrino = 0;
    int tagliaUtilizzati = 0;
    int tagliaSaldo = 0;
};

// The texts of the loyalty card block, `larghezza` characters wide: the holder's name when it is
// printed, card, points before, earned, spent, balance, dashes.
QStringList testiTessera(const TitolareTessera& titolare, const VenditaDitron& vendita, int larghezza,
                         const EtichetteTessera& etichette);
