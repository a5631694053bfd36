#pragma once

#include "db/numeriDigitati.h"
#include "printing/nonFiscaleOrvi.h"

#include <QString>
#include <QStringList>

#include <optional>

class ControlloOrvi;
class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The shift-change report "## CAMBIO TURNO ##": the figures of a Totali panel printed as a non-fiscal
// document, one builder per printer language. It is fed with values, so that the sale screen and the
// withdrawal form print the same report from their own panels.

// The texts of the panel's boxes as the last totals run left them ("#,###,##0.00"); printed unchanged.
struct FigureTotali {
    QString apw;          // "Fondo Cassa"
    QString cow;          // "Contanti"
    QString caw;          // "Carte Credito"
    QString baw;          // "Bancomat"
    QString tiw;          // "Tickets"
    QString versamentow;  // "Versamenti"
    QString accontow;     // "Acconti"
    QString prw;          // "Prelievi"
    QString saw;          // "Saldo Cassa"
    QString tvw;          // "Totale Scontrini Fiscali"
    QString nofiscaw;     // "Totali Scontrini Non Fiscali"
    QString ttw;          // "Totale Vendite"
    QString saldocw;      // "Saldo Contanti"
};

struct CambioTurno {
    QString nomeOperatore;  // 30 characters, padded
    int numeroCassa = 0;
    int larghezzaScontrino = 0;
    FigureTotali figure;
    // "Dichiarato" as the panel's check read it: the amount counted in the drawer. Only the Orvi
    // control prints it, and only when it is not 0.
    Valuta dichiarato;
};

// The "Dichiarato" box of every panel that prints the report: an amount counted, never negative; a
// blank box declares 0 (the panel shows it "0").
inline const RegolaNumero regolaDichiarato{TipoNumero::importo,
                                           QStringLiteral("ATTENZIONE!!! Il dichiarato deve essere un importo ..."),
                                           false,
                                           true,
                                           {},
                                           {},
                                           {},
                                           Valuta()};

// The writes of the Custom XON/XOFF printer, from "j" with the title to "J".
QStringList comandiCambioTurnoXONXOFFc(const CambioTurno& turno);
// The Ditron command file, from "RESPRN" to "RESPRN".
QStringList righeCambioTurnoDITRON(const CambioTurno& turno);
// The Orvi driver's command file: shop header, title, operator, the money figures and "m/".
QStringList comandiCambioTurnoORVI(const CambioTurno& turno, const std::optional<IntestazioneNegozio>& negozio);
// The commands for the Orvi control: shop header, the figures in blocks, the declared amount and its
// difference from "Saldo Cassa", and "m/".
QStringList comandiCambioTurnoORVIZIR(const CambioTurno& turno, const std::optional<IntestazioneNegozio>& negozio);

// The report on each printer; each returns whether it printed. The Custom report goes out on the
// printer's port in one port cycle; a failed write ends it there.
bool stampaCambioTurnoXONXOFFc(const ConfigurazioneCassa& configurazione, const CambioTurno& turno);
// The Ditron report through the driver, with its one retry.
bool stampaCambioTurnoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const CambioTurno& turno,
                             QWidget* proprietario);
// The Orvi command file, never over a document the driver has not taken yet. Throws
// db::ErroreDatabase when the shop's row cannot be read.
bool stampaCambioTurnoORVI(const ConfigurazioneCassa& configurazione, const CambioTurno& turno);
// Through the control: link set up from the configuration, every command sent, link closed. True when
// the link opened and the device took every command. Throws db::ErroreDatabase as above.
bool stampaCambioTurnoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const CambioTurno& turno);
