#include "printing/stampaDravenol.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/codificaXonXoff.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioXonXoff.h"
#include "printing/larghezzaDescrizione.h"
#include "printing/linguaggioStampante.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <algorithm>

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
        return CodificaXonXoff::storno()
            + CodificaXonXoff::vendita(f.quantita, QString(), f.prezzo, riga.codrep, false);
    case VoceFiscale::scontoArticolo: return CodificaXonXoff::vendita(1, descrizione, -f.importo, riga.codrep);
    case VoceFiscale::storno:
    case VoceFiscale::reso: break;
    }
    return CodificaXonXoff::vendita(f.quantita, descrizione, f.prezzo, riga.codrep);
}

// A line as the reading gives it: a sale, an item discount, or a void or return.
QString comandoRiga(const RigaFiscale& f, int larghezzaDescrizione)
{
    const RigaMovimento& riga = *f.riga;
    const QString descrizione = CodificaXonXoff::testoDati(riga.descrizione, larghezzaDescrizione);
    switch (f.voce) {
    case VoceFiscale::vendita: return CodificaXonXoff::vendita(f.quantita, descrizione, f.prezzo, riga.codrep);
    case VoceFiscale::scontoArticolo: return CodificaXonXoff::scontoArticolo(f.importo, descrizione);
    case VoceFiscale::storno:
    case VoceFiscale::reso: break;
    }
    // A void or return sends its quantity without sign, as a deleted sale does: "0M" and "9M" say
    // which way it goes.
    return (f.voce == VoceFiscale::storno ? CodificaXonXoff::storno() : CodificaXonXoff::reso())
        + CodificaXonXoff::vendita(f.quantita, QString(), f.prezzo, riga.codrep, false);
}

// The live lines are part of the fiscal receipt the printer keeps open while selling, journaled as it:
// taken whole, a line grows it and books nothing; one the printer stops taking holds it, and its payment
// or forced close ends it.
// A removal goes journaled with its commands and the lines they take back.
bool inviaInDiretta(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe,
                    const QStringList& comandi, const QList<ComandoRimozione>& rimozione = {})
{
    if (righe.isEmpty()) return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandi);
    StampaInSospeso scontrino;
    scontrino.anno = righe.first().bannoc;
    scontrino.numero = righe.first().bnumer;
    scontrino.statoRiga = QStringLiteral("F");
    scontrino.registraAllaFine = false;
    scontrino.rimozione = rimozione;
    const DispositivoFiscale::Documento descritto(scontrino);
    return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandi);
}

// The commands of `rimozione`, after the clear that opens it.
QStringList comandiDi(const QList<ComandoRimozione>& rimozione)
{
    QStringList comandi{QStringLiteral("K")};
    for (const ComandoRimozione& c : rimozione) comandi << c.comando;
    return comandi;
}

// How many commands of `rimozione`, from its first, the printer took when `resto` is what it has not taken
// of the receipt: the commands that `resto` begins with (after a clear) are the last ones of the removal.
qsizetype comandiPresi(const QList<ComandoRimozione>& rimozione, QStringList resto)
{
    if (!resto.isEmpty() && resto.first() == QLatin1String("K")) resto.removeFirst();
    for (qsizetype presi = 0; presi < rimozione.size(); ++presi) {
        const QList<ComandoRimozione> restanti = rimozione.mid(presi);
        if (resto.size() < restanti.size()) continue;
        if (std::equal(restanti.cbegin(), restanti.cend(), resto.cbegin(),
                       [](const ComandoRimozione& c, const QString& comando) { return c.comando == comando; }))
            return presi;
    }
    return rimozione.size();
}

// The journal row of the receipt of `righe`, if any.
std::optional<StampaInSospeso> scontrinoNelDiario(const ConfigurazioneCassa& configurazione,
                                                  const QList<RigaMovimento>& righe)
{
    if (righe.isEmpty() || configurazione.percorsoDati.isEmpty()) return std::nullopt;
    return diarioStampe::leggi(datiCassa(configurazione), documentoInSospeso::scontrino, righe.first().bannoc,
                               righe.first().bnumer);
}

// Every line of the receipt that went to the printer while selling, in the order it went.
QList<int> tutteInDiretta(const QList<RigaMovimento>& righe)
{
    QList<int> numeri;
    for (const RigaMovimento& riga : righe) numeri << riga.bns;
    return righeInDirettaDRAVENOL(righe, numeri);
}

}  // namespace

