/*
 * Runs the till's cash documents: withdrawal, deposit, float and advance. The first three are
 * opened by inizia, which sets a mode and prepares the current line, and closed by termina; an
 * advance is stored, printed and closed in one call. A closing prints first, then marks the lines
 * and the end of the receipt in one transaction, and only then resets the state in memory. A
 * document the printer holds in part stays in progress.
 */
#include "sale/movimentiCassa.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "sale/controlloImporto.h"
#include "sale/fineScontrino.h"
#include "sale/numerazioneScontrino.h"
#include "sale/scontrinoVendita.h"
#include "sale/scritturaRiga.h"
#include "sale/stampaMovimento.h"
#include "sale/statoVendita.h"
#include "sale/vistaCancellazione.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/codiciEan.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <algorithm>

namespace {

// Cash movement codes are padded to this length, and advance codes are cut to one less before
// calcolaCheckEan gets them.
constexpr qsizetype lunghezzaCodice = 13;
const QString statoRigaMovimento = QStringLiteral("N");
const QString descrizioneAcconto = QStringLiteral("== ACCONTO ==");

struct VoceMovimento {
    int tipoRecord;
    const char* codice;
    const char* descrizione;
};

// versamento leaves the switch and takes the return below it, so every listed type gets its entry.
VoceMovimento voce(TipoMovimento tipo)
{
    switch (tipo) {
    case TipoMovimento::prelievo: return {tipoRecord::prelievo, "PRELIEVO", "== PRELIEVO =="};
    case TipoMovimento::fondo: return {tipoRecord::fondoCassa, "FONDO CASSA", "== FONDO CASSA =="};
    case TipoMovimento::acconto: return {tipoRecord::acconto, "", "== ACCONTO =="};
    case TipoMovimento::versamento: break;
    }
    return {tipoRecord::versamento, "VERSAMENTO", "== VERSAMENTO =="};
}

}  // namespace

// A code that already has thirteen characters loses its last one before the check digit is
// computed.
QString completaCodiceAcconto(const QString& codice)
{
    QString dodici = codice.left(lunghezzaCodice - 1);
    return calcolaCheckEan(dodici);
}

QString codiceAcconto(int numeroCassa, const QDateTime& momento)
{
    // An X, the first digit of the till number and ten digits of time make twelve characters: till
    // 3 at 14:07 gives X3, six digits of the date and 1407. Two advances of one till in the same
    // minute therefore get the same code, which registraAcconto checks for.
    return completaCodiceAcconto(QStringLiteral("X") + QString::number(numeroCassa).left(1)
                                 + momento.toString(QStringLiteral("yyMMddHHmm")));
}

MovimentiCassa::MovimentiCassa(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                               ScontrinoVendita& scontrino, FineScontrino& fine, VistaVendita& vista,
                               VistaFineScontrino& vistaFine)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , scontrino_(scontrino)
    , fine_(fine)
    , vista_(vista)
    , vistaFine_(vistaFine)
{}

QSqlDatabase MovimentiCassa::dati() const { return datiCassa(condiviso_); }

bool MovimentiCassa::inCorso(TipoMovimento tipo) const
{
    // A money document the printer holds in part stays in progress across a restart: any money key
    // resumes it from the commands it kept.
    if (movimentoTenuto()) return true;
    // The mode flag answers first; when it is not set, the stored lines of the open document
    // decide.
    switch (tipo) {
    case TipoMovimento::prelievo: return vendita_.modoPrelievo || documentoDelMovimento(tipo);
    case TipoMovimento::versamento: return vendita_.modoVersamento || documentoDelMovimento(tipo);
    case TipoMovimento::fondo: return vendita_.modoFondo || documentoDelMovimento(tipo);
    // An advance has no mode flag: it counts as in progress only through a held document, tested
    // above.
    case TipoMovimento::acconto: break;
    }
    return false;
}

bool MovimentiCassa::documentoDelMovimento(TipoMovimento tipo) const
{
    const StatoCondiviso& c = condiviso_;
    // Without an open, numbered document there is nothing to look up, so the query is spared.
    if (c.statoScontrinoCorrente != statoScontrino::aperto || c.numeroDocumento == 0) return false;
    try {
        const QList<RigaRicaricata> righe =
            scrittura_.movimenti().righeScontrino(dati(), c.annoLavoro, c.numeroDocumento);
        const int tipoRecord = voce(tipo).tipoRecord;
        // all_of is true for an empty list, hence the test for lines first. One line of another
        // type is enough to make the answer false.
        return !righe.isEmpty() && std::all_of(righe.cbegin(), righe.cend(), [tipoRecord](const RigaRicaricata& r) {
            return r.tiporecord == tipoRecord;
        });
    } catch (const db::ErroreDatabase&) {
        // A failed read counts as not in progress instead of reaching the caller.
        return false;
    }
}

