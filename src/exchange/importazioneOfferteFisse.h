#pragma once

#include "exchange/importazioneOfferte.h"

#include <QSqlDatabase>
#include <QString>

class TabellaArticoli;

// The inputs of the fixed-column promotion import.
struct ImpostazioniOfferteFisse {
    QString filePromozioniFisse;    // `RigaOffertaSedeFissa` records
    QString fileClientiPromozione;  // `RigaClienteOfferta` lines; read only when the shop has a customer code
    QString percorsoDatiFornitore;  // the supplier's SQLite database with `clienti` and `articolo`
};

// `elabora`: the older import of head-office promotions from fixed-column records. Each record is
// completed from `codean`, `listi01` and the supplier's `articolo`, and kept only when the customer
// list names its promotion for the shop (when the shop has a customer code). Everything is read
// and checked first; then, when at least one record is left, the headers and lines of the
// promotion tables are replaced in one transaction. With none left the tables keep what they hold
// (`righe` 0).
class ImportazioneOfferteFisse {
public:
    ImportazioneOfferteFisse(const QSqlDatabase& dati, TabellaArticoli& articoli);

    EsitoImportazione elabora(const ImpostazioniOfferteFisse& impostazioni);

    // The shop's customer code in the supplier's `clienti` (row 1, `codfat`); 0: no filter.
    qint64 clienteNegozio() const { return clienteNegozio_; }

private:
    QSqlDatabase dati_;
    TabellaArticoli& articoli_;
    qint64 clienteNegozio_ = 0;
};
