/*
 * Ends a document the printer still holds open, with commands chosen by printer type and kind of
 * document. There are two ways in. `chiudiScontrinoBloccato` knows only the fiscal close and
 * answers with a bool. `chiudiDocumentoBloccato` takes the kind, which `documentoSenzaDiario` can
 * work out when no record of it exists, and answers with an `EsitoStampa`. Only the second sends a
 * close to the Orvi control.
 */
#include "printing/chiusuraForzata.h"

#include "printing/controlloOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "till/configurazioneCassa.h"

QStringList comandiChiusuraBloccatoXONXOFF() { return {QStringLiteral("K"), QStringLiteral("1T")}; }

QStringList comandiChiusuraBloccatoORVI() { return {QStringLiteral("5/1/0////")}; }

QStringList comandiChiusuraBloccatoDITRON()
{
    return {QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIUS T=1"), QStringLiteral("RESPRN")};
}

bool chiudiBloccatoXONXOFF(const ConfigurazioneCassa& configurazione)
{
    return inviaComandiXonXoff(configurazione, configurazione.tipoStampante,
                               comandiChiusuraBloccatoXONXOFF());
}

bool chiudiBloccatoORVI(const ConfigurazioneCassa& configurazione)
{
    return scriviDocumentoOrvi(configurazione.fileScontrinoOrvi, comandiChiusuraBloccatoORVI());
}

namespace {

bool chiudiDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& comandi,
                  QWidget* proprietario)
{
    return mandaFileDITRON(driver, configurazione, comandi, true, modoVenditaDITRON(), proprietario).stampato();
}

}  // namespace

bool chiudiBloccatoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return chiudiDITRON(driver, configurazione, comandiChiusuraBloccatoDITRON(), proprietario);
}

bool chiudiScontrinoBloccato(const ConfigurazioneCassa& configurazione, DriverDitron* driver, QWidget* proprietario)
{
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol: return chiudiBloccatoXONXOFF(configurazione);
    case TipoStampante::orviDriver: return chiudiBloccatoORVI(configurazione);
    // The pointer is tested before it is dereferenced, so a null driver ends in false.
    case TipoStampante::ditron: return driver && chiudiBloccatoDITRON(*driver, configurazione, proprietario);
    case TipoStampante::senzaStampa:
    case TipoStampante::orviControllo:
    // True means here that there was nothing to send; it does not show that a receipt was closed.
    case TipoStampante::nessuna: return true;
    }
    return true;
}

std::optional<DocumentoBloccato> documentoSenzaDiario(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi)
{
    if (configurazione.tipoStampante != TipoStampante::orviControllo) return DocumentoBloccato::fiscale;
    // Three outcomes are kept apart: true, false and no answer. The value stays empty when the
    // link does not open or the device does not reply, and must not be merged with false, which
    // would pass for a non-fiscal document.
    std::optional<bool> transazione;
    if (orvi.inizializza(configurazione)) transazione = orvi.transazioneAperta();
    // The link is closed before the answer is examined, so every return below leaves it closed,
    // also after a failed opening.
    orvi.chiudi();
    if (!transazione) return std::nullopt;
    return *transazione ? DocumentoBloccato::fiscale : DocumentoBloccato::nonFiscale;
}

QStringList comandiFineForzata(TipoStampante tipo, DocumentoBloccato documento)
{
    // On XON/XOFF and Ditron this flag is the whole choice: `movimento` and `sonda` get the same
    // end as `nonFiscale`. The Orvi types look at the kind itself, and there a `movimento` takes
    // the receipt close instead.
    const bool fiscale = documento == DocumentoBloccato::fiscale;
    switch (tipo) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol:
        return fiscale ? comandiChiusuraBloccatoXONXOFF() : QStringList{QStringLiteral("J")};
    case TipoStampante::orviDriver:
    case TipoStampante::orviControllo:
        // The probe has to be picked out first, since the choice below would give it the receipt
        // close in place of the void.
        if (documento == DocumentoBloccato::sonda) return {comandoAnnullaOrvi};
        // An Orvi money document ends as it was composed, with the close of the receipt.
        return documento == DocumentoBloccato::nonFiscale ? QStringList{QStringLiteral("m/")}
                                                          : comandiChiusuraBloccatoORVI();
    case TipoStampante::ditron:
        return fiscale ? comandiChiusuraBloccatoDITRON()
                       : QStringList{QStringLiteral("NOFIS CHIUDI"), QStringLiteral("RESPRN")};
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return {};
}

EsitoStampa chiudiDocumentoBloccato(const ConfigurazioneCassa& configurazione, DocumentoBloccato documento,
                                    ControlloOrvi& orvi, DriverDitron* driver, QWidget* proprietario)
{
    const QStringList comandi = comandiFineForzata(configurazione.tipoStampante, documento);
    // Serves the transports that answer only with a bool. A refusal becomes `inSospeso` and
    // carries the commands along, so that the caller still holds what did not go through.
    const auto esito = [&comandi](bool preso) {
        return preso ? EsitoStampa::completo() : EsitoStampa{EsitoStampa::Stato::inSospeso, comandi, false, true};
    };
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol:
        return esito(inviaComandiXonXoff(configurazione, configurazione.tipoStampante, comandi));
    case TipoStampante::orviDriver: return esito(scriviDocumentoOrvi(configurazione.fileScontrinoOrvi, comandi));
    // The control's result is returned as it comes, without the lambda, because this transport
    // already reports how far the device got.
    case TipoStampante::orviControllo: return inviaDocumentoOrvi(orvi, configurazione, comandi, true);
    case TipoStampante::ditron:
        return esito(driver && chiudiDITRON(*driver, configurazione, comandi, proprietario));
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    // A type that prints nothing cannot hold a document, so the close counts as complete and the
    // caller has nothing left pending.
    return EsitoStampa::completo();
}
