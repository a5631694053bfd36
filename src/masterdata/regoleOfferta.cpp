/*
 * Decides which kind an offer is from its stored numbers, which boxes that kind opens, and whether
 * the typed texts make a valid offer. Two tables drive it: aperte says what is open for each kind,
 * obblighi gives the rule, message and focus of each number box. controllaOfferta walks both,
 * reading the numbers through the panel's loaded values, and leaves closed boxes at 0.
 * offertaCaricata goes the other way and gives those closed boxes the numbers of the loaded row.
 */
#include "masterdata/regoleOfferta.h"

#include "db/numeriDigitati.h"

#include <QStringList>

namespace {

// A missing number counts as not above zero, like 0 itself or a negative one.
bool sopraZero(const std::optional<double>& valore) { return valore && *valore > 0; }

// The boxes each kind opens, in `CasellaImporto` order.
constexpr bool aperte[6][numeroCaselleImporto] = {
    {true, true, true, false, false, false},    // sogliaOmaggio
    {true, true, false, false, false, true},    // puntiFedelta
    {true, true, false, false, false, false},   // sogliaSenzaOmaggio
    {true, false, false, true, false, false},   // scontoPercentuale
    {true, false, false, false, true, false},   // scontoValore
    {true, false, false, false, false, false},  // taglioPrezzo
};

// The message, the focus and the kind of a required number box. Thresholds, gifts and points are
// whole counts, as the editor shows them.
struct ObbligoImporto {
    CasellaImporto casella;
    CasellaOfferta fuoco;
    TipoNumero tipo;
    const char* messaggio;
    bool conSegno = false;  // the points: a negative number spends the card's points
};

// The order of the rows is the order of the checks: when several open boxes are wrong, the first
// one here gives the message and takes the focus.
constexpr ObbligoImporto obblighi[] = {
    {CasellaImporto::przw, CasellaOfferta::przw, TipoNumero::prezzo, "Devi indicare il prezzo per l'offerta..."},
    {CasellaImporto::sogliaw, CasellaOfferta::sogliaw, TipoNumero::intero, "Devi indicare la soglia dell'offerta..."},
    {CasellaImporto::omaggiow, CasellaOfferta::omaggiow, TipoNumero::intero,
     "Devi indicare o l'omaggio dell'offerta..."},
    {CasellaImporto::percw, CasellaOfferta::percw, TipoNumero::percentuale, "Devi indicare la percentuale di sconto..."},
    {CasellaImporto::valw, CasellaOfferta::valw, TipoNumero::importo, "Devi indicare il valore dello sconto..."},
    {CasellaImporto::puntifw, CasellaOfferta::puntifw, TipoNumero::intero,
     "Devi indicare il numero di punti Fidelity...", true},
};

// The enumerator's value is the index into the columns of aperte, the names and the numbers read,
// so reordering CasellaImporto means reordering all of them.
int indice(CasellaImporto casella) { return static_cast<int>(casella); }

ErroreOfferta errore(CasellaOfferta casella, const char* messaggio) { return {casella, QString::fromUtf8(messaggio)}; }

}  // namespace

// The name is also the key under which controllaOfferta asks caricati for the number, so a load
// must have used the same one.
QString nomeCasellaImporto(CasellaImporto casella)
{
    static const char* const nomi[numeroCaselleImporto] = {"przw", "sogliaw", "omaggiow", "percw", "valw", "puntifw"};
    return QString::fromLatin1(nomi[indice(casella)]);
}

RegolaNumero regolaImportoOfferta(CasellaImporto casella)
{
    for (const ObbligoImporto& obbligo : obblighi)
        if (obbligo.casella == casella)
            return {obbligo.tipo, QString::fromUtf8(obbligo.messaggio), obbligo.conSegno, false, {}, {}, {}};
    return {};
}

// The first match wins, so the order matters. Threshold 3 with gift 1 is sogliaOmaggio even if
// points are present; threshold 3, no gift and -50 points is puntiFedelta; threshold 0 and percent
// 10 is scontoPercentuale. With nothing above zero the offer is a plain price cut.
TipoOfferta tipoOfferta(const ImportiOfferta& i)
{
    if (sopraZero(i.soglia) && sopraZero(i.omaggio)) return TipoOfferta::sogliaOmaggio;
    // Points spent (a negative number) are a points offer too: opened as another kind, a save would
    // store them as 0.
    if (sopraZero(i.soglia) && i.puntif.value_or(0) != 0) return TipoOfferta::puntiFedelta;
    if (sopraZero(i.soglia)) return TipoOfferta::sogliaSenzaOmaggio;
    if (sopraZero(i.sconto)) return TipoOfferta::scontoPercentuale;
    if (sopraZero(i.scoval)) return TipoOfferta::scontoValore;
    return TipoOfferta::taglioPrezzo;
}

bool casellaAperta(TipoOfferta tipo, CasellaImporto casella) { return aperte[static_cast<int>(tipo)][indice(casella)]; }

// Takes hours and minutes, with seconds optional: "9:5" gives 09:05:00, while "9", "9:" and
// "24:00" give none.
std::optional<QTime> verificaOra(const QString& testo)
{
    const QStringList parti = testo.trimmed().split(u':');
    if (parti.size() < 2 || parti.size() > 3) return std::nullopt;
    int valori[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QString& parte = parti.at(i);
        if (parte.isEmpty() || parte.size() > 2) return std::nullopt;
        // Only the digits 0 to 9 pass, which keeps out signs and inner spaces that toInt might
        // accept.
        for (QChar c : parte)
            if (c < u'0' || c > u'9') return std::nullopt;
        valori[i] = parte.toInt();
    }
    if (valori[0] > 23 || valori[1] > 59 || valori[2] > 59) return std::nullopt;
    return QTime(valori[0], valori[1], valori[2]);
}

