#include "sale/cancellazioneRiga.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "printing/displayStampante.h"
#include "printing/stampaDravenol.h"
#include "sale/numerazioneScontrino.h"
#include "sale/offerte.h"
#include "sale/righeScontrino.h"
#include "sale/scontoTotale.h"
#include "sale/statoVendita.h"
#include "sale/vistaCancellazione.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <algorithm>
#include <cmath>

namespace {

const QString rigaNonCancellata = QStringLiteral("ATTENZIONE!!! Impossibile cancellare la riga dello scontrino.\n");
const QString rimozioneInParte =
    QStringLiteral("ATTENZIONE!!! La stampante si è fermata durante la cancellazione: le righe che ha stornato sono "
                   "tolte dallo scontrino, il resto della cancellazione sarà stampato con il pagamento...");

// A voucher is a value discount of its own, not the discount of the line before it.
const QString descrizioneBuono = QStringLiteral("BUONO SCONTO IN VALORE");

bool rigaVendita(int tipo) { return tipo == tipoRecord::reparto || tipo == tipoRecord::articolo; }

// Totals, payments and change do not count in the running totals, and neither do the money
// movements and points, which the sale path and the reload leave out as well.
bool contaNeiTotali(int tipo) { return tipo < tipoRecord::totale; }

double restoPositivo(double valore, double modulo)
{
    const double resto = std::fmod(valore, modulo);
    return resto < 0 ? resto + modulo : resto;
}

Valuta restoPositivo(Valuta valore, Valuta modulo)
{
    const qint64 m = modulo.decimillesimi();
    const qint64 resto = valore.decimillesimi() % m;
    return Valuta::daDecimillesimi(resto < 0 ? resto + m : resto);
}

}  // namespace

std::optional<ContatoriOfferta> stornaContatoriOfferta(const Offerta& o, double quantita, Valuta totale, Valuta prezzo)
{
    if (o.soglia <= 0) return std::nullopt;
    ContatoriOfferta contatori;
    contatori.pezziApp = restoPositivo(o.pezziApp - std::nearbyint(quantita), o.soglia);
    const Valuta contato = o.sommaValoreSoglia.value_or(Valuta());
    if (o.omaggio > 0) {
        contatori.sommaValoreSoglia = contato;
        return contatori;
    }
    const Valuta gruppo = o.sogliav && *o.sogliav > 0 ? Valuta::daDouble(*o.sogliav) : prezzo.perQuantita(o.soglia);
    contatori.sommaValoreSoglia = gruppo > Valuta() ? restoPositivo(contato - totale, gruppo) : Valuta();
    return contatori;
}

