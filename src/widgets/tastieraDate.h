#pragma once

#include "widgets/finestraTastiera.h"

// The date keypad: digits, "00", ":" and "/" typed as they are (the boxes show their own format),
// "canc" that removes the last character, and "invio" that closes the keypad and then sends Enter.
class tastieraDate : public FinestraTastiera {
    Q_OBJECT

public:
    static constexpr TipoTastiera tipoTastiera = TipoTastiera::date;

    explicit tastieraDate(QWidget* parent = nullptr);

protected:
    void premiTasto(int indice) override;
};
