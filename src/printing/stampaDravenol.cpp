#include "printing/stampaDravenol.h"

#include "printing/codificaXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/larghezzaDescrizione.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

#include <algorithm>
#include <cmath>

namespace {

using righeXonXoff::Forma;

constexpr int tipoContanti = 1;
constexpr int tipoTicket = 2;
constexpr int tipoCarta = 3;
constexpr int tipoBancomat = 1;

}  // namespace

bool rigaStampataInDiretta(const RigaMovimento& riga) { return righeXonXoff::stampataInPosto(riga); }

std::optional<QStringList> comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                               int larghezzaDescrizione)
{
    QStringList comandi{QStringLiteral("K")};
    if (numeroRiga == 0) return comandi;
    const auto trovata = std::find_if(righe.cbegin(), righe.cend(),
                                      [numeroRiga](const RigaMovimento& riga) { return riga.bns == numeroRiga; });
    if (trovata == righe.cend() || !rigaStampataInDiretta(*trovata)) return comandi;
    const RigaMovimento& riga = *trovata;
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    const Forma forma = righeXonXoff::forma(riga);
    if (!rigaCancellata && forma == Forma::vendita)
        comandi << CodificaXonXoff::vendita(righeXonXoff::quantitaVendita(riga), descrizione, riga.prezzo, riga.codrep);
    else if (!rigaCancellata && forma == Forma::sconto)
        comandi << CodificaXonXoff::scontoArticolo(riga.prezzo, descrizione);
    else if (riga.prezzo > Valuta())
        // A void or return sends its quantity without sign, as a deleted sale does: "0M" and "9M" say
        // which way it goes.
        comandi << (rigaCancellata || righeXonXoff::storno(righe, riga) ? CodificaXonXoff::storno()
                                                                        : CodificaXonXoff::reso())
                + CodificaXonXoff::vendita(std::abs(righeXonXoff::quantitaVendita(riga)), QString(), riga.prezzo,
                                           riga.codrep, false);
    else
        return std::nullopt;
    return comandi;
}

QStringList comandiDRAVENOL(const ScontrinoXonXoff& s, Valuta importoContanti)
{
    QStringList comandi = righeXonXoff::scontiSubtotale(s.righe);
    comandi << righeXonXoff::piede(s, false) << righeXonXoff::bloccoTessera(s);
    Valuta ticket;
    if (const RigaMovimento* riga = righeXonXoff::primaRiga(s.righe, tipoRecord::ticket)) {
        comandi << CodificaXonXoff::pagamento(riga->prezzo, tipoTicket);
        ticket = riga->prezzo;
    }
    if (righeXonXoff::primaRiga(s.righe, tipoRecord::carta)) comandi << CodificaXonXoff::pagamentoResto(tipoCarta);
    if (righeXonXoff::primaRiga(s.righe, tipoRecord::bancomat))
        comandi << CodificaXonXoff::pagamentoResto(tipoBancomat);
    if (righeXonXoff::primaRiga(s.righe, tipoRecord::contanti)) {
        const RigaMovimento* totale = righeXonXoff::primaRiga(s.righe, tipoRecord::totale);
        if (importoContanti != Valuta())
            comandi << CodificaXonXoff::pagamento(importoContanti, tipoContanti);
        else if (ticket != Valuta() && totale)
            comandi << CodificaXonXoff::pagamento(totale->prezzo - ticket, tipoContanti);
        else
            comandi << CodificaXonXoff::pagamentoResto(tipoContanti);
    }
    return comandi;
}

bool stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                    Valuta importoContanti)
{
    return inviaComandiXonXoff(configurazione.portaStampante, TipoStampante::xonXoffDravenol,
                               comandiDRAVENOL(scontrino, importoContanti));
}

bool stampaRigaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe, int numeroRiga,
                        bool rigaCancellata)
{
    const std::optional<QStringList> comandi =
        comandiRigaDRAVENOL(righe, numeroRiga, rigaCancellata, larghezzaDescrizione(configurazione.larghezzaScontrino));
    return comandi && inviaComandiXonXoff(configurazione.portaStampante, TipoStampante::xonXoffDravenol, *comandi);
}
