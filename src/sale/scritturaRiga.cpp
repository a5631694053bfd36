#include "sale/scritturaRiga.h"

#include "platform/orologio.h"
#include "printing/displayStampante.h"
#include "printing/stampaDravenol.h"
#include "sale/composizioneRiga.h"
#include "sale/numerazioneScontrino.h"
#include "sale/righeScontrino.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

namespace {

constexpr int primoTipoUnico = tipoRecord::totale;  // total, payments and change: one line of each kind per receipt
constexpr int ultimoTipoUnico = tipoRecord::resto;

// The grid after the new line `bns`: every line of a receipt of up to ten, beyond that the ten up to
// the new one. A reload of one line more, moved up by one, leaves the window exactly there.
void portaFinestraSuRiga(FinestraGriglia& finestra, int bns)
{
    finestra.ricarica(bns);
    finestra.sali();
}

}  // namespace

void segnalaRigaNonRegistrata(QWidget* proprietario, const db::ErroreDatabase& errore)
{
    ShowMsg(messaggioErroreDatabase(errore,
                                    QStringLiteral("ATTENZIONE!!! Impossibile registrare la riga dello scontrino.\n")),
            stileMsg::errore, proprietario);
}

ScritturaRighe::ScritturaRighe(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista,
                               DisplayStampante& display)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
    , display_(display)
{}

QSqlDatabase ScritturaRighe::dati() const { return datiCassa(condiviso_); }

