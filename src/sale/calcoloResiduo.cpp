#include "sale/calcoloResiduo.h"

#include "db/numeriItaliani.h"
#include "db/valuta.h"

namespace {

// A caption as the keys write it ("1.234,56", "20", empty); what cannot be read counts as 0.
Valuta importoDiCasella(QString& casella)
{
    if (casella.trimmed().isEmpty()) casella = QStringLiteral("0");
    return Valuta::daDouble(leggiNumero(casella).value_or(0));
}

}  // namespace

QString calcolaResiduo(CaselleResiduo& caselle)
{
    if (caselle.tpromow.isEmpty()) caselle.tpromow = QStringLiteral("0");
    Valuta residuo = importoDiCasella(caselle.tot2w);
    for (QString* pagamento : {&caselle.bancow, &caselle.cartew, &caselle.ticketw, &caselle.contaw}) {
        const Valuta importo = importoDiCasella(*pagamento);
        residuo -= importo;
        *pagamento = formattaImporto(importo);
    }
    return testoNumero(residuo);
}