CancellazioneRiga::CancellazioneRiga(StatoCondiviso& condiviso, StatoVendita& vendita, VistaCancellazione& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
{}

QSqlDatabase CancellazioneRiga::dati() const { return datiCassa(condiviso_); }

void CancellazioneRiga::cancellaRiga(int bns, DisplayStampante& display)
{
    const StatoCondiviso& c = condiviso_;
    try {
        const std::optional<RigaCancellabile> riga = movimenti_.riga(dati(), c.annoLavoro, c.numeroDocumento, bns);
        if (!riga) return;

        const QString domanda = QStringLiteral("Vuoi cancellare l'articolo %1 - prezzo %2 ?")
                                    .arg(riga->descrizione.trimmed(), formattaImporto(riga->prezzo));
        if (ShowMsg(domanda, stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante, vista_.finestraVendita())
            != rispostaMsg::si) {
            vista_.mostraRigheScontrino();
            verificaUltimaRiga();
            return;
        }
        rimuoviRiga(*riga, display, true);
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonCancellata(errore);
    }
}

bool CancellazioneRiga::togliRiga(int bns, DisplayStampante& display)
{
    const StatoCondiviso& c = condiviso_;
    try {
        const std::optional<RigaCancellabile> riga = movimenti_.riga(dati(), c.annoLavoro, c.numeroDocumento, bns);
        return riga && rimuoviRiga(*riga, display, false);
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonCancellata(errore);
        return false;
    }
}

std::optional<RigaCancellabile> CancellazioneRiga::riga(int bns)
{
    const StatoCondiviso& c = condiviso_;
    return movimenti_.riga(dati(), c.annoLavoro, c.numeroDocumento, bns);
}

void CancellazioneRiga::segnalaRigaNonCancellata(const db::ErroreDatabase& errore)
{
    ShowMsg(messaggioErroreDatabase(errore, rigaNonCancellata), stileMsg::errore, vista_.finestraVendita());
}

bool CancellazioneRiga::rimuoviRiga(const RigaCancellabile& riga, DisplayStampante& display, bool conCollegate)
{
    // The last receipt shown for viewing is closed: nothing is taken off it.
    if (vendita_.richiamoUltimoScontrino) return false;
    const QSqlDatabase database = dati();
    const QList<RigaCancellabile> righe = righeDaTogliere(database, riga, conCollegate);
    if (condiviso_.tipoStampante == TipoStampante::xonXoffDravenol) return rimuoviSullaStampante(righe);
    QList<Variazione> variazioni;
    const int rimaste = registraRimozione(database, righe, variazioni, true);
    mostraRigheTolte(variazioni, rimaste, riga.bns, int(righe.size()));
    mostraRimozione(riga, display);
    return true;
}

void CancellazioneRiga::mostraRigheTolte(const QList<Variazione>& variazioni, int rimaste, int bns, int tolte)
{
    for (const Variazione& v : variazioni)
        vista_.aggiornaTotaliRiga(v.quantita, v.importo, v.offerta ? QStringLiteral("*") : QString());
    condiviso_.numeroRiga = rimaste + 1;
    vendita_.finestra.rinumera(rimaste);
    spostaRigheScontoArticolo(bns, tolte);
    vista_.mostraRigheScontrino();
    aggiornaUltimaRiga(rimaste);
}

// The lines the article discount keys wrote follow the renumbering; a removed one is no longer theirs.
void CancellazioneRiga::spostaRigheScontoArticolo(int bns, int tolte)
{
    for (int* numero : {&vendita_.rigaScontoArticoloPerc, &vendita_.rigaScontoArticoloVal}) {
        if (*numero >= bns + tolte)
            *numero -= tolte;
        else if (*numero >= bns)
            *numero = 0;
    }
}

bool CancellazioneRiga::rimuoviSullaStampante(const QList<RigaCancellabile>& righe)
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    // The Dravenol printer holds the receipt open with every line printed: it is told of each line that
    // goes, as the lines stood before the removal, outside the removal's transaction, journaled with the
    // lines its commands take back; the store then follows what it took. The store is tried first: one that
    // refuses prints nothing.
    QList<Variazione> provate;
    registraRimozione(database, righe, provate, false);
    const QList<RigaMovimento> righeStampate = movimenti_.righeDocumento(database, c.annoLavoro, c.numeroDocumento);
    QList<int> numeri;
    for (const RigaCancellabile& r : righe) numeri << r.bns;
    const RimozioneDRAVENOL presa = stampaRimozioneDRAVENOL(c, righeStampate, numeri);
    if (presa == RimozioneDRAVENOL::nulla) {
        ShowMsg(rigaNonCancellata
                    + QStringLiteral("La stampante non ha ricevuto la cancellazione: lo scontrino non è cambiato."),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    seguiStampante();
    if (presa == RimozioneDRAVENOL::inParte) ShowMsg(rimozioneInParte, stileMsg::errore, vista_.finestraVendita());
    return true;
}

void CancellazioneRiga::seguiStampante()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(database, c.annoLavoro, c.numeroDocumento);
    const std::optional<RimozionePresaDRAVENOL> presa = tenuto ? rimozionePresaDRAVENOL(*tenuto) : std::nullopt;
    // Nothing more taken and the receipt not ended: the journal row stands as it is.
    if (!presa || (presa->righe.isEmpty() && !tenuto->stampataTutta())) return;
    QList<int> numeri = presa->righe;
    std::sort(numeri.begin(), numeri.end());
    // What is left of the removal keeps its lines by their numbers once the taken ones are gone.
    StampaInSospeso diario = presa->diario;
    for (ComandoRimozione& restante : diario.rimozione)
        restante.riga -= int(std::count_if(numeri.cbegin(), numeri.cend(), [&](int n) { return n < restante.riga; }));
    QList<RigaCancellabile> righe;
    for (const int numero : numeri)
        if (const auto riga = movimenti_.riga(database, c.annoLavoro, c.numeroDocumento, numero)) righe << *riga;
    if (righe.isEmpty()) {
        db::Transazione transazione(database);
        diarioStampe::scriviNellaTransazione(database, diario);
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT della cancellazione della riga non riuscito"));
        return;
    }
    QList<Variazione> variazioni;
    const int rimaste = registraRimozione(database, righe, variazioni, true, diario);
    mostraRigheTolte(variazioni, rimaste, righe.first().bns, int(righe.size()));
}

bool CancellazioneRiga::rimozioneStampataSeguita()
{
    if (condiviso_.tipoStampante != TipoStampante::xonXoffDravenol) return true;
    try {
        seguiStampante();
        return true;
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonCancellata(errore);
        return false;
    }
}

bool CancellazioneRiga::rimozioneSeguita()
{
    const StatoCondiviso& c = condiviso_;
    if (c.tipoStampante != TipoStampante::xonXoffDravenol) return true;
    if (!rimozioneStampataSeguita()) return false;
    try {
        const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(dati(), c.annoLavoro, c.numeroDocumento);
        if (!tenuto || !restoDellaRimozioneDRAVENOL(*tenuto)) return true;
        // Stopped at a known command of it, the removal goes on before anything else of the receipt.
        const bool finita = finisciRimozioneDRAVENOL(c, *tenuto);
        seguiStampante();
        if (finita) return true;
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, vista_.finestraVendita());
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonCancellata(errore);
    }
    return false;
}

