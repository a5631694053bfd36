#pragma once

#include "till/tabellaReparti.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ControlloOrvi;
struct ConfigurazioneCassa;

// Programming the till's departments into an Orvi device through the control, one "D/" command each.

// The device's VAT index of a VAT code: "04" 1, "10" 2, "22" 3; none for any other code.
std::optional<int> indiceIvaOrvi(const QString& iva);

// D/code/name/VAT index/price/1000.00/1011000/1/000.00: the name cut to 30 characters as the Orvi
// encoder cleans it, amounts with a decimal point. None when the VAT code has no device index.
std::optional<QString> comandoRepartoOrvi(const Reparto& reparto);

struct EsitoCaricamentoReparti {
    bool collegato = false;
    QString risposta;      // the control's reply to the opening when it failed
    QList<int> rifiutati;  // departments not programmed (no VAT index, or refused), in order
};

// Opens the configured link, sends each department, and closes the link on every path. `rifiutato`
// is told of each department not programmed as it happens, once the journal holds where the device
// stopped (a setting refused leaves nothing open on it).
EsitoCaricamentoReparti caricaRepartiOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                          const QList<Reparto>& reparti,
                                          const std::function<void(int reparto)>& rifiutato = {});