bool MovimentiCassa::movimentoTenuto() const
{
    try {
        const std::optional<StampaInSospeso> tenuto = leggiStampaInSospeso(condiviso_);
        // A print held for another kind of document does not count; termina relies on this to tell
        // a movement's print from a foreign one.
        return tenuto && tenuto->documento == documentoInSospeso::movimento;
    } catch (const db::ErroreDatabase&) {
        return false;
    }
}

// inizia makes neither of these checks itself, so this has to be asked first.
bool MovimentiCassa::iniziabile()
{
    if (stampanteOccupata(condiviso_, vista_.finestraVendita())) return false;
    if (condiviso_.statoScontrinoCorrente != statoScontrino::aperto) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."), stileMsg::errore,
            vista_.finestraVendita());
    return false;
}

void MovimentiCassa::inizia(TipoMovimento tipo)
{
    StatoCondiviso& c = condiviso_;
    // Stored before the copy in memory changes: if the write throws, no mode is set and memory
    // still has the old state.
    salvaStatoScontrino(dati(), c.codiceAzienda, statoScontrino::aperto);
    c.statoScontrinoCorrente = statoScontrino::aperto;
    const VoceMovimento v = voce(tipo);
    RigaCorrente& riga = vendita_.riga;
    riga.tipoRecordCorrente = v.tipoRecord;
    // "PRELIEVO" has 8 characters and gets five blanks after it.
    riga.codiceCorrente = QString::fromLatin1(v.codice).leftJustified(lunghezzaCodice);
    riga.descrizioneCorrente = QString::fromLatin1(v.descrizione);
    riga.quantitaCorrente = 1;
    // All three flags are assigned, not just the chosen one raised, so at most one is up.
    vendita_.modoPrelievo = tipo == TipoMovimento::prelievo;
    vendita_.modoVersamento = tipo == TipoMovimento::versamento;
    vendita_.modoFondo = tipo == TipoMovimento::fondo;
}

// The order is print, book, reset: a document that is not printed returns before anything is
// booked, and a failed booking throws before the state in memory changes.
void MovimentiCassa::termina(TipoMovimento tipo, const StampantiVendita& stampanti)
{
    StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    TabellaMovimenti& movimenti = scrittura_.movimenti();
    // False for a movement begun without a stored line: it skips printing and marking but is still
    // closed.
    const bool conRighe = movimenti.ultimaRiga(database, c.annoLavoro, c.numeroDocumento) > 0;
    // Another document the printer holds in part must end first: the movement waits, in progress and
    // unbooked. Its own, held in part, goes on as it began.
    if (conRighe && !movimentoTenuto() && stampanteOccupata(c, vista_.finestraVendita())) return;
    if (conRighe && !stampato(stampaMovimento(c, movimenti, stampanti, tipo))) return;
    {
        // A movement no printer prints ends closed all the same: it must never come back as an open
        // document.
        db::Transazione transazione(database);
        if (conRighe)
            movimenti.chiudiRighe(database, c.annoLavoro, c.numeroDocumento, statoRigaMovimento, orologio().oggi());
        // The kept print goes in the same transaction as the closing, so a rollback keeps the
        // record together with the open lines.
        diarioStampe::togliNellaTransazione(database, c.annoLavoro, c.numeroDocumento);
        fine_.salvaNumeratori();
        salvaStatoScontrino(database, c.codiceAzienda, statoScontrino::chiuso);
        // A refused commit is turned into an exception, so the steps below never treat an unbooked
        // movement as closed.
        if (!transazione.conferma())
            throw db::ErroreDatabase(QStringLiteral("COMMIT della fine del movimento di cassa non riuscito"));
    }
    RigaCorrente& riga = vendita_.riga;
    riga.tipoRecordCorrente = tipoRecord::articolo;
    riga.codiceCorrente.clear();
    riga.descrizioneCorrente.clear();
    c.statoScontrinoCorrente = statoScontrino::chiuso;
    // 0 means no document, as documentoDelMovimento tests.
    c.numeroDocumento = 0;
    vistaFine_.calcolo_numero();
    scontrino_.ricarica();
    // inCorso reads these flags without looking at the receipt state; left up, they would keep a
    // closed movement in progress.
    vendita_.modoPrelievo = false;
    vendita_.modoVersamento = false;
    vendita_.modoFondo = false;
}

