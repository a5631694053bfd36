#include "sale/chiusuraScontrino.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/stampaDravenol.h"
#include "sale/fineScontrino.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/tastiPagamento.h"
#include "sale/vistaPagamento.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QMap>

namespace {

const QString statoRigaFiscale = QStringLiteral("F");
const QString messaggioTotaleNegativo =
    QStringLiteral("ATTENZIONE!!! Il totale dello scontrino non può essere inferiore a 0...");
const QString messaggioScontrinoAnnullato =
    QStringLiteral("ATTENZIONE!!! La stampante ha rifiutato una riga: lo scontrino è stato annullato sulla "
                   "stampante e resta aperto...");

constexpr CasellaPagamento pagamenti[] = {CasellaPagamento::bancomat, CasellaPagamento::carta, CasellaPagamento::ticket,
                                          CasellaPagamento::contanti};

// What one department takes from the receipt.
struct IncassoReparto {
    Valuta incasso;
    double quantita = 0;
};

}  // namespace

ChiusuraScontrino::ChiusuraScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                                     VistaVendita& vista, VistaPagamento& pannello, TastiPagamento& tasti,
                                     FineScontrino& fine, ControlloOrvi& orvi, Punti punti,
                                     std::function<bool()> rimozioneSeguita)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , vista_(vista)
    , pannello_(pannello)
    , tasti_(tasti)
    , fine_(fine)
    , orvi_(orvi)
    , punti_(std::move(punti))
    , rimozioneSeguita_(std::move(rimozioneSeguita))
{}

void ChiusuraScontrino::stampa() { chiudiFiscale(false); }

void ChiusuraScontrino::stampaContanti() { chiudiFiscale(true); }

void ChiusuraScontrino::chiudiFiscale(bool tastoContanti)
{
    if (condiviso_.statoScontrinoCorrente == statoScontrino::aperto) chiudi(true, statoRigaFiscale, tastoContanti);
    if (condiviso_.secondoVideoAttivo == 1) pannello_.ricaricaVideoCliente();
    pannello_.lasciaEventi();
}

bool ChiusuraScontrino::chiudiNonFiscale(const QString& statoRiga)
{
    const bool chiuso = chiudi(false, statoRiga);
    if (chiuso && condiviso_.secondoVideoAttivo == 1) pannello_.ricaricaVideoCliente();
    return chiuso;
}

