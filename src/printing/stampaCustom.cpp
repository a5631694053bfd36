/*
 * Composes the whole Custom fiscal receipt and sends it as one document. The goods go first in the
 * order of the fiscal reading, and the discounts, footer, card block and payments follow. The VAT
 * code in effect passes from line to line through a reference parameter, so the order of the lines
 * affects the index each sale gets. The sending function runs this on a copy of that code and
 * stores it back after a full print.
 */
#include "printing/stampaCustom.h"

#include "printing/codificaXonXoff.h"
#include "printing/invioXonXoff.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

#include <utility>

int indiceIvaCustom(const QString& codiceIva)
{
    if (codiceIva == QLatin1String("10")) return 2;
    if (codiceIva == QLatin1String("22")) return 3;
    return 1;
}

QStringList comandiCUSTOM(const ScontrinoXonXoff& s, QString& codiceIvaCorrente)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(s.righe);
    QStringList comandi;
    for (const RigaFiscale& f : documento.merci) {
        const RigaMovimento& riga = *f.riga;
        const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, s.larghezzaDescrizione);
        // A discount leaves before the VAT code is touched, so a code on a discount line does not
        // carry over to the next sale.
        if (f.voce == VoceFiscale::scontoArticolo) {
            comandi << CodificaXonXoff::scontoArticolo(f.importo, descrizione);
            continue;
        }
        // Lines coded "22", blank and "10" get the indexes 3, 3 and 2: the blank one takes the
        // code before it.
        if (!riga.iva.isEmpty()) codiceIvaCorrente = riga.iva;
        const QString vendita =
            CodificaXonXoff::vendita(f.quantita, descrizione, f.prezzo, indiceIvaCustom(codiceIvaCorrente));
        switch (f.voce) {
        // The prefix is joined to the sale in one string, so a void or a return stays a single
        // command.
        case VoceFiscale::storno: comandi << CodificaXonXoff::storno() + vendita; break;
        case VoceFiscale::reso: comandi << CodificaXonXoff::reso() + vendita; break;
        default: comandi << vendita; break;
        }
    }
    comandi << righeXonXoff::scontiSubtotale(documento) << righeXonXoff::piede(s, true)
            << righeXonXoff::bloccoTessera(s, documento);
    // Custom payment kinds: bancomat pays as contanti; change and total are never sent.
    const std::pair<const RigaMovimento*, int> pagamenti[] = {
        {documento.ticket, 4}, {documento.carta, 3}, {documento.bancomat, 1}, {documento.contanti, 1}};
    // Payments go in the order of the table, whatever their order among the stored lines, and a
    // kind the receipt lacks is a null pointer and is skipped.
    for (const auto& [riga, tipo] : pagamenti)
        if (riga) comandi << CodificaXonXoff::pagamento(riga->prezzo, tipo);
    return comandi;
}

EsitoStampa stampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                         QString& codiceIvaCorrente)
{
    // A retry builds the same commands only from the code in effect when the receipt began.
    QString codice = codiceIvaCorrente;
    const EsitoStampa esito = inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffCustom,
                                                    comandiCUSTOM(scontrino, codice));
    if (esito.stampato()) codiceIvaCorrente = codice;
    return esito;
}
