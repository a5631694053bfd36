/*
 * Turns a count of notes and coins into withdrawal lines, stores them under a fresh number and
 * progressive, and reads them back for the list. righePrelievo builds the lines without numbers;
 * registra numbers, inserts and closes them and raises the counters within one transaction. On the
 * reading side the grid query, the totals and the plain list of lines share one condition, so they
 * select the same rows for the same filter.
 */
#include "history/registroPrelievi.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/contatoriAnno.h"
#include "till/formatiColonna.h"
#include "till/valoriNominati.h"


#include <algorithm>

namespace {

// Face values in cents, notes first.
constexpr qint64 centesimiTagli[numeroTagli] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
// Index of the first coin in centesimiTagli: 0 to 5 are the notes down to 5 euro, 6 is the 2 euro
// coin. It must move if a note is added or removed.
constexpr int primaMoneta = 6;
constexpr qsizetype lunghezzaCodice = 13;
constexpr qsizetype lunghezzaDescrizione = 35;
const QString codicePrelievo = QStringLiteral("PRELIEVO");
const QString statoRigaPrelievo = QStringLiteral("N");
const QString tipoNumeratoreScontrini = QStringLiteral("RI");
const QString tipoNumeratoreProgressivo = QStringLiteral("PG");

// The list's source and condition; the values bound in the order of the markers.
struct CondizionePrelievi {
    // Goes into the SQL text, as a table name cannot be bound; the queries give it the alias `m`,
    // which the condition relies on.
    QString tabella;
    QString condizione;
    QVariantList valori;
};

// Each optional filter adds its marker and its value together, which keeps the two in step. For
// today and operator 3 the table is `movimenti` and the values are the withdrawal kind, the line
// state, 3 and the date; with an invalid day the table is the same but the date condition is left
// out.
CondizionePrelievi condizione(const FiltroPrelievi& filtro)
{
    CondizionePrelievi c;
    c.tabella = filtro.periodoCorrente() ? QStringLiteral("movimenti") : QStringLiteral("venmo");
    c.condizione = QStringLiteral("m.tiporecord = ? AND m.bflag1 = ?");
    c.valori = {tipoRecord::prelievo, filtro.statoRiga};
    if (filtro.operatore) {
        c.condizione += QStringLiteral(" AND m.operatore = ?");
        c.valori << *filtro.operatore;
    }
    if (filtro.giorno.isValid()) {
        c.condizione += QStringLiteral(" AND m.bdator = ?");
        c.valori << db::testoData(filtro.giorno);
    }
    return c;
}

// Seconds of the time of day, negated: the list shows the latest time first.
const QString ordineOra =
    QStringLiteral("-(CAST(substr(m.bora, 12, 2) AS INTEGER) * 3600 + CAST(substr(m.bora, 15, 2) AS INTEGER) * 60 "
                   "+ CAST(substr(m.bora, 18, 2) AS INTEGER))");

QString formatoTotale(const QVariant& valore) { return formattaImporto(valore.toDouble()); }

}  // namespace

const QString descrizioneAltroPrelievo = QStringLiteral("== ALTRO ");

// No range check here: `riga` must be 0 to numeroTagli - 1. Row 8 gives 50 cents.
Valuta valoreTaglio(int riga) { return Valuta::daCentesimi(centesimiTagli[riga]); }

// Row 5 is still a note, "== BANCONOTE DA € 5", and row 6 the first coin, "== MONETE DA € 2".
QString descrizioneTaglio(int riga)
{
    return (riga < primaMoneta ? QStringLiteral("== BANCONOTE DA € ") : QStringLiteral("== MONETE DA € "))
        + testoNumero(valoreTaglio(riga));
}

const RegolaNumero regolaPezzi{TipoNumero::intero, QStringLiteral("ATTENZIONE!!! Numero pezzi non valido ..."), false,
                               true, {}, Valuta::daUnita(999999), {}};
const RegolaNumero regolaAltro{TipoNumero::importo, QStringLiteral("ATTENZIONE!!! Importo Altro non valido ..."), false,
                               true, {}, {}, {}};

// Two 50 euro notes, three 2 euro coins and 1,20 of `altro` give 100 + 6 + 1,20 = 107,20.
Valuta ConteggioPrelievo::totale() const
{
    Valuta somma = altro;
    for (int riga = 0; riga < numeroTagli; ++riga) somma += importoRiga(riga);
    return somma;
}

