#pragma once

#include "control/lumeraApi.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QLibrary;

// In-process components: a small registry file maps a ProgID to the shared library that holds it,
// written by the library's own registration entry; hosts create instances through it and call
// them late-bound by member identifier. Nothing here links the libraries themselves.

// componenti.ini in the base folder.
QString percorsoRegistroComponenti();

// Loads the library and lets it register itself in the registry file. False with the reason in errore.
bool registraComponente(const QString& percorsoLibreria, const QString& fileRegistro = percorsoRegistroComponenti(),
                        QString* errore = nullptr);

// The library registered for the ProgID, empty when none is.
QString libreriaRegistrata(const QString& progId, const QString& fileRegistro = percorsoRegistroComponenti());

// Makes sure the ProgID names a library that loads and carries the component's entry points. When the
// registered file is missing, or is no such library (a text file, another library), the reason is
// logged and `libreriaPropria`, the program's own copy, is registered in its place. False, with the
// reason in errore, when no usable library is registered afterwards.
bool assicuraRegistrazione(const QString& progId, const QString& libreriaPropria,
                           const QString& fileRegistro = percorsoRegistroComponenti(), QString* errore = nullptr);

// One instance of a registered component, destroyed with this object.
class ComponenteInProcesso {
public:
    // Nothing, with the reason in errore, when the ProgID is not registered or its library does
    // not load or lacks an entry point. The instance waits for its device as `tempi` say.
    static std::unique_ptr<ComponenteInProcesso> crea(const QString& progId,
                                                      const QString& fileRegistro = percorsoRegistroComponenti(),
                                                      QString* errore = nullptr, const lumera::TempiOrvi& tempi = {});
    ~ComponenteInProcesso();
    ComponenteInProcesso(const ComponenteInProcesso&) = delete;
    ComponenteInProcesso& operator=(const ComponenteInProcesso&) = delete;

    // The component's result code (0 is success); arguments by reference come back in the list.
    int invoca(int membro, int tipoChiamata, QVariantList& argomenti, QVariant& risultato);
    int leggi(int membro, QVariant& valore);
    int scrivi(int membro, const QVariant& valore);
    int chiama(int membro, QVariantList& argomenti, QVariant& risultato);

    // The instance itself, for a host that also calls it through the component's own header.
    void* oggetto() const { return istanza_; }

    // The library's entry points of an instance.
    struct Entrate;

private:
    ComponenteInProcesso(std::unique_ptr<QLibrary> libreria, std::unique_ptr<Entrate> entrate,
                         const lumera::TempiOrvi& tempi);

    std::unique_ptr<QLibrary> libreria_;
    std::unique_ptr<Entrate> entrate_;
    void* istanza_ = nullptr;
};
