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
    // The link as a caller sets it: model (`MFType` 1 Pel, 2 Zir), link kind (`Dest` 1 serial, 2 UDP,
    // 0 keeps the control's own) and ports. The UDP properties are left alone when `impostaUdp` is false.
    struct Parametri {
        int modello = 2;
        int collegamento = 0;
        int portaCom = 0;
        bool impostaUdp = true;
        QString indirizzo;
        int portaUdp = 9101;
    };
    // `Dest` from the configured interface: "SERIALE" 1, "ETH" 2 (blanks around ignored), else 0.
    static int collegamentoDaInterfaccia(const QString& interfaccia);

    ControlloOrvi();
    ~ControlloOrvi();
    ControlloOrvi(const ControlloOrvi&) = delete;
    ControlloOrvi& operator=(const ControlloOrvi&) = delete;

    // Sets the link up from the till's configuration and opens it.
    bool inizializza(const ConfigurazioneCassa& configurazione);
    // Sets the link up as given and opens it (the closing program's Pel and Zir).
    bool inizializza(const Parametri& parametri);
    // One command line; true when the device accepted it.
    bool invia(const QString& comando);
    void chiudi();

private:
    bool chiama(int membro, QVariantList& argomenti);

    std::unique_ptr<ComponenteInProcesso> componente_;
};
