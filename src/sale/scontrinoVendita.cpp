/*
 * Keeps the receipt in progress in step between the stored lines, the shared till state and the
 * screen. The number comes first: calcolaNumero leaves it in the shared state, and ricarica, the
 * discount restore and the recomputation find the lines by it and the working year. A reset clears
 * the recall flag and reads the discount rules again, both of which a later ricarica depends on.
 * The open or closed state passes through salvaStato, which skips the write when a caller has
 * already stored the same value.
 */
#include "sale/scontrinoVendita.h"

#include "platform/orologio.h"
#include "sale/numerazioneScontrino.h"
#include "sale/regolePromozioni.h"
#include "sale/righeScontrino.h"
#include "sale/scontoTotale.h"
#include "sale/scontriniRiportati.h"
#include "sale/statoVendita.h"
#include "sale/vistaScontrino.h"
#include "shell/chiusuraFiscale.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaUtenti.h"
#include "till/valoriNominati.h"

ScontrinoVendita::ScontrinoVendita(StatoCondiviso& condiviso, StatoVendita& vendita, VistaScontrino& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
{}

QSqlDatabase ScontrinoVendita::dati() const { return datiCassa(condiviso_); }

void ScontrinoVendita::calcolaNumero()
{
    StatoCondiviso& c = condiviso_;
    // A receipt left open in another year, or by no till, is found as the year's own.
    for (const ScontrinoRiportato& r : riportaScontriniAperti(dati(), c.annoLavoro, c.codiceAzienda))
        vista_.avvisaScontrinoRiportato(messaggioScontrinoRiportato(r));
    // Works on a copy: if the numbering throws, number, progressive and date in the shared state
    // stay as they were.
    NumeroScontrino numero{c.numeroDocumento, c.progressivoScontrino, c.dataDocumento};
    const EsitoNumerazione esito =
        calcolaNumeroScontrino(movimenti_, dati(), c.annoLavoro, c.codiceAzienda, orologio().oggi(), numero);
    c.numeroDocumento = numero.numeroDocumento;
    c.progressivoScontrino = numero.progressivoScontrino;
    c.dataDocumento = numero.dataDocumento;
    // The flag is only raised here; azzera does not lower it either, and while it is set
    // motivoUscitaNegata refuses the exit.
    if (esito.sospesoPresente) {
        vendita_.scontrinoSospesoPresente = true;
        vista_.segnalaScontrinoSospeso();
    }
    // Changes the state in memory only; the stored one follows at the next salvaStato, as in
    // ricarica.
    if (esito.scontrinoAperto) c.statoScontrinoCorrente = statoScontrino::aperto;
}

// Adds each stored line to the running totals without clearing them first, so a second call on the
// same receipt would count its lines twice.
void ScontrinoVendita::ricarica()
{
    StatoCondiviso& c = condiviso_;
    const RigheScontrino righe = leggiRigheScontrino(movimenti_, dati(), c.annoLavoro, c.numeroDocumento);
    for (const RigaTotali& riga : righe.perTotali)
        vista_.aggiornaTotaliRiga(riga.quantita, riga.importo, riga.offerta ? QStringLiteral("*") : QString());

    vendita_.finestra.ricarica(righe.numeroRighe);
    vista_.mostraRigheScontrino();

    // A receipt recalled for viewing, or one with no line, is not open.
    c.statoScontrinoCorrente =
        vendita_.richiamoUltimoScontrino || righe.numeroRighe == 0 ? statoScontrino::chiuso : statoScontrino::aperto;
    // With 3 lines and no recall the state stored is open and the next line number becomes 4; with
    // no line it is closed and the next number is 1.
    salvaStato();
    c.numeroRiga = righe.numeroRighe + 1;

    // Trimmed so that a card field holding only spaces counts as no card below.
    vendita_.tesseraScontrino = righe.tessera.trimmed();
    // The recalled receipt is closed: neither its discounts nor its card act again, as they would
    // recompute its lines.
    if (vendita_.richiamoUltimoScontrino) return;
    // Must come before the card: in the other order the stored percent would overwrite the one the
    // card's customer brings.
    ripristinaScontiTotale();
    if (!vendita_.tesseraScontrino.isEmpty()) vista_.associaTessera(vendita_.tesseraScontrino);
}

// The discounts on the total the stored lines hold are in force again, at the percent they were
// written with; a card attached afterwards puts its customer's percent in place.
void ScontrinoVendita::ripristinaScontiTotale()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    const std::optional<double> percentuale = percentualeScontoTotale(
        movimenti_, database, c.annoLavoro, c.numeroDocumento, vendita_.regole.offerteEscluseDaSconto);
    // Having the line decides, not the size of its percent; with no line the percent falls back to
    // 0.
    vendita_.scontoTotalePercApplicato = percentuale.has_value();
    vendita_.percentualeSconto = percentuale.value_or(0);
    vendita_.scontoTotaleValApplicato = esisteScontoTotaleValore(movimenti_, database, c.annoLavoro, c.numeroDocumento);
    vista_.mostraScontiTotale();
}

