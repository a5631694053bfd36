/*
 * Takes an entry from its text to a receipt line, stopping at the first check that refuses it
 * outright. `cercaArticolo` splits the text into `vendita_.riga`, and `cercaEScrivi` finds the
 * article and runs the card, department and VAT checks before the line is weighed or written. The
 * steps talk through `vendita_.riga` and two members, the card limit and its exceeded flag, so
 * their order matters: each reads what earlier ones left. An exceeded card limit does not end the
 * entry at once but is carried as a flag to `scriviRiga`.
 */
#include "sale/ricercaArticolo.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "sale/allarme.h"
#include "sale/completamentoRiga.h"
#include "sale/controlloImporto.h"
#include "sale/esplosioneBilancia.h"
#include "sale/limitiTessera.h"
#include "sale/regali.h"
#include "sale/repartiVendita.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/valoriNominati.h"

#include <QTime>

namespace {

constexpr int stileSenzaAllarme = stileMsg::secondoPulsante + stileMsg::avviso + stileMsg::okAnnulla;
// Compared with the index of the "X": "12X..." has it at 2 and passes, "123X..." has it at 3 and
// is refused.
constexpr qsizetype massimoCaratteriQuantita = 2;
constexpr qsizetype lunghezzaCodice = 13;
constexpr int articoloAPeso = 5;
constexpr int ultimoRepartoDitron = 40;

// A time of day stored as a date-time, or as the time alone; none when there is none.
std::optional<QTime> oraDaTesto(const QVariant& valore)
{
    const QString testo = valore.toString().trimmed();
    if (testo.isEmpty()) return std::nullopt;
    if (const QDateTime momento = db::dataDaTesto(testo); momento.isValid()) return momento.time();
    for (const char* formato : {"HH:mm:ss", "HH:mm"}) {
        const QTime ora = QTime::fromString(testo, QString::fromLatin1(formato));
        if (ora.isValid()) return ora;
    }
    return std::nullopt;
}

// The price of an offer running at `adesso`, shown to the operator when a weighed article is sold;
// none when the offer is missing or not running.
std::optional<Valuta> prezzoOffertaInCorso(const QSqlDatabase& dati, int offerta, const QDateTime& adesso)
{
    QSqlQuery q = db::esegui(
        dati,
        QStringLiteral("SELECT data_inizio, data_fine, ora_inizio, ora_fine, prezzo FROM offerte WHERE offerta = ?"),
        {offerta});
    if (!q.next()) return std::nullopt;
    const QDate inizio = db::dataDaTesto(q.value(0).toString()).date();
    const QDate fine = db::dataDaTesto(q.value(1).toString()).date();
    const QDate oggi = adesso.date();
    // An offer needs both dates to run; the two days themselves are included.
    if (!inizio.isValid() || !fine.isValid() || oggi < inizio || oggi > fine) return std::nullopt;
    const auto oraInizio = oraDaTesto(q.value(2));
    const auto oraFine = oraDaTesto(q.value(3));
    // The hours bound only the first and the last day. An offer from the 1st at 14:00 to the 3rd
    // at 12:00 runs for the whole of the 2nd, whatever the time. A missing hour leaves its day
    // unbounded on that side.
    if (oggi == inizio && oraInizio && adesso.time() < *oraInizio) return std::nullopt;
    if (oggi == fine && oraFine && adesso.time() > *oraFine) return std::nullopt;
    return Valuta::daDouble(q.value(4).toDouble());
}

// The price the weighing prompt shows: the public price, or the running offer's for an article
// that is not sold at the price in its code.
QString prezzoPerPesata(const QSqlDatabase& dati, const Articolo& a)
{
    // Without a public price the prompt shows an empty price; the weighing still goes on.
    if (!a.przpub) return {};
    Valuta prezzo = *a.przpub;
    const int offerta = a.numpro.value_or(0);
    // Only the prompt's text depends on this choice. `scriviRiga` passes on the article itself, so
    // a price found here does not reach the line.
    if (a.aPeso && offerta != 0 && a.tipart.value_or(0) != articoloAPeso) {
        if (const auto inOfferta = prezzoOffertaInCorso(dati, offerta, orologio().adesso())) prezzo = *inOfferta;
    }
    return testoNumero(prezzo);
}

}  // namespace

