/*
 * Adds a discount or a voucher after the receipt's last line, and takes an article discount back
 * when its key is pressed again. A press on a discount key goes through `iniziaPressione`, which
 * undoes the earlier line or lets the press go on. The amount then comes from the sale rules or,
 * when the rule is zero, from the entry box; `scriviRigaSconto` writes it as a negative line and
 * `finePressione` resets keys and box. Two presses are linked by an armed flag and a line number
 * in `StatoVendita`, which have to change together.
 */
#include "sale/scontiArticolo.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "sale/cancellazioneRiga.h"
#include "sale/controlloImporto.h"
#include "sale/scontoTotale.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/valoriMemorizzati.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

namespace {

const QString scontoValore = QStringLiteral("AV");
const QString scontoPercentuale = QStringLiteral("AP");
// Codes of the lines: the captions of the value key on the total and of the percent key.
const QString captionScontoVal2 = QStringLiteral("Sconto €");
const QString captionScontoPerc1 = QStringLiteral("Sconto %");
// `togliRigaSconto` tells a voucher from a value discount by this text alone, as both lines share
// kind and discount type. Changing it here changes what the value key may remove.
const QString descrizioneBuono = QStringLiteral("BUONO SCONTO IN VALORE ");

bool immissioneVuota(const VistaVendita& vista) { return vista.testoImmissione().trimmed().isEmpty(); }

void avvisa(VistaVendita& vista, const QString& testo)
{
    ShowMsg(testo, stileMsg::informazione, vista.finestraVendita());
}

// An amount typed into the entry box, checked by `controllaImporto`; none when it was refused
// (the box is then empty and has the focus).
std::optional<double> numeroImmesso(VistaVendita& vista, bool centesimi, Valuta importoMassimo)
{
    const std::optional<Valuta> importo = controllaImporto(vista, centesimi, importoMassimo);
    if (!importo) {
        vista.attivaImmissione();
        return std::nullopt;
    }
    return importo->toDouble();
}

}  // namespace

