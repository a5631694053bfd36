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
    const auto stampa = [&](int daComando) {
        switch (c.tipoStampante) {
        case TipoStampante::xonXoffCustom: return stampaMovimentoXONXOFFc(c, datiCassa(c), documento, daComando);
        case TipoStampante::orviDriver: return stampaMovimentoORVI(c, documento, daComando);
        case TipoStampante::xonXoffDravenol: return stampaMovimentoDravenol(c, documento, daComando);
        case TipoStampante::ditron:
            if (!stampanti.ditron) return EsitoStampa::fermoA(daComando);
            return stampaMovimentoDITRON(*stampanti.ditron, c, documento, stampanti.proprietario, daComando);
        case TipoStampante::orviControllo: return stampaMovimentoORVIZIR(stampanti.orvi, c, documento, daComando);
        case TipoStampante::senzaStampa:
        case TipoStampante::nessuna: break;
        }
        return EsitoStampa::completo(0);
    };
    return stampaConRiprova(c, stampanti.proprietario, stampa).stampato();
}
