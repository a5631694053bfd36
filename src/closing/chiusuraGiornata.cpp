#include "closing/chiusuraGiornata.h"

#include "closing/archiviazioneGiornata.h"
#include "closing/chiusuraZ.h"
#include "closing/configurazioneChiusura.h"
#include "db/database.h"
#include "platform/registro.h"
#include "till/messaggioErroreDatabase.h"
#include "till/scontriniAperti.h"
#include "till/tabellaMovimenti.h"

namespace {

// The till that gave the closing.
constexpr int codiceAzienda = 1;

}  // namespace

bool scontriniApertiFermanoLaGiornata(const QSqlDatabase& dati)
{
    const QList<ScontrinoAperto> aperti = TabellaMovimenti::scontriniAperti(dati, codiceAzienda);
    if (aperti.isEmpty()) return false;
    avvisaChiusura(messaggioChiusuraConScontrinoAperto + QLatin1Char('\n') + scontriniDaChiudere(aperti));
    return true;
}

EsitoChiusuraGiornata eseguiChiusuraGiornata(const QString& cartellaBase, DriverDitron& ditron,
                                             const lumera::TempiOrvi& tempiOrvi)
{
    try {
        const QString base = cartellaBase.endsWith(u'/') ? cartellaBase : cartellaBase + u'/';
        const QSqlDatabase dati = db::apriDatabase(base + QStringLiteral("dati.mdb"), db::Posizione::Locale);
        const ConfigurazioneChiusura configurazione = leggiConfigurazioneChiusura(base, dati);
        // Rather than close the printer's day and archive the lines of an unprinted receipt as sold.
        if (scontriniApertiFermanoLaGiornata(dati)) return archiviazioneFallita;
        // A day whose closing the printer did not take stays open: its lines and totals wait for the
        // next run, which asks the printer again.
        if (!ChiusuraZ(configurazione, ditron, tempiOrvi).esegui()) return chiusuraZFallita;
        return archiviaGiornata(configurazione, dati) ? chiusuraRiuscita : archiviazioneFallita;
    } catch (const db::ErroreDatabase& errore) {
        avvisaChiusura(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE! ")));
        return archiviazioneFallita;
    }
}
