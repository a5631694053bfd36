#pragma once

#include <QString>

// A printer taken as a line printer: each call prints one line. False when nothing could be printed.
class StampanteRighe {
public:
    virtual ~StampanteRighe() = default;
    virtual bool stampaRiga(const QString& riga) = 0;
};

// The system's default printer: each line is a document of its own, so that it leaves at once.
class StampanteRigheDiSistema : public StampanteRighe {
public:
    bool stampaRiga(const QString& riga) override;
};