void MovimentiCassa::acconto(const std::function<bool()>& autorizza, const StampantiVendita& stampanti)
{
    if (condiviso_.statoScontrinoCorrente == statoScontrino::aperto) {
        ShowMsg(QStringLiteral("Devi chiudere lo scontrino per inserire un acconto..."), stileMsg::informazione,
                vista_.finestraVendita());
        return;
    }
    // autorizza is asked only when the printer is free. The clean-up below runs whether or not the
    // advance was stored.
    if (!stampanteOccupata(condiviso_, vista_.finestraVendita()) && autorizza()) registraAcconto(stampanti);
    vista_.impostaTestoImmissione({});
    vista_.attivaImmissione();
    vendita_.riga.descrizioneCorrente.clear();
    vendita_.riga.tipoRecordCorrente = tipoRecord::articolo;
}

// Works in two stages with separate transactions: the first stores the line and its article, the
// second closes the document once it is printed. A failure in the second leaves the advance
// stored, so each stage has its own message.
void MovimentiCassa::registraAcconto(const StampantiVendita& stampanti)
{
    StatoCondiviso& c = condiviso_;
    const std::optional<Valuta> letto = controllaImporto(vista_, true, c.importoMassimo);
    // Without an accepted amount it ends here, before anything is written.
    if (!letto) return;
    const Valuta importo = *letto;
    const QString codice = codiceAcconto(c.numeroCassa, orologio().adesso());

    try {
        const QSqlDatabase database = dati();
        TabellaMovimenti& movimenti = scrittura_.movimenti();
        // The early returns and an exception all leave before conferma, so neither the line nor
        // the article is kept.
        GruppoRighe gruppo(scrittura_);
        // The code is the article's key: a second advance within the same minute would take the
        // first one's code.
        if (articoli_.esiste(database, codice)) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Esiste già un acconto con questo codice. Riprovare tra un minuto..."),
                    stileMsg::errore, vista_.finestraVendita());
            return;
        }
        // Compared after movim: the same last line number means that no line was written.
        const int righePrima = movimenti.ultimaRiga(database, c.annoLavoro, c.numeroDocumento);
        RigaCorrente& riga = vendita_.riga;
        riga.importoCorrente = importo;
        riga.descrizioneCorrente = descrizioneAcconto;
        riga.codiceCorrente = codice;
        riga.repartoCorrente = 1;
        riga.tipoRecordCorrente = tipoRecord::acconto;
        riga.quantitaCorrente = 1;
        scrittura_.movim(riga);
        // A line refused (no number reserved) has been reported; nothing else is written.
        if (movimenti.ultimaRiga(database, c.annoLavoro, c.numeroDocumento) == righePrima) return;
        // The article takes the line's code and amount and belongs to the same group, so one is
        // not stored without the other.
        articoli_.inserisciAcconto(database, codice, descrizioneAcconto, importo, articoli_.codiceIvaAcconto(database));
        gruppo.conferma();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare l'acconto.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return;
    }

    try {
        vendita_.riga.codiceCorrente.clear();
        TabellaMovimenti& movimenti = scrittura_.movimenti();
        // Held in part, the advance stays the document in progress: the close key resumes it.
        if (!stampato(stampaMovimento(c, movimenti, stampanti, TipoMovimento::acconto))) return;
        // The marks and the end of the receipt go together.
        const QSqlDatabase database = dati();
        // Declared outside the block because preparaProssimo needs the totals after the commit.
        TotaliCassa totali;
        {
            db::Transazione transazione(database);
            movimenti.chiudiRighe(database, c.annoLavoro, c.numeroDocumento, statoRigaMovimento, orologio().oggi());
            diarioStampe::togliNellaTransazione(database, c.annoLavoro, c.numeroDocumento);
            totali = fine_.registraFine(database);
            if (!transazione.conferma())
                throw db::ErroreDatabase(QStringLiteral("COMMIT della fine dell'acconto non riuscito"));
        }
        // Reached only after a successful commit; a failed one goes to the catch, and the next
        // receipt is not prepared.
        fine_.preparaProssimo(totali);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
    }
}

// Both termina and registraAcconto stop on false, and by then the operator has seen the message
// that fits: one for a print held in part, another for a document not printed.
bool MovimentiCassa::stampato(const EsitoStampa& esito)
{
    if (esito.inSospeso()) {
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    // Not printed, it books nothing: the movement waits, in progress, for its key again.
    if (!esito.stampato())
        ShowMsg(QStringLiteral("ATTENZIONE!!! Documento non stampato..."), stileMsg::errore, vista_.finestraVendita());
    return esito.stampato();
}