VoceImmessa leggiVoceImmessa(const QString& testo)
{
    const qsizetype x = testo.indexOf(QLatin1Char('X'), 0, Qt::CaseInsensitive);
    // Without an "X" the code stays empty, and `cercaEScrivi` later refuses an empty code as not
    // found.
    if (x < 0) return {leggiQuantitaDigitata(testo), {}};
    QString codice = testo.mid(x + 1);
    const qsizetype altraX = codice.indexOf(QLatin1Char('X'), 0, Qt::CaseInsensitive);
    // "2X123X9" gives quantity 2 and code 123; whatever follows the second "X" is dropped.
    if (altraX >= 0) codice.truncate(altraX);
    return {leggiQuantitaDigitata(testo.left(x)), formattaCodice13(codice)};
}

QString codiceIvaArticolo(const QVariant& ivart)
{
    // Null and blank must return before the conversion, since `toInt` would turn them into "00". A
    // value of 4 gives "04", the form then looked up in `aliquote`.
    if (ivart.isNull() || ivart.toString().trimmed().isEmpty()) return {};
    return QStringLiteral("%1").arg(ivart.toInt(), 2, 10, QLatin1Char('0'));
}

QString codiceIvaDelReparto(const std::optional<RepartoVendita>& reparto)
{
    // Only a department without a code takes "10"; a blank one stays blank and is refused.
    return reparto && reparto->iva ? *reparto->iva : QStringLiteral("10");
}

// The collaborators are held by reference, so they must outlive this object. The statement on
// `aliquote` is a member because each entry that gets that far runs it for the article and then
// for the department.
RicercaArticolo::RicercaArticolo(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista,
                                 ScritturaRighe& scrittura, CompletamentoRiga& completamento, AppoggiRicerca& appoggi)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
    , scrittura_(scrittura)
    , completamento_(completamento)
    , appoggi_(appoggi)
    , aliquota_(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = ?"))
{}

bool RicercaArticolo::aliquotaEsiste(const QSqlDatabase& dati, const QString& codali)
{
    QSqlQuery& query = aliquota_.esegui(dati, {codali});
    const bool trovata = query.next();
    // The result is released before returning because the next call runs the same statement with
    // another code.
    query.finish();
    return trovata;
}

void RicercaArticolo::cercaArticolo(const QString& testoImmesso)
{
    StatoCondiviso& c = condiviso_;
    QWidget* finestra = vista_.finestraVendita();
    StatoRighe& righe = scrittura_.stato();
    // Cleared before the first refusal can return, so that values from an earlier scale ticket do
    // not stay behind for this entry.
    righe.prezzoRigaBilancia = {};
    righe.quantitaRigaBilancia = 0;

    const qsizetype x = testoImmesso.indexOf(QLatin1Char('X'), 0, Qt::CaseInsensitive);
    // A text without an "X" gives -1 and passes here; its empty code is refused later.
    if (x > massimoCaratteriQuantita) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice non trovato..."));
        return;
    }
    const VoceImmessa voce = leggiVoceImmessa(testoImmesso);
    // A line of no pieces, or of less than none, is no sale.
    if (!voce.quantita || *voce.quantita <= 0) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Dati non validi..."));
        return;
    }
    // Written only once the entry text has been accepted. From here on the steps read quantity and
    // code from `vendita_.riga`, not from the text.
    vendita_.riga.quantitaCorrente = *voce.quantita;
    vendita_.riga.codiceCorrente = voce.codice;
    vendita_.riga.tipoRecordCorrente = tipoRecord::articolo;

    try {
        const QSqlDatabase dati = datiCassa(c);
        cercaEScrivi(dati);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati dell'articolo.\n")),
                stileMsg::errore, finestra);
        // An exception skips the reopening at the end of `cercaEScrivi`, and it may come after the
        // weighing prompt has suspended the scanner, so the scanner is reopened here too.
        appoggi_.riprendiScanner();
    }
}

