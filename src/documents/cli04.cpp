#include "documents/cli04.h"

#include "db/numeriItaliani.h"
#include "documents/fatturaImmediata.h"
#include "documents/fatturaStampata.h"
#include "documents/registroClienti.h"
#include "platform/driverDitron.h"
#include "platform/orologio.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/letturaScontrinoOrvi.h"
#include "printing/mandaFileDitron.h"
#include "printing/riprovaStampa.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaFatturaDitron.h"
#include "printing/stampaFatturaOrvi.h"
#include "till/aliquotaNelTipo.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriCampo.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace {

const QString descrizioneApertura = QStringLiteral("Fattura immediata di Vendita");

// Keyboard slots of the invoice form's boxes.
const QHash<QString, int> slotCli04{
    {QStringLiteral("ricw"), 14},    {QStringLiteral("cognomew"), 16}, {QStringLiteral("nomew"), 27},
    {QStringLiteral("emailw"), 38},  {QStringLiteral("indirw"), 35},   {QStringLiteral("codfiw"), 39},
    {QStringLiteral("cittaw"), 36},  {QStringLiteral("provw"), 37},    {QStringLiteral("notew"), 40},
    {QStringLiteral("pivaw"), 24},   {QStringLiteral("capw"), 44},     {QStringLiteral("tel1w"), 45},
    {QStringLiteral("tel2w"), 46},   {QStringLiteral("faxw"), 47},     {QStringLiteral("tesseraw"), 48},
    {QStringLiteral("scontow"), 49}, {QStringLiteral("dtnasw"), 15},
};

bool clientiLocali(const ConfigurazioneCassa& c)
{
    return c.gestioneClienti.isEmpty() || c.gestioneClienti == QLatin1String("L");
}

// Whether the journal holds invoice `numero` whole, none of it on the device (the device, asked, held none).
bool nonIniziataNelDiario(const ConfigurazioneCassa& c, int numero)
{
    try {
        const std::optional<StampaInSospeso> t = DispositivoFiscale::tenuto(c);
        return t && t->documento == documentoInSospeso::fattura && t->numero == numero
            && t->fermo == StampaInSospeso::Fermo::noto && t->comandi == t->intero;
    } catch (const db::ErroreDatabase&) {
        return false;
    }
}

}  // namespace

