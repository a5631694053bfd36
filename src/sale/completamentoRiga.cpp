/*
 * Completes the sale line held in the shared sale state, then stores it and its offer line as one
 * group. The line is filled from its article or department, takes the offer price, is checked,
 * gets its sign and goes to `movim`; a refusal on the way leaves the group unconfirmed. The price
 * and quantity of a scale receipt line arrive through the state of `ScritturaRighe` and are
 * cleared once the line is written. Void and return modes end only after a line has been stored.
 */
#include "sale/completamentoRiga.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "sale/controlloImporto.h"
#include "sale/prezzoOfferta.h"
#include "sale/repartiVendita.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

constexpr int articoloRegalo = 2;
constexpr int articoloPesato = 5;
constexpr int lunghezzaCodice = 13;

// Quantities in ten-thousandths, so that sums of weights compare exactly.
qint64 quantitaScalata(double quantita)
{
    qint64 scalata = 0;
    // Weights of 0.1 and 0.2 become 1000 + 2000 = 3000, equal to a void of 0.3; the same sum in
    // doubles would not compare equal.
    arrotondaDecimale(quantita, 4, Arrotondamento::metaAlPari, scalata);
    return scalata;
}

// The price an in-store code of a weighed article carries in its characters 8 to 12, in cents.
Valuta prezzoNelCodice(const QString& codice)
{
    // In "2123456012345" the five characters are "01234", so 12.34; the thirteenth is left out. A
    // code that ends before them gives 0.
    return Valuta::daCentesimi(qint64(std::llround(valoreIniziale(codice.mid(7, 5)))));
}

void prezzaArticolo(const Articolo& a, RigaCorrente& riga, const StatoRighe& righe, const QString& listino)
{
    // A field the article row leaves empty keeps what the caller had put in the line.
    if (a.desart) riga.descrizioneCorrente = *a.desart;
    if (a.codrep) riga.repartoCorrente = *a.codrep;
    if (a.numpro) riga.codiceOffertaCorrente = *a.numpro;

    const bool codiceInterno = riga.codiceCorrente.startsWith(QLatin1Char('2'));
    if (codiceInterno && a.tipart == articoloPesato) {
        // The price is in the code (or on the scale receipt line); no price list applies.
        riga.importoCorrente =
            righe.prezzoRigaBilancia != Valuta() ? righe.prezzoRigaBilancia : prezzoNelCodice(riga.codiceCorrente);
    } else {
        // Later assignments win here: the public price gives way to a scale receipt price, and
        // either gives way to the price of list "02" or "03" when that one is above zero. A list
        // price of 0 therefore never replaces a real one.
        riga.importoCorrente = a.przpub.value_or(Valuta());
        if (!codiceInterno && righe.prezzoRigaBilancia != Valuta()) {
            riga.importoCorrente = righe.prezzoRigaBilancia;
            riga.quantitaCorrente = righe.quantitaRigaBilancia;
        }
        if (listino == QLatin1String("02") && a.prezzo2 > Valuta()) riga.importoCorrente = a.prezzo2;
        if (listino == QLatin1String("03") && a.prezzo3 > Valuta()) riga.importoCorrente = a.prezzo3;
    }
    // The prefix takes 7 of the 30 characters, so at most 23 of the article's own description
    // remain.
    if (a.tipart == articoloRegalo)
        riga.descrizioneCorrente = (QStringLiteral("REGALO ") + riga.descrizioneCorrente).left(30);
}

void prezzaReparto(const RepartoVendita& r, RigaCorrente& riga, const QString& testoImmissione)
{
    riga.descrizioneCorrente = r.descrizione;
    riga.repartoCorrente = r.reparto;
    // The entry holds the unit price the department key wrote (up to four decimals), or nothing.
    const std::optional<double> prezzo = leggiNumero(testoImmissione);
    riga.importoCorrente = prezzo ? Valuta::daDouble(*prezzo) : Valuta();
    // A blank, unreadable or zero entry falls back to the department's own price. With neither,
    // the amount stays zero, and `caricaRiga` refuses the line unless the offer step gives it a
    // price.
    if (riga.importoCorrente == Valuta() && r.prezzo) riga.importoCorrente = *r.prezzo;
}

}  // namespace

