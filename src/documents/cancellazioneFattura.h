#pragma once

#include "documents/editorFattura.h"

#include <QSqlDatabase>

// The deletion of a whole invoice: the stock of its article rows given back (when its type moves
// stock), the delivery notes its rows came from released, its rows and header deleted and the counter
// stepped back when it was the last number issued, all in one transaction. An invoice transmitted to
// accounting is not deleted. Throws db::ErroreDatabase, nothing then being changed.
class CancellazioneFattura {
public:
    explicit CancellazioneFattura(QSqlDatabase dati)
        : dati_(std::move(dati))
    {}

    // False for an invoice transmitted to accounting (nothing changed).
    bool cancella(const DocumentoEditor& documento);

private:
    QSqlDatabase dati_;
};