QList<RigaMovimento> righePrelievo(const ConteggioPrelievo& conteggio, const ContestoPrelievo& contesto,
                                   const QDateTime& momento)
{
    QList<RigaMovimento> righe;
    const auto aggiungi = [&](const QString& descrizione, Valuta prezzo, int quantita) {
        RigaMovimento r;
        // Taken from the lines already added, so denominations that were not counted leave no gap:
        // pieces in rows 0 and 6 plus a free amount get 1, 2 and 3.
        r.bns = int(righe.size()) + 1;
        r.bannoc = contesto.annoLavoro;
        r.momento = momento;
        r.numcassa = contesto.numeroCassa;
        r.codutente = contesto.codiceAzienda;
        r.tiporecord = tipoRecord::prelievo;
        r.eanrig = codicePrelievo.leftJustified(lunghezzaCodice);
        r.descrizione = descrizione.left(lunghezzaDescrizione);
        r.prezzo = prezzo;
        r.quantita = quantita;
        // Rounded before the multiplication, so the total is in whole cents while `prezzo` keeps
        // its decimals: a free amount of 1,2345 is stored with a total of 1,23.
        r.totrig = prezzo.arrotondataAiCentesimi() * quantita;
        r.iva = QStringLiteral("00");
        r.operatore = contesto.codOperatore;
        righe.append(r);
    };
    for (int riga = 0; riga < numeroTagli; ++riga) {
        const int pezzi = conteggio.pezzi[std::size_t(riga)];
        if (pezzi != 0) aggiungi(descrizioneTaglio(riga), valoreTaglio(riga), pezzi);
    }
    if (conteggio.altro != Valuta()) aggiungi(descrizioneAltroPrelievo, conteggio.altro, 1);
    return righe;
}

EsitoPrelievo RegistroPrelievi::registra(const QSqlDatabase& dati, const ContestoPrelievo& contesto,
                                         const ConteggioPrelievo& conteggio, const QDateTime& momento,
                                         PrelievoRegistrato& registrato)
{
    QList<RigaMovimento> righe = righePrelievo(conteggio, contesto, momento);
    if (righe.isEmpty()) return EsitoPrelievo::nienteContato;

    // Opened before the counters are read, so that the numbers are read, used and written back in
    // the same transaction.
    db::Transazione transazione(dati);
    const int anno = contesto.annoLavoro;
    const std::optional<qint64> ultimoNumero =
        leggiContatore(dati, contesto.codiceAzienda, anno, tipoNumeratoreScontrini);
    // The 'RI' counter is required, while a missing 'PG' counter is accepted and counts as 0
    // below.
    if (!ultimoNumero) return EsitoPrelievo::senzaNumeratore;
    const std::optional<qint64> ultimoProgressivo =
        leggiContatore(dati, contesto.codiceAzienda, anno, tipoNumeratoreProgressivo);

    // The highest of the three sources wins: with the counter at 120, a highest stored number of
    // 118 and receipt 121 in progress, the withdrawal gets 122.
    const qint64 numero = std::max({*ultimoNumero, movimenti_.numeroMassimo(dati), qint64(contesto.numeroInCorso)}) + 1;
    const qint64 progressivo = std::max({ultimoProgressivo.value_or(0), movimenti_.progressivoMassimo(dati),
                                         qint64(contesto.progressivoInCorso)})
        + 1;
    for (RigaMovimento& riga : righe) {
        riga.bnumer = int(numero);
        riga.progressivo = double(progressivo);
        movimenti_.inserisci(dati, riga);
    }
    // Works on the stored lines by year and number, so it has to follow the inserts.
    movimenti_.chiudiRighe(dati, anno, int(numero), statoRigaPrelievo, momento.date());
    scriviContatore(dati, contesto.codiceAzienda, anno, tipoNumeratoreScontrini, {}, numero);
    // A 'PG' row is only updated, never created here.
    if (ultimoProgressivo)
        scriviContatore(dati, contesto.codiceAzienda, anno, tipoNumeratoreProgressivo, {}, progressivo);
    // A failed commit throws before `registrato` is assigned, so the caller's result stays
    // untouched.
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("COMMIT del prelievo non riuscito"));

    // The lines were closed in the table only; their copies get the flag here before they are
    // handed to the caller.
    for (RigaMovimento& riga : righe) riga.bflag3 = QStringLiteral("S");
    registrato = {int(numero), double(progressivo), righe};
    return EsitoPrelievo::registrato;
}

std::optional<RigaCancellabile> RegistroPrelievi::rigaPrelievo(const QSqlDatabase& dati, int anno, int numero, int bns)
{
    auto riga = movimenti_.riga(dati, anno, numero, bns);
    if (riga && riga->tiporecord != tipoRecord::prelievo) return std::nullopt;
    return riga;
}

bool RegistroPrelievi::elimina(const QSqlDatabase& dati, int anno, int numero, int bns)
{
    // Keeps a key that belongs to a sale line from deleting it. The counters are not lowered, so
    // registra goes on from the number already used.
    if (!rigaPrelievo(dati, anno, numero, bns)) return false;
    movimenti_.elimina(dati, anno, numero, bns);
    return true;
}

