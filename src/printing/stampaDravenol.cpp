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

// The stored line `numeroRiga` when it prints while selling.
const RigaMovimento* trovaRiga(const QList<RigaMovimento>& righe, int numeroRiga)
{
    const auto trovata = std::find_if(righe.cbegin(), righe.cend(),
                                      [numeroRiga](const RigaMovimento& riga) { return riga.bns == numeroRiga; });
    return trovata == righe.cend() || !righeXonXoff::stampataInPosto(*trovata) ? nullptr : &*trovata;
}

// A sale is voided as it was sold; what took money off is sold back at its amount.
QString comandoRimozione(const RigaMovimento& riga, int larghezzaDescrizione)
{
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    switch (righeXonXoff::forma(riga)) {
    case Forma::vendita:
        return CodificaXonXoff::storno()
            + CodificaXonXoff::vendita(std::abs(righeXonXoff::quantitaVendita(riga)), QString(), riga.prezzo,
                                       riga.codrep, false);
    case Forma::sconto: return CodificaXonXoff::vendita(1, descrizione, riga.prezzo, riga.codrep);
    case Forma::stornoOReso: break;
    }
    return CodificaXonXoff::vendita(std::abs(riga.quantita), descrizione, riga.prezzo, riga.codrep);
}

}  // namespace

bool rigaStampataInDiretta(const RigaMovimento& riga) { return righeXonXoff::stampataInPosto(riga); }

QStringList comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                int larghezzaDescrizione)
{
    if (rigaCancellata) return comandiRimozioneDRAVENOL(righe, {numeroRiga}, larghezzaDescrizione);
    QStringList comandi{QStringLiteral("K")};
    const RigaMovimento* trovata = trovaRiga(righe, numeroRiga);
    if (!trovata) return comandi;
    const RigaMovimento& riga = *trovata;
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    switch (righeXonXoff::forma(riga)) {
    case Forma::vendita:
        comandi << CodificaXonXoff::vendita(righeXonXoff::quantitaVendita(riga), descrizione, riga.prezzo, riga.codrep);
        break;
    case Forma::sconto: comandi << CodificaXonXoff::scontoArticolo(riga.prezzo, descrizione); break;
    case Forma::stornoOReso:
        // A void or return sends its quantity without sign, as a deleted sale does: "0M" and "9M" say
        // which way it goes.
        comandi << (righeXonXoff::storno(righe, riga) ? CodificaXonXoff::storno() : CodificaXonXoff::reso())
                + CodificaXonXoff::vendita(std::abs(riga.quantita), QString(), riga.prezzo, riga.codrep, false);
        break;
    }
    return comandi;
}

QStringList comandiRimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                     int larghezzaDescrizione)
{
    QStringList comandi{QStringLiteral("K")};
    for (const int numeroRiga : tolte)
        if (const RigaMovimento* riga = trovaRiga(righe, numeroRiga))
            comandi << comandoRimozione(*riga, larghezzaDescrizione);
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

EsitoStampa stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                           Valuta importoContanti, int daComando)
{
    return inviaDocumentoXonXoff(configurazione.portaStampante, TipoStampante::xonXoffDravenol,
                                 comandiDRAVENOL(scontrino, importoContanti), daComando);
}

bool stampaRigaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe, int numeroRiga,
                        bool rigaCancellata)
{
    return inviaComandiXonXoff(configurazione.portaStampante, TipoStampante::xonXoffDravenol,
                               comandiRigaDRAVENOL(righe, numeroRiga, rigaCancellata,
                                                   larghezzaDescrizione(configurazione.larghezzaScontrino)));
}

bool stampaRimozioneDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe,
                             const QList<int>& tolte)
{
    return inviaComandiXonXoff(
        configurazione.portaStampante, TipoStampante::xonXoffDravenol,
        comandiRimozioneDRAVENOL(righe, tolte, larghezzaDescrizione(configurazione.larghezzaScontrino)));
}