// Keeps references and owns none of these objects, so the caller has to keep them alive as long as
// this one.
ScontiArticolo::ScontiArticolo(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                               CancellazioneRiga& cancellazione, VistaVendita& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , cancellazione_(cancellazione)
    , vista_(vista)
{}

// A pressed key takes its own line back (false: the press is done); otherwise the press goes on
// only on a discountable last line and with the operator's right or authorisation.
bool ScontiArticolo::iniziaPressione(bool& armato, int& riga, DisplayStampante& display,
                                     const std::function<bool()>& autorizza)
{
    // Taking a line back comes before the other checks, so it needs neither a discountable last
    // line nor the authorisation.
    if (armato) {
        togliRigaSconto(riga, display);
        armato = false;
        riga = 0;
        finePressione();
        return false;
    }
    if (!vendita_.rigaScontabile) return false;
    if (autorizza()) return true;
    vista_.riprendiImmissione();
    vista_.abilitaScontiArticolo();
    return false;
}

// Reads the last line afresh from the table, so the checks and the percent base rest on what is
// stored and not on the line in preparation. None when no such line can be read.
std::optional<RigaCancellabile> ScontiArticolo::ultimaRiga()
{
    const StatoCondiviso& c = condiviso_;
    return cancellazione_.riga(scrittura_.movimenti().ultimaRiga(datiCassa(c), c.annoLavoro, c.numeroDocumento));
}

// The discount has to stay below the last line's total: on a line of 5.00 a typed 4.99 passes and
// 5.00 is refused. A rule amount other than zero skips both the box and this check.
void ScontiArticolo::scontoVal1(DisplayStampante& display, const std::function<bool()>& autorizza)
{
    StatoVendita& v = vendita_;
    if (!iniziaPressione(v.scontoArticoloValArmato, v.rigaScontoArticoloVal, display, autorizza)) return;
    try {
        Valuta valore = v.regole.scontoArticoloVal;
        // Comes before the zero test, so a rule amount out of its range ends the press instead of
        // being written.
        if (!applicabile(regolaValoreRegolaVendita, valore.toDouble(), vista_.finestraVendita())) {
            vista_.abilitaScontiArticolo();
            return;
        }
        // A fixed value is applied without reading the entry box and without the check on the line.
        if (valore == Valuta()) {
            if (immissioneVuota(vista_)) {
                avvisa(vista_, QStringLiteral("Prima devi indicare l'importo dello sconto..."));
                vista_.abilitaScontiArticolo();
                return;
            }
            const std::optional<double> immesso = numeroImmesso(vista_, true, condiviso_.importoMassimo);
            // The box is already empty and focused after a refusal, so there is nothing left to
            // reset here.
            if (!immesso) return;
            valore = Valuta::daDouble(*immesso);
            const std::optional<RigaCancellabile> riga = ultimaRiga();
            if (!riga || valore >= riga->totrig) {
                avvisa(
                    vista_,
                    QStringLiteral("ATTENZIONE!!! Non puoi inserire uno sconto superiore al totale dell'articolo ..."));
                vista_.riprendiImmissione();
                vista_.abilitaScontiArticolo();
                return;
            }
        }
        RigaSconto sconto;
        sconto.tipoRecord = tipoRecord::scontoArticolo;
        sconto.tipoSconto = scontoValore;
        sconto.descrizione = QStringLiteral("SCONTO IN VALORE ART.");
        sconto.codice = captionScontoVal2;
        sconto.importo = -valore;
        sconto.conOfferta = true;
        // The key is armed only with the number of a line that was really written. Arming it
        // without one would make the next press a removal with nothing to remove.
        if (const std::optional<int> bns = scriviRigaSconto(condiviso_, scrittura_, v, sconto)) {
            v.scontoArticoloValArmato = true;
            v.rigaScontoArticoloVal = *bns;
        }
        finePressione();
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
}

void ScontiArticolo::scontoPerc1(DisplayStampante& display, const std::function<bool()>& autorizza)
{
    StatoVendita& v = vendita_;
    if (!iniziaPressione(v.scontoArticoloPercArmato, v.rigaScontoArticoloPerc, display, autorizza)) return;
    try {
        double percentuale = v.regole.scontoArticoloPerc;
        // The same order as for the value key: check the rule's percent first, then take zero to
        // mean that the operator types it.
        if (!applicabile(regolaPercentualeRegolaVendita, percentuale, vista_.finestraVendita())) {
            vista_.abilitaScontiArticolo();
            return;
        }
        if (percentuale == 0) {
            if (immissioneVuota(vista_)) {
                avvisa(vista_, QStringLiteral("Prima devi indicare la percentuale dello sconto..."));
                vista_.abilitaScontiArticolo();
                return;
            }
            const std::optional<double> immesso = numeroImmesso(vista_, false, condiviso_.importoMassimo);
            if (!immesso) return;
            percentuale = *immesso;
            // Equality is refused too: 99.5 goes on, while 100 would bring the article to nothing.
            if (percentuale >= 100) {
                avvisa(vista_, QStringLiteral("La percentuale dello sconto deve essere inferiore al 100%..."));
                vista_.abilitaScontiArticolo();
                return;
            }
        }
        // The base is the last line's own total, so a weighed line or a line of several pieces is
        // discounted on what it costs.
        const std::optional<RigaCancellabile> riga = ultimaRiga();
        if (!riga) return;
        RigaSconto sconto;
        sconto.tipoRecord = tipoRecord::scontoArticolo;
        sconto.tipoSconto = scontoPercentuale;
        sconto.descrizione = QStringLiteral("SCONTO ") + testoPercentuale(percentuale) + QStringLiteral(" % ART.");
        sconto.codice = captionScontoPerc1;
        // The result is already negative, so it is not negated again as the typed value is in
        // `scontoVal1`. A last line of 12.50 at 10 percent gives -1.25.
        sconto.importo = importoScontoPercentuale(riga->totrig, percentuale);
        // A discount that takes off no cent could be stored but never printed.
        if (sconto.importo == Valuta()) {
            ShowMsg(messaggioScontoNullo, stileMsg::errore, vista_.finestraVendita());
            vista_.abilitaScontiArticolo();
            vista_.impostaTestoImmissione({});
            vista_.attivaImmissione();
            return;
        }
        // Keeps the offer code and description of the line in preparation on the discount line;
        // `scriviRigaSconto` clears them otherwise.
        sconto.conOfferta = true;
        if (const std::optional<int> bns = scriviRigaSconto(condiviso_, scrittura_, v, sconto)) {
            v.scontoArticoloPercArmato = true;
            v.rigaScontoArticoloPerc = *bns;
        }
        finePressione();
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
}

// A voucher is no toggle: a second press writes a second voucher. It is measured against the whole
// receipt and not the last line, so it asks for no discountable line.
void ScontiArticolo::buonosco(const std::function<bool()>& autorizza)
{
    StatoVendita& v = vendita_;
    // The value key can no longer take its line away: the voucher stands between.
    v.scontoArticoloValArmato = false;
    v.rigaScontoArticoloVal = 0;
    vista_.abilitaScontiArticolo();
    if (!autorizza()) {
        vista_.riprendiImmissione();
        return;
    }
    try {
        if (immissioneVuota(vista_)) {
            avvisa(vista_, QStringLiteral("Prima devi indicare l'importo del Buono..."));
            return;
        }
        const std::optional<double> immesso = numeroImmesso(vista_, true, condiviso_.importoMassimo);
        if (!immesso) return;
        const Valuta valore = Valuta::daDouble(*immesso);
        const StatoCondiviso& c = condiviso_;
        // Only the number is needed here: 0 stands for a receipt without lines, which has nothing
        // to take a voucher from.
        const int righe = scrittura_.movimenti().ultimaRiga(datiCassa(c), c.annoLavoro, c.numeroDocumento);
        // A voucher never takes the receipt below 0.
        if (righe == 0 || v.totali.totale() - valore < Valuta()) {
            // A voucher equal to the total passes: 10.00 on a total of 10.00 leaves 0.00, while
            // 10.01 is refused.
            avvisa(vista_,
                   QStringLiteral(
                       "ATTENZIONE!!! Non puoi inserire uno Buono sconto superiore al totale della vendita ..."));
            vista_.riprendiImmissione();
            return;
        }
        RigaSconto sconto;
        sconto.tipoRecord = tipoRecord::scontoArticolo;
        sconto.tipoSconto = scontoValore;
        sconto.descrizione = descrizioneBuono;
        sconto.codice = captionScontoVal2;
        sconto.importo = -valore;
        sconto.conOfferta = true;
        // The line number is dropped because no key has to find the voucher again.
        scriviRigaSconto(condiviso_, scrittura_, v, sconto);
        finePressione();
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
}

void ScontiArticolo::togliRigaSconto(int bns, DisplayStampante& display)
{
    if (bns <= 1) return;
    try {
        // The line is read again before it is removed, because the remembered number may by now
        // belong to another line or to none. Kind, discount type and description must all fit. The
        // voucher text is compared without its trailing blank, so it matches whether or not the
        // stored description kept it.
        const std::optional<RigaCancellabile> riga = cancellazione_.riga(bns);
        const bool scontoArticolo = riga && riga->tiporecord == tipoRecord::scontoArticolo
            && (riga->tiposconto == scontoValore || riga->tiposconto == scontoPercentuale)
            && !riga->descrizione.startsWith(descrizioneBuono.trimmed());
        if (scontoArticolo) cancellazione_.togliRiga(bns, display);
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
}

// After a press that wrote or removed a line: the keys follow the new last line, the box is empty.
void ScontiArticolo::finePressione()
{
    // Has its own catch because `iniziaPressione` calls this outside the callers' try blocks. The
    // keys and the box are thus reset even when the last line cannot be checked.
    try {
        cancellazione_.verificaUltimaRiga();
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
    // Comes after `verificaUltimaRiga`, so that the keys are set from the state it leaves.
    vista_.abilitaScontiArticolo();
    vista_.impostaTestoImmissione({});
    vista_.attivaImmissione();
}