EsitoStorno verificaQuantitaStorno(const QList<RigaVenduta>& righe, Valuta importo, double quantita)
{
    bool trovata = false;
    qint64 venduta = 0;
    for (const RigaVenduta& riga : righe) {
        if (riga.prezzo.centesimi() != importo.centesimi()) continue;
        trovata = true;
        venduta += quantitaScalata(riga.quantita);
    }
    // A matching line whose quantity is already fully voided still counts as found, so the answer
    // is then `quantitaEccessiva`, not `rigaNonTrovata`.
    if (!trovata) return EsitoStorno::rigaNonTrovata;
    // The caller passes a quantity already turned negative, hence the absolute value. With 3 sold
    // and 1 voided the sum is 2: a void of -2 passes, one of -3 is excessive.
    return venduta >= std::abs(quantitaScalata(quantita)) ? EsitoStorno::consentito : EsitoStorno::quantitaEccessiva;
}

CompletamentoRiga::CompletamentoRiga(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista,
                                     ScritturaRighe& scrittura)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
    , scrittura_(scrittura)
{}

RigaCorrente& CompletamentoRiga::riga() { return vendita_.riga; }

void CompletamentoRiga::rifiutaRiga(const QString& testo)
{
    ShowMsg(QStringLiteral("ATTENZIONE!!! ") + testo, stileMsg::errore, vista_.finestraVendita());
    vista_.riprendiImmissione();
    // The kind goes back to article so that a refused department or advance does not leave its own
    // kind in the shared line.
    vendita_.riga.tipoRecordCorrente = tipoRecord::articolo;
}

// The line with the article (read here unless its caller read it) or the department read into it;
// what is not found leaves the line as its caller set it.
RigaCorrente CompletamentoRiga::completaRiga(const QSqlDatabase& dati, RigaCorrente riga,
                                             const Articolo* articoloLetto, int& tipoArticoloLetto)
{
    if (riga.tipoRecordCorrente == tipoRecord::articolo) {
        // Declared outside the lookup because `articolo` may point into it until the line is
        // priced.
        std::optional<Articolo> cercato;
        if (!articoloLetto) cercato = articoli_.cerca(dati, riga.codiceCorrente);
        const Articolo* articolo = articoloLetto ? articoloLetto : cercato ? &*cercato : nullptr;
        if (articolo) {
            prezzaArticolo(*articolo, riga, scrittura_.stato(), vendita_.listinoScontrino);
            tipoArticoloLetto = articolo->tipart.value_or(0);
        }
    } else if (riga.tipoRecordCorrente == tipoRecord::reparto) {
        bool numerico = false;
        // A department code that is not a whole number is not looked up at all.
        const int codice = riga.codiceCorrente.trimmed().toInt(&numerico);
        const std::optional<RepartoVendita> reparto = numerico ? reparti_.cerca(dati, codice) : std::nullopt;
        if (reparto) prezzaReparto(*reparto, riga, vista_.testoImmissione());
    }
    // An advance reads nothing: its key has set the whole line.
    return riga;
}

// Must run before the line is completed: it drops the offer code and description left by the line
// before, and `prezzaArticolo` may then set a new offer code, which a later call would erase.
void CompletamentoRiga::segnaRigaPrecedente()
{
    vendita_.riga.codicePrecedente = vendita_.riga.codiceCorrente;
    vendita_.riga.tipoRecordPrecedente = vendita_.riga.tipoRecordCorrente;
    vendita_.riga.codiceOffertaCorrente = 0;
    vendita_.riga.descrizioneOfferta.clear();
}

void CompletamentoRiga::caricaRifiutata() { segnaRigaPrecedente(); }

void CompletamentoRiga::carica() { caricaRiga(nullptr); }

void CompletamentoRiga::carica(const Articolo& articolo) { caricaRiga(&articolo); }

