/*
 * Finds, computes, writes and removes the discount on a whole receipt, by percent or by value. The
 * free functions work on the stored lines: they sum the base, recover the percent of an existing
 * line and recompute its amount. The class handles the key presses and the automatic discount,
 * taking the figure from the rules valid today or from the entry box. `scriviRigaSconto` is the
 * common writer, which the article discounts use as well; it borrows the line in preparation and
 * puts it back. The percent's base is the sum of stored lines, while the tiers are chosen by the
 * running total.
 */
#include "sale/scontoTotale.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "sale/cancellazioneRiga.h"
#include "sale/controlloImporto.h"
#include "sale/regolePromozioni.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/valoriMemorizzati.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <cmath>

namespace {

// Together with the record kind these codes pick the discount line out of the receipt. Writing and
// searching have to use the same pair, or a written discount is not found again.
const QString scontoTotalePerc = QStringLiteral("TP");
const QString scontoTotaleVal = QStringLiteral("TV");
// Captions of the total discount keys, which their lines carry as code.
const QString captionScontoVal2 = QStringLiteral("Sconto €");
const QString captionScontoPerc2 = QStringLiteral("Sconto %");

bool immissioneVuota(const VistaVendita& vista) { return vista.testoImmissione().trimmed().isEmpty(); }

}  // namespace

// Answers from the stored lines and not from the flag in `StatoVendita`, which is why
// `scontoPercentuale` can use it to confirm a write. It covers the percent discount; the value one
// has its own function below.
bool esisteScontoTotale(const QSqlDatabase& dati, int anno, int numero)
{
    return TabellaMovimenti()
        .rigaSconto(dati, anno, numero, tipoRecord::scontoTotalePerc, scontoTotalePerc)
        .has_value();
}

// The base of the percent discount. With lines of 10.00 and 4.00, the second under an offer, it
// gives 10.00 when `escludiOfferte` is set and 14.00 otherwise. A receipt without such lines gives
// 0.
Valuta sommaRigheVendita(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero,
                         bool escludiOfferte)
{
    Valuta somma;
    for (const TotaleRiga& riga : movimenti.totaliVendita(dati, anno, numero)) {
        if (escludiOfferte && riga.codofferta > 0) continue;
        somma += riga.totrig;
    }
    return somma;
}

// Tries three sources from the most to the least exact: the stored percent, the one in the
// description, and the ratio of amount to base. None means that there is no percent discount line;
// 0 means that there is one but no base to measure it on.
std::optional<double> percentualeScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno,
                                              int numero, bool escludiOfferte)
{
    const std::optional<TotaleRiga> sconto =
        movimenti.rigaSconto(dati, anno, numero, tipoRecord::scontoTotalePerc, scontoTotalePerc);
    if (!sconto) return std::nullopt;
    // The percent as it was typed: the description rounds it to two decimals.
    if (const std::optional<double> tenuta = movimenti.percentualeSconto(dati, anno, numero, sconto->bns))
        return *tenuta;
    // The keys write "SCONTO " and the percent; a customer's line names none.
    static const QRegularExpression descrizionePercentuale(QStringLiteral("^SCONTO\\s+([0-9.,]+)\\s*%"));
    // The pattern is anchored at the start and wants the percent sign: "SCONTO 12,50 %" yields
    // "12,50", while "SCONTO IN VALORE" does not match and falls through to the ratio.
    if (const std::optional<RigaCancellabile> riga = movimenti.riga(dati, anno, numero, sconto->bns)) {
        const QRegularExpressionMatch trovata = descrizionePercentuale.match(riga->descrizione.trimmed());
        if (trovata.hasMatch())
            if (const std::optional<double> percentuale = leggiNumero(trovata.captured(1))) return *percentuale;
    }
    const Valuta base = sommaRigheVendita(movimenti, dati, anno, numero, escludiOfferte);
    // Guards the division below.
    if (base == Valuta()) return 0.0;
    // The stored amount is negative, hence the sign change. The factor 10000 and the division by
    // 100 round the percent to two decimals: -5.00 on 40.00 gives 1250, so 12.5.
    return std::round(-sconto->totrig.toDouble() * 10000 / base.toDouble()) / 100;
}