// Steps from the scale ticket to the written line. A refusal that "stops" returns without the end
// step; every other way out reopens the scanner.
void RicercaArticolo::cercaEScrivi(const QSqlDatabase& dati)
{
    StatoCondiviso& c = condiviso_;
    QWidget* finestra = vista_.finestraVendita();

    // The explosion runs only for a code starting with "99" and with the setting at "S". When it
    // returns true the entry is finished; when it returns false the code goes on to the ordinary
    // article lookup.
    if (vendita_.riga.codiceCorrente.startsWith(QLatin1String("99"))
        && c.esplosioneBilance.trimmed() == QLatin1String("S")
        && esplodiScontrinoBilancia(condiviso_, scrittura_, completamento_, appoggi_, finestra)) {
        appoggi_.riprendiScanner();
        return;
    }

    // This member outlives the entry, and the article overwrites it only if it has a limit.
    // Without the reset an article without one would be checked against the limit of the article
    // before it.
    limiteQuantitaArticolo_ = 0;
    // An empty code is not looked up and counts as not found.
    const std::optional<Articolo> articolo =
        vendita_.riga.codiceCorrente.isEmpty() ? std::nullopt : articoli_.cerca(dati, vendita_.riga.codiceCorrente);
    if (!articolo) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice ")
                           + vendita_.riga.codiceCorrente.leftJustified(lunghezzaCodice)
                           + QStringLiteral(" errato..."));
        appoggi_.riprendiScanner();
        return;
    }

    // Department and points exclusion are overwritten only under a condition; otherwise `riga`
    // keeps what it held. The article type instead falls back to 0.
    if (articolo->codrep) vendita_.riga.repartoCorrente = *articolo->codrep;
    if (articolo->qlimite) limiteQuantitaArticolo_ = *articolo->qlimite;
    vendita_.riga.codiceIvaCorrente = codiceIvaArticolo(articolo->ivart);
    vendita_.riga.tipoArticoloCorrente = articolo->tipart.value_or(0);
    if (articolo->tipart) vendita_.riga.escludiPuntiCorrente = articolo->escludopunti;
    vendita_.riga.limiteQuantitaSuperato = 0;
    // Must be cleared before `controllaTessera`, which only ever sets it; otherwise one exceeded
    // limit would block the lines of later entries.
    limiteSuperato_ = false;

    // True does not mean that the line will be written: an exceeded limit also returns true and is
    // settled in `scriviRiga`.
    if (!controllaTessera(dati, *articolo)) return;
    if (!controllaRepartoEIva(dati)) return;

    if (articolo->aPeso)
        pesaEScrivi(dati, *articolo);
    else
        scriviRiga(*articolo);
    appoggi_.riprendiScanner();
}

// The loyalty card's quantity limit and the gift checks. False when the entry stops.
bool RicercaArticolo::controllaTessera(const QSqlDatabase& dati, const Articolo& articolo)
{
    StatoCondiviso& c = condiviso_;
    QWidget* finestra = vista_.finestraVendita();
    const QString tessera = vendita_.tesseraScontrino.trimmed();
    // Without a card there is no limit to apply and no points to spend, so only gift articles are
    // refused.
    if (tessera.isEmpty()) {
        if (articoloRegalo(articolo)) {
            segnalaRifiuto(
                condiviso_, condiviso_.allarmeAttivo, finestra,
                QStringLiteral("ATTENZIONE!!! Non puoi inserire un articolo da regalo senza una tessera ..."));
            return false;
        }
        return true;
    }

    // Only what was stored counts toward the limit; a void or a return brings it down.
    const bool negativa = c.modoStorno == 1 || vendita_.modoReso;
    if (!negativa
        && superaLimiteTessera(dati, tessera, vendita_.riga.codiceCorrente, limiteQuantitaArticolo_,
                               vendita_.riga.quantitaCorrente)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Quantità venduta superiore a quella stabilita ..."));
        // There is no return here: the gift, department and VAT checks still run and may stop the
        // entry with their own message. If none does, `scriviRiga` sees the flag and calls
        // `caricaRifiutata` instead of `carica`.
        vendita_.riga.limiteQuantitaSuperato = -1;
        limiteSuperato_ = true;
    }

    int valoreRepartoInsufficiente = 0;
    // One call reports two refusals: the result says that the points fall short, and
    // `valoreRepartoInsufficiente` set to 1 says that the department value does. The points are
    // tested first, so only one message is shown.
    if (verificaPuntiRegalo(dati, condiviso_.annoLavoro, condiviso_.numeroDocumento, vendita_, articolo.eanare,
                            vendita_.riga.quantitaCorrente, valoreRepartoInsufficiente)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Punti non sufficienti per l'articolo da regalo..."));
        return false;
    }
    if (valoreRepartoInsufficiente == 1) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Valore reparto non sufficiente per l'articolo da regalo..."));
        return false;
    }
    return true;
}

