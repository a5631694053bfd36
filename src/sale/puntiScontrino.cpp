/*
 * Counts the loyalty points a receipt earns and spends, writes them as two lines of the receipt,
 * and later adds them to the card holder's totals. `registraPunti` does the counting and writes
 * the lines but leaves the customer untouched; `accreditaPunti` takes the points back from those
 * lines and updates the customer. Both pass through the same range check. While counting, lines,
 * articles and department exclusions are held in `letture_`, a snapshot that must be dropped
 * before the receipt's lines change.
 */
#include "sale/puntiScontrino.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/orologio.h"
#include "sale/offerte.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QScopeGuard>

#include <cmath>
#include <limits>

namespace {

// An article of this kind, found by its exact code, earns nothing: it spends points instead.
constexpr int articoloRegalo = 2;

// Points are stored as whole numbers, halves to the even neighbour (4.5 -> 4, 5.5 -> 6).
qint64 puntiInteri(double punti) { return std::llrint(punti); }

// The accepted range is -32768 to 32767, both included.
bool entroSediciBit(qint64 punti)
{
    return punti >= std::numeric_limits<qint16>::min() && punti <= std::numeric_limits<qint16>::max();
}

// A points total of a customer; an empty one counts 0.
qint64 puntiCliente(const QVariant& valore) { return valore.isNull() ? 0 : puntiInteri(valore.toDouble()); }

// An exclusion column excludes when it holds a number other than 0.
bool escludePunti(const QVariant& valore) { return leggiNumero(valore.toString()).value_or(0) != 0; }

// The offer's points per piece when the offer exists, runs now and holds numbers of its kinds (the
// offer the price refuses credits nothing, and its line told the operator already); 0 otherwise.
double puntiOfferta(const QSqlDatabase& dati, const std::optional<int>& numpro)
{
    // A missing offer number counts as 0, which means no offer, and saves the read.
    if (numpro.value_or(0) == 0) return 0;
    const std::optional<Offerta> offerta = leggiOfferta(dati, *numpro);
    return offerta && offertaValida(*offerta, orologio().adesso()) && numeriOffertaApplicabili(*offerta, false)
        ? offerta->puntif
        : 0;
}

}  // namespace

// The customer query asks for two rows although one is used: the second only shows that the card
// is shared.
PuntiScontrino::PuntiScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                               VistaVendita& vista)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , vista_(vista)
    , reparto_(QStringLiteral("SELECT escludopunti FROM reparti WHERE reparto = ?"))
    , cliente_(QStringLiteral(
          "SELECT codcliente, punticalc, puntiutil, puntiaccum FROM clienti WHERE tessera = ? LIMIT 2"))
    , clientePerNome_(QStringLiteral("SELECT codcliente, punticalc, puntiutil, puntiaccum FROM clienti "
                                     "WHERE tessera = ? ORDER BY cognome, nome LIMIT 1"))
    , aggiornaCliente_(
          QStringLiteral("UPDATE clienti SET punticalc = ?, puntiutil = ?, puntisal = ? WHERE codcliente = ?"))
{}

QSqlDatabase PuntiScontrino::dati() const { return datiCassa(condiviso_); }

// A department without a row is not excluded. During a count the answer is remembered, so many
// lines of one department cost one query.
bool PuntiScontrino::repartoEscluso(int codrep)
{
    if (letture_) {
        if (const auto letto = letture_->repartiEsclusi.constFind(codrep); letto != letture_->repartiEsclusi.cend())
            return *letto;
    }
    QSqlQuery& query = reparto_.esegui(dati(), {codrep});
    const bool escluso = query.next() && escludePunti(query.value(0));
    // The statement is kept for the next call, so its result is released as soon as the value is
    // taken.
    query.finish();
    if (letture_) letture_->repartiEsclusi.insert(codrep, escluso);
    return escluso;
}