bool esisteScontoTotaleValore(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero)
{
    return movimenti.rigaSconto(dati, anno, numero, tipoRecord::scontoTotaleValore, scontoTotaleVal).has_value();
}

// Returns the amount with the sign it is stored with, so callers must not negate it. Halves of a
// cent go away from zero: 0.25 at 10 percent is 0.025 and becomes -0.03, while 0.04 at 10 percent
// becomes 0.
Valuta importoScontoPercentuale(Valuta base, double percentuale)
{
    return -base.percentuale(percentuale).arrotondata(2, Arrotondamento::metaLontanoDaZero);
}

// Brings an existing percent line up to date after the other lines have changed, without adding
// one. The result is the difference and not the new amount: if the line held -2.00 and the lines
// now sum to 30.00 at 10 percent, the line becomes -3.00 and the variation is -1.00. None when the
// receipt has no such line, and then nothing is touched.
std::optional<VariazioneScontoTotale> ricalcolaScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati,
                                                            int anno, int numero, double percentuale,
                                                            bool escludiOfferte)
{
    const std::optional<TotaleRiga> riga =
        movimenti.rigaSconto(dati, anno, numero, tipoRecord::scontoTotalePerc, scontoTotalePerc);
    if (!riga) return std::nullopt;
    const Valuta importo =
        importoScontoPercentuale(sommaRigheVendita(movimenti, dati, anno, numero, escludiOfferte), percentuale);
    // A changed discount changes what a failed close stored: the receipt is unpaid again.
    movimenti.togliPagamenti(dati, anno, numero);
    movimenti.aggiornaImporto(dati, anno, numero, riga->bns, importo);
    // Saved along with the amount because `percentualeScontoTotale` trusts the stored percent
    // before anything else.
    movimenti.aggiornaPercentualeSconto(dati, anno, numero, riga->bns, percentuale);
    return VariazioneScontoTotale{importo - riga->totrig, riga->codofferta != 0};
}

// Returns the number of the new line, or none when `movim` added no line. Callers arm their keys
// on this answer, so a failed write must not look like a number.
std::optional<int> scriviRigaSconto(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                    const RigaSconto& sconto)
{
    // The discount passes through the same fields as an article, so the article in preparation is
    // copied first. The discount type lives in the shared state and needs a copy of its own.
    const RigaCorrente salvata = vendita.riga;
    const QString tipoScontoSalvato = condiviso.tipoScontoCorrente;
    const QSqlDatabase dati = datiCassa(condiviso);
    // Has to be read before `movim`: the comparison at the end is what shows that a line was
    // added.
    const int prima = scrittura.movimenti().ultimaRiga(dati, condiviso.annoLavoro, condiviso.numeroDocumento);

    RigaCorrente riga = salvata;
    riga.tipoRecordCorrente = sconto.tipoRecord;
    condiviso.tipoScontoCorrente = sconto.tipoSconto;
    // With one piece the unit amount is also the amount of the whole line.
    riga.quantitaCorrente = 1;
    riga.repartoCorrente = 1;
    riga.descrizioneCorrente = sconto.descrizione;
    // The code is cut to 13 characters.
    riga.codiceCorrente = sconto.codice.left(13);
    riga.importoCorrente = sconto.importo;
    // Without this, a discount on the total would carry the offer of whatever article was entered
    // last.
    if (!sconto.conOfferta) {
        riga.codiceOffertaCorrente = 0;
        riga.descrizioneOfferta.clear();
    }
    // A discount belongs to no article kind and weighs nothing, whatever the last article was.
    riga.tipoArticoloCorrente = 0;
    riga.escludiPuntiCorrente = 0;
    riga.pesoBilancia = 0;
    riga.valoreNominale = sconto.valoreNominale;
    riga.percentualeSconto = sconto.percentuale;

    // The line in preparation is the one it was, but for its nominal value.
    const auto ripristino = qScopeGuard([&] {
        // Runs on every way out from here, also when `movim` throws, so the flag cannot stay
        // raised for the next article. It is therefore set up before the flag is raised.
        scrittura.stato().rigaSenzaQuantita = false;
        vendita.riga = salvata;
        vendita.riga.valoreNominale = {};
        vendita.riga.percentualeSconto.reset();
        condiviso.tipoScontoCorrente = tipoScontoSalvato;
    });
    scrittura.stato().rigaSenzaQuantita = true;
    scrittura.movim(riga);
    const int dopo = scrittura.movimenti().ultimaRiga(dati, condiviso.annoLavoro, condiviso.numeroDocumento);
    // With 4 lines before, a last line of 5 returns 5; if it is still 4, nothing was written and
    // the answer is none.
    return dopo > prima ? std::optional(dopo) : std::nullopt;
}

