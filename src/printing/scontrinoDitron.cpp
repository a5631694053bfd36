/*
 * Builds the command lines of one fiscal receipt for the Ditron printer. `leggiDocumentoFiscale`
 * sorts the stored lines into goods, discounts on the total and payments, and `CodificaDitron`
 * turns each piece into command text. `comandoRiga` chooses the command for a goods line by its
 * kind. The order of appending is the order the printer gets: goods, discounts on the subtotal,
 * messages, card block, closures and last the display's total.
 */
#include "printing/scontrinoDitron.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/righeFiscali.h"
#include "till/statoCondiviso.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

namespace {

// A weight would print as a whole number of pieces (0,345 kg as 0), so a weighed line goes as one
// piece at its amount.
QString comandoRiga(const RigaFiscale& f, const QString& descrizione, int reparto)
{
    // A whole quantity goes out as it is, 3 at 2,00 as 3 at 2,00. A weighed sale of 0,345 at 10,00
    // becomes quantity 1 at 3,45, so the amount stays the same.
    const bool intera = quantitaSenzaDecimali(f.quantita);
    const double quantita = intera ? f.quantita : 1;
    const Valuta prezzo = intera ? f.prezzo : f.prezzo.perQuantita(f.quantita);
    switch (f.voce) {
    case VoceFiscale::vendita: return CodificaDitron::rigaVendita(descrizione, prezzo, reparto, quantita);
    case VoceFiscale::storno:
    case VoceFiscale::reso:
        return CodificaDitron::rigaStorno(descrizione, prezzo, reparto, -quantita, f.voce == VoceFiscale::storno);
    // Leaves the switch for the discount below, whose last argument `false` marks an article
    // discount; the discounts on the total pass `true`.
    case VoceFiscale::scontoArticolo: break;
    }
    return CodificaDitron::rigaSconto(descrizione, f.importo, false);
}

}  // namespace

QStringList righeScontrinoDitron(const QList<RigaMovimento>& righe, const StatoCondiviso& cassa,
                                 const VenditaDitron& venditaTenuta, const std::optional<TitolareTessera>& titolare)
{
    const int w = cassa.larghezzaScontrino;
    const QString trattini = ripetiTesto(QStringLiteral("-"), w);
    // The points are taken into a copy, so the caller's held sale stays as it was. This must come
    // before the card block, which prints from `vendita`.
    VenditaDitron vendita = venditaTenuta;
    prendiPuntiDalleRighe(vendita, righe);

    // `documento` points at the lines inside `righe` instead of holding them, so `righe` must stay
    // unchanged while it is used.
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    QStringList comandi{QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")};
    for (const RigaFiscale& f : documento.merci)
        comandi << comandoRiga(f, f.riga->descrizione.left(vendita.larghezzaDescrizione),
                               repartoDitron(*f.riga, cassa.ivaDitron));
    // The discounts on the total apply to the subtotal: percent first, then value.
    for (const RigaFiscale& f : documento.scontiTotale)
        comandi << CodificaDitron::rigaSconto(f.riga->descrizione.left(vendita.larghezzaDescrizione), f.importo, true);

    // The label "Operatore: " takes 11 characters, so the name gets `w - 11` and the row stays
    // within the width: at 24 columns, 13 characters of name.
    comandi << CodificaDitron::rigaMessaggio(trattini)
            << CodificaDitron::rigaMessaggio(QStringLiteral("Operatore: ")
                                             + primiCaratteri(cassa.nomeOperatore, w - 11))
            << CodificaDitron::rigaMessaggio(QStringLiteral("Cassa Nr. ") + QString::number(cassa.numeroCassa))
            << CodificaDitron::rigaMessaggio(QStringLiteral("Riferimento Nr. ")
                                             + QString::number(cassa.numeroDocumento));
    // The offers' total is printed only when it is not zero and the receipt was paid at least
    // partly by ticket.
    const RigaMovimento* ticket = documento.ticket;
    if (vendita.totalePromozioni != Valuta() && ticket && ticket->prezzo != Valuta())
        comandi << CodificaDitron::rigaMessaggio(QStringLiteral("Tot.Prodotti in offerta: ")
                                                 + formattaImporto(vendita.totalePromozioni));
    comandi << CodificaDitron::rigaMessaggio(trattini);

    // Both are needed: a holder that was found and a card number that is not blank.
    if (titolare && !vendita.tesseraScontrino.trimmed().isEmpty()) {
        static const EtichetteTessera etichette{QStringLiteral("Tessera: "),
                                                QStringLiteral("Punti Precedenti: "),
                                                QStringLiteral("Punti Scontrino: "),
                                                QStringLiteral("Punti Utilizzati: "),
                                                QStringLiteral("SALDO PUNTI: "),
                                                15,
                                                17,
                                                17,
                                                13};
        for (const QString& testo : testiTessera(*titolare, vendita, w, etichette))
            comandi << CodificaDitron::rigaMessaggio(testo);
    }

    // The change is not sent: the printer works it out from the payments.
    const std::pair<const RigaMovimento*, int> pagamenti[] = {
        {documento.ticket, 4}, {documento.carta, 3}, {documento.bancomat, 2}, {documento.contanti, 1}};
    // A null pointer means the receipt has no such payment. With a total of 12,00, a ticket of
    // 5,00 and contanti of 10,00, closure 4 goes out with 5,00 and then closure 1 with 10,00,
    // which leaves 3,00 of change to the printer.
    for (const auto& [pagamento, chiusura] : pagamenti)
        if (pagamento) comandi << CodificaDitron::rigaChiusura(chiusura, pagamento->prezzo);

    comandi << QStringLiteral("RESPRN");
    const QString totale = QStringLiteral("T O T A L E");
    // The amount comes from the held sale, not from the stored total line, so `vendita` must
    // already carry this receipt's total.
    comandi << CodificaDitron::rigaVisore(
        totale, CodificaDitron::importoVisore(vendita.totaleScontrino, cassa.larghezzaDisplay));
    return comandi;
}