// Takes the snapshot for one count: the receipt's lines and, in a single search, the articles they
// name. It replaces any earlier snapshot.
void PuntiScontrino::iniziaLetture()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase database = dati();
    letture_.emplace();
    letture_->righe = scrittura_.movimenti().righePunti(database, c.annoLavoro, c.numeroDocumento);
    QStringList codici;
    // Both forms of the code are looked up because the earned count searches by the trimmed code
    // and the spent count by the code as stored.
    for (const RigaPunti& riga : std::as_const(letture_->righe)) codici << riga.eanrig << riga.eanrig.trimmed();
    codici.removeDuplicates();
    const QHash<QString, Articolo> articoli = articoli_.cercaPerPunti(database, codici);
    for (const QString& codice : std::as_const(codici)) {
        const auto trovato = articoli.constFind(codice);
        // A code without an article is stored too, as an empty value, so that it is not searched
        // again for every line.
        letture_->articoli.insert(codice, trovato == articoli.cend() ? std::nullopt : std::optional(*trovato));
    }
}

QList<RigaPunti> PuntiScontrino::righePunti()
{
    if (letture_) return letture_->righe;
    const StatoCondiviso& c = condiviso_;
    return scrittura_.movimenti().righePunti(dati(), c.annoLavoro, c.numeroDocumento);
}

// Uses the snapshot when there is one and adds to it what it had to read; without a snapshot each
// call reads the table.
std::optional<Articolo> PuntiScontrino::articoloEsatto(const QSqlDatabase& database, const QString& codice)
{
    if (letture_) {
        if (const auto letto = letture_->articoli.constFind(codice); letto != letture_->articoli.cend()) return *letto;
    }
    std::optional<Articolo> articolo = articoli_.cercaEsatto(database, codice);
    if (letture_) letture_->articoli.insert(codice, articolo);
    return articolo;
}

// Adds the points of the offers line by line, then those of the spending blocks, and doubles the
// sum on a double-points day. The result is also left in `vendita_.puntiScontrino`.
qint64 PuntiScontrino::calcolaPuntiGuadagnati()
{
    const QSqlDatabase database = dati();
    const RegolePromozioni& regole = vendita_.regole;
    qint64 punti = 0;
    Valuta escluso;
    for (const RigaPunti& riga : righePunti()) {
        const QString codice = riga.eanrig.trimmed();
        // Lines whose code is not a number are skipped before the exclusion test, so they do not
        // add to `escluso` either.
        if (!eNumerico(codice)) continue;
        std::optional<Articolo> articolo;
        if (codice.startsWith(QLatin1Char('2'))) {
            // Codes beginning with 2 are searched by internal prefix, outside the snapshot, and
            // are not tested for the gift kind.
            articolo = articoli_.cercaPerPrefissoInterno(database, codice);
        } else {
            articolo = articoloEsatto(database, codice);
            if (articolo && articolo->tipart == articoloRegalo) articolo.reset();
        }
        // Excluded lines still count, net of the receipt's discount, toward what the blocks leave out.
        if (repartoEscluso(riga.codrep) || (articolo && articolo->escludopunti != 0)) {
            // With a receipt discount of 10 percent, an excluded line of 20.00 adds 18.00.
            escluso += riga.totrig - riga.totrig.percentuale(vendita_.percentualeSconto);
            continue;
        }
        if (!articolo) continue;
        // Rounding happens at each line on the running sum, not once at the end: two lines of 3
        // pieces at 1.5 points give 4 (from 4.5) and then 8 (from 8.5), not 9. Offers with
        // negative points are left to `calcolaPuntiUtilizzati`.
        if (const double puntif = puntiOfferta(database, articolo->numpro); puntif > 0)
            punti = puntiInteri(double(punti) + riga.quantita * puntif);
    }

    const Valuta totale = vendita_.totali.totale();
    // The minimum is compared with the whole total, excluded lines included. The test for 0 also
    // protects the division below.
    if (regole.importoSogliaPunti != 0 && totale >= Valuta::daDouble(regole.sogliaMinimaPunti)) {
        // Only full blocks count, in whole-number arithmetic: a total of 57.00 with 18.00 excluded
        // leaves 39.00, which with blocks of 10 makes 3; at 2 points a block that is 6 points.
        const qint64 blocchi =
            (totale - escluso).decimillesimi() / (qint64(regole.importoSogliaPunti) * Valuta::decimillesimiPerUnita);
        punti += blocchi * regole.puntiSoglia;
    }
    // Doubles offer points and block points alike: 4 and 6 become 20.
    if (regole.puntiDoppiOggi) punti *= 2;
    vendita_.puntiScontrino = punti;
    return punti;
}

