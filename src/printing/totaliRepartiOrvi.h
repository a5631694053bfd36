#pragma once

#include "db/valuta.h"
#include "printing/invioDocumentoOrvi.h"
#include "till/tabellaReparti.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ConfigurazioneCassa;

// The department reports on an Orvi device: the takings the till has counted per department
// (`stampaTotaliORVIzir`), and the takings the device itself has counted ("Controllo Reparti").

// The department totals report: the title, then one block per department with takings (0 left out),
// "m/".
QStringList comandiTotaliReparti(const QList<TotaleReparto>& reparti);

// `stampaTotaliORVIzir`: the report of the departments given on the link the till is configured for,
// closed on every path. True when the link opened and the device took every command.
bool stampaTotaliORVIzir(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                         const QList<TotaleReparto>& reparti);
// The shift-change reports' call: every department in code order, on the till's Orvi link. Throws
// db::ErroreDatabase when the departments cannot be read; nothing is sent then.
bool stampaTotaliORVIzir(const ConfigurazioneCassa& configurazione);

// What the device holds of one department: its text (field 3 of the reply to "d/") and its takings in
// cents (field 9), as the device wrote them.
struct DatiRepartoOrvi {
    QString testo;
    QString centesimi;
    Valuta incasso;  // the takings in currency units
};

// The department's data in the device's reply record; none when the reply holds fewer than ten fields
// or field 9 is no number, which the report counts as a refused query.
std::optional<DatiRepartoOrvi> leggiRispostaReparto(const QString& risposta);

// "Controllo Reparti", one document through the till's door: each department in the order given is
// asked for with "d/" and printed with the device's text and takings, or as not existing; then the sum
// of the takings and "m/". The link is opened for it and closed at the end.
InvioServizioOrvi stampaControlloReparti(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                         const QList<int>& reparti);