RigaCorrente ScritturaRighe::movim(RigaCorrente riga)
{
    // The last receipt shown for viewing is closed: no key may write into it.
    if (vendita_.richiamoUltimoScontrino) return riga;
    // Inside a group the group's owner reports a failure: nothing of the group is stored then.
    if (gruppo_) return scriviRiga(std::move(riga));
    try {
        GruppoRighe gruppo(*this);
        riga = scriviRiga(std::move(riga));
        gruppo.conferma();
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
    return riga;
}

RigaCorrente ScritturaRighe::scriviRiga(RigaCorrente riga)
{
    const StatoCondiviso& c = condiviso_;
    vista_.inizioScritturaRiga();

    RigaDaMostrare mostra;
    mostra.descrizione = riga.descrizioneCorrente;
    mostra.senzaQuantita = stato_.rigaSenzaQuantita;
    mostra.tipoRecord = riga.tipoRecordCorrente;
    if (c.numeroDocumento == 0)
        ShowMsg(QStringLiteral("Vendita non possibile. Per favore uscire e rientrare ..."), stileMsg::errore,
                vista_.finestraVendita());
    else if (riga.descrizioneCorrente.isEmpty())
        ShowMsg(QStringLiteral("ATTENZIONE!!! Articolo inesistente..."), stileMsg::errore, vista_.finestraVendita());
    else
        registraRiga(riga, mostra);
    // The percent on the total follows the sales in the same transaction as the line; payments and
    // money movements leave its base as it is.
    if (mostra.riga && vendita_.scontoTotalePercApplicato && mostra.riga->tiporecord < tipoRecord::totale)
        mostra.variazioneSconto =
            ricalcolaScontoTotale(movimenti_, dati(), c.annoLavoro, c.numeroDocumento, vendita_.percentualeSconto,
                                  vendita_.regole.offerteEscluseDaSconto);
    mostra.importo = riga.importoCorrente;
    mostra.quantita = riga.quantitaCorrente;
    daMostrare_.append(mostra);

    if (mostra.riga) {
        riga.codiceIvaCorrente = mostra.riga->iva;
        riga.repartoCorrente = mostra.riga->codrep;
    }
    stato_.ultimoCodiceIva = riga.codiceIvaCorrente;
    stato_.ultimoReparto = riga.repartoCorrente;
    dimenticaRiga();
    return riga;
}

// Steps of a line that passed the checks: numbering, opening the receipt, the scale line's values,
// the once-only kinds and the row. No row when the receipt already holds a line of a once-only kind.
void ScritturaRighe::registraRiga(RigaCorrente& riga, RigaDaMostrare& mostra)
{
    StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    // A sale or discount changes what a failed close stored: the receipt is unpaid again. The payment
    // lines go before the line is numbered, so that it follows the lines left without a hole.
    if (riga.tipoRecordCorrente < tipoRecord::totale)
        mostra.pagamentiTolti = movimenti_.togliPagamenti(database, c.annoLavoro, c.numeroDocumento) > 0;
    c.numeroRiga = movimenti_.ultimaRiga(database, c.annoLavoro, c.numeroDocumento) + 1;
    c.numeroUltimoScontrino = c.numeroDocumento;

    if (c.statoScontrinoCorrente != statoScontrino::aperto) {
        c.statoScontrinoCorrente = statoScontrino::aperto;
        salvaStatoScontrino(database, c.codiceAzienda, c.statoScontrinoCorrente);
        mostra.apertura = true;
    }

    if (stato_.quantitaRigaBilancia != 0) riga.quantitaCorrente = stato_.quantitaRigaBilancia;
    if (stato_.prezzoRigaBilancia != Valuta()) riga.importoCorrente = stato_.prezzoRigaBilancia;

    if (riga.tipoRecordCorrente >= primoTipoUnico && riga.tipoRecordCorrente <= ultimoTipoUnico
        && movimenti_.haTipoRecord(database, c.annoLavoro, c.numeroDocumento, riga.tipoRecordCorrente))
        return;

    ContestoRiga contesto;
    contesto.bns = c.numeroRiga;
    contesto.anno = c.annoLavoro;
    contesto.numero = c.numeroDocumento;
    contesto.progressivo = c.progressivoScontrino;
    contesto.momento = orologio().adesso();
    contesto.numeroCassa = c.numeroCassa;
    contesto.codiceAzienda = c.codiceAzienda;
    contesto.codOperatore = c.codOperatore;
    contesto.origineIva = c.origineIva;
    contesto.listino = vendita_.listinoScontrino;
    contesto.scontoCliente = stato_.scontoCliente;
    contesto.tessera = vendita_.tesseraScontrino;
    contesto.tipoSconto = c.tipoScontoCorrente;
    contesto.rigaSenzaQuantita = stato_.rigaSenzaQuantita;
    contesto.ultimoCodiceIva = stato_.ultimoCodiceIva;
    contesto.ultimoReparto = stato_.ultimoReparto;
    RigaMovimento movimento = componiRigaMovimento(riga, contesto);
    movimenti_.inserisci(database, movimento);
    mostra.riga = std::move(movimento);
}

// The line in preparation is single-use: the next caller sets it again. Code, quantity, amount,
// points exclusion and offer are left to the callers.
void ScritturaRighe::dimenticaRiga()
{
    RigaCorrente& r = vendita_.riga;
    r.tipoArticoloCorrente = 0;
    r.pesoBilancia = 0;
    r.repartoCorrente = 0;
    r.tipoRecordCorrente = tipoRecord::articolo;
    r.codiceIvaCorrente.clear();
    r.codiceIvaReparto.clear();
    r.descrizioneCorrente.clear();
    condiviso_.tipoScontoCorrente.clear();
    r.valoreNominale = {};
}

void ScritturaRighe::mostraRighe()
{
    const QList<RigaDaMostrare> righe = std::exchange(daMostrare_, {});
    try {
        const QList<int> nonPrese = stampaInDiretta(righe);
        for (const RigaDaMostrare& r : righe) {
            // The lines taken off took their share of the percent on the total with them.
            if (r.riga && nonPrese.contains(r.riga->bns))
                mostraVariazioneSconto(vista_, r.variazioneSconto);
            else
                mostraRiga(r);
        }
        if (!nonPrese.isEmpty()) togliRigheNonPrese(nonPrese);
    } catch (const db::ErroreDatabase& errore) {
        // The lines are stored; only the grid could not be read back.
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere le righe dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
    }
    if (!righe.isEmpty()) vista_.fineScritturaRiga();
}

// The Dravenol printer prints every stored sale line while selling, whatever the displays show, in
// the order the reading prints them (an offer's reversal before the void it follows, so that its
// running total never goes below zero). Returns the lines it did not take: the refused one and those
// after it.
QList<int> ScritturaRighe::stampaInDiretta(const QList<RigaDaMostrare>& righe)
{
    const StatoCondiviso& c = condiviso_;
    if (c.tipoStampante != TipoStampante::xonXoffDravenol) return {};
    QList<int> scritte;
    for (const RigaDaMostrare& r : righe)
        if (r.riga) scritte << r.riga->bns;
    if (scritte.isEmpty()) return {};
    QList<int> ordine;
    try {
        ordine = righeInDirettaDRAVENOL(movimenti_.righeDocumento(dati(), c.annoLavoro, c.numeroDocumento), scritte);
    } catch (const db::ErroreDatabase&) {
        return scritte;  // the lines cannot be read: the printer gets none of them
    }
    for (qsizetype i = 0; i < ordine.size(); ++i)
        if (!display_.stampaRigaDRAVENOL(ordine[i], false)) return ordine.mid(i);
    return {};
}

// Lines the printer did not take leave the receipt, so that the stored receipt and the one open in
// the printer never disagree. The journal, in the same step, holds the receipt as the printer holds it:
// the live lines left, with nothing of them to send again; the payment sends its closing part.
void ScritturaRighe::togliRigheNonPrese(const QList<int>& nonPrese)
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    db::Transazione transazione(database);
    for (const int bns : nonPrese) movimenti_.elimina(database, c.annoLavoro, c.numeroDocumento, bns);
    const int righe = movimenti_.rinumera(database, c.annoLavoro, c.numeroDocumento);
    if (std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(database, c.annoLavoro, c.numeroDocumento)) {
        tenuto->fermo = StampaInSospeso::Fermo::noto;
        tenuto->comandi.clear();
        tenuto->intero = comandiInDirettaDRAVENOL(movimenti_.righeDocumento(database, c.annoLavoro, c.numeroDocumento),
                                                  vendita_.larghezzaDescrizione);
        // Nothing of the receipt reached the printer: the receipt is free, as before its first line.
        if (tenuto->intero.isEmpty())
            diarioStampe::togliNellaTransazione(database, *tenuto);
        else
            diarioStampe::scriviNellaTransazione(database, *tenuto);
    }
    if (!transazione.conferma())
        throw db::ErroreDatabase(QStringLiteral("COMMIT della rimozione delle righe non riuscito"));
    ShowMsg(QStringLiteral("ATTENZIONE!!! La stampante non ha ricevuto la riga: la riga è stata tolta dallo "
                           "scontrino."),
            stileMsg::errore, vista_.finestraVendita());
    if (vendita_.scontoTotalePercApplicato) vista_.aggiornaScontoTotale();
    suUltimaRiga(righe);
}

