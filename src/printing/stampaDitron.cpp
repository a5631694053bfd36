/*
 * Prints the receipt in progress on a Ditron printer in two forms, fiscal and non-fiscal. Both
 * read the stored lines for the year and number in the shared state, have them written as command
 * lines together with the card's holder, and hand them to the driver. Reading and composing finish
 * before the driver is called, so a database error shows a message and sends nothing.
 */
#include "printing/stampaDitron.h"

#include "printing/mandaFileDitron.h"
#include "printing/nonFiscaleDitron.h"
#include "printing/scontrinoDitron.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"

// The shared state is held by reference and read at each print, so the document is the one current
// at that moment; it, the driver and the table must outlive this object.
StampaDitron::StampaDitron(const StatoCondiviso& condiviso, DriverDitron& driver, TabellaMovimenti& movimenti,
                           CercaTitolare cercaTitolare, QWidget* proprietario)
    : condiviso_(condiviso)
    , driver_(driver)
    , movimenti_(movimenti)
    , cercaTitolare_(std::move(cercaTitolare))
    , proprietario_(proprietario)
{}

std::optional<TitolareTessera> StampaDitron::titolare(const QString& tessera) const
{
    // The lookup may be an empty function, and calling one would throw, so it is tested first.
    if (tessera.trimmed().isEmpty() || !cercaTitolare_) return std::nullopt;
    return cercaTitolare_(tessera);
}

EsitoStampa StampaDitron::stampaDITRON(const VenditaDitron& vendita)
{
    QStringList righe;
    try {
        const QList<RigaMovimento> movimenti =
            movimenti_.righeDocumento(datiCassa(condiviso_), condiviso_.annoLavoro, condiviso_.numeroDocumento);
        righe = righeScontrinoDitron(movimenti, condiviso_, vendita, titolare(vendita.tesseraScontrino));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario_);
        return EsitoStampa::nulla();
    }
    return mandaFileDITRON(driver_, condiviso_, righe, false, modoVenditaUnaCorsaDITRON(), proprietario_);
}

EsitoStampa StampaDitron::stampaNonFiscaleDITRON(VenditaDitron& vendita)
{
    QStringList righe;
    try {
        const QList<RigaMovimento> movimenti =
            movimenti_.righeDocumento(datiCassa(condiviso_), condiviso_.annoLavoro, condiviso_.numeroDocumento);
        // The work is done on a copy, so a database error leaves the caller's sale as it was. Once
        // the lines are composed the sale is updated, even if the printer then fails.
        VenditaDitron letta = vendita;
        // Must come before the holder is looked up, because the card may change here.
        prendiTesseraDalleRighe(letta, movimenti);
        righe = righeNonFiscaleDitron(movimenti, condiviso_, letta, titolare(letta.tesseraScontrino));
        vendita = letta;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario_);
        return EsitoStampa::nulla();
    }
    return mandaFileDITRON(driver_, condiviso_, righe, false, modoVenditaUnaCorsaDITRON(), proprietario_);
}