// Leaves the document number, progressive and date alone: those are calcolaNumero's.
void ScontrinoVendita::azzera()
{
    StatoCondiviso& c = condiviso_;
    vendita_.totali.azzeraPezziEPromozioni();
    vendita_.tesseraScontrino.clear();
    vendita_.stampaNomeCliente = false;
    vendita_.percentualeSconto = 0;
    vendita_.listinoScontrino = QStringLiteral("01");
    vendita_.riga.valoreNominale = {};
    vendita_.riga.descrizioneCorrente.clear();
    vendita_.riga.codiceCorrente.clear();
    vendita_.riga.codicePrecedente.clear();
    vendita_.riga.tipoRecordCorrente = tipoRecord::articolo;
    vendita_.riga.tipoRecordPrecedente = tipoRecord::articolo;
    vendita_.riga.importoCorrente = {};
    vendita_.riga.quantitaCorrente = 0;
    vendita_.puntiUsatiScontrino = 0;
    // A return mode left armed would negate the next receipt's first line.
    c.modoStorno = 0;
    vendita_.modoReso = false;
    vendita_.modoPrelievo = false;
    vendita_.modoVersamento = false;
    vendita_.modoFondo = false;
    vendita_.richiamoUltimoScontrino = false;
    vendita_.scontoArticoloPercArmato = false;
    vendita_.scontoArticoloValArmato = false;
    vendita_.rigaScontoArticoloPerc = 0;
    vendita_.rigaScontoArticoloVal = 0;
    vendita_.scontoTotalePercApplicato = false;
    vendita_.scontoTotaleValApplicato = false;
    // Read with today's date at each reset, so a till left running past midnight takes the new
    // day's rules.
    leggiRegoleScontoTotale(dati(), orologio().oggi(), vendita_.regole);
    c.statoScontrinoCorrente = statoScontrino::chiuso;
    salvaStato();
}

void ScontrinoVendita::salvaStato()
{
    const StatoCondiviso& c = condiviso_;
    // An empty statoRegistrato_ equals no state, so outside a StatoRegistrato's life each call
    // writes.
    if (statoRegistrato_ == c.statoScontrinoCorrente) return;
    salvaStatoScontrino(dati(), c.codiceAzienda, c.statoScontrinoCorrente);
    // Keeps the remembered value true while the guard lives. If it holds closed, azzera writes
    // nothing; a reload that finds lines then writes open and remembers that.
    if (statoRegistrato_) statoRegistrato_ = c.statoScontrinoCorrente;
}

ScontrinoVendita::StatoRegistrato::StatoRegistrato(ScontrinoVendita& scontrino, const QString& stato)
    : scontrino_(scontrino)
{
    scontrino_.statoRegistrato_ = stato;
}

// Empties the value instead of putting an earlier one back, so two guards on one receipt must not
// be nested.
ScontrinoVendita::StatoRegistrato::~StatoRegistrato() { scontrino_.statoRegistrato_.reset(); }

void ScontrinoVendita::aggiornaScontoTotale()
{
    const StatoCondiviso& c = condiviso_;
    // With 10 percent and a base grown from 20.00 to 25.00, the line goes from -2.00 to -2.50 and
    // the difference added to the totals is -0.50.
    const std::optional<VariazioneScontoTotale> variazione =
        ricalcolaScontoTotale(movimenti_, dati(), c.annoLavoro, c.numeroDocumento, vendita_.percentualeSconto,
                              vendita_.regole.offerteEscluseDaSconto);
    mostraVariazioneSconto(vista_, variazione);
    vista_.mostraRigheScontrino();
}

// An open receipt is named before a suspended one when both hold. Reads only the flags in memory,
// so calcolaNumero must have run.
QString ScontrinoVendita::motivoUscitaNegata() const
{
    if (condiviso_.statoScontrinoCorrente == statoScontrino::aperto)
        return messaggioScontrinoAperto;
    if (vendita_.scontrinoSospesoPresente) return messaggioScontrinoSospeso;
    return {};
}

// Does not ask motivoUscitaNegata itself; the caller has to check it first.
bool ScontrinoVendita::registraUscita() { return scriviChius(dati(), condiviso_.codiceAzienda, QStringLiteral("0")); }
