/*
 * Prints a money document from its stored lines, or resumes one the device took only in part.
 * `stampaMovimento` describes the document and hands `stampaConRiprova` a callable that picks
 * between the two; `componiEStampa` does the full print, choosing the writer by printer type.
 */
#include "sale/stampaMovimento.h"

#include "printing/movimentoDitron.h"
#include "printing/movimentoOrvi.h"
#include "printing/movimentoXonXoff.h"
#include "till/basiDati.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"

namespace {

// The lines of a money document are closed as non-fiscal lines.
const QString statoRigaMovimento = QStringLiteral("N");

EsitoStampa componiEStampa(const StatoCondiviso& c, TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                           TipoMovimento tipo)
{
    DocumentoMovimento documento;
    documento.tipo = tipo;
    documento.righe = movimenti.righeDocumento(datiCassa(c), c.annoLavoro, c.numeroDocumento);
    documento.larghezzaScontrino = c.larghezzaScontrino;
    documento.nomeOperatore = c.nomeOperatore;
    documento.numeroCassa = c.numeroCassa;
    documento.numeroDocumento = c.numeroDocumento;
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaMovimentoXONXOFFc(c, datiCassa(c), documento);
    case TipoStampante::orviDriver: return stampaMovimentoORVI(c, documento);
    case TipoStampante::xonXoffDravenol: return stampaMovimentoDravenol(c, documento);
    case TipoStampante::ditron:
        // Without a driver nothing can have been sent, so the answer is `nulla` and not
        // `completo`.
        if (!stampanti.ditron) return EsitoStampa::nulla();
        return stampaMovimentoDITRON(*stampanti.ditron, c, documento, stampanti.proprietario);
    case TipoStampante::orviControllo: return stampaMovimentoORVIZIR(DispositivoFiscale::cassa().orvi(), c, documento);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    // The types without a printer count as done, so the document can go on to be closed.
    return EsitoStampa::completo();
}

}  // namespace

EsitoStampa stampaMovimento(const StatoCondiviso& c, TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                            TipoMovimento tipo)
{
    StampaInSospeso documento;
    documento.documento = documentoInSospeso::movimento;
    documento.anno = c.annoLavoro;
    documento.numero = c.numeroDocumento;
    documento.statoRiga = statoRigaMovimento;
    // Read once, before the first attempt. The callable may run a second time and then makes the
    // same choice again, from this reading and not from a new one.
    const std::optional<StampaInSospeso> sospesa = leggiStampaInSospeso(c);
    return stampaConRiprova(c, stampanti, documento, [&] {
        // A kept document is never composed again from its lines: that would repeat what the
        // device has already taken.
        return sospesa ? DispositivoFiscale::cassa().riprendi(c, *sospesa, true, stampanti)
                       : componiEStampa(c, movimenti, stampanti, tipo);
    });
}