// The department, the VAT codes and the printer's department range. False when the entry stops.
bool RicercaArticolo::controllaRepartoEIva(const QSqlDatabase& dati)
{
    StatoCondiviso& c = condiviso_;
    QWidget* finestra = vista_.finestraVendita();
    // Tested before the query, so that a missing department gets its own message rather than "does
    // not exist".
    if (vendita_.riga.repartoCorrente == 0) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice reparto uguale a zero ..."));
        return false;
    }
    const std::optional<RepartoVendita> reparto = reparti_.cerca(dati, vendita_.riga.repartoCorrente);
    if (!reparto) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice reparto non esiste ..."));
        return false;
    }
    // A department whose `iva` is Null gets "10" here, and that code must still exist in
    // `aliquote` to pass the check below.
    vendita_.riga.codiceIvaReparto = codiceIvaDelReparto(reparto);
    if (vendita_.riga.codiceIvaReparto.isEmpty()) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice Iva reparto non esiste ..."));
        return false;
    }
    // The article's code and the department's code are checked separately, and both must exist. A
    // blank article code from `codiceIvaArticolo` is looked up like any other.
    if (!aliquotaEsiste(dati, vendita_.riga.codiceIvaCorrente)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice Iva Articolo non esiste ..."));
        return false;
    }
    if (!aliquotaEsiste(dati, vendita_.riga.codiceIvaReparto)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice Iva Reparto non esiste ..."));
        return false;
    }
    // Department 40 passes and 41 is refused, on this printer type only. This refusal and the next
    // go straight to `ShowMsg`, without `segnalaRifiuto`.
    if (c.tipoStampante == TipoStampante::ditron && vendita_.riga.repartoCorrente > ultimoRepartoDitron) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Codice reparto non ammesso per questo tipo di cassa ..."),
                stileSenzaAllarme, finestra);
        return false;
    }
    // Comes after the lookups, so it concerns a code that exists in `aliquote` but counts as zero.
    if (valoreIniziale(vendita_.riga.codiceIvaCorrente) == 0) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Codice iva uguale a zero ..."), stileSenzaAllarme, finestra);
        return false;
    }
    return true;
}

// An article sold by weight: the operator puts it on the scale and confirms, the scale's weight
// becomes the line's quantity.
void RicercaArticolo::pesaEScrivi(const QSqlDatabase& dati, const Articolo& articolo)
{
    QWidget* finestra = vista_.finestraVendita();
    // A line the card's limit refused is not weighed: it would not be written.
    if (limiteSuperato_) {
        scriviRiga(articolo);
        return;
    }
    const QString descrizione = articolo.desart.value_or(QString());
    const QString prezzo = prezzoPerPesata(dati, articolo);

    // Cleared first, so that a cancelled or failed weighing does not leave an earlier weight in
    // `riga`.
    vendita_.riga.pesoBilancia = 0;
    // The scanner is not resumed in this method. Each return goes back to `cercaEScrivi`, which
    // reopens it, and a database error reaches `cercaArticolo`, which does the same.
    appoggi_.sospendiScanner();
    const int risposta =
        ShowMsg(QStringLiteral("Prodotto venduto a peso.Posare il prodotto sulla Bilancia e poi premere OK ")
                    + descrizione + QStringLiteral(" - prezzo ") + prezzo + QStringLiteral(" ?"),
                stileMsg::secondoPulsante + stileMsg::okAnnulla, finestra);
    appoggi_.riportaPuntatore();
    // Any answer other than OK drops the entry without a line or a further message.
    if (risposta != rispostaMsg::ok) return;

    const std::optional<double> peso = appoggi_.leggiPesoBilancia();
    // No reading and a reading of zero are treated alike: the operator is told to repeat, and the
    // entry has to be made again, since there is no loop here.
    if (!peso || *peso == 0) {
        ShowMsg(QStringLiteral("Valore pesata non corretto . Sollevare  il prodotto dalla Bilancia e "
                               "ripetere l'operazione ")
                    + QStringLiteral(" ?"),
                stileMsg::ok, finestra);
        return;
    }
    // Must be stored before `scriviRiga`, which is not handed the weight as an argument.
    vendita_.riga.pesoBilancia = *peso;
    scriviRiga(articolo);
}

// `carica` writes the line, priced from the article read here. With a card and a limit, the quantity
// of the line really stored is added to the card's count.
void RicercaArticolo::scriviRiga(const Articolo& articolo)
{
    // Tested first, so that a refused quantity is neither written as a normal line nor added to
    // the card's count.
    if (limiteSuperato_) {
        completamento_.caricaRifiutata();
        return;
    }
    const QString tessera = vendita_.tesseraScontrino.trimmed();
    // Counting needs both a limit and a card. A limit of 0 means that the article has none, and
    // its line goes straight to `carica`.
    if (limiteQuantitaArticolo_ != 0 && !tessera.isEmpty())
        caricaContandoTessera(condiviso_, completamento_, scrittura_, tessera, articolo);
    else
        completamento_.carica(articolo);
}
