/*
 * Reads a stored receipt, composes its command lines and hands them to `consegnaDocumentoOrvi`,
 * whose result goes back to the caller as it is. The read stands inside a try in both methods, so
 * a database error ends the call before anything is handed over.
 */
#include "printing/stampaOrviFile.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/scontrinoFileOrvi.h"
#include "till/configurazioneCassa.h"

StampaOrviFile::StampaOrviFile(const ConfigurazioneCassa& configurazione)
    : configurazione_(configurazione)
{}

EsitoStampa StampaOrviFile::stampaORVI(const ScontrinoDaStampare& scontrino)
{
    QStringList righe;
    try {
        righe = comandiScontrinoFileOrvi(leggiScontrinoOrvi(configurazione_, movimenti_, scontrino));
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi receipt" << scontrino.numeroDocumento
                                         << "not written:" << errore.testo();
        return EsitoStampa::nulla();
    }
    return consegnaDocumentoOrvi(configurazione_, righe);
}

EsitoStampa StampaOrviFile::stampaNonFiscaleORVI(const ScontrinoDaStampare& scontrino, const QString& pezzi)
{
    NonFiscaleOrvi d;
    try {
        d = leggiNonFiscaleOrvi(configurazione_, movimenti_, scontrino, pezzi);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi non-fiscal receipt" << scontrino.numeroDocumento
                                         << "not written:" << errore.testo();
        return EsitoStampa::nulla();
    }
    // Set after the read, which replaces the whole of `d`, and before `comandiNonFiscaleOrvi`
    // takes it: the Orvi control's receipt comes from the same reader and builder with this flag
    // left alone.
    d.fileComandi = true;
    return consegnaDocumentoOrvi(configurazione_, comandiNonFiscaleOrvi(d));
}
