#include "printing/stampaDravenol.h"

#include "printing/codificaXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/larghezzaDescrizione.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

namespace {

constexpr int tipoContanti = 1;
constexpr int tipoTicket = 2;
constexpr int tipoCarta = 3;
constexpr int tipoBancomat = 1;

// A sale is voided as it was sold; what took money off is sold back at its amount.
QString comandoRimozione(const RigaFiscale& f, int larghezzaDescrizione)
{
    const RigaMovimento& riga = *f.riga;
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    switch (f.voce) {
    case VoceFiscale::vendita:
        return CodificaXonXoff::storno() + CodificaXonXoff::vendita(f.quantita, QString(), f.prezzo, riga.codrep, false);
    case VoceFiscale::scontoArticolo: return CodificaXonXoff::vendita(1, descrizione, -f.importo, riga.codrep);
    case VoceFiscale::storno:
    case VoceFiscale::reso: break;
    }
    return CodificaXonXoff::vendita(f.quantita, descrizione, f.prezzo, riga.codrep);
}

}  // namespace

// Whether a line is printed in its place does not depend on the lines around it.
bool rigaStampataInDiretta(const RigaMovimento& riga)
{
    const QList<RigaMovimento> sola{riga};
    return leggiDocumentoFiscale(sola).rigaStampata(riga.bns) != nullptr;
}

QStringList comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                int larghezzaDescrizione)
{
    if (rigaCancellata) return comandiRimozioneDRAVENOL(righe, {numeroRiga}, larghezzaDescrizione);
    QStringList comandi{QStringLiteral("K")};
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    const RigaFiscale* f = documento.rigaStampata(numeroRiga);
    if (!f) return comandi;
    const RigaMovimento& riga = *f->riga;
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    switch (f->voce) {
    case VoceFiscale::vendita:
        comandi << CodificaXonXoff::vendita(f->quantita, descrizione, f->prezzo, riga.codrep);
        break;
    case VoceFiscale::scontoArticolo: comandi << CodificaXonXoff::scontoArticolo(f->importo, descrizione); break;
    case VoceFiscale::storno:
    case VoceFiscale::reso:
        // A void or return sends its quantity without sign, as a deleted sale does: "0M" and "9M" say
        // which way it goes.
        comandi << (f->voce == VoceFiscale::storno ? CodificaXonXoff::storno() : CodificaXonXoff::reso())
                + CodificaXonXoff::vendita(f->quantita, QString(), f->prezzo, riga.codrep, false);
        break;
    }
    return comandi;
}

QStringList comandiRimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                     int larghezzaDescrizione)
{
    QStringList comandi{QStringLiteral("K")};
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    for (const int numeroRiga : tolte)
        if (const RigaFiscale* f = documento.rigaStampata(numeroRiga))
            comandi << comandoRimozione(*f, larghezzaDescrizione);
    return comandi;
}

QStringList comandiDRAVENOL(const ScontrinoXonXoff& s, Valuta importoContanti)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(s.righe);
    QStringList comandi = righeXonXoff::scontiSubtotale(documento);
    comandi << righeXonXoff::piede(s, false) << righeXonXoff::bloccoTessera(s, documento);
    Valuta ticket;
    if (documento.ticket) {
        comandi << CodificaXonXoff::pagamento(documento.ticket->prezzo, tipoTicket);
        ticket = documento.ticket->prezzo;
    }
    if (documento.carta) comandi << CodificaXonXoff::pagamentoResto(tipoCarta);
    if (documento.bancomat) comandi << CodificaXonXoff::pagamentoResto(tipoBancomat);
    if (documento.contanti) {
        if (importoContanti != Valuta())
            comandi << CodificaXonXoff::pagamento(importoContanti, tipoContanti);
        else if (ticket != Valuta() && documento.totale)
            comandi << CodificaXonXoff::pagamento(documento.totale->prezzo - ticket, tipoContanti);
        else
            comandi << CodificaXonXoff::pagamentoResto(tipoContanti);
    }
    return comandi;
}

EsitoStampa stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                           Valuta importoContanti)
{
    return inviaDocumentoXonXoff(configurazione.portaStampante, TipoStampante::xonXoffDravenol,
                                 comandiDRAVENOL(scontrino, importoContanti));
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
