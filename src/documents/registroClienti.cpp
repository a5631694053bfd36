/*
 * Opens the customer register on the till's own data or on the server's, as the configuration
 * says, and turns each refusal it handles into a message and an empty result, so callers only test
 * for none.
 */
#include "documents/registroClienti.h"

#include "db/aggiornamentoSchema.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"

std::optional<TabellaClienti> apriRegistroClienti(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    // An empty setting counts as "L"; any other value goes to the server.
    const bool locale =
        configurazione.gestioneClienti.isEmpty() || configurazione.gestioneClienti == QLatin1String("L");
    try {
        if (locale) return TabellaClienti(datiCassa(configurazione), CopiaClienti::locale);
        // An empty share path counts as a server that does not answer: nothing is read or written.
        if (!serverRaggiungibile(configurazione.percorsoServer)) {
            mostraMsgBoxDiSistema(messaggioServerNonCollegato, proprietario);
            return std::nullopt;
        }
        const QSqlDatabase server = datiServer(configurazione);
        // Inside the `try`: a database error here also leaves the caller without a register.
        aggiungiTimbriServer(server);
        return TabellaClienti(server, CopiaClienti::server);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
        return std::nullopt;
    }
}