void CompletamentoRiga::caricaRiga(const Articolo* articoloLetto)
{
    StatoCondiviso& c = condiviso_;
    StatoRighe& righe = scrittura_.stato();
    segnaRigaPrecedente();
    vista_.inizioCarica();

    OffertaRiga offerta;
    offerta.momento = orologio().adesso();
    // Read before `GruppoRighe` opens a group of its own; afterwards it could no longer tell
    // whether a caller's group was already open.
    const bool dentroUnAltroGruppo = scrittura_.gruppoAperto();
    try {
        GruppoRighe gruppo(scrittura_);
        const QSqlDatabase dati = datiCassa(c);
        vendita_.riga = completaRiga(dati, vendita_.riga, articoloLetto, offerta.tipoArticolo);
        applicaPrezzoOfferta(condiviso_, vendita_, offerta);

        // Checked after the offer step, so the price that counts is the one to be stored. Only a
        // gift article may go through at zero. Returning here skips `conferma`, so nothing is
        // kept.
        if (vendita_.riga.importoCorrente == Valuta() && offerta.tipoArticolo != articoloRegalo) {
            rifiutaRiga(QStringLiteral("Il prezzo di vendita non può essere = 0..."));
            return;
        }
        // One condition for both modes, so the sign turns once even if both are on: a weight of
        // 0.350 becomes -0.350.
        if (c.modoStorno == 1 || vendita_.modoReso) {
            // A weighed line's quantity is its weight, which turns negative with it.
            vendita_.riga.quantitaCorrente = -vendita_.riga.quantitaCorrente;
            vendita_.riga.pesoBilancia = -vendita_.riga.pesoBilancia;
        }
        if (c.modoStorno == 1) {
            const double quantita =
                vendita_.riga.pesoBilancia != 0 ? vendita_.riga.pesoBilancia : vendita_.riga.quantitaCorrente;
            // The receipt is read before this line is written, so the sum holds earlier sales and
            // voids but not the void being checked.
            const QList<RigaVenduta> vendute = scrittura_.movimenti().righeVendute(
                dati, c.annoLavoro, c.numeroDocumento, vendita_.riga.tipoRecordCorrente, vendita_.riga.codiceCorrente);
            switch (verificaQuantitaStorno(vendute, vendita_.riga.importoCorrente, quantita)) {
            case EsitoStorno::consentito: break;
            case EsitoStorno::rigaNonTrovata:
                rifiutaRiga(QStringLiteral("Articolo non trovato nello scontrino ..."));
                return;
            case EsitoStorno::quantitaEccessiva:
                rifiutaRiga(QStringLiteral("La quantità da stornare è troppo grande ..."));
                return;
            }
        }

        // The code must be exactly 13 characters once trimmed, X included. The kind changes only
        // here, after the lookup has used the kind the caller gave.
        const QString codice = vendita_.riga.codiceCorrente.trimmed();
        if (codice.startsWith(QLatin1Char('X')) && codice.size() == lunghezzaCodice)
            vendita_.riga.tipoRecordCorrente = tipoRecord::acconto;
        const RigaCorrente scritta = scrittura_.movim(vendita_.riga);
        // A scale receipt line's quantity and price, as stored, are its offer step's.
        vendita_.riga.quantitaCorrente = scritta.quantitaCorrente;
        vendita_.riga.importoCorrente = scritta.importoCorrente;
        // Cleared as soon as the sale line is written; otherwise `prezzaArticolo` would price the
        // next article from this scale line.
        righe.prezzoRigaBilancia = {};
        righe.quantitaRigaBilancia = 0;
        scriviRigaOfferta(condiviso_, scrittura_, vendita_, offerta);
        // Confirmed only after both writes: an error in the offer line also undoes the sale line.
        gruppo.conferma();
    } catch (const db::ErroreDatabase& errore) {
        // Inside a larger group (a scale ticket) the whole group must roll back, not go on.
        if (dentroUnAltroGruppo) throw;
        segnalaRigaNonRegistrata(vista_.finestraVendita(), errore);
        return;
    }

    // Reached only when the line is stored, so after a refusal or a database error the mode stays
    // on and the operator can try again. Clearing the previous code keeps the repeat key from
    // repeating a void or return.
    if (c.modoStorno == 1 || vendita_.modoReso) {
        c.modoStorno = 0;
        vendita_.modoReso = false;
        vendita_.riga.codicePrecedente.clear();
        vendita_.riga.tipoRecordPrecedente = tipoRecord::articolo;
        vista_.fineModoStorno();
    }
    vista_.impostaTestoImmissione({});
    // The code stays available to the repeat key through `codicePrecedente`, copied at the start,
    // except after a void or return.
    vendita_.riga.codiceCorrente.clear();
    vista_.aggiornaPuntiUsati();
}