bool ChiusuraScontrino::leggiSospesa(std::optional<StampaInSospeso>& sospesa)
{
    try {
        sospesa = leggiStampaInSospeso(condiviso_);
        return true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
}

bool ChiusuraScontrino::chiudi(bool fiscale, const QString& statoRiga, bool tastoContanti)
{
    // Where the printer stands in a receipt printed while selling is settled first; a removal the printer
    // took before the till stopped is stored, and its rest goes, before the close is composed on the
    // receipt's lines. What the operator said meanwhile of the printer stands for the close.
    const DispositivoFiscale::ParolaDellOperatore parola;
    if (!risolviFermoInDiretta()) {
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    if (rimozioneSeguita_ && !rimozioneSeguita_()) return false;
    // An invoice stored for this sale ends it with its form: a receipt of it would be a second fiscal document.
    if (condiviso_.venditaFatturata && condiviso_.numeroScontrinoFattura == condiviso_.numeroDocumento
        && condiviso_.annoScontrinoFattura == condiviso_.annoLavoro) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! La vendita è già fatturata: completarla dalla finestra della fattura..."),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    std::optional<StampaInSospeso> sospesa;
    if (!leggiSospesa(sospesa)) return false;
    // A receipt printed while selling whose live lines the printer took, or lost, is closed as any
    // receipt is: its payment composes the closing part, which its writer sends as that held receipt's
    // rest, or with the live lines, whole.
    const bool chiusuraDaComporre = sospesa && chiusuraDaComporreDRAVENOL(*sospesa);
    // Only the Dravenol printer that holds it composes that part: another printer type goes on with nothing.
    if (chiusuraDaComporre && condiviso_.tipoStampante != TipoStampante::xonXoffDravenol) {
        ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    if (chiusuraDaComporre) sospesa.reset();

    // A document the printer holds in part goes on as it began, whichever key asks for it.
    StampaInSospeso daTenere;
    bool pagamentiConChiusura = false;
    daTenere.anno = condiviso_.annoLavoro;
    daTenere.numero = condiviso_.numeroDocumento;
    daTenere.statoRiga = statoRiga;
    if (sospesa && DispositivoFiscale::forzataSoltanto(condiviso_, *sospesa)) {
        ShowMsg(messaggioSoloChiusuraForzata(), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    if (sospesa) {
        daTenere = *sospesa;
        fiscale = daTenere.statoRiga == statoRigaFiscale;
        vendita_.importoContanti = daTenere.importoContanti;
    } else {
        // Another document the printer holds in part must end first; a printer that holds this sale's
        // receipt open takes nothing of it but its fiscal close.
        if (!chiusuraDaComporre && stampanteOccupata(condiviso_, vista_.finestraVendita())) return false;
        if (!fiscale && scontrinoInDiretta()) return false;
        // Checked before anything is stored: a receipt of nothing cannot print.
        if (fiscale && tasti_.totaleConto() == Valuta()) {
            ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
            return false;
        }
        // The quick key hands over the amount typed; without one the printer takes the rest in cash.
        const bool importoDigitato = tastoContanti && !vista_.testoImmissione().trimmed().isEmpty();
        pagamentiConChiusura = stampaNulla(condiviso_.tipoStampante);
        if (pagamentiConChiusura ? !leggiPagamenti() : !registraPagamenti()) return false;
        vendita_.importoContanti = importoDigitato ? tasti_.importo(CasellaPagamento::contanti) : Valuta();
        daTenere.importoContanti = vendita_.importoContanti;
    }

    // No key may start a second close while the receipt prints.
    pannello_.abilitaChiusura(false);
    const EsitoStampa esito =
        sospesa && sospesa->stampataTutta() ? EsitoStampa::completo() : stampaConRiprova(fiscale, sospesa, daTenere);
    pannello_.lasciaEventi();
    switch (esito.stato) {
    case EsitoStampa::Stato::stampato:
        // The lines of a removal the printer took go before the booking (a receipt the door ended after a
        // restart still journals it).
        if (rimozioneSeguita_ && !rimozioneSeguita_()) break;
        if (registraChiusura(daTenere.statoRiga, pagamentiConChiusura)) return true;
        // Nothing printed and nothing stored: the receipt is as it was.
        if (pagamentiConChiusura) break;
        // Printed whole: the next close only books it.
        daTenere.fermo = StampaInSospeso::Fermo::stampataTutta;
        daTenere.comandi.clear();
        tieniStampa(daTenere);
        break;
    case EsitoStampa::Stato::nonStampato:
        liberaScontrino();
        ShowMsg(esito.annullato ? messaggioScontrinoAnnullato : messaggioScontrinoNonStampato(), stileMsg::errore,
                vista_.finestraVendita());
        break;
    case EsitoStampa::Stato::inSospeso:
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, vista_.finestraVendita());
        break;
    }
    pannello_.abilitaChiusura(true);
    return false;
}


bool ChiusuraScontrino::scontrinoInDiretta()
{
    try {
        return rifiutatoConScontrinoInDiretta(condiviso_, condiviso_.annoLavoro, condiviso_.numeroDocumento,
                                              vista_.finestraVendita());
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return true;
    }
}

bool ChiusuraScontrino::stampaNonFiscale()
{
    // The copy of the previous receipt is journaled as such: held in part, nothing else reaches the
    // printer until it is ended.
    StampaInSospeso copia;
    copia.documento = documentoInSospeso::copia;
    copia.anno = condiviso_.annoLavoro;
    copia.numero = condiviso_.numeroDocumento;
    return ::stampaConRiprova(condiviso_, stampanti(), copia, [&] { return stampaUnaVolta(false); }).stampato();
}

bool ChiusuraScontrino::stampaInSospeso() const
{
    try {
        return leggiStampaInSospeso(condiviso_).has_value();
    } catch (const db::ErroreDatabase&) {
        return false;
    }
}

std::optional<StampaInSospeso> ChiusuraScontrino::documentoInSospeso()
{
    std::optional<StampaInSospeso> sospesa;
    if (!leggiSospesa(sospesa)) return std::nullopt;
    return sospesa;
}

bool ChiusuraScontrino::chiudiDopoChiusuraForzata(const StampaInSospeso& tenuta)
{
    // The lines of a removal the printer took go; those of one it never took stay, as on the paper.
    if (rimozioneSeguita_ && !rimozioneSeguita_()) return false;
    std::optional<StampaInSospeso> sospesa;
    if (!leggiSospesa(sospesa) || !sospesa) return false;
    // Whatever the panel or the entry box holds of a receipt no payment reached never reached the printer,
    // which took the rest in cash: the booking pays what it ended so.
    if (senzaChiusuraDRAVENOL(tenuta)) {
        tasti_.azzeraPagamenti();
        vista_.impostaTestoImmissione({});
    }
    return registraChiusura(sospesa->statoRiga, false);
}

bool ChiusuraScontrino::risolviFermoInDiretta()
{
    std::optional<StampaInSospeso> sospesa;
    if (!leggiSospesa(sospesa)) return false;
    const bool ignoto = sospesa
        && (sospesa->fermo == StampaInSospeso::Fermo::ignoto || sospesa->fermo == StampaInSospeso::Fermo::alComando);
    if (!ignoto || !senzaChiusuraDRAVENOL(*sospesa) || condiviso_.tipoStampante != TipoStampante::xonXoffDravenol)
        return true;
    // The door's retry asks the operator where the printer stands and sends what its table says; the receipt
    // then waits for the closing part its payment composes.
    orvi_.ricomincia();
    DispositivoFiscale::cassa().riprendi(condiviso_, *sospesa, true, stampanti());
    std::optional<StampaInSospeso> ora;
    return leggiSospesa(ora) && (!ora || chiusuraDaComporreDRAVENOL(*ora));
}

bool ChiusuraScontrino::attendeLaChiusura()
{
    std::optional<StampaInSospeso> ora;
    return leggiSospesa(ora) && ora && ora->attendeLaChiusura();
}

bool ChiusuraScontrino::liberaSeNonPiuTenuto(const std::optional<StampaInSospeso>& tenuta)
{
    std::optional<StampaInSospeso> ora;
    if (!tenuta || tenuta->documento != documentoInSospeso::scontrino || !documentoCorrente(condiviso_, *tenuta)
        || !leggiSospesa(ora) || ora)
        return false;
    liberaScontrino();
    return true;
}

StampantiVendita ChiusuraScontrino::stampanti() { return {pannello_.driverDitron(), vista_.finestraVendita()}; }

EsitoStampa ChiusuraScontrino::stampaUnaVolta(bool fiscale)
{
    const StatoCondiviso& c = condiviso_;
    QString codiceIvaCorrente = scrittura_.stato().ultimoCodiceIva;
    // Every attempt asks the device again: it may have been switched on or plugged in meanwhile.
    orvi_.ricomincia();
    try {
        if (!fiscale) return ::stampaNonFiscale(c, vendita_, scrittura_.movimenti(), stampanti());
        const EsitoStampa esito =
            stampaScontrinoFiscale(c, vendita_, scrittura_.movimenti(), stampanti(), codiceIvaCorrente);
        // Its drawer opened: however the receipt goes on, freed and printed anew too, it opens no other.
        if (esito.cassettoAperto) vendita_.cassettoDelloScontrino = {c.annoLavoro, c.numeroDocumento};
        return esito;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere le righe dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return EsitoStampa::nulla();
    }
}

EsitoStampa ChiusuraScontrino::stampaConRiprova(bool fiscale, const std::optional<StampaInSospeso>& sospesa,
                                                const StampaInSospeso& daTenere)
{
    // A held document goes on from what it kept, never from the receipt composed again.
    return ::stampaConRiprova(condiviso_, stampanti(), daTenere, [&] {
        if (!sospesa) return stampaUnaVolta(fiscale);
        orvi_.ricomincia();
        return DispositivoFiscale::cassa().riprendi(condiviso_, *sospesa, true, stampanti());
    });
}

// The payment lines of the panel, and the points lines, in place of any a failed close left.
bool ChiusuraScontrino::registraPagamenti()
{
    try {
        if (!leggiPagamenti()) return false;
        GruppoRighe gruppo(scrittura_);
        sostituisciPagamenti(importiDelPannello());
        gruppo.conferma();
        return true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare i pagamenti dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
}

ChiusuraScontrino::ImportiPagamento ChiusuraScontrino::importiDelPannello() const
{
    return {tasti_.totaleConto(),
            tasti_.importo(CasellaPagamento::ticket),
            tasti_.importo(CasellaPagamento::carta),
            tasti_.importo(CasellaPagamento::bancomat),
            tasti_.importo(CasellaPagamento::contanti),
            tasti_.importo(CasellaPagamento::resto)};
}

void ChiusuraScontrino::sostituisciPagamenti(const ImportiPagamento& importi, bool aZero)
{
    const StatoCondiviso& c = condiviso_;
    scrittura_.movimenti().togliPagamenti(datiCassa(c), c.annoLavoro, c.numeroDocumento);
    scriviPagamenti(importi, aZero);
    // A pre-bill or a non-fiscal receipt earns points as a fiscal one does.
    if (punti_.registraPunti) punti_.registraPunti();
}

// The panel's amounts against the receipt total. With nothing entered the amount typed, or else the
// amount still due, is taken as contanti; a total of nothing leaves nothing to take.
bool ChiusuraScontrino::leggiPagamenti()
{
    const Valuta totale = tasti_.totaleConto();
    pannello_.impostaCasellaPagamento(CasellaPagamento::totale, formattaImporto(totale));
    for (int passo = 0;; ++passo) {
        for (const CasellaPagamento casella : pagamenti)
            pannello_.impostaCasellaPagamento(casella, formattaImporto(tasti_.importo(casella)));
        const Valuta pagato = tasti_.pagato();
        pannello_.impostaCasellaPagamento(CasellaPagamento::resto, formattaImporto(pagato - totale));
        if (pagato != Valuta()) break;
        // A refused typed amount leaves the box empty: the next pass takes the amount due.
        if (totale == Valuta() || passo == 2) {
            ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
            return false;
        }
        tasti_.pagaImporto(CasellaPagamento::contanti);
    }
    if (totale < Valuta()) {
        ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    if (tasti_.importo(CasellaPagamento::resto) < Valuta()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Il totale pagamento è inferiore al totale scontrino..."),
                stileMsg::errore, vista_.finestraVendita());
        pannello_.impostaCasellaPagamento(CasellaPagamento::resto, {});
        pannello_.impostaCasellaPagamento(CasellaPagamento::contanti, {});
        return false;
    }
    return true;
}

void ChiusuraScontrino::scriviPagamenti(const ImportiPagamento& importi, bool aZero)
{
    const struct {
        int tipo;
        const char* codice;
        const char* descrizione;
        Valuta importo;
    } righe[] = {
        {tipoRecord::totale, "TOTALE", "== TOTALE ==", importi.totale},
        {tipoRecord::ticket, "TICKETS", "== TICKETS ==", importi.ticket},
        {tipoRecord::carta, "CARTA CRED.", "== CARTA CREDITO ==", importi.carta},
        {tipoRecord::bancomat, "BANCOMAT", "== BANCOMAT ==", importi.bancomat},
        {tipoRecord::contanti, "CONTANTI", "== CONTANTI ==", importi.contanti},
        {tipoRecord::resto, "RESTO", "== RESTO ==", importi.resto},
    };
    const QString testoTotale = formattaImporto(importi.totale);
    for (const auto& r : righe) {
        const bool dovuta = aZero && (r.tipo == tipoRecord::totale || r.tipo == tipoRecord::contanti);
        if (r.importo == Valuta() && !dovuta) continue;
        RigaCorrente riga;
        riga.tipoRecordCorrente = r.tipo;
        riga.codiceCorrente = QString::fromLatin1(r.codice).leftJustified(13);
        riga.descrizioneCorrente = QString::fromLatin1(r.descrizione);
        riga.importoCorrente = r.importo;
        riga.quantitaCorrente = 1;
        riga.repartoCorrente = 0;
        scrittura_.movim(riga);
        if (r.tipo == tipoRecord::totale) pannello_.impostaTitoloTotali(testoTotale);
        if (r.tipo == tipoRecord::resto) pannello_.impostaRestoUltimo(formattaImporto(r.importo));
    }
}

// Everything the printed receipt books, its marks, the end of its print and the end of the receipt,
// together; then the next receipt on screen. False when nothing could be stored (told).
bool ChiusuraScontrino::registraChiusura(const QString& statoRiga, bool conPagamenti)
{
    const StatoCondiviso& c = condiviso_;
    const QString premessa = QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.\n");
    TotaliCassa totali;
    std::optional<ScontrinoTagliato> tagliato;
    QList<RigaMovimento> rimesse;
    try {
        const QSqlDatabase dati = datiCassa(c);
        tagliato = tagliatoDallaChiusura(dati);
        GruppoRighe gruppo(scrittura_);
        TabellaMovimenti& movimenti = scrittura_.movimenti();
        if (tagliato) {
            // The lines go from the receipt and from its running total, which the points are counted on; a
            // close that fails puts them back on the total.
            for (const RigaMovimento& tolta : tagliato->tolte) {
                movimenti.elimina(dati, c.annoLavoro, c.numeroDocumento, tolta.bns);
                vista_.aggiornaTotaliRiga(0, -tolta.totrig, {});
                rimesse << tolta;
            }
            // The forced close paid what the printer held in cash.
            const Valuta stampato = tagliato->stampato;
            sostituisciPagamenti({stampato, {}, {}, {}, stampato, {}}, stampato == Valuta());
        } else if (conPagamenti) {
            sostituisciPagamenti(importiDelPannello());
        }
        if (!vendita_.tesseraScontrino.trimmed().isEmpty())
            movimenti.assegnaTessera(dati, c.annoLavoro, c.numeroDocumento, vendita_.tesseraScontrino);
        registraScontrino(movimenti.righeDaRegistrare(dati, c.annoLavoro, c.numeroDocumento));
        movimenti.chiudiRighe(dati, c.annoLavoro, c.numeroDocumento, statoRiga, orologio().oggi());
        diarioStampe::togliNellaTransazione(dati, c.annoLavoro, c.numeroDocumento);
        totali = fine_.registraFine(dati);
        gruppo.conferma();
    } catch (const db::ErroreDatabase& errore) {
        for (const RigaMovimento& rimessa : rimesse) vista_.aggiornaTotaliRiga(0, rimessa.totrig, {});
        ShowMsg(messaggioErroreDatabase(errore, premessa), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    // Closed and stored: a next receipt that cannot be read is told, the close stands.
    try {
        fine_.preparaProssimo(totali);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, premessa), stileMsg::errore, vista_.finestraVendita());
    }
    if (tagliato && !tagliato->tolte.isEmpty())
        ShowMsg(messaggioRigheTolte(tagliato->tolte), stileMsg::errore, vista_.finestraVendita());
    return true;
}

std::optional<ScontrinoTagliato> ChiusuraScontrino::tagliatoDallaChiusura(const QSqlDatabase& dati)
{
    const StatoCondiviso& c = condiviso_;
    const std::optional<StampaInSospeso> stampata = leggiStampaInSospeso(dati, c.annoLavoro, c.numeroDocumento);
    if (!stampata || !stampata->stampataTutta() || stampata->statoRiga != statoRigaFiscale
        || (stampata->tagliati.isEmpty() && !senzaChiusuraDRAVENOL(*stampata)))
        return std::nullopt;
    const TipoStampante tipo = stampata->tipo == TipoStampante::nessuna ? c.tipoStampante : stampata->tipo;
    const QList<RigaMovimento> righe = scrittura_.movimenti().righeDocumento(dati, c.annoLavoro, c.numeroDocumento);
    // A receipt printed while selling that the forced close ended, every live line taken, before its closing
    // part went: the printer ended it at its live lines, in cash.
    if (stampata->tagliati.isEmpty()) return chiusoSenzaChiusuraDRAVENOL(righe);
    return scontrinoTagliato(tipo, stampata->intero, stampata->tagliati, righe, senzaChiusuraDRAVENOL(*stampata));
}

// Points, stock and takings of the receipt's stored lines, the payment lines included.
void ChiusuraScontrino::registraScontrino(const QList<RigaMovimento>& righe)
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase dati = datiCassa(c);
    if (punti_.accreditaPunti) punti_.accreditaPunti(righe);

    QMap<QString, double> uscite;
    QMap<int, IncassoReparto> reparti;
    int scontrini = 0;
    Valuta incasso;
    for (const RigaMovimento& riga : righe) {
        // A void carries a negative quantity and amount, and so gives back what it voids.
        if (riga.tiporecord == tipoRecord::articolo) uscite[riga.eanrig] += riga.quantita;
        if (riga.tiporecord == tipoRecord::articolo || riga.tiporecord == tipoRecord::reparto) {
            IncassoReparto& reparto = reparti[riga.codrep];
            reparto.incasso += riga.totrig;
            reparto.quantita += riga.quantita;
        }
        if (riga.tiporecord == tipoRecord::totale) {
            ++scontrini;
            incasso += riga.totrig;
        }
    }
    for (auto u = uscite.cbegin(); u != uscite.cend(); ++u) articoli_.registraUscita(dati, u.key(), u.value());
    for (auto r = reparti.cbegin(); r != reparti.cend(); ++r)
        incassi_.aggiungiReparto(dati, r.key(), r.value().incasso, r.value().quantita);
    if (scontrini > 0) incassi_.aggiungiOperatore(dati, c.codOperatore, scontrini, incasso);
}

void ChiusuraScontrino::liberaScontrino()
{
    for (const CasellaPagamento casella : pagamenti) pannello_.impostaCasellaPagamento(casella, {});
    pannello_.impostaCasellaPagamento(CasellaPagamento::resto, {});
    const StatoCondiviso& c = condiviso_;
    std::optional<int> ultima;
    try {
        const QSqlDatabase dati = datiCassa(c);
        db::Transazione transazione(dati);
        TabellaMovimenti& movimenti = scrittura_.movimenti();
        movimenti.togliPagamenti(dati, c.annoLavoro, c.numeroDocumento);
        diarioStampe::togliNellaTransazione(dati, c.annoLavoro, c.numeroDocumento);
        const int rimasta = movimenti.ultimaRiga(dati, c.annoLavoro, c.numeroDocumento);
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT dei pagamenti tolti non riuscito"));
        ultima = rimasta;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare i pagamenti dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
    }
    if (ultima)
        scrittura_.suUltimaRiga(*ultima);
    else
        vista_.mostraRigheScontrino();
}

void ChiusuraScontrino::tieniStampa(const StampaInSospeso& stampa)
{
    try {
        salvaStampaInSospeso(datiCassa(condiviso_), stampa);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
    }
}

QString messaggioScontrinoNonStampato()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto...");
}