QList<int> righeInDirettaDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& numeri)
{
    QList<int> ordine;
    for (const RigaFiscale& f : leggiDocumentoFiscale(righe).merci)
        if (!f.sulTotale && numeri.contains(f.riga->bns)) ordine << f.riga->bns;
    return ordine;
}

QStringList comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                int larghezzaDescrizione)
{
    if (rigaCancellata) return comandiRimozioneDRAVENOL(righe, {numeroRiga}, larghezzaDescrizione);
    QStringList comandi{QStringLiteral("K")};
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    if (const RigaFiscale* f = documento.rigaStampata(numeroRiga)) comandi << comandoRiga(*f, larghezzaDescrizione);
    return comandi;
}

QStringList comandiRimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                     int larghezzaDescrizione)
{
    return comandiDi(rimozioneDRAVENOL(righe, tolte, larghezzaDescrizione));
}

QList<ComandoRimozione> rimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                          int larghezzaDescrizione)
{
    QList<ComandoRimozione> rimozione;
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    // Taken back last printed first, and what took money off given back before any sale is voided:
    // the printer's running total never dips below where it ends.
    QList<const RigaFiscale*> daTogliere;
    for (auto f = documento.merci.crbegin(); f != documento.merci.crend(); ++f)
        if (!f->sulTotale && tolte.contains(f->riga->bns)) daTogliere << &*f;
    std::stable_partition(daTogliere.begin(), daTogliere.end(),
                          [](const RigaFiscale* f) { return f->importo < Valuta(); });
    for (const RigaFiscale* f : daTogliere) rimozione << ComandoRimozione{f->riga->bns, comandoRimozione(*f, larghezzaDescrizione)};
    return rimozione;
}

QStringList comandiDRAVENOL(const ScontrinoXonXoff& s, Valuta importoContanti)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(s.righe);
    // What the total gives back was not printed while selling: it goes as sales before the discounts.
    QStringList comandi;
    for (const RigaFiscale& f : documento.merci)
        if (f.sulTotale) comandi << comandoRiga(f, s.larghezzaDescrizione);
    comandi << righeXonXoff::scontiSubtotale(documento);
    comandi << righeXonXoff::piede(s, false) << righeXonXoff::bloccoTessera(s, documento);
    Valuta ticket;
    if (documento.ticket) {
        comandi << CodificaXonXoff::pagamento(documento.ticket->prezzo, tipoTicket);
        ticket = documento.ticket->prezzo;
    }
    // A payment without its amount pays the whole rest and ends the receipt: only the last goes so.
    if (documento.carta)
        comandi << (documento.bancomat || documento.contanti
                        ? CodificaXonXoff::pagamento(documento.carta->prezzo, tipoCarta)
                        : CodificaXonXoff::pagamentoResto(tipoCarta));
    if (documento.bancomat)
        comandi << (documento.contanti ? CodificaXonXoff::pagamento(documento.bancomat->prezzo, tipoBancomat)
                                       : CodificaXonXoff::pagamentoResto(tipoBancomat));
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

QStringList comandiInDirettaDRAVENOL(const QList<RigaMovimento>& righe, int larghezzaDescrizione)
{
    QStringList comandi;
    for (const int numero : tutteInDiretta(righe))
        comandi << comandiRigaDRAVENOL(righe, numero, false, larghezzaDescrizione);
    return comandi;
}

ScontrinoTagliato chiusoSenzaChiusuraDRAVENOL(const QList<RigaMovimento>& righe)
{
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    ScontrinoTagliato chiuso;
    QList<int> tolte;
    for (const RigaFiscale& f : documento.merci) {
        if (f.sulTotale)
            tolte << f.riga->bns;
        else
            chiuso.stampato += f.importo;
    }
    for (const RigaFiscale& f : documento.scontiTotale) tolte << f.riga->bns;
    for (const RigaMovimento& riga : righe)
        if (tolte.contains(riga.bns)) chiuso.tolte << riga;
    return chiuso;
}