// Takes out dots and leaves a comma in place. The percent keys build their descriptions with this
// text, and `percentualeScontoTotale` may have to read the number back from the one on the total.
QString testoPercentuale(double percentuale)
{
    return formattaPercentuale(percentuale).remove(QLatin1Char('.'));
}

// The percent is no parameter: it is taken from `vendita.percentualeSconto`, which the caller must
// set first. Nothing is returned, so a caller that needs to know whether the line exists has to
// look it up.
void scriviScontoPercentualeTotale(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                   const QString& descrizione, const QString& codice)
{
    const Valuta base = sommaRigheVendita(scrittura.movimenti(), datiCassa(condiviso), condiviso.annoLavoro,
                                          condiviso.numeroDocumento, vendita.regole.offerteEscluseDaSconto);
    RigaSconto sconto;
    sconto.tipoRecord = tipoRecord::scontoTotalePerc;
    sconto.tipoSconto = scontoTotalePerc;
    sconto.descrizione = descrizione;
    sconto.codice = codice;
    sconto.importo = importoScontoPercentuale(base, vendita.percentualeSconto);
    // The percent goes with the line unrounded, as the description may show fewer decimals.
    sconto.percentuale = vendita.percentualeSconto;
    scriviRigaSconto(condiviso, scrittura, vendita, sconto);
}