std::optional<QDate> leggiDataDigitata(const QString& testo)
{
    const QString t = testo.trimmed();
    // The four-digit form is tried first. "5/3/24" fails it, is read by the second as 1924 and
    // moved on 100 years to 5 March 2024.
    for (const QString& formato : {QStringLiteral("d/M/yyyy"), QStringLiteral("d/M/yy")}) {
        QDate data = QDate::fromString(t, formato);
        if (!data.isValid()) continue;
        // Two-digit years are of this century.
        if (formato.endsWith(QStringLiteral("/yy"))) data = data.addYears(100);
        return data;
    }
    return std::nullopt;
}

// Stops at the first error, with the offer holding at most its description; the other fields are
// filled only after the last check. A caller must therefore look at errore before using offerta.
EsitoControlloOfferta controllaOfferta(const CaselleOffertaTesto& c)
{
    EsitoControlloOfferta esito;
    DatiOfferta& o = esito.offerta;
    o.descrizione = c.descrizione.trimmed();
    if (o.descrizione.isEmpty()) {
        esito.errore = errore(CasellaOfferta::descw, "Devi inserire una descrizione...");
        return esito;
    }
    const std::optional<QDate> inizio = leggiDataDigitata(c.dataInizio);
    if (!inizio) {
        esito.errore = errore(CasellaOfferta::dat1w, "Devi inserire una data di inizio valida...");
        return esito;
    }
    const std::optional<QDate> fine = leggiDataDigitata(c.dataFine);
    if (!fine) {
        esito.errore = errore(CasellaOfferta::dat2w, "Devi inserire una data di fine valida...");
        return esito;
    }
    const std::optional<QTime> oraInizio = verificaOra(c.oraInizio);
    if (!oraInizio) {
        esito.errore = errore(CasellaOfferta::h1w, "Devi inserire un'ora di inizio valida...");
        return esito;
    }
    const std::optional<QTime> oraFine = verificaOra(c.oraFine);
    if (!oraFine) {
        esito.errore = errore(CasellaOfferta::h2w, "Devi inserire un'ora di fine valida...");
        return esito;
    }
    // An offer that ends before it starts would never apply.
    if (QDateTime(*fine, *oraFine) < QDateTime(*inizio, *oraInizio)) {
        // Date and time are compared together: on the same day 18:00 to 09:00 is refused, and an
        // end equal to the start is accepted. The focus goes to the end date even when only the
        // hours are wrong.
        esito.errore = errore(CasellaOfferta::dat2w, "Devi inserire una data di fine valida...");
        return esito;
    }

    // Every open box must hold a number; the threshold of a points offer must be above 0, or the
    // offer would reopen as a price cut and lose its points.
    double valori[numeroCaselleImporto] = {};
    for (const ObbligoImporto& obbligo : obblighi) {
        const int i = indice(obbligo.casella);
        // A closed box is not read at all, so leftover text in it cannot block the save; its entry
        // in valori stays 0.
        if (!casellaAperta(c.tipo, obbligo.casella)) continue;
        const LetturaCasella numero =
            c.caricati.leggi(nomeCasellaImporto(obbligo.casella), regolaImportoOfferta(obbligo.casella), c.importi[size_t(i)]);
        const bool sogliaPunti = c.tipo == TipoOfferta::puntiFedelta && obbligo.casella == CasellaImporto::sogliaw;
        if (!numero || (sogliaPunti && **numero <= Valuta())) {
            esito.errore = errore(obbligo.fuoco, obbligo.messaggio);
            return esito;
        }
        valori[i] = (*numero)->toDouble();
    }

    o.dataInizio = *inizio;
    o.oraInizio = *oraInizio;
    o.dataFine = *fine;
    o.oraFine = *oraFine;
    o.prezzo = Valuta::daDouble(valori[indice(CasellaImporto::przw)]);
    o.soglia = valori[indice(CasellaImporto::sogliaw)];
    o.omaggio = valori[indice(CasellaImporto::omaggiow)];
    o.sconto = valori[indice(CasellaImporto::percw)];
    o.scoval = Valuta::daDouble(valori[indice(CasellaImporto::valw)]);
    o.puntif = valori[indice(CasellaImporto::puntifw)];
    o.soloClienti = c.soloFidelity;
    return esito;
}

// Works on its own copy of the offer. An open box keeps the number already in o, a closed one
// takes the row's, or 0 when the row has none. The price needs no line because przw is open in
// every kind.
DatiOfferta offertaCaricata(DatiOfferta o, TipoOfferta tipo, const ImportiOfferta& importi)
{
    const auto chiusa = [tipo](CasellaImporto casella) { return !casellaAperta(tipo, casella); };
    if (chiusa(CasellaImporto::sogliaw)) o.soglia = importi.soglia.value_or(0);
    if (chiusa(CasellaImporto::omaggiow)) o.omaggio = importi.omaggio.value_or(0);
    if (chiusa(CasellaImporto::percw)) o.sconto = importi.sconto.value_or(0);
    if (chiusa(CasellaImporto::valw)) o.scoval = Valuta::daDouble(importi.scoval.value_or(0));
    if (chiusa(CasellaImporto::puntifw)) o.puntif = importi.puntif.value_or(0);
    return o;
}