QList<RigaCancellabile> CancellazioneRiga::righeDaTogliere(const QSqlDatabase& database, const RigaCancellabile& riga,
                                                           bool conCollegate)
{
    const StatoCondiviso& c = condiviso_;
    QList<RigaCancellabile> righe{riga};
    const std::optional<RigaCancellabile> seguente =
        conCollegate ? movimenti_.riga(database, c.annoLavoro, c.numeroDocumento, riga.bns + 1) : std::nullopt;
    if (seguente && rimossaConLaRiga(database, riga, *seguente)) righe << *seguente;
    return righe;
}

int CancellazioneRiga::registraRimozione(const QSqlDatabase& database, const QList<RigaCancellabile>& righe,
                                         QList<Variazione>& variazioni, bool conferma,
                                         const std::optional<StampaInSospeso>& diario)
{
    const StatoCondiviso& c = condiviso_;
    db::Transazione transazione(database);
    const RigaCancellabile& riga = righe.first();
    if (contaNeiTotali(riga.tiporecord)) {
        variazioni << Variazione{-quantitaIntera(riga.quantita), -riga.totrig, riga.codofferta != 0};
        // Reward lines count no pieces toward their offer: only sale lines take counters back.
        if (riga.codofferta != 0 && rigaVendita(riga.tiporecord) && riga.quantita != 0) {
            if (const std::optional<Offerta> offerta = leggiOfferta(database, riga.codofferta)) {
                if (const auto contatori = stornaContatoriOfferta(*offerta, riga.quantita, riga.totrig, riga.prezzo))
                    salvaContatoriOfferta(database, riga.codofferta, contatori->pezziApp, contatori->sommaValoreSoglia);
            }
        }
    }
    movimenti_.elimina(database, c.annoLavoro, c.numeroDocumento, riga.bns);
    for (const RigaCancellabile& seguente : righe.mid(1)) {
        variazioni << Variazione{-quantitaIntera(seguente.quantita), -seguente.totrig, seguente.codofferta != 0};
        movimenti_.elimina(database, c.annoLavoro, c.numeroDocumento, seguente.bns);
    }
    // What a failed close stored no longer matches the receipt: it is unpaid again.
    movimenti_.togliPagamenti(database, c.annoLavoro, c.numeroDocumento);

    const int rimaste = movimenti_.rinumera(database, c.annoLavoro, c.numeroDocumento);
    // The percent on the total follows what is left, stored with the removal.
    if (vendita_.scontoTotalePercApplicato) {
        if (const auto sconto = ricalcolaScontoTotale(movimenti_, database, c.annoLavoro, c.numeroDocumento,
                                                      vendita_.percentualeSconto, vendita_.regole.offerteEscluseDaSconto))
            variazioni << Variazione{0, sconto->differenza, sconto->offerta};
    }
    if (diario) diarioStampe::scriviNellaTransazione(database, *diario);
    if (conferma && !transazione.conferma())
        throw db::ErroreDatabase(QStringLiteral("COMMIT della cancellazione della riga non riuscito"));
    return rimaste;
}

