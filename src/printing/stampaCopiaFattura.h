#pragma once

#include "printing/chiaveFattura.h"
#include "printing/copiaFatturaOrvi.h"

#include <QSqlDatabase>

class ControlloOrvi;
class QWidget;
struct ConfigurazioneCassa;

// The copy of a stored invoice as its header and rows hold it: every row in row order, the header's
// rates and total, the recipient from the header's customer (the local register, else the header's
// `dsccliente`), the operator `codOperatore`. Throws db::ErroreDatabase.
CopiaFatturaOrvi leggiCopiaFattura(const QSqlDatabase& dati, const ChiaveFattura& chiave, int codOperatore);

// The invoice editor's print of a non-fiscal copy on the Orvi device of printer type "7", through the
// control on the link as configured. Writes nothing.
class CopiaFattura {
public:
    CopiaFattura(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi);

    // True when the link opened and the device took every line. A link that does not open, a line
    // refused or a device that stops answering is told to the operator over `proprietario`.
    bool stampaCopiaFattura(const ChiaveFattura& chiave, int codOperatore, QWidget* proprietario);

private:
    const ConfigurazioneCassa& configurazione_;
    ControlloOrvi& orvi_;
};
