#pragma once

#include "db/valuta.h"
#include "documents/fatturaImmediata.h"
#include "printing/stampaCrediti.h"
#include "till/modelloElenco.h"
#include "till/riepilogoDocumento.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaMovimenti.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Customer credits: the open lines of the receipt in progress booked as one credit (rows `cremo`,
// header `crete`, the "CR" counter of `numeri`), the open credits listed and settled. Credits live in
// the till's own database only. Every call throws db::ErroreDatabase on a database failure, nothing
// then being written.

inline const QString tipoDocumentoCredito = QStringLiteral("CR");
inline const QString descrizioneTipoCredito = QStringLiteral("Crediti Clienti");

// The holder as the header copies it, from the holder boxes.
struct RichiestaCredito {
    int anno = 0;  // the credit's year
    IntestatarioFattura intestatario;
    int numeroScontrino = 0;  // the receipt in progress
    int annoScontrino = 0;
    int commesso = 0;
    int codiceAzienda = 1;
    QDateTime momento;
};

struct CreditoRegistrato {
    enum class Esito {
        registrato,
        senzaRighe,         // the receipt has no open line: nothing stored
        ottavaAliquota,     // an eighth VAT code: nothing stored
        aliquotaNonValida,  // a code's stored rate is outside its kind: nothing stored
        scontoSenzaMerce,   // a discount on the total that no code's goods can bear: nothing stored
        inStampa,           // the printer holds the receipt in part: nothing stored
        apertoInDiretta,    // the printer holds the receipt open with its lines (the Dravenol printer, while
                            // selling): only its payment ends it; nothing stored
    };
    Esito esito = Esito::registrato;
    QString aliquotaRifiutata;  // with `aliquotaNonValida`, the code refused
    QString scontoSenzaCodice;  // with `scontoSenzaMerce`, the discount's description
    int numero = 0;
    Valuta totale;
    RiepilogoDocumento riepilogo;
};

// A credit by its key; the type is always "CR".
struct ChiaveCredito {
    int codiceAzienda = 1;
    int anno = 0;
    int numero = 0;
};

struct CreditoDelCliente {
    ChiaveCredito chiave;
    QDate data;
    Valuta totale;
};

class CreditiClienti {
public:
    explicit CreditiClienti(QSqlDatabase dati);

    // Creates the "CR" numbering type and the year's counter row when missing; the type's description
    // and the next number.
    NumerazioneDocumento preparaContatore(int anno, int codiceAzienda = 1) const;
    // The sum of the receipt's open lines: what a booking would book ("Importo").
    Valuta importoAperto(int annoScontrino, int numeroScontrino);

    // Books the receipt's open lines as one credit under the counter's next number, reserved under
    // the write lock: rows, header, counter and the lines' marks in one transaction. The header's total
    // is the sum of the rows booked.
    CreditoRegistrato registra(const RichiestaCredito& richiesta);

    // The open credits of customer `cliente` (0: of every customer), by year, then number from the
    // highest: "Anno", "Numero", "Data", "Cliente", "Totale", "Pag".
    static QueryElenco queryAperti(int codiceAzienda, int cliente);
    // Their sum ("Da pagare").
    Valuta totaleAperti(int codiceAzienda, int cliente) const;
    // The total of a credit still open; none when it is settled or missing.
    std::optional<Valuta> totaleAperto(const ChiaveCredito& chiave) const;
    // A customer's open credits by date (the statement's order).
    QList<CreditoDelCliente> apertiDelCliente(int codiceAzienda, int cliente) const;
    // Settles the credits still open among `chiavi`, in one transaction; how many were settled.
    int salda(const QList<ChiaveCredito>& chiavi) const;
    // Each customer's open credits in one sum, in the customer list's order (surname, first name, tax
    // code); credits of a customer no longer in the register under their booked name.
    QList<TotaleCreditiCliente> totaliPerCliente(int codiceAzienda) const;

private:
    QSqlDatabase dati_;
    TabellaMovimenti movimenti_;
    TabellaArticoli articoli_;
};
