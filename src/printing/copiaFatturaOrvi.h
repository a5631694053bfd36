#pragma once

#include "db/valuta.h"
#include "printing/nonFiscaleOrvi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The non-fiscal copy of a stored invoice on an Orvi device, as pure code: the shop heading, the
// banner "COPIA CONFORME", every row, the pieces, the first three VAT rates, the total, the
// recipient, the operator, the till and the invoice's number and date, closed by "m/".
struct CopiaFatturaOrvi {
    struct Riga {
        double quantita = 0;
        Valuta prezzo;
        QString descrizione;
        Valuta totale;
        QString iva;
    };
    struct Aliquota {
        Valuta imponibile;
        QString codice;
        Valuta iva;
    };
    struct Testata {
        std::array<Aliquota, 3> aliquote;
        Valuta totale;
    };
    struct Destinatario {
        QString nome;
        QString indirizzo;
        QString cap;
        QString citta;
        QString piva;
    };

    std::optional<IntestazioneNegozio> negozio;  // none: dashes in its place
    QList<Riga> righe;                           // every row, in row order
    std::optional<Testata> testata;              // none: no rates and no total
    Destinatario destinatario;
    std::optional<QString> operatore;  // `dsccommesso`; none: dashes
    int larghezzaScontrino = 0;
    int numeroCassa = 0;
    int numero = 0;
    QDate data;
};

QStringList comandiCopiaFattura(const CopiaFatturaOrvi& copia);

// The pieces of the rows: after each row the running count plus its quantity, rounded at once to a
// whole number with halves to the even one (0,5 + 0,5 gives 0; 1,5 + 1,5 gives 4).
qint64 pezziCopiaFattura(const QList<CopiaFatturaOrvi::Riga>& righe);
