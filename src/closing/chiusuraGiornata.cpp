#include "closing/chiusuraGiornata.h"

#include "closing/archiviazioneGiornata.h"
#include "closing/chiusuraZ.h"
#include "closing/configurazioneChiusura.h"
#include "db/database.h"
#include "platform/registro.h"
#include "till/messaggioErroreDatabase.h"
#include "till/tabellaMovimenti.h"

EsitoChiusuraGiornata eseguiChiusuraGiornata(const QString& cartellaBase, DriverDitron& ditron,
                                             const lumera::TempiOrvi& tempiOrvi)
{
    try {
        const QString base = cartellaBase.endsWith(u'/') ? cartellaBase : cartellaBase + u'/';
        const QSqlDatabase dati = db::apriDatabase(base + QStringLiteral("dati.mdb"), db::Posizione::Locale);
        const ConfigurazioneChiusura configurazione = leggiConfigurazioneChiusura(base, dati);
        // A receipt still open or suspended was never printed: the day waits until it is closed,
        // rather than close the printer's day and archive those lines as sold.
        if (TabellaMovimenti::esistonoRigheAperte(dati)) {
            avvisaChiusura(messaggioChiusuraConScontrinoAperto);
            return archiviazioneFallita;
        }
        // A day whose closing the printer did not take stays open: its lines and totals wait for the
        // next run, which asks the printer again.
        if (!ChiusuraZ(configurazione, ditron, tempiOrvi).esegui()) return chiusuraZFallita;
        return archiviaGiornata(configurazione, dati) ? chiusuraRiuscita : archiviazioneFallita;
    } catch (const db::ErroreDatabase& errore) {
        avvisaChiusura(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE! ")));
        return archiviazioneFallita;
    }
}
