/*
 * Adds up pieces and amounts; flags apart from the numbers tell an empty box from a zero sum.
 */
#include "sale/totaliScontrino.h"

#include "db/numeriItaliani.h"

void TotaliScontrino::aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta)
{
    pezzi_ += quantita;
    totale_ += importo;
    totaleVuoto_ = false;
    // Offer lines count in both sums: 3,00 plain and 2,00 marked give 5,00 and 2,00.
    if (segnoOfferta != QLatin1String("*")) return;
    promozioni_ += importo;
    promozioniVuote_ = false;
}

QString TotaliScontrino::testoPezzi() const { return QString::number(pezzi_); }

QString TotaliScontrino::testoTotale() const { return totaleVuoto_ ? QString() : formattaImporto(totale_); }

QString TotaliScontrino::testoPromozioni() const
{
    return promozioniVuote_ ? QStringLiteral("0") : formattaImporto(promozioni_);
}
