#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class ComponenteInProcesso;
struct ConfigurazioneCassa;

// The Orvi control `orviCTL`, created from lumera through the component registry and called by
// member id. A control that cannot be created behaves as a link that does not open.
class ControlloOrvi {
public:
    ControlloOrvi();
    ~ControlloOrvi();
    ControlloOrvi(const ControlloOrvi&) = delete;
    ControlloOrvi& operator=(const ControlloOrvi&) = delete;

    // Sets the link up from the till's configuration and opens it.
    bool inizializza(const ConfigurazioneCassa& configurazione);
    // One command line; true when the device accepted it.
    bool invia(const QString& comando);
    void chiudi();

private:
    bool chiama(int membro, QVariantList& argomenti);

    std::unique_ptr<ComponenteInProcesso> componente_;
};