bool senzaChiusuraDRAVENOL(const StampaInSospeso& tenuto)
{
    return tenuto.documento == documentoInSospeso::scontrino && tenuto.tipo == TipoStampante::xonXoffDravenol
        && !tenuto.intero.isEmpty() && !CodificaXonXoff::ePagamento(tenuto.intero.last());
}

bool righeInDirettaMemorizzateDRAVENOL(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto)
{
    const LinguaggioDocumento l = linguaggioDocumento(TipoStampante::xonXoffDravenol, DocumentoBloccato::fiscale);
    try {
        const QList<RigaMovimento> righe =
            TabellaMovimenti().righeDocumento(datiCassa(configurazione), tenuto.anno, tenuto.numero);
        // A removal the store has not followed yet stands in the journal after the lines it takes back; one it
        // followed left on the paper, and in the journal, the line's own command and the one that took it back.
        const QStringList rimozione = comandiDi(tenuto.rimozione);
        const qsizetype coppie = std::count_if(tenuto.intero.cbegin(), tenuto.intero.cend(), l.importo)
            - tutteInDiretta(righe).size() - std::count_if(rimozione.cbegin(), rimozione.cend(), l.importo);
        return coppie >= 0 && coppie % 2 == 0;
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The receipt's lines cannot be read:" << errore.testo();
        return false;
    }
}

bool righeDaFinireDRAVENOL(const StampaInSospeso& tenuto)
{
    return tenuto.fermo == StampaInSospeso::Fermo::noto && !tenuto.comandi.isEmpty() && tenuto.comandi != tenuto.intero
        && senzaChiusuraDRAVENOL(tenuto);
}

bool chiusuraDaComporreDRAVENOL(const StampaInSospeso& tenuto)
{
    if (tenuto.attendeLaChiusura() || righeDaFinireDRAVENOL(tenuto)) return true;
    return tenuto.fermo == StampaInSospeso::Fermo::noto && tenuto.comandi == tenuto.intero
        && senzaChiusuraDRAVENOL(tenuto);
}

EsitoStampa stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                           Valuta importoContanti)
{
    // The receipt whole is its live lines and this closing part: what goes anew when the printer lost it.
    const QStringList comandi = comandiDRAVENOL(scontrino, importoContanti);
    QStringList intero = comandiInDirettaDRAVENOL(scontrino.righe, scontrino.larghezzaDescrizione);
    if (intero.isEmpty()) return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandi);
    intero << comandi;
    std::optional<StampaInSospeso> tenuto;
    if (!configurazione.percorsoDati.isEmpty()) {
        tenuto = leggiStampaInSospeso(datiCassa(configurazione), scontrino.righe.first().bannoc,
                                      scontrino.righe.first().bnumer);
    }
    if (!tenuto || !chiusuraDaComporreDRAVENOL(*tenuto))
        return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandi, false, intero);
    // Open on the printer with no line stopped, the receipt takes its closing part as it took its lines;
    // the journal keeps it whole, so that a printer found to have lost it prints it anew whole.
    if (tenuto->inDiretta()) {
        tenuto->intero = intero;
        salvaStampaInSospeso(datiCassa(configurazione), *tenuto);
        return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffDravenol, comandi, true, intero);
    }
    // The printer held a live line until the till gave up: switched off meanwhile, it lost the receipt.
    // The closing part is journaled as the rest of the receipt before the operator is asked, after the
    // rest of a removal the printer took in part; a receipt the operator already said the printer lost is
    // journaled whole, to go anew unasked.
    const bool daFinire = righeDaFinireDRAVENOL(*tenuto);
    const bool perso = !tenuto->attendeLaChiusura() && !daFinire;
    tenuto->comandi = perso ? intero : daFinire ? tenuto->comandi + comandi : comandi;
    tenuto->intero = intero;
    tenuto->importoContanti = importoContanti;
    salvaStampaInSospeso(datiCassa(configurazione), *tenuto);
    return DispositivoFiscale::cassa().riprendi(configurazione, *tenuto, true, {});
}

bool stampaRigaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe, int numeroRiga,
                        bool rigaCancellata)
{
    return inviaInDiretta(configurazione, righe,
                          comandiRigaDRAVENOL(righe, numeroRiga, rigaCancellata,
                                              larghezzaDescrizione(configurazione.larghezzaScontrino)));
}