ScontoTotale::ScontoTotale(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                           CancellazioneRiga& cancellazione, VistaVendita& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , cancellazione_(cancellazione)
    , vista_(vista)
{}

QSqlDatabase ScontoTotale::dati() const { return datiCassa(condiviso_); }

// A press with the discount in force removes it before any authorisation is asked. Otherwise the
// amount is the rule's threshold, used here as a fixed discount, or the typed one when the
// threshold is zero.
void ScontoTotale::scontoVal2(DisplayStampante& display, const std::function<bool()>& autorizza)
{
    if (vendita_.scontoTotaleValApplicato) {
        togliScontoTotale(tipoRecord::scontoTotaleValore, display);
        vendita_.scontoTotaleValApplicato = false;
        finePressione();
        return;
    }
    if (!autorizza()) {
        vista_.riprendiImmissione();
        return;
    }
    try {
        // The rules are read again at the press, so changed rules and the current date count
        // without reopening the sale.
        leggiRegoleScontoTotale(dati(), orologio().oggi(), vendita_.regole);
        const std::optional<RegolaScontoTotale> regola =
            leggiRegolaScontoTotale(dati(), regolaTotaleVal, orologio().oggi());
        // A rule out of its dates writes nothing; the key is out of use until it is valid again.
        if (!regola || !applicabile(regolaValoreRegolaVendita, regola->soglia, vista_.finestraVendita())) return;
        Valuta valore = Valuta::daDouble(regola->soglia);
        if (valore == Valuta()) {
            if (immissioneVuota(vista_)) {
                ShowMsg(QStringLiteral("Prima devi indicare l'importo dello sconto..."), stileMsg::informazione,
                        vista_.finestraVendita());
                return;
            }
            const std::optional<Valuta> importo = controllaImporto(vista_, true, condiviso_.importoMassimo);
            if (!importo) {
                vista_.attivaImmissione();
                return;
            }
            valore = *importo;
        }
        RigaSconto sconto;
        sconto.tipoRecord = tipoRecord::scontoTotaleValore;
        sconto.tipoSconto = scontoTotaleVal;
        sconto.descrizione = QStringLiteral("SCONTO IN VALORE");
        sconto.codice = captionScontoVal2;
        sconto.importo = -valore;
        // The total before the discount, read while the new line is not yet part of it: 50.00 for
        // a discount of 5.00 on a receipt of 50.00.
        sconto.valoreNominale = vendita_.totali.totale();
        if (scriviRigaSconto(condiviso_, scrittura_, vendita_, sconto)) vendita_.scontoTotaleValApplicato = true;
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
    // Also reached after a database error, once the operator has been told.
    finePressione();
}

void ScontoTotale::scontoPerc2(DisplayStampante& display, const std::function<bool()>& autorizza)
{
    if (vendita_.scontoTotalePercApplicato) {
        togliScontoTotale(tipoRecord::scontoTotalePerc, display);
        vendita_.scontoTotalePercApplicato = false;
        // The receipt keeps no percent off its total: its points count on the full amounts again.
        vendita_.percentualeSconto = 0;
        finePressione();
        return;
    }
    scontoPercentuale(false, autorizza);
}

// True means that the automatic discount is switched on, not that a line was written: no tier may
// have been reached, or the authorisation may have been refused. False also covers a rule that
// could not be read.
bool ScontoTotale::applicaScontoAutomatico(const std::function<bool()>& autorizza)
{
    try {
        const std::optional<RegolaScontoTotale> scaglioni =
            leggiRegolaScontoTotale(dati(), regolaTotaleScaglioni, orologio().oggi());
        if (!scaglioni || scaglioni->scontoAutomatico != 1) return false;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    // A line already in force stays as it is.
    if (!vendita_.scontoTotalePercApplicato) scontoPercentuale(true, autorizza);
    return true;
}

// Rule 2's fixed percent, else the last tier of rule 7 the receipt total reaches; 0 when a percent is
// to be typed (in automatic mode: none applies); none when neither rule is valid or the percent or a
// threshold it is chosen by lies outside its kind (the operator has then been told).
std::optional<double> ScontoTotale::percentualeRegole()
{
    // One date serves both rules, so a change of day between the two reads cannot mix them.
    const QDate oggi = orologio().oggi();
    QWidget* finestra = vista_.finestraVendita();
    const std::optional<RegolaScontoTotale> fisso = leggiRegolaScontoTotale(dati(), regolaTotalePerc, oggi);
    // A fixed percent of zero is a valid rule that names no percent, so the tiers get their turn.
    if (fisso && fisso->soglia != 0) {
        if (!applicabile(regolaPercentualeRegolaVendita, fisso->soglia, finestra)) return std::nullopt;
        return fisso->soglia;
    }
    const std::optional<RegolaScontoTotale> scaglioni = leggiRegolaScontoTotale(dati(), regolaTotaleScaglioni, oggi);
    if (!fisso && !scaglioni) return std::nullopt;
    double percentuale = 0;
    if (scaglioni) {
        const Valuta totale = vendita_.totali.totale();
        // With thresholds 50 and 100 for 5 and 10 percent, a total of 70 gives 5 and one of 120
        // gives 10. The last reached tier in table order wins, not the highest, so the thresholds
        // are expected to rise.
        for (size_t k = 0; k < scaglioni->soglie.size(); ++k) {
            // A zero threshold is an unused tier; without this skip, any total from 0 up would
            // reach it and take its percent.
            if (scaglioni->soglie[k] == 0) continue;
            // Thresholds above the total are checked as well, so one bad tier stops the discount
            // even if it would not have been chosen.
            if (!applicabile(regolaValoreRegolaVendita, scaglioni->soglie[k], finestra)) return std::nullopt;
            if (totale >= Valuta::daDouble(scaglioni->soglie[k])) percentuale = scaglioni->sconti[k];
        }
        if (!applicabile(regolaScaglioneRegolaVendita, percentuale, finestra)) return std::nullopt;
    }
    return percentuale;
}

// Shared by the key and the automatic discount. They differ when the rules give 0: the key then
// asks for a typed percent, while the automatic mode ends quietly without a message.
void ScontoTotale::scontoPercentuale(bool automatico, const std::function<bool()>& autorizza)
{
    if (!autorizza()) {
        vista_.riprendiImmissione();
        return;
    }
    try {
        leggiRegoleScontoTotale(dati(), orologio().oggi(), vendita_.regole);
        const std::optional<double> regole = percentualeRegole();
        if (!regole) return;
        double percentuale = *regole;
        if (percentuale == 0 && automatico) return;
        if (percentuale == 0) {
            // A typed zero counts as nothing typed and gets the same message.
            if (immissioneVuota(vista_) || leggiPercentualeDigitata(vista_.testoImmissione()) == 0.0) {
                ShowMsg(QStringLiteral("Prima devi inserire la percentuale di sconto da applicare..."),
                        stileMsg::informazione, vista_.finestraVendita());
                return;
            }
            const std::optional<Valuta> digitata = controllaImporto(vista_, false, condiviso_.importoMassimo);
            if (!digitata) {
                vista_.attivaImmissione();
                return;
            }
            percentuale = digitata->toDouble();
            if (percentuale >= 100) {
                ShowMsg(QStringLiteral("La percentuale dello sconto deve essere inferiore al 100% ..."),
                        stileMsg::informazione, vista_.finestraVendita());
                return;
            }
        }
        // A discount that takes off no cent could be stored but never printed.
        const Valuta base = sommaRigheVendita(scrittura_.movimenti(), dati(), condiviso_.annoLavoro,
                                              condiviso_.numeroDocumento, vendita_.regole.offerteEscluseDaSconto);
        if (base != Valuta() && importoScontoPercentuale(base, percentuale) == Valuta()) {
            ShowMsg(messaggioScontoNullo, stileMsg::errore, vista_.finestraVendita());
            finePressione();
            return;
        }
        // The percent must be in the sale state before the write, since
        // `scriviScontoPercentualeTotale` reads it there. The former one is kept to be put back if
        // no line turns up.
        const double precedente = vendita_.percentualeSconto;
        vendita_.percentualeSconto = percentuale;
        scriviScontoPercentualeTotale(condiviso_, scrittura_, vendita_,
                                      QStringLiteral("SCONTO ") + testoPercentuale(percentuale) + QStringLiteral(" %"),
                                      captionScontoPerc2);
        // Looks in the table for the line, so flag and percent follow what is stored.
        if (esisteScontoTotale(dati(), condiviso_.annoLavoro, condiviso_.numeroDocumento))
            vendita_.scontoTotalePercApplicato = true;
        else
            vendita_.percentualeSconto = precedente;
    } catch (const db::ErroreDatabase& errore) {
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
    }
    finePressione();
}

// Any kind other than the percent one is taken as the value discount. The line is looked up at the
// time of removal, so no number has to be remembered as for the article discounts; if none is
// found, nothing is removed.
void ScontoTotale::togliScontoTotale(int tipo, DisplayStampante& display)
{
    const StatoCondiviso& c = condiviso_;
    try {
        const QString tipoSconto = tipo == tipoRecord::scontoTotalePerc ? scontoTotalePerc : scontoTotaleVal;
        const std::optional<TotaleRiga> riga =
            scrittura_.movimenti().ultimaRigaSconto(dati(), c.annoLavoro, c.numeroDocumento, tipo, tipoSconto);
        if (riga) cancellazione_.togliRiga(riga->bns, display);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile cancellare la riga dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
    }
}

// Unlike its namesake for the article discounts, this leaves the state of the keys alone and
// resets just the entry box.
void ScontoTotale::finePressione()
{
    vista_.impostaTestoImmissione({});
    vista_.attivaImmissione();
}
