#pragma once

#include "widgets/finestraTastiera.h"

// The numeric keypad: digits, "00", ",", "-", "canc" that empties the box, "invio" and "STOP".
class tastieraNum : public FinestraTastiera {
    Q_OBJECT

public:
    static constexpr TipoTastiera tipoTastiera = TipoTastiera::numerica;

    explicit tastieraNum(QWidget* parent = nullptr);

protected:
    void premiTasto(int indice) override;
};
