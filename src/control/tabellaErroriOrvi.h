#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The device error tables of the two Orvi models: reply error code to message and post-action code.
namespace tabellaErroriOrvi {

// Why an error field could not be read as a hexadecimal number.
enum class ErroreConversione { tipoNonCorrispondente, overflow };

struct EsitoErrore {
    qint32 codice = 0;
    QString messaggio;
    qint16 postAction = 0;
};

// Reads the field (blanks around it allowed, empty means 0) as a 32-bit hexadecimal number, the
// upper half of the range wrapping to negative; nothing on failure, with the reason in errore.
std::optional<qint32> leggiCampo(const QString& campo, ErroreConversione& errore);

// The row of the model's table for the code; the catch-all rows for unknown codes and models.
EsitoErrore cercaErrore(qint32 codice, qint32 modello);

}  // namespace tabellaErroriOrvi
