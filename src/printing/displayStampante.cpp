/*
 * Routes a finished sale line, or a blank one, to the device of the configured printer type. The
 * free functions pick the writer from the type; the four display writers then ask the journal
 * whether the printer is free, compose the two rows and send them. The Dravenol path instead reads
 * the stored receipt back from the database and prints one of its lines. A false answer means that
 * the line was withheld or not taken.
 */
#include "printing/displayStampante.h"

#include "db/database.h"
#include "platform/driverDitron.h"
#include "printing/codificaDitron.h"
#include "printing/controlloOrvi.h"
#include "printing/displayOrvi.h"
#include "printing/displayXonXoff.h"
#include "printing/dispositivoFiscale.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/stampaDravenol.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"

// Keeps a pointer to the shared state, which must outlive this object; year and receipt number are
// read from it at each print, so they are the current ones.
DisplayStampante::DisplayStampante(const StatoCondiviso& stato)
    : configurazione_(stato)
    , stato_(&stato)
{}

// A journal that cannot be read counts as a held document, so the display line is withheld; a
// configuration without a data path has no journal and counts as free.
bool DisplayStampante::dispositivoLibero() const { return !DispositivoFiscale::tieneUnDocumento(configurazione_); }

bool DisplayStampante::scriviDisplayXONXOFFc(const QString& descrizione, const std::optional<Valuta>& importo)
{
    if (!dispositivoLibero()) return false;
    const ConfigurazioneCassa& c = configurazione();
    return scriviComandiXonXoff(c.portaStampante, TipoStampante::xonXoffCustom,
                               comandiDisplayXONXOFFc(descrizione, importo, c.larghezzaDisplay));
}
bool DisplayStampante::scriviDisplayORVI(const QString& descrizione, const std::optional<Valuta>& importo)
{
    if (!dispositivoLibero()) return false;
    const ConfigurazioneCassa& c = configurazione();
    return scriviDisplayFileOrvi(c.fileScontrinoOrvi, righeDisplayOrvi(descrizione, importo, c.larghezzaDisplay));
}
bool DisplayStampante::scriviDisplayDITRON(const QString& descrizione, const std::optional<Valuta>& importo)
{
    if (!driverDitron_ || !dispositivoLibero()) return false;
    const QString testoImporto =
        importo ? CodificaDitron::importoVisore(*importo, configurazione().larghezzaDisplay) : QString();
    QString risposta;
    // Success rests on the return code alone; the text left in `risposta` is not looked at.
    return driverDitron_->ecrEsegui(CodificaDitron::rigaVisore(descrizione, testoImporto), risposta) == ditronOk;
}
// A device that left a display line unanswered is not tried again until the next receipt or until
// it accepts a command again: a switched-off device would otherwise hold the till for the control's
// whole wait on every line.
bool DisplayStampante::scriviDisplayORVIZIR(const QString& descrizione, const std::optional<Valuta>& importo)
{
    if (!orvi_ || orvi_->silenzioso() || !dispositivoLibero()) return false;
    if (!orvi_->aperto() && !orvi_->inizializza(configurazione_)) return false;
    bool scritto = true;
    for (const QString& comando : righeDisplayOrvi(descrizione, importo, configurazione_.larghezzaDisplay)) {
        // The send stands left of `&&`, so the amount row still goes after a refused description
        // row, and one refusal is enough to make the result false.
        scritto = orvi_->invia(comando).accettato && scritto;
        if (orvi_->silenzioso()) {
            orvi_->chiudi();
            return false;
        }
    }
    return scritto;
}
bool DisplayStampante::stampaRigaDRAVENOL(int numeroRiga, bool rigaCancellata)
{
    // No dispositivoLibero() check here, unlike in the display writers: this printer keeps its
    // receipt open while selling, and the next line has to reach it.
    if (!stato_) return false;
    try {
        const QList<RigaMovimento> righe =
            movimenti_.righeDocumento(datiCassa(configurazione()), stato_->annoLavoro, stato_->numeroDocumento);
        // The `::` is needed: inside the class the plain name finds this member, which takes other
        // arguments.
        return ::stampaRigaDRAVENOL(configurazione(), righe, numeroRiga, rigaCancellata);
    } catch (const db::ErroreDatabase&) {
        return false;  // the line cannot be read: the printer did not get it
    }
}

bool mostraRigaSuDisplay(DisplayStampante& display, TipoStampante tipo, const RigaDisplay& riga)
{
    switch (tipo) {
    case TipoStampante::xonXoffCustom: return display.scriviDisplayXONXOFFc(riga.descrizione, riga.importo);
    case TipoStampante::orviDriver: return display.scriviDisplayORVI(riga.descrizione, riga.importo);
    case TipoStampante::xonXoffDravenol: return !riga.importo || display.stampaRigaDRAVENOL(riga.numeroRiga, false);
    case TipoStampante::ditron: return display.scriviDisplayDITRON(riga.descrizione, riga.importo);
    case TipoStampante::orviControllo: return display.scriviDisplayORVIZIR(riga.descrizione, riga.importo);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return true;
}

// The writers' answers are dropped, so a display that could not be cleared, for instance because
// the printer holds a document, goes unreported.
void pulisciDisplay(DisplayStampante& display, TipoStampante tipo)
{
    switch (tipo) {
    case TipoStampante::xonXoffCustom: display.scriviDisplayXONXOFFc(QString(), std::nullopt); break;
    case TipoStampante::orviDriver: display.scriviDisplayORVI(QString(), std::nullopt); break;
    case TipoStampante::ditron: display.scriviDisplayDITRON(QString(), std::nullopt); break;
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::orviControllo:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
}
