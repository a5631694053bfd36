#include "sale/stampaMovimento.h"

#include "printing/movimentoDitron.h"
#include "printing/movimentoOrvi.h"
#include "printing/movimentoXonXoff.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"

bool stampaMovimento(const StatoCondiviso& c, TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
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
        return stampanti.ditron && stampaMovimentoDITRON(*stampanti.ditron, c, documento, stampanti.proprietario);
    case TipoStampante::orviControllo: return stampaMovimentoORVIZIR(stampanti.orvi, c, documento);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return true;
}
