#include "printing/scontrinoDitron.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "till/statoCondiviso.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

namespace {

const QString scontoTotalePerc = QStringLiteral("TP");

// A negative line is a void only when the receipt sold that article at that price; otherwise it
// returns goods sold on another receipt.
bool vendutaNelloScontrino(const QList<RigaMovimento>& righe, const RigaMovimento& negativa)
{
    for (const RigaMovimento& r : righe) {
        if (r.bns != negativa.bns && r.tiporecord == negativa.tiporecord && r.eanrig == negativa.eanrig
            && r.prezzo == negativa.prezzo && r.quantita > 0)
            return true;
    }
    return false;
}

QString comandoVendita(const QList<RigaMovimento>& righe, const RigaMovimento& r, const QString& descrizione,
                       int reparto)
{
    // A weight would print as a whole number of pieces (0,345 kg as 0), so a weighed line goes as one
    // piece at its stored total.
    const bool intera = quantitaSenzaDecimali(r.quantita);
    if (r.prezzo >= Valuta() && r.quantita > 0)
        return intera ? CodificaDitron::rigaVendita(descrizione, r.prezzo, reparto, r.quantita)
                      : CodificaDitron::rigaVendita(descrizione, r.totrig, reparto, 1);
    if (r.prezzo > Valuta()) {
        const bool storno = vendutaNelloScontrino(righe, r);
        return intera ? CodificaDitron::rigaStorno(descrizione, r.prezzo, reparto, r.quantita, storno)
                      : CodificaDitron::rigaStorno(descrizione, r.totrig, reparto, 1, storno);
    }
    return CodificaDitron::rigaSconto(descrizione, r.prezzo, false);
}

// An offer line stands after the sale line it belongs to: a discount there, or the sale of what a
// reversal gives back.
QString rigaOffertaDitron(const RigaMovimento& r, const QString& descrizione, int reparto)
{
    return r.prezzo > Valuta() ? CodificaDitron::rigaVendita(descrizione, r.prezzo, reparto, 1)
                               : CodificaDitron::rigaSconto(descrizione, r.prezzo, false);
}

bool scontoSulTotale(const RigaMovimento& r)
{
    return (r.tiporecord == tipoRecord::scontoTotalePerc && r.tiposconto.trimmed() == scontoTotalePerc)
        || r.tiporecord == tipoRecord::scontoTotaleValore;
}

}  // namespace

QStringList righeScontrinoDitron(const QList<RigaMovimento>& righe, const StatoCondiviso& cassa,
                                 const VenditaDitron& venditaTenuta, const std::optional<TitolareTessera>& titolare)
{
    const int w = cassa.larghezzaScontrino;
    const QString trattini = ripetiTesto(QStringLiteral("-"), w);
    VenditaDitron vendita = venditaTenuta;
    prendiPuntiDalleRighe(vendita, righe);

    QStringList comandi{QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")};
    for (const RigaMovimento& r : righe) {
        const QString descrizione = r.descrizione.left(vendita.larghezzaDescrizione);
        if (rigaDiVenditaDitron(r.tiporecord))
            comandi << comandoVendita(righe, r, descrizione, repartoDitron(r, cassa.ivaDitron));
        else if (r.tiporecord == tipoRecord::scontoTotalePerc && !scontoSulTotale(r))
            comandi << rigaOffertaDitron(r, descrizione, repartoDitron(r, cassa.ivaDitron));
    }
    // The discounts on the total apply to the subtotal: percent first, then value.
    for (const int tipo : {tipoRecord::scontoTotalePerc, tipoRecord::scontoTotaleValore}) {
        for (const RigaMovimento& r : righe)
            if (r.tiporecord == tipo && scontoSulTotale(r))
                comandi << CodificaDitron::rigaSconto(r.descrizione.left(vendita.larghezzaDescrizione), r.prezzo, true);
    }

    comandi << CodificaDitron::rigaMessaggio(trattini)
            << CodificaDitron::rigaMessaggio(QStringLiteral("Operatore: ")
                                             + primiCaratteri(cassa.nomeOperatore, w - 11))
            << CodificaDitron::rigaMessaggio(QStringLiteral("Cassa Nr. ") + QString::number(cassa.numeroCassa))
            << CodificaDitron::rigaMessaggio(QStringLiteral("Riferimento Nr. ")
                                             + QString::number(cassa.numeroDocumento));
    const RigaMovimento* ticket = primaRigaDelTipo(righe, tipoRecord::ticket);
    if (vendita.totalePromozioni != Valuta() && ticket && ticket->prezzo != Valuta())
        comandi << CodificaDitron::rigaMessaggio(QStringLiteral("Tot.Prodotti in offerta: ")
                                                 + formattaImporto(vendita.totalePromozioni));
    comandi << CodificaDitron::rigaMessaggio(trattini);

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
    const std::pair<int, int> pagamenti[] = {
        {tipoRecord::ticket, 4}, {tipoRecord::carta, 3}, {tipoRecord::bancomat, 2}, {tipoRecord::contanti, 1}};
    for (const auto& [tipo, chiusura] : pagamenti)
        if (const RigaMovimento* pagamento = primaRigaDelTipo(righe, tipo))
            comandi << CodificaDitron::rigaChiusura(chiusura, pagamento->prezzo);

    comandi << QStringLiteral("RESPRN");
    const QString totale = QStringLiteral("T O T A L E");
    comandi << CodificaDitron::rigaVisore(
        totale, CodificaDitron::importoVisore(vendita.totaleScontrino, cassa.larghezzaDisplay));
    return comandi;
}