// The line that follows and belongs to the removed one: a line tied to it, its article discount, or
// the per-piece discount of its offer (which would otherwise charge less than the receipt holds).
// A voucher stays, and so does the reward of a threshold offer.
bool CancellazioneRiga::rimossaConLaRiga(const QSqlDatabase& database, const RigaCancellabile& riga,
                                         const RigaCancellabile& seguente)
{
    switch (seguente.tiporecord) {
    case tipoRecord::rigaCollegata: return true;
    case tipoRecord::scontoArticolo: return !seguente.descrizione.trimmed().startsWith(descrizioneBuono);
    case tipoRecord::scontoTotalePerc: {
        if (riga.codofferta == 0 || seguente.codofferta != riga.codofferta) return false;
        const std::optional<Offerta> offerta = leggiOfferta(database, riga.codofferta);
        return offerta && offerta->soglia <= 0;
    }
    default: return false;
    }
}

void CancellazioneRiga::mostraRimozione(const RigaCancellabile& riga, DisplayStampante& display)
{
    const StatoCondiviso& c = condiviso_;
    if (c.secondoVideoAttivo == 1) vista_.svuotaSecondoVideo();
    // The Dravenol printer printed the removal already.
    if (c.secondoVideoAttivo == 0 && c.tipoStampante != TipoStampante::xonXoffDravenol)
        mostraRigaSuDisplay(display, c.tipoStampante, {riga.descrizione.trimmed(), -riga.prezzo, 0});
}

void CancellazioneRiga::aggiornaUltimaRiga(int righe)
{
    StatoCondiviso& c = condiviso_;
    if (righe == 0) {
        // The receipt keeps its number; it is open again with its next line.
        c.statoScontrinoCorrente = statoScontrino::chiuso;
        vista_.abilitaCorniciScontrino();
        salvaStatoScontrino(dati(), c.codiceAzienda, c.statoScontrinoCorrente);
    }
    verificaUltimaRiga();
    if (vendita_.rigaScontabile) {
        vendita_.scontoArticoloPercArmato = false;
        vendita_.scontoArticoloValArmato = false;
    }
    vista_.abilitaScontiArticolo();
}

void CancellazioneRiga::verificaUltimaRiga()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    const int ultima = movimenti_.ultimaRiga(database, c.annoLavoro, c.numeroDocumento);
    const std::optional<RigaCancellabile> riga =
        ultima > 0 ? movimenti_.riga(database, c.annoLavoro, c.numeroDocumento, ultima) : std::nullopt;
    vendita_.rigaScontabile = false;
    if (!riga) return;
    vendita_.rigaScontabile = rigaVendita(riga->tiporecord) && riga->quantita > 0 && riga->prezzo > Valuta();
    vendita_.riga.importoCorrente = riga->prezzo;
}