void ScritturaRighe::suUltimaRiga(int ultima)
{
    condiviso_.numeroRiga = ultima;
    portaFinestraSuRiga(vendita_.finestra, ultima);
    vista_.mostraRigheScontrino();
}

void ScritturaRighe::mostraRiga(const RigaDaMostrare& r)
{
    const StatoCondiviso& c = condiviso_;
    if (r.riga) {
        if (r.apertura) vista_.svuotaTotaleScontrino();
        if (c.secondoVideoAttivo == 1) vista_.mostraSuSecondoVideo(r.descrizione, r.importo);
        const bool vendita = r.tipoRecord < tipoRecord::totale;
        // A line counts toward the offers' total by its offer code, as its removal and the reload count it.
        vista_.aggiornaTotaliRiga(vendita ? quantitaIntera(r.riga->quantita) : 0, vendita ? r.riga->totrig : Valuta(),
                                  r.riga->codofferta != 0 ? QStringLiteral("*") : QString());
        mostraVariazioneSconto(vista_, r.variazioneSconto);
        vista_.impostaTestoImmissione({});
        portaFinestraSuRiga(vendita_.finestra, r.riga->bns);
    }
    if (r.soloAggiunta())
        vista_.mostraRigaAggiunta(*r.riga);
    else
        vista_.mostraRigheScontrino();

    const double quantita = r.senzaQuantita ? 0 : r.quantita;
    vendita_.rigaScontabile = quantita > 0
        && (r.tipoRecord == tipoRecord::reparto || r.tipoRecord == tipoRecord::articolo) && r.importo > Valuta();
    if (vendita_.rigaScontabile) {
        vendita_.scontoArticoloPercArmato = false;
        vendita_.scontoArticoloValArmato = false;
    }
    vista_.abilitaScontiArticolo();

    if (c.tipoStampante != TipoStampante::xonXoffDravenol && c.escludiDisplay.trimmed() == QLatin1String("0")
        && c.secondoVideoAttivo == 0 && !r.descrizione.trimmed().startsWith(QLatin1String("==")))
        mostraRigaSuDisplay(
            display_, c.tipoStampante,
            {r.descrizione, r.riga ? std::optional(r.riga->totrig) : std::nullopt, r.riga ? r.riga->bns : 0});
}

GruppoRighe::GruppoRighe(ScritturaRighe& scrittura)
    : scrittura_(scrittura)
{
    if (scrittura_.gruppo_) return;
    const StatoCondiviso& c = scrittura_.condiviso_;
    statoScontrino_ = c.statoScontrinoCorrente;
    numeroRiga_ = c.numeroRiga;
    numeroUltimoScontrino_ = c.numeroUltimoScontrino;
    transazione_.emplace(scrittura_.dati(), scrittura_.transazioni_);
    scrittura_.gruppo_ = this;
    scrittura_.daMostrare_.clear();
}

GruppoRighe::~GruppoRighe()
{
    if (!transazione_ || confermato_) return;
    transazione_.reset();  // rolled back before the screen lets events run
    scrittura_.gruppo_ = nullptr;
    StatoCondiviso& c = scrittura_.condiviso_;
    c.statoScontrinoCorrente = statoScontrino_;
    c.numeroRiga = numeroRiga_;
    c.numeroUltimoScontrino = numeroUltimoScontrino_;
    const bool scritte = !std::exchange(scrittura_.daMostrare_, {}).isEmpty();
    if (scritte) scrittura_.vista_.fineScritturaRiga();
}

void GruppoRighe::conferma()
{
    if (!transazione_) return;
    if (!transazione_->conferma())
        throw db::ErroreDatabase(QStringLiteral("COMMIT delle righe dello scontrino non riuscito"));
    confermato_ = true;
    scrittura_.gruppo_ = nullptr;
    scrittura_.mostraRighe();
}
