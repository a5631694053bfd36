/*
 * Prints the shift-change report and the department check asked for on the sale screen. Both
 * public methods give up first when the printer is busy, and both turn a database error into a
 * message on the sale window. The shift report branches on the configured printer type and gathers
 * its values from the panel's boxes at each call. No result is kept between calls: the object
 * holds only references, so the state, the control and the panel must outlive it.
 */
#include "sale/rapportiCassa.h"

#include "db/database.h"
#include "printing/controlloOrvi.h"
#include "printing/stampaFatturaOrvi.h"
#include "printing/totaliRepartiOrvi.h"
#include "sale/vistaTotali.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaReparti.h"

namespace {

constexpr int larghezzaNomeOperatore = 30;
const QString dichiaratow = QStringLiteral("dichiaratow");

}  // namespace

RapportiCassa::RapportiCassa(const StatoCondiviso& stato, ControlloOrvi& orvi, VistaTotali& vista)
    : stato_(stato)
    , orvi_(orvi)
    , vista_(vista)
{}

CambioTurno RapportiCassa::cambioTurno(Valuta dichiarato) const
{
    const auto casella = [this](const char* nome) { return vista_.casellaTotali(QString::fromLatin1(nome)); };
    CambioTurno turno;
    // Exactly 30 characters: a shorter name is filled with blanks on the right, a longer one is
    // cut.
    turno.nomeOperatore = stato_.nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
    turno.numeroCassa = stato_.numeroCassa;
    turno.larghezzaScontrino = stato_.larghezzaScontrino;
    // The texts are matched to the figures by position, so this order must follow that of
    // `FigureTotali`.
    turno.figure =
        FigureTotali{casella("apw"),         casella("cow"),      casella("caw"),    casella("baw"), casella("tiw"),
                     casella("versamentow"), casella("accontow"), casella("prw"),    casella("saw"), casella("tvw"),
                     casella("nofiscaw"),    casella("ttw"),      casella("saldocw")};
    turno.dichiarato = dichiarato;
    return turno;
}

void RapportiCassa::stampaCambioTurno()
{
    const StatoCondiviso& c = stato_;
    QWidget* finestra = vista_.finestraVendita();
    if (stampanteOccupata(c, finestra)) return;
    try {
        switch (c.tipoStampante) {
        case TipoStampante::xonXoffCustom:
            // The printer answers nothing: a report the port did not wholly take is told, as the
            // reprint tells it, and waits on the troubleshooting panel.
            if (!stampaCambioTurnoXONXOFFc(c, cambioTurno()))
                ShowMsg(messaggioStampanteNonCollegata, stileMsg::errore, finestra);
            break;
        case TipoStampante::ditron:
            // When the screen has no driver to give, this branch ends without a report or a
            // message.
            if (DriverDitron* driver = vista_.driverDitron())
                stampaCambioTurnoDITRON(*driver, c, cambioTurno(), finestra);
            break;
        case TipoStampante::orviDriver: stampaCambioTurnoORVI(c, cambioTurno()); break;
        case TipoStampante::orviControllo: {
            // A blank box becomes a declared 0, and this has to happen before the amount is
            // checked below.
            if (vista_.casellaTotali(dichiaratow).trimmed().isEmpty())
                vista_.impostaCasellaTotali(dichiaratow, QStringLiteral("0"));
            // Only this report prints the declared amount: a text that is none is refused, not left out.
            const std::optional<Valuta> dichiarato = vista_.dichiaratoControllato();
            if (!dichiarato) return;
            // The screen is left last: a database error in either print jumps to the handler
            // below, and the operator stays on the sale screen.
            stampaCambioTurnoORVIZIR(orvi_, c, cambioTurno(*dichiarato));
            stampaTotaliORVIzir(c);
            vista_.esciDaVendita();
            break;
        }
        case TipoStampante::senzaStampa:
        case TipoStampante::xonXoffDravenol:
        case TipoStampante::nessuna: break;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, finestra);
    }
}

void RapportiCassa::controlloReparti()
{
    QWidget* finestra = vista_.finestraVendita();
    if (stampanteOccupata(stato_, finestra)) return;
    // Any answer but yes ends here, before the database or the device is used.
    if (ShowMsg(QStringLiteral("Sei sicuro di voler stampare i dati dei reparti?"), stileMsg::siNo, finestra)
        != rispostaMsg::si)
        return;
    try {
        // Read before the link opens: a database that refuses leaves the device untouched.
        const QList<int> reparti = codiciReparti(datiCassa(stato_));
        const InvioServizioOrvi invio = stampaControlloReparti(orvi_, stato_, reparti);
        // The warning needs both flags: when `passato` is false, no message is shown from here.
        if (invio.passato && !invio.collegato)
            ShowMsg(QStringLiteral("Attenzione!!! Stampante non collegata"), stileMsg::ok + stileMsg::informazione,
                    finestra);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, finestra);
    }
}