// Sums what gift articles cost and what offers with negative points take, as a positive number of
// points. It can be called alone or within `registraPunti`.
qint64 PuntiScontrino::calcolaPuntiUtilizzati()
{
    if (vendita_.tesseraScontrino.trimmed().isEmpty()) return 0;
    // Counted after every article: the lines and their articles are read once for the count.
    const bool lettureProprie = !letture_;
    // Drops the snapshot only if this call opened it, also when a read throws; one opened by the
    // caller stays for the caller.
    const auto finiteLetture = qScopeGuard([&] {
        if (lettureProprie) letture_.reset();
    });
    if (lettureProprie) iniziaLetture();
    const QSqlDatabase database = dati();
    qint64 punti = 0;
    for (const RigaPunti& riga : righePunti()) {
        const std::optional<Articolo> articolo = articoloEsatto(database, riga.eanrig);
        if (!articolo || articolo->escludopunti != 0) continue;
        // The stored value may carry either sign; its size is what one piece costs. A line with a
        // negative quantity gives points back.
        if (articolo->tipart == articoloRegalo)
            punti = puntiInteri(double(punti) + riga.quantita * std::abs(articolo->valoreApp));
        // Subtracting a negative value raises the count: 2 pieces at -30 add 60. This is added to
        // the gift cost when an article has both.
        if (const double puntif = puntiOfferta(database, articolo->numpro); puntif < 0)
            punti = puntiInteri(double(punti) - riga.quantita * puntif);
    }
    return punti;
}

// Gives the customer who holds the receipt's card with the totals as stored now, or none when
// there is no card or no customer has it.
std::optional<PuntiScontrino::Titolare> PuntiScontrino::leggiTitolare()
{
    const QString tessera = vendita_.tesseraScontrino.trimmed();
    if (tessera.isEmpty()) return std::nullopt;
    const auto leggi = [](QSqlQuery& query) {
        std::optional<Titolare> titolare;
        if (query.next())
            titolare = Titolare{query.value(0), puntiCliente(query.value(1)), puntiCliente(query.value(2)),
                                puntiCliente(query.value(3))};
        return titolare;
    };
    // The card's one customer is read without sorting (a sort opens a temporary table at every
    // read); where customers share the card, the first by name holds it.
    QSqlQuery& query = cliente_.esegui(dati(), {tessera});
    std::optional<Titolare> titolare = leggi(query);
    // The first row has already been taken, so a further one means that several customers share
    // the card.
    const bool condivisa = query.next();
    query.finish();
    if (!condivisa) return titolare;
    QSqlQuery& perNome = clientePerNome_.esegui(dati(), {tessera});
    titolare = leggi(perNome);
    perNome.finish();
    return titolare;
}

// Computes the customer's new totals without storing them. With 100 calculated, 20 used and 50
// accumulated, earning 10 and spending 30 gives 110 calculated, 50 used and a balance of 110 + 50
// - 50 = 110. If any movement or total leaves the 16-bit range the result is none, so no part of
// it is stored.
std::optional<PuntiScontrino::Totali> PuntiScontrino::totaliDopo(const Titolare& t, qint64 guadagnati,
                                                                 qint64 utilizzati) const
{
    Totali totali{t.punticalc + guadagnati, t.puntiutil + utilizzati, 0};
    totali.saldo = totali.calcolati + t.puntiaccum - totali.utilizzati;
    for (const qint64 punti : {guadagnati, utilizzati, totali.calcolati, totali.utilizzati, totali.saldo})
        if (!entroSediciBit(punti)) return std::nullopt;
    return totali;
}