cli04::cli04(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , command2_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command4_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command6_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("cli04"));
    setWindowTitle(QStringLiteral("Seleziona Intestatario Fattura"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    PannelloIntestatario::Opzioni opzioni;
    opzioni.nomeForm = objectName();
    opzioni.slot = slotCli04;
    opzioni.apriRegistro = [this] { return apriRegistroClienti(statoCondiviso(), this); };
    pannello_ = new PannelloIntestatario(std::move(opzioni), this);
    pannello_->move(0, 0);

    pannello_->creaCaselleDocumento(tipoDocumentoFattura, descrizioneApertura);

    const std::pair<PulsanteTouch*, int> pulsanti[] = {{command2_, 0}, {command4_, 4920}, {command6_, 8640}};
    for (auto [pulsante, left] : pulsanti)
        pulsante->setGeometry(pixelDaTwips(left), pixelDaTwips(6960), pixelDaTwips(left == 0 ? 3120 : 3255),
                              pixelDaTwips(1575));
    command6_->setAnnulla(true);
    connect(command2_, &QPushButton::clicked, pannello_, &PannelloIntestatario::nuovo);
    connect(command4_, &QPushButton::clicked, this, &cli04::conferma);
    connect(command6_, &QPushButton::clicked, this, &cli04::annulla);
}

cli04::~cli04() { DispositivoFiscale::cassa().orvi().chiudi(); }

cli04* cli04::apriPerFattura(QWidget* apertoDa, Vendita vendita)
{
    auto* form = new cli04(apertoDa);
    form->vendita_ = std::move(vendita);
    form->carica(true);
    mostraSopra(form, apertoDa);
    return form;
}

cli04* cli04::apriSelettore(QWidget* apertoDa, std::function<void(int codice)> scelto)
{
    auto* form = new cli04(apertoDa);
    form->scelto_ = std::move(scelto);
    form->carica(false);
    mostraSopra(form, apertoDa);
    return form;
}

QLineEdit* cli04::casellaDocumento(const QString& nome) const { return pannello_->findChild<QLineEdit*>(nome); }

void cli04::carica(bool fattura)
{
    const StatoCondiviso& stato = statoCondiviso();
    // Locally the list opens on the customers with a numeric tax code.
    const bool locale = clientiLocali(stato);
    if (!pannello_->elenca([locale](const TabellaClienti& t) { return queryIntestatari(t, QString(), locale); })
        && !locale)
        return;
    if (!fattura) return;
    caricaContatore();
    try {
        TabellaMovimenti movimenti;
        const Valuta importo = importoScontrino(
            movimenti.righeDaFatturare(datiCassa(stato), stato.annoScontrinoFattura, stato.numeroScontrinoFattura));
        casellaDocumento(QStringLiteral("importow"))->setText(formattaImporto(importo));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void cli04::caricaContatore()
{
    const StatoCondiviso& stato = statoCondiviso();
    const int anno = orologio().oggi().year();
    casellaDocumento(QStringLiteral("annow"))->setText(QString::number(anno));
    QLineEdit* numw = casellaDocumento(QStringLiteral("numw"));
    if (!stato.percorsoServer.isEmpty() && !serverRaggiungibile(stato.percorsoServer)) {
        mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
        // The operator may type the number; the store still needs the server, so no number is
        // ever taken twice.
        numw->setReadOnly(false);
        coloraCasella(numw, coloreCasellaFuoco);
        return;
    }
    try {
        const QSqlDatabase locale = datiCassa(stato);
        const QSqlDatabase contatore = stato.percorsoServer.isEmpty() ? locale : datiServer(stato);
        const FatturaImmediata fattura({locale, contatore, contatore});
        const NumerazioneDocumento numerazione = fattura.preparaContatore(anno, stato.codiceAzienda);
        casellaDocumento(QStringLiteral("coddocw"))->setText(tipoDocumentoFattura);
        casellaDocumento(QStringLiteral("tipdocw"))->setText(numerazione.descrizione);
        numw->setText(QString::number(numerazione.prossimo));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

bool cli04::sondaDispositivo()
{
    const StatoCondiviso& stato = statoCondiviso();
    if (stato.tipoStampante != TipoStampante::orviControllo) return true;
    // The probe opens an invoice on the device and ends with its void: the journal keeps it until the
    // invoice itself follows, so that a till stopped meanwhile knows what the device holds.
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(stato, sondaFattura())) return false;
    ControlloOrvi& orvi = dispositivo.orvi();
    if (!orvi.inizializza(stato)) {
        dispositivo.termina(EsitoStampa::nulla());
        mostraMsgBoxDiSistema(messaggioStampanteNonCollegata, this);
        return false;
    }
    const EsitoOrvi apertura = orvi.invia(comandoAperturaFattura);
    if (!apertura) {
        // Without an answer the device may have opened the invoice: the probe stays held, its stop
        // unknown, for the retry to ask the device.
        EsitoStampa esito = apertura.incerto ? EsitoStampa::finoA(sondaFattura(), 0, true) : EsitoStampa::nulla();
        esito.incerto = apertura.incerto;
        dispositivo.termina(esito);
        mostraMsgBoxDiSistema(apertura.incerto || orvi.silenzioso()
                                  ? messaggioStampanteNonCollegata
                                  : QStringLiteral("Funzione Fatture immediate non attivate sulla "
                                                   "stampante,controllare in PROGRAMMAZIONE/PARAMETRI "
                                                   "VENDITE/N.FATTURA"),
                              this);
        return false;
    }
    dispositivo.termina(EsitoStampa::finoA(sondaFattura(), 1, true));
    return true;
}

std::optional<StampaInSospeso> cli04::aperturaSonda()
{
    const std::optional<StampaInSospeso> tenuto = DispositivoFiscale::tenuto(statoCondiviso());
    if (tenuto && tenuto->documento == documentoInSospeso::servizio
        && tenuto->intero == sondaFattura())
        return tenuto;
    return std::nullopt;
}

void cli04::annullaAperturaSonda()
{
    try {
        if (aperturaSonda()) DispositivoFiscale::cassa().riprendiTenuto(statoCondiviso(), {nullptr, this});
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

bool cli04::numeroImpostato()
{
    if (int(numeroIniziale(casellaDocumento(QStringLiteral("numw"))->text())) != 0) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Numeratore fatture non impostato ..."), stileMsg::errore, this);
    return false;
}

void cli04::conferma()
{
    StatoCondiviso& stato = statoCondiviso();
    if (scelto_) {
        const std::optional<int> codice = pannello_->confermaIntestatario();
        if (!codice) return;
        const auto scelto = scelto_;
        close();
        scelto(*codice);
        return;
    }
    // An invoice a forced close ended short whose booking was left (a till stopped, a database that refused)
    // is stored as printed before anything else.
    registraFattureStampate(stato, this);
    std::optional<int> numero = fatturaTenuta();
    if (!numero) {
        // A probe left held (its form gone, or its opening unanswered) ends first; another document the
        // device holds in part must end first.
        annullaAperturaSonda();
        if (stampanteOccupata(stato, this) || scontrinoInDiretta()) return;
        if (!sondaDispositivo()) return;
        // The probe opened an invoice on the device: when none is stored to follow it, it is voided, so
        // that the device holds nothing the till does not know of.
        auto annullaSonda = qScopeGuard([this] { annullaAperturaSonda(); });
        const std::optional<int> codice = pannello_->confermaIntestatario([this] { return numeroImpostato(); });
        if (!codice) return;
        if (ShowMsg(QStringLiteral("Sei sicuro di voler stampare la fattura?"), stileMsg::siNo, this)
            != rispostaMsg::si)
            return;
        numero = registraFattura(*codice);
        // Nothing stored: nothing prints and the sale stays open.
        if (!numero) return;
        // The invoice's own journal row takes the probe's place as its opening goes.
        annullaSonda.dismiss();
    }
    const EsitoStampa esito = stampaFattura(*numero);
    if (esito.nonComponibile) {
        // The refusal told why; every print would compose it the same, so none is offered: the invoice
        // stays stored and unprinted, and its sale ends as with any stored invoice.
        segnaRegistrata(true);
        annulla();
        return;
    }
    // Held in part and not force-closed, voided, or not printed at all: the stored invoice waits for its
    // print and the form stays on it for CONFERMA; its sale ends with that print.
    if (!esito.stampato() && (!esito.inSospeso() || !chiudiFatturaInSospeso(*numero))) {
        segnaRegistrata(true);
        const QString testo = esito.annullato
            ? QStringLiteral("ATTENZIONE!!! La stampante ha rifiutato una riga: la fattura n. %1 è stata registrata "
                             "ma è stata annullata sulla stampante. Premere CONFERMA per stamparla di nuovo...")
            : esito.inSospeso() && !nonIniziataNelDiario(statoCondiviso(), *numero)
            ? QStringLiteral("ATTENZIONE!!! La fattura n. %1 è stata registrata ma è stata stampata solo in parte: "
                             "ripetere la stampa con CONFERMA per completarla...")
            : QStringLiteral("ATTENZIONE!!! La fattura n. %1 è stata registrata ma non è stata stampata: premere "
                             "CONFERMA per stamparla...");
        ShowMsg(testo.arg(*numero), stileMsg::errore, this);
        return;
    }
    segnaRegistrata(false);
    if (esito.stampato() && !fatturaDellaVendita()) {
        // A held invoice of another sale, which its own form ended: this form's sale waits for its own.
        ShowMsg(QStringLiteral("ATTENZIONE!!! È stata completata la stampa della fattura n. %1 rimasta in sospeso: "
                               "premere CONFERMA per la nuova fattura...")
                    .arg(*numero),
                stileMsg::informazione, this);
        return;
    }
    if (vendita_.chiudiVendita) vendita_.chiudiVendita();
    stato.clienteSelezionato = 0;
    close();
}

// The invoice the device holds in part, begun by this form or an earlier one: CONFERMA finishes it.
std::optional<int> cli04::fatturaTenuta()
{
    try {
        std::optional<StampaInSospeso> tenuto = DispositivoFiscale::tenuto(statoCondiviso());
        // The invoice this form stored, ended meanwhile from the sale screen, is finished here: it is
        // never printed again. Its journal row went with its end (a row from before kept it as printed).
        if (!tenuto && registrata_) tenuto = diarioStampe::fatturaStampata(datiCassa(statoCondiviso()));
        if (!tenuto && registrata_) return numeroFattura_;
        if (!tenuto || tenuto->documento != documentoInSospeso::fattura) return std::nullopt;
        annoFattura_ = tenuto->anno;
        numeroFattura_ = tenuto->numero;
        venditaFattura_ = {tenuto->annoVendita, tenuto->numeroVendita};
        return tenuto->numero;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return std::nullopt;
    }
}

bool cli04::fatturaDellaVendita() const
{
    const StatoCondiviso& stato = statoCondiviso();
    // Rows from before the sale was kept name none: they are taken for this form's.
    return venditaFattura_.second == 0
        || venditaFattura_ == std::pair(stato.annoScontrinoFattura, stato.numeroScontrinoFattura);
}

bool cli04::scontrinoInDiretta()
{
    const StatoCondiviso& stato = statoCondiviso();
    try {
        return rifiutatoConScontrinoInDiretta(stato, stato.annoScontrinoFattura, stato.numeroScontrinoFattura, this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return true;
    }
}

std::optional<int> cli04::registraFattura(int codice)
{
    const StatoCondiviso& stato = statoCondiviso();
    const CaselleIntestatario h = pannello_->caselle();
    RichiestaFattura richiesta;
    richiesta.anno = orologio().oggi().year();
    // Confirmed in a year other than the one the form opened in, the number shown belongs to the old
    // year's counter: the new year's counter gives the number.
    const bool annoMostrato = int(numeroIniziale(casellaDocumento(QStringLiteral("annow"))->text())) == richiesta.anno;
    richiesta.numeroProposto =
        annoMostrato ? int(numeroIniziale(casellaDocumento(QStringLiteral("numw"))->text())) : 0;
    richiesta.intestatario = {codice, h.cognome, h.nome, h.indirizzo, h.cap, h.citta, h.provincia, h.piva};
    richiesta.numeroScontrino = stato.numeroScontrinoFattura;
    richiesta.annoScontrino = stato.annoScontrinoFattura;
    richiesta.commesso = stato.codOperatore;
    richiesta.codiceAzienda = stato.codiceAzienda;
    richiesta.momento = orologio().adesso();
    try {
        const std::optional<BasiFattura> basi = basiFattura(stato);
        if (!basi) {
            mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
            return std::nullopt;
        }
        FatturaImmediata fattura(*basi);
        const FatturaRegistrata esito = fattura.registra(richiesta);
        switch (esito.esito) {
        case FatturaRegistrata::Esito::registrata: break;
        case FatturaRegistrata::Esito::numeroEsistente:
            mostraMsgBoxDiSistema(QStringLiteral("Attenzione...,Fattura Gia esistente"), this);
            return std::nullopt;
        case FatturaRegistrata::Esito::senzaRighe:
            mostraMsgBoxDiSistema(QStringLiteral("Attenzione !!! Selezionare prima un numero scontrino"), this);
            return std::nullopt;
        case FatturaRegistrata::Esito::ottavaAliquota:
            ShowMsg(QStringLiteral("ATTENZIONE!!! Lo scontrino ha più di sette aliquote IVA: la fattura non può "
                                   "essere emessa."),
                    stileMsg::errore, this);
            return std::nullopt;
        case FatturaRegistrata::Esito::aliquotaNonValida:
            ShowMsg(messaggioAliquotaNonValida(esito.aliquotaRifiutata), stileMsg::errore, this);
            return std::nullopt;
        case FatturaRegistrata::Esito::scontoSenzaMerce:
            ShowMsg(messaggioScontoSenzaMerce(esito.scontoSenzaCodice, QStringLiteral("la fattura non può essere emessa")),
                    stileMsg::errore, this);
            return std::nullopt;
        }
        casellaDocumento(QStringLiteral("annow"))->setText(QString::number(richiesta.anno));
        casellaDocumento(QStringLiteral("numw"))->setText(QString::number(esito.numero));
        annoFattura_ = richiesta.anno;
        numeroFattura_ = esito.numero;
        venditaFattura_ = {richiesta.annoScontrino, richiesta.numeroScontrino};
        if (esito.righeNonSegnate)
            ShowMsg(QStringLiteral("ATTENZIONE!!! La fattura n. %1 è registrata ma le righe dello scontrino non "
                                   "sono state segnate come fatturate.")
                        .arg(esito.numero),
                    stileMsg::errore, this);
        righe_ = esito.righe;
        codici_ = esito.codici;
        return esito.numero;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return std::nullopt;
    }
}

EsitoStampa cli04::stampaFattura(int numero)
{
    const StatoCondiviso& stato = statoCondiviso();
    StampaInSospeso fattura;
    fattura.documento = documentoInSospeso::fattura;
    fattura.anno = annoFattura_;
    fattura.numero = numero;
    std::tie(fattura.annoVendita, fattura.numeroVendita) = venditaFattura_;
    std::optional<StampaInSospeso> tenuta;
    try {
        tenuta = leggiFatturaInSospeso(datiCassa(stato), annoFattura_, numero);
        // This form's invoice with no journal row left was ended meanwhile from the sale screen: it counts
        // as printed and is never sent again.
        if (!tenuta && registrata_ && numero == numeroFattura_) return EsitoStampa::completo();
        // Ended meanwhile by a forced close: the invoice counts as printed, as the printer ended it, and is
        // never sent again.
        if (tenuta && tenuta->stampataTutta()) {
            registraFatturaStampata(stato, *tenuta, this);
            return EsitoStampa::completo();
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return {EsitoStampa::Stato::inSospeso, {}, false};
    }
    // A type that prints no invoices prints nothing of a new one; one held goes to the door, which tells
    // whether the configured printer may go on with it.
    if (!tenuta && stato.tipoStampante != TipoStampante::orviControllo && stato.tipoStampante != TipoStampante::ditron)
        return EsitoStampa::completo();
    std::unique_ptr<DriverDitron> proprio;
    const StampantiVendita stampanti{driverDitron(proprio), this};
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    const DispositivoFiscale::Documento descritto(fattura);
    EsitoStampa esito = tenuta ? dispositivo.riprendi(stato, *tenuta, true, stampanti) : stampa(numero);
    // The retry, for as long as the operator wants it, sends what the device did not take; an invoice
    // the device voided, or one only the forced close can end, is not offered again.
    while (!esito.stampato() && !esito.annullato && !esito.nonComponibile
           && !(esito.inSospeso() && esito.resto.isEmpty()) && riprovaScelta(esito, this)) {
        if (esito.resto.isEmpty()) {
            esito = stampa(numero);
            continue;
        }
        esito = dispositivo.riprova(stato, fattura, esito, stampanti);
    }
    if (esito.stampato()) chiudiFattura(fattura);
    return esito;
}

// Printed: the invoice's journal row goes, its booking being the stored invoice, less what a forced close
// left out.
void cli04::chiudiFattura(const StampaInSospeso& fattura) { registraFatturaStampata(statoCondiviso(), fattura, this); }

bool cli04::chiudiFatturaInSospeso(int numero)
{
    if (ShowMsg(QStringLiteral("ATTENZIONE!!! La fattura n. %1 è stata stampata solo in parte. Forzare la chiusura "
                               "della fattura sulla stampante?")
                    .arg(numero),
                stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return false;
    const StatoCondiviso& stato = statoCondiviso();
    std::unique_ptr<DriverDitron> proprio;
    DriverDitron* driver = stato.tipoStampante == TipoStampante::ditron ? driverDitron(proprio) : nullptr;
    if (!DispositivoFiscale::cassa().chiudiForzatamente(stato, {driver, this})) return false;
    StampaInSospeso fattura;
    fattura.documento = documentoInSospeso::fattura;
    fattura.anno = annoFattura_;
    fattura.numero = numero;
    chiudiFattura(fattura);
    return true;
}

DriverDitron* cli04::driverDitron(std::unique_ptr<DriverDitron>& proprio) const
{
    if (DriverDitron* prestato = vendita_.driverDitron ? vendita_.driverDitron() : nullptr) return prestato;
    proprio = nuovoDriverDitron();
    return proprio.get();
}

EsitoStampa cli04::stampa(int numero)
{
    const StatoCondiviso& stato = statoCondiviso();
    const CaselleIntestatario h = pannello_->caselle();
    try {
        if (stato.tipoStampante == TipoStampante::ditron) {
            const std::optional<BasiFattura> basi = basiFattura(stato);
            if (!basi) {
                mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
                return EsitoStampa::nulla();
            }
            FatturaDitron fattura;
            fattura.numero = numero;
            fattura.intestatario = {h.piva, h.cognome, h.nome, h.indirizzo, h.citta, h.cap, h.provincia};
            fattura.righe =
                leggiRigheFatturaDitron(basi->fattura, stato.codiceAzienda, annoFattura_, numero);
            fattura.larghezzaScontrino = stato.larghezzaScontrino;
            std::unique_ptr<DriverDitron> proprio;
            return stampaFatturaDITRON(*driverDitron(proprio), stato, fattura, this);
        }
        FatturaOrvi fattura;
        fattura.numero = numero;
        fattura.righe = righe_;
        fattura.codici = codici_;
        fattura.larghezzaScontrino = stato.larghezzaScontrino;
        fattura.reparti = leggiRepartiOrvi(datiCassa(stato));
        // The holder as the register now keeps it.
        fattura.intestatario = {h.piva, h.cognome, h.nome, h.indirizzo, h.citta, h.cap, h.provincia};
        if (const std::optional<TabellaClienti> registro = apriRegistroClienti(stato, this)) {
            if (const std::optional<Cliente> c = registro->leggi(statoCondiviso().clienteSelezionato))
                fattura.intestatario = {c->piva, c->cognome, c->nome, c->indirizzo, c->citta, c->cap, c->provincia};
        }
        ControlloOrvi& orvi = DispositivoFiscale::cassa().orvi();
        return stato.modelloOrvi.trimmed() == QLatin1String("K") ? stampaFatturaTamno(orvi, stato, fattura, this)
                                                                 : stampaFatturaPel(orvi, stato, fattura, this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return EsitoStampa::nulla();
    }
}

void cli04::annulla()
{
    // A stored invoice ends its sale whether it printed or not; a held invoice of another sale, tried here,
    // leaves this form's sale as it is.
    if (registrata_ && fatturaDellaVendita() && vendita_.chiudiVendita) vendita_.chiudiVendita();
    statoCondiviso().clienteSelezionato = 0;
    close();
}

void cli04::segnaRegistrata(bool registrata)
{
    registrata_ = registrata;
    statoCondiviso().venditaFatturata = registrata;
}

void cli04::closeEvent(QCloseEvent* evento)
{
    // Closed, the form ended its sale or left it unbilled.
    statoCondiviso().venditaFatturata = false;
    pannello_->azzera();
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
