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
        if (!stampanti.ditron) return EsitoStampa::nulla();
        return stampaMovimentoDITRON(*stampanti.ditron, c, documento, stampanti.proprietario);
    case TipoStampante::orviControllo: return stampaMovimentoORVIZIR(stampanti.orvi, c, documento);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return EsitoStampa::completo();
}

}  // namespace

EsitoStampa stampaMovimento(const StatoCondiviso& c, TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                            TipoMovimento tipo)
{
    const std::optional<StampaInSospeso> sospesa = leggiStampaInSospeso(c);
    const auto riprendi = [&](const QStringList& resto, bool iniziato) {
        return riprendiStampa(c, stampanti, resto, false, iniziato);
    };
    const auto stampa = [&] {
        return sospesa ? riprendi(sospesa->comandi, true) : componiEStampa(c, movimenti, stampanti, tipo);
    };
    const auto tieni = [&](const EsitoStampa& esito) {
        if (!esito.inSospeso()) return;
        StampaInSospeso tenuta;
        tenuta.documento = documentoInSospeso::movimento;
        tenuta.anno = c.annoLavoro;
        tenuta.numero = c.numeroDocumento;
        tenuta.statoRiga = statoRigaMovimento;
        tenuta.comandi = esito.resto;
        salvaStampaInSospeso(datiCassa(c), tenuta);
    };
    return stampaConRiprova(stampanti.proprietario, stampa, riprendi, tieni);
}
