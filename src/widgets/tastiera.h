#pragma once

#include "widgets/finestraTastiera.h"
#include "widgets/stratiTastiera.h"

// The alphanumeric keyboard: 62 keys in five rows, with shift (one key only), lock and alt layers.
class tastiera : public FinestraTastiera {
    Q_OBJECT

public:
    static constexpr TipoTastiera tipoTastiera = TipoTastiera::alfanumerica;

    explicit tastiera(QWidget* parent = nullptr);

    const StratiTastiera& strati() const { return strati_; }

protected:
    void premiTasto(int indice) override;

private:
    void aggiornaTasti();

    StratiTastiera strati_;
};