// True when the points lines were written or no customer holds the card; false when the totals
// would leave their range, and then no line is written.
bool PuntiScontrino::registraPunti()
{
    StatoCondiviso& c = condiviso_;
    const std::optional<Titolare> titolare = leggiTitolare();
    if (!titolare) return true;

    // Covers the case of an exception during the count; the normal path drops the snapshot itself
    // further down.
    const auto finiteLetture = qScopeGuard([this] { letture_.reset(); });
    iniziaLetture();
    const qint64 guadagnati = calcolaPuntiGuadagnati();
    const qint64 utilizzati = calcolaPuntiUtilizzati();
    // Dropped before writing, since the lines added below would make it out of date.
    letture_.reset();
    // The totals are computed here only to test the range; `accreditaPunti` computes them again
    // from the customer as it is then.
    if (!totaliDopo(*titolare, guadagnati, utilizzati)) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! I punti della tessera superano il limite consentito. "
                               "Punti non registrati..."),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }

    // Writing the points lines changes state shared with the sale, so the line in preparation and
    // the discount type are put back on every exit, a throw included.
    const RigaCorrente salvata = vendita_.riga;
    const QString tipoScontoSalvato = c.tipoScontoCorrente;
    const auto ripristino = qScopeGuard([&] {
        vendita_.riga = salvata;
        c.tipoScontoCorrente = tipoScontoSalvato;
    });
    const auto scriviRigaPunti = [&](int tipo, const QString& codice, const QString& descrizione, qint64 punti) {
        // Starts from the line in preparation and clears what belongs to its article, so that no
        // offer, weight or price passes to the points line.
        RigaCorrente riga = salvata;
        riga.tipoRecordCorrente = tipo;
        riga.codiceCorrente = codice;
        riga.descrizioneCorrente = descrizione;
        // The points travel in the quantity, where `accreditaPunti` finds them.
        riga.quantitaCorrente = double(punti);
        riga.importoCorrente = {};
        riga.codiceOffertaCorrente = 0;
        riga.descrizioneOfferta.clear();
        riga.tipoArticoloCorrente = 0;
        riga.escludiPuntiCorrente = 0;
        riga.pesoBilancia = 0;
        riga.valoreNominale = {};
        c.tipoScontoCorrente.clear();
        scrittura_.movim(riga);
    };

    // The two lines form one group, confirmed only after both are written; a failure on the second
    // leaves the group unconfirmed.
    GruppoRighe gruppo(scrittura_);
    scriviRigaPunti(tipoRecord::puntiCalcolati, QStringLiteral("P. CALCOLATI"),
                    QStringLiteral("PUNTI CLIENTE CALCOLATI"), guadagnati);
    scriviRigaPunti(tipoRecord::puntiUtilizzati, QStringLiteral("P. UTILIZZATI"),
                    QStringLiteral("PUNTI CLIENTE UTILIZZATI"), utilizzati);
    gruppo.conferma();
    // Set only after the group is confirmed, so a failed write leaves the earlier value.
    vendita_.puntiUsatiScontrino = utilizzati;
    return true;
}

// Takes the points from the lines passed in instead of counting them again, so the customer
// receives what the receipt recorded even if an offer has changed since.
void PuntiScontrino::accreditaPunti(const QList<RigaMovimento>& righe)
{
    const std::optional<Titolare> titolare = leggiTitolare();
    if (!titolare) return;
    qint64 guadagnati = 0;
    qint64 utilizzati = 0;
    bool righePunti = false;
    for (const RigaMovimento& riga : righe) {
        if (riga.tiporecord == tipoRecord::puntiCalcolati) guadagnati += puntiInteri(riga.quantita);
        if (riga.tiporecord == tipoRecord::puntiUtilizzati) utilizzati += puntiInteri(riga.quantita);
        // Tells "no points lines" apart from lines of 0 points: the former leave the customer
        // alone, the latter still have the balance stored again.
        righePunti = righePunti || riga.tiporecord == tipoRecord::puntiCalcolati
            || riga.tiporecord == tipoRecord::puntiUtilizzati;
    }
    if (!righePunti) return;
    // Checked when the lines were written; a balance changed since then is left as it is.
    const std::optional<Totali> totali = totaliDopo(*titolare, guadagnati, utilizzati);
    if (!totali) return;
    // The accumulated points enter the balance but are not written back themselves.
    aggiornaCliente_.esegui(dati(), {totali->calcolati, totali->utilizzati, totali->saldo, titolare->codcliente});
}