QueryElenco queryElencoPrelievi(const FiltroPrelievi& filtro)
{
    const CondizionePrelievi c = condizione(filtro);
    QueryElenco q;
    // The order is tied to the indexes in colonnaPrelievi (`totale` 7, `bns` 9, `anno` 10): a
    // column inserted or moved means changing them too.
    q.colonne = {
        {QStringLiteral("m.bnumer"), QStringLiteral("Nr"), {}, false},
        {QStringLiteral("m.bflag1"), QStringLiteral("Tipo"), {}, false},
        {QStringLiteral("m.bdator"), QStringLiteral("Data"), colonnaData, false},
        {QStringLiteral("m.bora"), QStringLiteral("Ora"), colonnaOra, false},
        {QStringLiteral("m.descrizione"), QStringLiteral("Descrizione"), {}, false},
        {QStringLiteral("COALESCE(o.dsccommesso, m.operatore)"), QStringLiteral("Operatore"), {}, false},
        {QStringLiteral("m.quantita"), QStringLiteral("Quantita"), {}, false},
        {QStringLiteral("m.totrig"), QStringLiteral("Totale"), formatoTotale, false},
        {QStringLiteral("m.progressivo"), QStringLiteral("Progressivo"), {}, false},
        {QStringLiteral("m.bns"), QStringLiteral("bns"), {}, false},
        {QStringLiteral("m.bannoc"), QStringLiteral("Anno"), {}, false},
    };
    // The left join keeps withdrawals whose operator has no row in `commessi`; the operator column
    // then falls back to the code.
    q.origine = c.tabella + QStringLiteral(" m LEFT JOIN commessi o ON o.codcommesso = m.operatore");
    q.condizione = c.condizione;
    q.valori = c.valori;
    // Ascending order on a negated time: 14:05:09 gives -(50400 + 300 + 9) = -50709, ahead of the
    // -50708 of a second earlier. The date plays no part.
    q.ordine = ordineOra;
    q.chiaveRiga = QStringLiteral("m.rowid");
    return q;
}

Valuta TotaliPrelievi::medio() const
{
    // Avoids dividing by zero when the list is empty. Otherwise 100,00 over 3 lines gives 33,33.
    if (numero == 0) return {};
    return Valuta::daDouble(totale.toDouble() / numero).arrotondataAiCentesimi();
}

TotaliPrelievi totaliPrelievi(const QSqlDatabase& dati, const FiltroPrelievi& filtro)
{
    const CondizionePrelievi c = condizione(filtro);
    // Summed in ten-thousandths, as the till keeps money.
    QSqlQuery query = db::esegui(dati,
                                 QStringLiteral("SELECT COUNT(*), SUM(CAST(ROUND(m.totrig * 10000) AS INTEGER)) FROM ")
                                     + c.tabella + QStringLiteral(" m WHERE ") + c.condizione,
                                 c.valori);
    TotaliPrelievi t;
    // An aggregate without grouping returns one row even when no line matches; the sum is then
    // NULL, which toLongLong turns into 0. A total of 12,34 enters the sum as 123400, so no binary
    // fractions add up.
    if (query.next()) {
        t.numero = query.value(0).toInt();
        t.totale = Valuta::daDecimillesimi(query.value(1).toLongLong());
    }
    return t;
}

QList<RigaMovimento> righeElencoPrelievi(const QSqlDatabase& dati, const FiltroPrelievi& filtro)
{
    const CondizionePrelievi c = condizione(filtro);
    // Lines of one withdrawal share the same moment, so the rowid settles their order.
    QSqlQuery query = db::esegui(dati,
                                 QStringLiteral("SELECT m.descrizione, m.quantita, m.prezzo, m.totrig, m.bnumer, "
                                                "m.bns FROM ")
                                     + c.tabella + QStringLiteral(" m WHERE ") + c.condizione
                                     + QStringLiteral(" ORDER BY ") + ordineOra + QStringLiteral(", m.rowid"),
                                 c.valori);
    QList<RigaMovimento> righe;
    while (query.next()) {
        // Only the six selected fields are filled, by their position in the SELECT; the rest keep
        // their defaults.
        RigaMovimento r;
        r.descrizione = query.value(0).toString();
        r.quantita = query.value(1).toDouble();
        r.prezzo = Valuta::daDouble(query.value(2).toDouble());
        r.totrig = Valuta::daDouble(query.value(3).toDouble());
        r.bnumer = query.value(4).toInt();
        r.bns = query.value(5).toInt();
        righe.append(r);
    }
    return righe;
}