RimozioneDRAVENOL stampaRimozioneDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe,
                                          const QList<int>& tolte)
{
    const QList<ComandoRimozione> rimozione =
        rimozioneDRAVENOL(righe, tolte, larghezzaDescrizione(configurazione.larghezzaScontrino));
    const QStringList comandi = comandiDi(rimozione);
    const std::optional<StampaInSospeso> prima = scontrinoNelDiario(configurazione, righe);
    if (inviaInDiretta(configurazione, righe, comandi, rimozione)) return RimozioneDRAVENOL::presa;
    // The printer took what the journal no longer holds of it; the clear that opens it changes nothing.
    const std::optional<StampaInSospeso> dopo = scontrinoNelDiario(configurazione, righe);
    if (dopo && dopo->comandi.size() < comandi.size() - 1) return RimozioneDRAVENOL::inParte;
    // Nothing of it changed the receipt the printer holds: neither does its journal row, but for the doubt
    // the stop leaves: a printer that stopped taking may have been switched off meanwhile, so whether it
    // still holds the receipt is asked before its closing part goes.
    if (prima) {
        StampaInSospeso inDubbio = *prima;
        if (inDubbio.inDiretta()) inDubbio.fermo = StampaInSospeso::Fermo::noto;
        salvaStampaInSospeso(datiCassa(configurazione), inDubbio);
    }
    else if (dopo)
        togliStampaInSospeso(datiCassa(configurazione), *dopo);
    return RimozioneDRAVENOL::nulla;
}

std::optional<RimozionePresaDRAVENOL> rimozionePresaDRAVENOL(const StampaInSospeso& tenuto)
{
    if (tenuto.rimozione.isEmpty()) return std::nullopt;
    QStringList resto;
    switch (tenuto.fermo) {
    case StampaInSospeso::Fermo::noto: resto = tenuto.comandi; break;
    case StampaInSospeso::Fermo::stampataTutta: resto = tenuto.tagliati; break;
    case StampaInSospeso::Fermo::inDiretta: break;
    default: return std::nullopt;
    }
    const qsizetype presi = comandiPresi(tenuto.rimozione, resto);
    RimozionePresaDRAVENOL presa{{}, tenuto};
    for (const ComandoRimozione& c : tenuto.rimozione.first(presi)) presa.righe << c.riga;
    presa.diario.rimozione = tenuto.rimozione.mid(presi);
    if (!tenuto.stampataTutta()) return presa;
    // Ended, the receipt takes nothing more: the lines of the commands it never took stay on it, and nothing
    // of theirs counts among what it was ended without.
    if (!presa.diario.rimozione.isEmpty()) {
        QStringList& tagliati = presa.diario.tagliati;
        if (!tagliati.isEmpty() && tagliati.first() == QLatin1String("K")) tagliati.removeFirst();
        tagliati.remove(0, std::min(tagliati.size(), presa.diario.rimozione.size()));
        presa.diario.rimozione.clear();
    }
    return presa;
}

bool restoDellaRimozioneDRAVENOL(const StampaInSospeso& tenuto)
{
    return !tenuto.rimozione.isEmpty() && tenuto.fermo == StampaInSospeso::Fermo::noto && !tenuto.comandi.isEmpty();
}

bool finisciRimozioneDRAVENOL(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto)
{
    DispositivoFiscale::cassa().riprendi(configurazione, tenuto, true, {});
    // Taken whole, the receipt waits for its closing part again.
    const std::optional<StampaInSospeso> dopo =
        leggiStampaInSospeso(datiCassa(configurazione), tenuto.anno, tenuto.numero);
    return dopo && dopo->attendeLaChiusura();
}

bool scontrinoApertoInDirettaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe)
{
    return configurazione.tipoStampante == TipoStampante::xonXoffDravenol && !tutteInDiretta(righe).isEmpty();
}

bool rifiutatoConScontrinoInDiretta(const ConfigurazioneCassa& configurazione, int anno, int numero,
                                    QWidget* proprietario)
{
    if (configurazione.tipoStampante != TipoStampante::xonXoffDravenol) return false;
    TabellaMovimenti movimenti;
    if (!scontrinoApertoInDirettaDRAVENOL(configurazione, movimenti.righeDocumento(datiCassa(configurazione), anno, numero)))
        return false;
    ShowMsg(messaggioScontrinoApertoInDiretta(), stileMsg::errore, proprietario);
    return true;
}
