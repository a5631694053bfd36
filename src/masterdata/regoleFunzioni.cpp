/*
 * Moves the point and discount rules between rows of the funzioni table and the text boxes of
 * three panels. A load fetches the rows by code, formats their values and records the numbers in
 * the panel's caricati under the box names. A confirmation reads those names back through
 * numeroCasella, so an untouched box yields the loaded number and not a new reading of its text.
 * The names therefore have to agree between the loads, the confirmations and the list behind
 * caselleNumericheRegole. Each confirmation finishes its checks before conferma opens the
 * transaction, so a refused panel leaves the table as it was.
 */
#include "masterdata/regoleFunzioni.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/importi.h"
#include "till/regoleSconto.h"
#include "till/rigaPerCodice.h"
#include "till/valoriCampo.h"

#include <QHash>
#include <QSqlRecord>

#include <functional>
#include <variant>

namespace {

constexpr int puntiMassimi = 32767;  // the sale keeps the points of a rule in 16 bits
// Column names from Monday to Sunday, in the order of the panel's giorni array: index 0 is "lun"
// and index 6 is "dom".
const char* const colonneGiorni[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};

// Runs one query per code and keeps the first row found. A code without a row is simply absent
// from the result, which the loads test with contains. The record holds the values itself, so it
// outlives its query.
QHash<int, QSqlRecord> righeFunzioni(const QSqlDatabase& dati, const QList<int>& codici)
{
    QHash<int, QSqlRecord> righe;
    for (const int codice : codici) {
        QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM funzioni WHERE codice = ?"), {codice});
        if (query.next()) righe.insert(codice, query.record());
    }
    return righe;
}

// A null or unreadable date gives an empty box, not a made-up day.
QString mostraData(const QVariant& valore)
{
    const QDateTime data = db::dataDaTesto(valore.toString());
    return data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString mostraImporto(const QVariant& valore)
{
    return valore.isNull() ? QString() : formattaImporto(valore.toDouble());
}

QString mostraPercentuale(const QVariant& valore)
{
    return valore.isNull() ? QString() : formattaPercentuale(valore.toDouble());
}

// A number box filled by a load: its text, and its value remembered with the text shown.
void caricaNumero(NumeriCaricati& caricati, const char* casella, QString& testo, const QVariant& valore,
                  QString (*mostra)(const QVariant&))
{
    testo = mostra(valore);
    if (!valore.isNull()) caricati.carica(QString::fromLatin1(casella), testo, Valuta::daDouble(valore.toDouble()));
}

// None becomes a null QVariant, which is bound as NULL.
QVariant colonnaNumero(const std::optional<Valuta>& valore)
{
    return valore ? QVariant(valore->toDouble()) : QVariant();
}

QString oggiMostrato(const QDate& oggi) { return oggi.toString(QStringLiteral("dd/MM/yyyy")); }

// Text that does not read as a date gives a null value for the column. The boxes checked by
// controllaData have already been read once, so they arrive here with a date.
QVariant dataRiga(const QString& testo)
{
    const std::optional<QDate> data = leggiDataGiornoMese(testo);
    return data ? QVariant(db::testoData(*data)) : QVariant();
}

std::optional<RifiutoRegola> rifiuto(const char* casella, const char* messaggio)
{
    return RifiutoRegola{QString::fromLatin1(casella), QString::fromUtf8(messaggio)};
}

// Fills RegolaNumero by position, with only the maximum left to the caller: a field added in the
// middle of that struct would shift the values here and in regolaImportoOfferta.
RegolaNumero regola(TipoNumero tipo, const char* messaggio, std::optional<Valuta> massimo = {})
{
    return {tipo, QString::fromUtf8(messaggio), false, false, {}, massimo, {}};
}

// Builds the list once for caselleNumericheRegole. A box that a confirmation passes to
// numeroCasella has to appear here under exactly the same spelling, capitals included ("SogliaMw"
// but "sogliaw").
std::vector<CasellaNumerica> elencoCaselleNumeriche()
{
    std::vector<CasellaNumerica> elenco = {
        {"sogliaw", regola(TipoNumero::importo, "ATTENZIONE!!! Valore Soglia punti non valida ...")},
        {"puntiw", regola(TipoNumero::intero, "ATTENZIONE!!! Soglia punti non valida ...", Valuta::daUnita(puntiMassimi))},
        {"SogliaMw", regola(TipoNumero::importo, "ATTENZIONE!!! Soglia minima non valida ...")},
    };
    for (const char* nome : {"totpercw", "artpercw"})
        elenco.push_back({nome, regolaPercentualeSconto(QStringLiteral("ATTENZIONE!!! Perentuale sconto non valida ..."))});
    for (const char* nome : {"totvalw", "artvalw"})
        elenco.push_back({nome, regolaImportoSconto(QStringLiteral("ATTENZIONE!!! Importo sconto non valido ..."))});
    for (const char* nome : {"soglia1w", "soglia2w", "soglia3w", "soglia4w", "soglia5w"})
        elenco.push_back(
            {nome, regolaImportoSconto(QStringLiteral("ATTENZIONE!!! Soglia sconto condizionato non valida ..."))});
    for (const char* nome : {"sco1w", "sco2w", "sco3w", "sco4w", "sco5w"})
        elenco.push_back({nome, regolaPercentualeScaglione(
                                    QStringLiteral("ATTENZIONE!!! Percentuale sconto condizionato non valida ..."))});
    return elenco;
}

// Precondition: the name is in the list. There is no fallback, and reaching the end is undefined
// behaviour, so a new number box goes into elencoCaselleNumeriche before any confirmation reads
// it. The reference stays valid because the list is static.
const RegolaNumero& regolaDi(const char* nome)
{
    for (const CasellaNumerica& casella : caselleNumericheRegole())
        if (qstrcmp(casella.nome, nome) == 0) return casella.regola;
    Q_UNREACHABLE();
}

// The box's number by its rule (as loaded while it shows the loaded text); none after naming it with
// its message.
std::optional<Valuta> numeroCasella(const NumeriCaricati& caricati, const char* nome, const QString& testo,
                                    std::optional<RifiutoRegola>& errore)
{
    const LetturaCasella letto = caricati.leggi(QString::fromLatin1(nome), regolaDi(nome), testo);
    // Two levels are tested: the reading must succeed and it must also hold a number. Either
    // failure ends in the same refusal, with the message of the box's rule.
    if (letto && *letto) return *letto;
    errore = RifiutoRegola{QString::fromLatin1(nome), regolaDi(nome).messaggio};
    return std::nullopt;
}

// A date box that reads is re-shown day first; the dates of a rule must not run backwards.
bool controllaData(QString& casella)
{
    const std::optional<QDate> data = leggiDataGiornoMese(casella);
    // "5.3.2024" becomes "05/03/2024" in the panel itself. The new text is read again by the order
    // check and by dataRiga, so it must stay in a form leggiDataGiornoMese accepts. Text that does
    // not read is left as typed.
    if (data) casella = data->toString(QStringLiteral("dd/MM/yyyy"));
    return data.has_value();
}

// The strings are references to the panel's boxes, so passing this struct by value still lets the
// check re-show dates in the panel. The names follow the same order as the references: percent,
// its two dates, amount, its two dates.
struct CaselleSconto {
    QString& percentuale;
    QString& percDal;
    QString& percAl;
    QString& importo;
    QString& impDal;
    QString& impAl;
    const char* nomi[6];
};

// The percent and the amount the check read, or its refusal.
struct ValoriSconto {
    Valuta percentuale;
    Valuta importo;
};

// Checks in the order of the boxes and stops at the first refusal, which decides where the focus
// goes. Dates re-shown before that point keep their new text. The numbers are returned so that the
// writing step uses exactly what was checked.
std::variant<ValoriSconto, RifiutoRegola> controllaSconti(const NumeriCaricati& caricati, CaselleSconto c)
{
    std::optional<RifiutoRegola> errore;
    const std::optional<Valuta> percentuale = numeroCasella(caricati, c.nomi[0], c.percentuale, errore);
    if (!percentuale) return *errore;
    if (!controllaData(c.percDal))
        return *rifiuto(c.nomi[1], "ATTENZIONE!!! Data inizio percentuale sconto non valida ...");
    if (!controllaData(c.percAl))
        return *rifiuto(c.nomi[2], "ATTENZIONE!!! Data fine percentuale sconto non valida ...");
    // Both dates have been read by now, so the optionals compare as dates. Equal dates pass: a
    // rule may last a single day. The refusal points at the end date.
    if (leggiDataGiornoMese(c.percDal) > leggiDataGiornoMese(c.percAl))
        return *rifiuto(c.nomi[2],
                       "ATTENZIONE!!! Data inizio percentuale sconto deve essere precedente alla data fine ...");
    const std::optional<Valuta> importo = numeroCasella(caricati, c.nomi[3], c.importo, errore);
    if (!importo) return *errore;
    if (!controllaData(c.impDal)) return *rifiuto(c.nomi[4], "ATTENZIONE!!! Data inizio importo sconto non valida ...");
    if (!controllaData(c.impAl)) return *rifiuto(c.nomi[5], "ATTENZIONE!!! Data fine importo sconto non valida ...");
    if (leggiDataGiornoMese(c.impDal) > leggiDataGiornoMese(c.impAl))
        return *rifiuto(c.nomi[5], "ATTENZIONE!!! Data inizio importo sconto deve essere precedente alla data fine ...");
    return ValoriSconto{*percentuale, *importo};
}

// Fills one discount's number and its two dates. Without a row only the dates change, both to
// today; with a row they come from it and may turn out empty.
void leggiSconto(const QHash<int, QSqlRecord>& righe, int codice, QString& importo, QString& dal, QString& al,
                 const QDate& oggi, NumeriCaricati& caricati, const char* casella)
{
    if (!righe.contains(codice)) {
        dal = al = oggiMostrato(oggi);
        return;
    }
    // On a const QHash the operator returns a copy; the const reference keeps that copy alive to
    // the end of the function.
    const QSqlRecord& riga = righe[codice];
    // Rules 2 and 4 hold a percent, 3 and 5 an amount.
    const bool percentuale = codice == 2 || codice == 4;
    // A NULL soglia leaves the box's present text, such as the panel's initial "0,00";
    // caricaNumero would empty it.
    if (!riga.isNull(QStringLiteral("soglia")))
        caricaNumero(caricati, casella, importo, riga.value(QStringLiteral("soglia")),
                     percentuale ? mostraPercentuale : mostraImporto);
    dal = mostraData(riga.value(QStringLiteral("data_in")));
    al = mostraData(riga.value(QStringLiteral("data_fi")));
}

// Codes without a case of their own fall to the text after the switch, so a new rule needs its
// case here or it is stored under the total-discount description.
QString descrizioneFunzione(int codice)
{
    switch (codice) {
    case 1: return QStringLiteral("SOGLIA PUNTI");
    case 2: return QStringLiteral("SCONTO TOT. %");
    case 4: return QStringLiteral("SCONTO ART. %");
    case 5: return QStringLiteral("SCONTO ART. €");
    default: break;
    }
    return QStringLiteral("SCONTO TOT. €");  // 3, and 7 with the same text
}

// The description goes in a list of its own, apart from the columns edited in the panel.
void scriviFunzione(const QSqlDatabase& dati, int codice, const QList<ColonnaValore>& colonne)
{
    scriviRigaPerCodice(dati, "funzioni", "codice", codice, colonne, {{"descrizione", descrizioneFunzione(codice)}});
}

// Prepending in reverse puts soglia, data_in and data_fi ahead of the extra columns: for rule 2
// the list ends as soglia, data_in, data_fi, esclusoofferte.
void scriviSconto(const QSqlDatabase& dati, int codice, Valuta valore, const QString& dal, const QString& al,
                  QList<ColonnaValore> altre = {})
{
    altre.prepend({"data_fi", dataRiga(al)});
    altre.prepend({"data_in", dataRiga(dal)});
    altre.prepend({"soglia", valore.toDouble()});
    scriviFunzione(dati, codice, altre);
}

// Runs the writes of a panel as one unit. An exception from scrivi leaves before the commit is
// reached, and a commit that fails is thrown as a database error, so a normal return means that
// the rows are stored.
void conferma(const QSqlDatabase& dati, const std::function<void()>& scrivi)
{
    db::Transazione transazione(dati);
    scrivi();
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}

}  // namespace

const std::vector<CasellaNumerica>& caselleNumericheRegole()
{
    // Built at the first call and kept for the life of the program, which is what lets regolaDi
    // hand out references into it.
    static const std::vector<CasellaNumerica> elenco = elencoCaselleNumeriche();
    return elenco;
}

std::optional<QDate> leggiDataGiornoMese(const QString& testo)
{
    const QString pulito = testo.trimmed();
    // The separator must be the same in both places and the year is read with four digits:
    // "5-3-2024" is 5 March, while "5/3-2024" fits none of the forms. A day such as 31/2/2024 is
    // invalid in each form and gives none.
    for (const char* forma : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
        const QDate data = QDate::fromString(pulito, QString::fromLatin1(forma));
        if (data.isValid()) return data;
    }
    return std::nullopt;
}

void preparaImporto(QString& casella)
{
    // Text that is no amount stays as typed, so the check that follows refuses it with the user's
    // own text still in the box.
    if (const std::optional<Valuta> valore = leggiImporto(casella)) casella = formattaImporto(*valore);
}

void preparaPercentuale(QString& casella)
{
    // Read as a quantity and not as an amount, so that the third decimal survives the
    // reformatting.
    if (const std::optional<Valuta> valore = leggiNumeroDiTipo(TipoNumero::quantita, casella))
        casella = formattaPercentuale(valore->toDouble());
}

void leggiPunti(const QSqlDatabase& dati, PannelloPunti& p)
{
    const QHash<int, QSqlRecord> righe = righeFunzioni(dati, {1});
    // Without the row the whole panel keeps its values, dates included: this load has no current
    // day to fall back on.
    if (!righe.contains(1)) return;
    const QSqlRecord& riga = righe[1];
    caricaNumero(p.caricati, "sogliaw", p.sogliaw, riga.value(QStringLiteral("soglia")), mostraImporto);
    caricaNumero(p.caricati, "SogliaMw", p.SogliaMw, riga.value(QStringLiteral("sogliam")), mostraImporto);
    // Guarded because caricaNumero empties a box on NULL. The two thresholds above are not
    // guarded, so a NULL there does empty their boxes.
    if (!riga.isNull(QStringLiteral("punti")))
        caricaNumero(p.caricati, "puntiw", p.puntiw, riga.value(QStringLiteral("punti")),
                     [](const QVariant& v) { return v.toString(); });
    p.sogliaG1w = mostraData(riga.value(QStringLiteral("data_in")));
    p.sogliaG2w = mostraData(riga.value(QStringLiteral("data_fi")));
    // Only the exact text "P" ticks a day; NULL, an empty text or anything else leaves it off.
    for (int giorno = 0; giorno < 7; ++giorno)
        p.giorni[std::size_t(giorno)] =
            riga.value(QString::fromLatin1(colonneGiorni[giorno])).toString() == QStringLiteral("P");
}

void leggiScontiTotale(const QSqlDatabase& dati, PannelloScontiTotale& p, const QDate& oggi)
{
    const QHash<int, QSqlRecord> righe = righeFunzioni(dati, {2, 3, 7});
    leggiSconto(righe, 2, p.totpercw, p.totpercG1w, p.totpercG2w, oggi, p.caricati, "totpercw");
    // The flag lives in row 2 alone; a missing row or a NULL keeps the panel's value.
    if (righe.contains(2) && !righe[2].isNull(QStringLiteral("esclusoofferte")))
        p.esclusi = righe[2].value(QStringLiteral("esclusoofferte")).toInt() == 1;
    leggiSconto(righe, 3, p.totvalw, p.totvalG1w, p.totvalG2w, oggi, p.caricati, "totvalw");
    // Row 7 is the last one read, so the early return skips nothing else. The tiers and the
    // automatic flag keep what the panel had.
    if (!righe.contains(7)) {
        p.datasco1w = p.datasco2w = oggiMostrato(oggi);
        return;
    }
    const QSqlRecord& riga = righe[7];
    static const char* const nomiSoglie[] = {"soglia1w", "soglia2w", "soglia3w", "soglia4w", "soglia5w"};
    static const char* const nomiSconti[] = {"sco1w", "sco2w", "sco3w", "sco4w", "sco5w"};
    // Index k counts from 0 and the columns from 1: k = 0 reads soglia1 and sconto1, k = 4 reads
    // soglia5 and sconto5. A NULL column empties its box.
    for (std::size_t k = 0; k < 5; ++k) {
        caricaNumero(p.caricati, nomiSoglie[k], p.soglie[k], riga.value(QStringLiteral("soglia%1").arg(k + 1)),
                     mostraImporto);
        caricaNumero(p.caricati, nomiSconti[k], p.sconti[k], riga.value(QStringLiteral("sconto%1").arg(k + 1)),
                     mostraPercentuale);
    }
    p.datasco1w = mostraData(riga.value(QStringLiteral("data_in")));
    p.datasco2w = mostraData(riga.value(QStringLiteral("data_fi")));
    if (!riga.isNull(QStringLiteral("scontoautomatico")))
        p.scontoautomatico = riga.value(QStringLiteral("scontoautomatico")).toInt() == 1;
}

void leggiScontiArticolo(const QSqlDatabase& dati, PannelloScontiArticolo& p, const QDate& oggi)
{
    const QHash<int, QSqlRecord> righe = righeFunzioni(dati, {4, 5});
    leggiSconto(righe, 4, p.artpercw, p.artpercG1w, p.artpercG2w, oggi, p.caricati, "artpercw");
    leggiSconto(righe, 5, p.artvalw, p.artvalG1w, p.artvalG2w, oggi, p.caricati, "artvalw");
}

std::optional<RifiutoRegola> confermaPunti(const QSqlDatabase& dati, PannelloPunti& p)
{
    // Reformatting comes before the reading because numeroCasella compares the box with the text
    // shown by the load, which was made by the same formattaImporto.
    preparaImporto(p.sogliaw);
    preparaImporto(p.SogliaMw);
    std::optional<RifiutoRegola> errore;
    const std::optional<Valuta> soglia = numeroCasella(p.caricati, "sogliaw", p.sogliaw, errore);
    if (!soglia) return errore;
    const std::optional<Valuta> punti = numeroCasella(p.caricati, "puntiw", p.puntiw, errore);
    if (!punti) return errore;
    const std::optional<Valuta> sogliaMinima = numeroCasella(p.caricati, "SogliaMw", p.SogliaMw, errore);
    if (!sogliaMinima) return errore;
    if (!controllaData(p.sogliaG1w)) return rifiuto("sogliaG1w", "ATTENZIONE!!! Data inizio non valida ...");
    if (!controllaData(p.sogliaG2w)) return rifiuto("sogliaG2w", "ATTENZIONE!!! Data fine non valida ...");
    if (leggiDataGiornoMese(p.sogliaG1w) > leggiDataGiornoMese(p.sogliaG2w))
        return rifiuto("sogliaG2w", "ATTENZIONE!!! Data inizio deve essere precedente alla data fine ...");

    QList<ColonnaValore> colonne = {
        {"data_in", dataRiga(p.sogliaG1w)},
        {"data_fi", dataRiga(p.sogliaG2w)},
        {"soglia", soglia->toDouble()},
        {"sogliam", sogliaMinima->toDouble()},
        {"punti", punti->decimillesimi() / Valuta::decimillesimiPerUnita},
    };
    // All seven days are written, the unticked ones as empty text, so that clearing a day replaces
    // an earlier "P".
    for (int giorno = 0; giorno < 7; ++giorno)
        colonne.append(
            {colonneGiorni[giorno], p.giorni[std::size_t(giorno)] ? QStringLiteral("P") : QStringLiteral("")});
    conferma(dati, [&] { scriviFunzione(dati, 1, colonne); });
    return std::nullopt;
}

std::optional<RifiutoRegola> confermaScontiTotale(const QSqlDatabase& dati, PannelloScontiTotale& p)
{
    preparaPercentuale(p.totpercw);
    preparaImporto(p.totvalw);
    // All the boxes are reformatted before the first check, so they are re-shown even when an
    // earlier box is the one refused.
    for (QString& soglia : p.soglie) preparaImporto(soglia);
    for (QString& sconto : p.sconti) preparaPercentuale(sconto);
    const auto letti = controllaSconti(p.caricati, {p.totpercw,
                                                   p.totpercG1w,
                                                   p.totpercG2w,
                                                   p.totvalw,
                                                   p.totvalG1w,
                                                   p.totvalG2w,
                                                   {"totpercw", "totpercG1w", "totpercG2w", "totvalw", "totvalG1w",
                                                    "totvalG2w"}});
    if (const auto* errore = std::get_if<RifiutoRegola>(&letti)) return *errore;
    const ValoriSconto& valori = std::get<ValoriSconto>(letti);
    static const char* const nomiSoglie[] = {"soglia1w", "soglia2w", "soglia3w", "soglia4w", "soglia5w"};
    static const char* const nomiSconti[] = {"sco1w", "sco2w", "sco3w", "sco4w", "sco5w"};
    static const char* const colonneSoglie[] = {"soglia1", "soglia2", "soglia3", "soglia4", "soglia5"};
    static const char* const colonneSconti[] = {"sconto1", "sconto2", "sconto3", "sconto4", "sconto5"};
    // The tier columns are gathered while they are checked and written later: a refusal on the
    // fifth tier still finds nothing stored from the first four, nor from rows 2 and 3.
    QList<ColonnaValore> scaglioni;
    for (std::size_t k = 0; k < 5; ++k) {
        std::optional<RifiutoRegola> errore;
        const std::optional<Valuta> soglia = numeroCasella(p.caricati, nomiSoglie[k], p.soglie[k], errore);
        if (!soglia) return errore;
        const std::optional<Valuta> sconto = numeroCasella(p.caricati, nomiSconti[k], p.sconti[k], errore);
        if (!sconto) return errore;
        scaglioni.append({colonneSoglie[k], colonnaNumero(soglia)});
        scaglioni.append({colonneSconti[k], colonnaNumero(sconto)});
    }
    scaglioni.append({"data_in", dataRiga(p.datasco1w)});
    scaglioni.append({"data_fi", dataRiga(p.datasco2w)});
    scaglioni.append({"scontoautomatico", p.scontoautomatico ? 1 : 0});
    // Rows 2, 3 and 7 share one transaction, so the total's discounts change together or not at
    // all. The call returns only after the lambda has run, which makes capturing the locals by
    // reference sound.
    conferma(dati, [&] {
        scriviSconto(dati, 2, valori.percentuale, p.totpercG1w, p.totpercG2w, {{"esclusoofferte", p.esclusi ? 1 : 0}});
        scriviSconto(dati, 3, valori.importo, p.totvalG1w, p.totvalG2w);
        scriviFunzione(dati, 7, scaglioni);
    });
    return std::nullopt;
}

std::optional<RifiutoRegola> confermaScontiArticolo(const QSqlDatabase& dati, PannelloScontiArticolo& p)
{
    preparaPercentuale(p.artpercw);
    preparaImporto(p.artvalw);
    const auto letti = controllaSconti(p.caricati, {p.artpercw,
                                                   p.artpercG1w,
                                                   p.artpercG2w,
                                                   p.artvalw,
                                                   p.artvalG1w,
                                                   p.artvalG2w,
                                                   {"artpercw", "artpercG1w", "artpercG2w", "artvalw", "artvalG1w",
                                                    "artvalG2w"}});
    if (const auto* errore = std::get_if<RifiutoRegola>(&letti)) return *errore;
    const ValoriSconto& valori = std::get<ValoriSconto>(letti);
    // Rows 4 and 5 are written together, with the numbers controllaSconti returned and the dates
    // it has re-shown in the panel.
    conferma(dati, [&] {
        scriviSconto(dati, 4, valori.percentuale, p.artpercG1w, p.artpercG2w);
        scriviSconto(dati, 5, valori.importo, p.artvalG1w, p.artvalG2w);
    });
    return std::nullopt;
}
