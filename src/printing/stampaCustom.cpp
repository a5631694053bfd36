#include "printing/stampaCustom.h"

#include "printing/codificaXonXoff.h"
#include "printing/invioXonXoff.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

using righeXonXoff::Forma;

// Custom payment kinds by line kind; change and total are never sent.
struct Pagamento {
    int tiporecord;
    int tipo;
};
constexpr Pagamento pagamenti[] = {
    {tipoRecord::ticket, 4},
    {tipoRecord::carta, 3},
    {tipoRecord::bancomat, 1},
    {tipoRecord::contanti, 1},
};

}  // namespace

int indiceIvaCustom(const QString& codiceIva)
{
    if (codiceIva == QLatin1String("10")) return 2;
    if (codiceIva == QLatin1String("22")) return 3;
    return 1;
}

QStringList comandiCUSTOM(const ScontrinoXonXoff& s, QString& codiceIvaCorrente)
{
    QStringList comandi;
    for (const RigaMovimento& riga : s.righe) {
        if (!righeXonXoff::stampataInPosto(riga)) continue;
        const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, s.larghezzaDescrizione);
        const Forma forma = righeXonXoff::forma(riga);
        if (forma == Forma::sconto) {
            comandi << CodificaXonXoff::scontoArticolo(riga.prezzo, descrizione);
            continue;
        }
        if (!riga.iva.isEmpty()) codiceIvaCorrente = riga.iva;
        const int indice = indiceIvaCustom(codiceIvaCorrente);
        if (forma == Forma::vendita)
            comandi << CodificaXonXoff::vendita(righeXonXoff::quantitaVendita(riga), descrizione, riga.prezzo, indice);
        else
            comandi << (righeXonXoff::storno(s.righe, riga) ? CodificaXonXoff::storno() : CodificaXonXoff::reso())
                    + CodificaXonXoff::vendita(std::abs(riga.quantita), descrizione, riga.prezzo, indice);
    }
    comandi << righeXonXoff::scontiSubtotale(s.righe) << righeXonXoff::piede(s, true) << righeXonXoff::bloccoTessera(s);
    for (const Pagamento& pagamento : pagamenti)
        if (const RigaMovimento* riga = righeXonXoff::primaRiga(s.righe, pagamento.tiporecord))
            comandi << CodificaXonXoff::pagamento(riga->prezzo, pagamento.tipo);
    return comandi;
}

EsitoStampa stampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                         QString& codiceIvaCorrente, int daComando)
{
    // A retry builds the same commands only from the code in effect when the receipt began.
    QString codice = codiceIvaCorrente;
    const EsitoStampa esito = inviaDocumentoXonXoff(configurazione.portaStampante, TipoStampante::xonXoffCustom,
                                                    comandiCUSTOM(scontrino, codice), daComando);
    if (esito.stampato()) codiceIvaCorrente = codice;
    return esito;
}
