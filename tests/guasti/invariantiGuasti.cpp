/*
 * Compares what a device printed during a case with what the till's database stored, and turns
 * each disagreement into a message, an empty result meaning that the two agree. The checks work on
 * differences: a `Bilancio` is taken before the document and a second one is read inside the
 * check, while `segno` marks where the device's record of the case begins. `riferimento` turns a
 * run without a fault into the counts and texts the other checks then tolerate. Some checks fit a
 * moment during the case, others only its end. Money is held in whole cents, so amounts compare
 * exactly.
 */
#include "invariantiGuasti.h"

#include "cassaGuasti.h"
#include "guasti.h"

#include "db/database.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace giroGuasti {

namespace {

// Rounds instead of truncating, because a decimal amount is seldom exact in binary: 0.29 * 100
// gives 28.999999999999996, which a cast would turn into 28 and this turns into 29. A null value
// reads as 0.
qint64 centesimi(const QVariant& v) { return std::llround(v.toDouble() * 100); }

// First column of the first row. A query without rows gives an invalid QVariant, which the
// callers' `toInt` and `centesimi` read as 0.
QVariant valore(const QSqlDatabase& dati, const QString& sql)
{
    QSqlQuery q = db::esegui(dati, sql);
    return q.next() ? q.value(0) : QVariant();
}

// Takes the list by value, so sorting for the message leaves the caller's order alone: 1250 and
// 300 become "[3.00, 12.50]", and an empty list "[]".
QString importi(QList<qint64> centesimi)
{
    std::sort(centesimi.begin(), centesimi.end());
    QStringList testi;
    for (const qint64 c : centesimi) testi << QString::number(double(c) / 100, 'f', 2);
    return QLatin1Char('[') + testi.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Describes the journal's row for a message: document, year/number, the kind of stop as its enum
// number and the commands still to be sent; "vuoto" when there is no row.
QString diario(const QSqlDatabase& dati)
{
    const std::optional<StampaInSospeso> t = documentoSulDispositivo(dati);
    if (!t) return QStringLiteral("vuoto");
    return QStringLiteral("%1 %2/%3 fermo %4, da inviare: %5")
        .arg(t->documento)
        .arg(t->anno)
        .arg(t->numero)
        .arg(int(t->fermo))
        .arg(t->comandi.join(QStringLiteral(" | ")));
}

// These three are plain functions because `testoRipresoIntero` takes its test as a function
// pointer; they serve `std::count_if` as well.
bool nonFiscale(const DocumentoDelDispositivo& d) { return d.tipo == DocumentoDelDispositivo::Tipo::nonFiscale; }
bool movimento(const DocumentoDelDispositivo& d) { return d.tipo == DocumentoDelDispositivo::Tipo::movimento; }
bool elenco(const DocumentoDelDispositivo& d) { return d.tipo == DocumentoDelDispositivo::Tipo::elencoEsenti; }

// Whether `parte` is how `intero` begins: none of its lines (a text cut before its first), some or all.
bool inizioDi(const QStringList& parte, const QStringList& intero)
{
    // The size test has to come first: `std::equal` is given no end for `intero` and would read
    // past it if `parte` were longer.
    return parte.size() <= intero.size() && std::equal(parte.cbegin(), parte.cend(), intero.cbegin());
}

// Whether the device ended, after the unknown stop, a text of the kind `delTipo` names that the door cut
// with its own end, and then the whole text it began (one of `testi`; a money document's whole text is
// of its own kind, while the cut one may hold too little to tell).
bool testoRipresoIntero(const QList<DocumentoDelDispositivo>& finiti, bool (*delTipo)(const DocumentoDelDispositivo&),
                        const QList<QStringList>& testi, int fermo)
{
    // Relies on `finiti` being in the order the device ended the documents, since the whole text
    // is searched for only after the cut one. With a reference text A, B, C, a text holding A that
    // was closed by the door's end, followed by a text A, B, C, gives true; the same two in the
    // opposite order do not.
    for (qsizetype i = 0; i < finiti.size(); ++i) {
        const DocumentoDelDispositivo& tagliato = finiti[i];
        if (!delTipo(tagliato) || !tagliato.chiusoDaFineTesto || tagliato.fine < fermo) continue;
        for (const QStringList& intero : testi) {
            // A cut text without lines passes here for each reference text, so the search below
            // decides which of them was printed again.
            if (!inizioDi(tagliato.righe, intero)) continue;
            // Starts one past the cut text, so that it cannot be taken for its own reprint. A
            // money document is accepted beside `delTipo`, because the cut part of one may have
            // been classed as a plain non-fiscal text.
            const auto dopo = std::find_if(finiti.cbegin() + i + 1, finiti.cend(), [&](const DocumentoDelDispositivo& d) {
                return (delTipo(d) || movimento(d)) && d.righe == intero;
            });
            // One pair is enough: the callers allow for a single extra text, however many pairs
            // there are.
            if (dopo != finiti.cend()) return true;
        }
    }
    return false;
}

// Whether the journal's row names the document handed over whose file still waits to be taken.
bool nominaIlDocumentoInAttesa(const StampaInSospeso& tenuto, const std::optional<QStringList>& inAttesa)
{
    // Either form may match, the full text or the commands still to be sent. With no file waiting
    // the result is false, and `invarianti` then reports whatever row the journal holds.
    return inAttesa && (tenuto.intero == *inAttesa || tenuto.comandi == *inAttesa);
}

// The values of the keys `dopo` holds and `prima` did not.
QList<qint64> nuovi(const QMap<int, qint64>& prima, const QMap<int, qint64>& dopo)
{
    // Only the keys are compared: an amount that changed under a number already in `prima` is not
    // returned. Values come out in key order.
    QList<qint64> valori;
    for (auto d = dopo.cbegin(); d != dopo.cend(); ++d)
        if (!prima.contains(d.key())) valori << d.value();
    return valori;
}

// Whether every amount of `parte` stands in `tutto`, each matched once.
bool contenuti(const QList<qint64>& parte, QList<qint64> tutto)
{
    // `tutto` is a copy that is used up, one entry per match, so repeated amounts count: 500, 500
    // is not contained in a single 500. An empty `parte` is contained in everything.
    for (const qint64 importo : parte)
        if (!tutto.removeOne(importo)) return false;
    return true;
}

// Each money document booked at an amount the device ended one at; where some of the kind print no
// document (a withdrawal slip), each the device ended booked at its amount.
QString importiDeiMovimenti(const QList<qint64>& dispositivo, const QList<qint64>& registrati, bool senzaDocumento)
{
    // The direction of the comparison follows the case. Normally the booked amounts must be among
    // the printed ones, which leaves room for an extra printed document; with a withdrawal slip
    // the printed ones must be among the booked. Neither direction checks the number of documents,
    // which `invarianti` compares separately.
    if (senzaDocumento ? contenuti(dispositivo, registrati) : contenuti(registrati, dispositivo)) return {};
    return QStringLiteral("movimenti di cassa: il dispositivo li ha chiusi a %1, la cassa li ha registrati a %2")
        .arg(importi(dispositivo), importi(registrati));
}

}  // namespace

QString testiNonFiscali(const QList<DocumentoDelDispositivo>& finiti, int registrati, const Riferimento& senzaGuasto,
                        int volte, std::optional<int> fermoIgnoto)
{
    // What remains after the stored documents are taken away are the free texts, such as copies
    // and reports. A negative remainder means that the database stores a document the device never
    // ended.
    const int testi = int(std::count_if(finiti.cbegin(), finiti.cend(), nonFiscale));
    const int liberi = testi - registrati;
    // `fermoIgnoto` is tested before it is dereferenced; without an unknown stop no extra text is
    // allowed.
    const int ripreso = fermoIgnoto && testoRipresoIntero(finiti, nonFiscale, senzaGuasto.testi, *fermoIgnoto) ? 1 : 0;
    // Example: with one free text in the reference, `volte` 2 and a text resumed after an unknown
    // stop, 0 to 3 free texts pass and a fourth is reported. The lower bound is 0 because a free
    // text that was not printed contradicts nothing stored.
    if (liberi >= 0 && liberi <= senzaGuasto.nonFiscaliLiberi * volte + ripreso) return {};
    return QStringLiteral("documenti non fiscali: il dispositivo ne ha chiusi %1, la cassa ne ha registrati %2")
        .arg(testi)
        .arg(registrati);
}

QString elenchiDegliEsenti(const QList<DocumentoDelDispositivo>& finiti, int scontrini, const Riferimento& senzaGuasto,
                           std::optional<int> fermoIgnoto)
{
    // Unlike the free texts, the lists must match exactly: one missing is an error too. The only
    // other count accepted is one more, when a cut list was followed by its whole text.
    const int elenchi = int(std::count_if(finiti.cbegin(), finiti.cend(), elenco));
    const int ripreso = fermoIgnoto && testoRipresoIntero(finiti, elenco, senzaGuasto.elenchi, *fermoIgnoto) ? 1 : 0;
    if (elenchi == scontrini || (ripreso && elenchi == scontrini + 1)) return {};
    return QStringLiteral("elenco degli esenti chiuso %1 volte per %2 scontrini registrati").arg(elenchi).arg(scontrini);
}

Bilancio bilancio(const QSqlDatabase& dati, bool esentiFuori)
{
    Bilancio b;
    // The bound 1 or 0 switches the subtraction of the exempt rows on or off: a total of 20.00
    // with 5.00 exempt gives 1500 cents with `esentiFuori` and 2000 without. The inner COALESCE
    // matters for a receipt without exempt rows, whose SUM is NULL and would make the whole
    // difference NULL.
    QSqlQuery q = db::esegui(
        dati, QStringLiteral("SELECT m.bnumer, m.totrig - ? * COALESCE((SELECT SUM(e.totrig) FROM movimenti e WHERE "
                             "e.bannoc = m.bannoc AND e.bnumer = m.bnumer AND e.tipart = 6 AND e.tiporecord IN (2, 3)), 0) "
                             "FROM movimenti m WHERE m.tiporecord = 13 AND m.bflag1 = 'F'"),
        {esentiFuori ? 1 : 0});
    while (q.next()) b.fiscali.insert(q.value(0).toInt(), centesimi(q.value(1)));
    // An invoice ended at 0,00, every row left off the paper, is a header without rows.
    QSqlQuery f = db::esegui(dati, QStringLiteral("SELECT f.numero, COALESCE(SUM(m.totrig), 0) FROM fatte f LEFT JOIN "
                                                  "fatmo m ON m.bannoc = f.anno AND m.bnumer = f.numero AND "
                                                  "m.codtipdoc = f.codtipdoc GROUP BY f.anno, f.numero"));
    while (f.next()) b.fatture.insert(f.value(0).toInt(), centesimi(f.value(1)));
    // DISTINCT counts documents rather than rows, so a receipt with three sale lines counts once.
    // The condition is pasted into the SQL as it stands, which suits the fixed texts passed below.
    const auto conta = [&](const char* condizione) {
        return valore(dati, QStringLiteral("SELECT COUNT(DISTINCT bnumer) FROM movimenti WHERE %1")
                                .arg(QLatin1String(condizione)))
            .toInt();
    };
    b.preconti = conta("bflag1 = 'P' AND tiporecord IN (2, 3)");
    b.nonFiscali = conta("bflag1 = 'N' AND tiporecord IN (2, 3)");
    b.movimenti = conta("bflag1 = 'N' AND tiporecord IN (19, 20, 22)");
    // ABS is applied to each row before the sum, so a row stored as -50.00 counts as 5000 cents
    // and rows of opposite sign add up instead of cancelling out.
    QSqlQuery m = db::esegui(dati, QStringLiteral("SELECT bnumer, SUM(ABS(totrig)) FROM movimenti WHERE bflag1 = 'N' AND "
                                                  "tiporecord IN (19, 20, 22) GROUP BY bannoc, bnumer"));
    while (m.next()) b.importiMovimenti.insert(m.value(0).toInt(), centesimi(m.value(1)));
    // `chiusi` counts total rows (type 13) while `venduto` sums sale rows (types 2 and 3), both
    // over the same marks F, P and N. `invarianti` holds them against the operator's and
    // departments' figures read below, so the marks in the two queries must stay the same.
    b.chiusi = valore(dati, QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE tiporecord = 13 AND "
                                           "bflag1 IN ('F', 'P', 'N')"))
                   .toInt();
    b.venduto = centesimi(valore(dati, QStringLiteral("SELECT COALESCE(SUM(totrig), 0) FROM movimenti WHERE "
                                                      "tiporecord IN (2, 3) AND bflag1 IN ('F', 'P', 'N')")));
    b.scontriniOperatore =
        valore(dati, QStringLiteral("SELECT COALESCE(tot_scontrini, 0) FROM commessi WHERE codcommesso = 1")).toInt();
    b.incassoReparti = centesimi(valore(dati, QStringLiteral("SELECT COALESCE(SUM(incasso), 0) FROM reparti")));
    return b;
}

// To be called once the document has been printed and stored without a fault: `prima` is the state
// before it, and the state after it is read here.
Riferimento riferimento(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno)
{
    const Bilancio dopo = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    Riferimento r;
    // Starts from the money movements stored and loses one for each money document found on the
    // device. A withdrawal slip, one stored and none printed, leaves 1; a movement that prints its
    // document leaves 0.
    r.movimentiSenzaDocumento = dopo.movimenti - prima.movimenti;
    r.documenti = guasti.documentiDa(segno);
    for (const DocumentoDelDispositivo& d : r.documenti) {
        if (movimento(d)) {
            --r.movimentiSenzaDocumento;
            // The lines of a money document go among the texts as well, because
            // `testoRipresoIntero` looks there for the whole of a cut one.
            r.testi << d.righe;
        }
        if (elenco(d)) r.elenchi << d.righe;
        if (d.tipo != DocumentoDelDispositivo::Tipo::nonFiscale) continue;
        ++r.nonFiscaliLiberi;
        r.righeMassime = std::max(r.righeMassime, d.righe.size());
        r.testi << d.righe;
    }
    // The loop counted all the non-fiscal texts; those the database stores are removed here. Three
    // texts printed and one pre-bill stored leave two free.
    r.nonFiscaliLiberi -= dopo.preconti - prima.preconti + dopo.nonFiscali - prima.nonFiscali;
    return r;
}

QString tenutoSenzaDiario(CassaGuasti& cassa, const Guasti& guasti)
{
    // Nothing to report when the device holds nothing open, or when the journal has a row; which
    // document the row names is not compared.
    if (!guasti.aperto() || documentoSulDispositivo(cassa.dati())) return {};
    // The Dravenol printer holds the sale's receipt open from its first line while the sale goes on: the
    // sale open on the screen names it, and its payment ends it.
    if (cassa.stato().tipoStampante == TipoStampante::xonXoffDravenol
        && cassa.stato().statoScontrinoCorrente == statoScontrino::aperto)
        return {};
    return QStringLiteral("dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina");
}

// Gathers all the broken rules instead of stopping at the first, so one run shows the full
// picture. `soloConRispostaSbagliata` recognises some of the messages by how they begin, so those
// beginnings must change in both places.
QStringList invarianti(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno,
                       Documento documento, const Riferimento& senzaGuasto, int volte)
{
    QStringList violati;
    const QSqlDatabase dati = cassa.dati();
    const Bilancio dopo = bilancio(dati, cassa.esentiDopoLoScontrino());
    int movimenti = 0;
    qsizetype righe = 0;
    QList<qint64> fiscaliDispositivo;
    QList<qint64> fattureDispositivo;
    QList<qint64> movimentiDispositivo;
    const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
    for (const DocumentoDelDispositivo& d : finiti) {
        switch (d.tipo) {
        case DocumentoDelDispositivo::Tipo::fiscale: fiscaliDispositivo << d.totale; break;
        case DocumentoDelDispositivo::Tipo::fattura: fattureDispositivo << d.totale; break;
        case DocumentoDelDispositivo::Tipo::movimento:
            ++movimenti;
            movimentiDispositivo << d.totale;
            break;
        case DocumentoDelDispositivo::Tipo::nonFiscale: righe = std::max(righe, d.righe.size()); break;
        case DocumentoDelDispositivo::Tipo::elencoEsenti: break;
        }
    }
    // A receipt counts as booked when its number is new or when its total differs from the one in
    // `prima`, so a change to a receipt already printed has to be matched by the device too.
    QList<qint64> fiscaliRegistrati;
    for (auto f = dopo.fiscali.cbegin(); f != dopo.fiscali.cend(); ++f)
        if (!prima.fiscali.contains(f.key()) || prima.fiscali.value(f.key()) != f.value()) fiscaliRegistrati << f.value();
    // Sorting makes the comparison independent of order, while count and repeated amounts still
    // matter: two receipts of 5.00 need two on the device.
    std::sort(fiscaliDispositivo.begin(), fiscaliDispositivo.end());
    std::sort(fiscaliRegistrati.begin(), fiscaliRegistrati.end());
    if (fiscaliDispositivo != fiscaliRegistrati)
        violati << QStringLiteral("scontrini fiscali: il dispositivo ne ha chiusi %1, la cassa ne ha registrati %2")
                       .arg(importi(fiscaliDispositivo), importi(fiscaliRegistrati));
    const int movimentiRegistrati = dopo.movimenti - prima.movimenti;
    QList<qint64> fattureNuove;
    for (auto f = dopo.fatture.cbegin(); f != dopo.fatture.cend(); ++f)
        if (!prima.fatture.contains(f.key())) fattureNuove << f.value();
    const bool venditaChiusa = cassa.stato().statoScontrinoCorrente != statoScontrino::aperto;
    // The XON/XOFF printers print no invoice: an invoice closes the sale with nothing printed there (on
    // type "4" none is made of a sale already on its receipt, which its payment ends). On the Orvi driver
    // program's file an invoice is stored and closes its sale, with nothing printed.
    const bool fatturaStampata = fattureDispositivo.size() == 1 && fattureNuove.contains(fattureDispositivo.first());
    const bool fatturaSenzaStampa = cassa.programmaOrvi && fattureDispositivo.isEmpty();
    // Four ways to fail: more than one invoice printed; one printed at an amount no new invoice
    // has; on a printer that prints invoices, a sale closed without its invoice or left open after
    // it; on the driver program's file, a sale still open or a number of new invoices other than
    // one.
    if (fattureDispositivo.size() > 1 || (!fattureDispositivo.isEmpty() && !fatturaStampata)
        || (documento == Documento::fattura && cassa.stampaFatture() && venditaChiusa != fatturaStampata)
        || (documento == Documento::fattura && fatturaSenzaStampa && (!venditaChiusa || fattureNuove.size() != 1)))
        violati << QStringLiteral("fatture: il dispositivo ne ha chiuse %1, registrate %2, vendita %3")
                       .arg(importi(fattureDispositivo), importi(fattureNuove),
                            venditaChiusa ? QStringLiteral("chiusa") : QStringLiteral("aperta"));
    // A money document cut by the door's own end after an unknown stop and then printed whole counts once.
    const std::optional<int> fermo = guasti.fermoIgnoto();
    if (fermo && testoRipresoIntero(finiti, movimento, senzaGuasto.testi, *fermo)) --movimenti;
    // The movements that print nothing are subtracted only if something was booked. For a
    // withdrawal slip, one booked less one without a document expects 0 printed; with nothing
    // booked it also expects 0, where a plain subtraction would expect -1.
    if (movimenti != movimentiRegistrati - senzaGuasto.movimentiSenzaDocumento * (movimentiRegistrati > 0 ? 1 : 0))
        violati << QStringLiteral("movimenti di cassa: il dispositivo ne ha chiusi %1, la cassa ne ha registrati %2")
                       .arg(movimenti)
                       .arg(dopo.movimenti - prima.movimenti);
    if (const QString importo = importiDeiMovimenti(movimentiDispositivo, nuovi(prima.importiMovimenti, dopo.importiMovimenti),
                                                    senzaGuasto.movimentiSenzaDocumento > 0);
        !importo.isEmpty())
        violati << importo;
    const int nonFiscaliRegistrati = dopo.preconti - prima.preconti + dopo.nonFiscali - prima.nonFiscali;
    if (const QString testi = testiNonFiscali(finiti, nonFiscaliRegistrati, senzaGuasto, volte, guasti.fermoIgnoto());
        !testi.isEmpty())
        violati << testi;
    // A reference without non-fiscal texts has a maximum of 0, which turns this check off. A text
    // longer than the longest normal one shows that lines of another document ended up inside it.
    if (senzaGuasto.righeMassime > 0 && righe > senzaGuasto.righeMassime)
        violati << QStringLiteral("un documento non fiscale di %1 righe, senza guasto al massimo %2: un documento "
                                  "dentro un altro")
                       .arg(righe)
                       .arg(senzaGuasto.righeMassime);
    // Lists are expected only for the case with exempt goods on a printer that lists them after
    // the receipt, one for each receipt booked. Elsewhere 0 are expected, so a single list is
    // reported.
    if (const QString elenchi = elenchiDegliEsenti(
            finiti, documento == Documento::scontrinoConEsenti && cassa.esentiDopoLoScontrino() ? int(fiscaliRegistrati.size()) : 0,
            senzaGuasto, guasti.fermoIgnoto());
        !elenchi.isEmpty())
        violati << elenchi;
    // Compares increases, not totals, so what the database held before the case does not matter.
    // It catches a booking done by half or done twice, even where paper and stored receipts agree.
    if (dopo.scontriniOperatore - prima.scontriniOperatore != dopo.chiusi - prima.chiusi
        || dopo.incassoReparti - prima.incassoReparti != dopo.venduto - prima.venduto)
        violati << QStringLiteral("registrazioni: %1 scontrini e %2 centesimi registrati per %3 scontrini chiusi "
                                  "e %4 centesimi venduti")
                       .arg(dopo.scontriniOperatore - prima.scontriniOperatore)
                       .arg(dopo.incassoReparti - prima.incassoReparti)
                       .arg(dopo.chiusi - prima.chiusi)
                       .arg(dopo.venduto - prima.venduto);
    if (guasti.aperto()) violati << QStringLiteral("il dispositivo tiene un documento aperto");
    if (const QStringList rifiutati = guasti.rifiutiNonArmati(); !rifiutati.isEmpty())
        violati << QStringLiteral("il dispositivo ha rifiutato senza guasto: %1").arg(rifiutati.join(QStringLiteral(" | ")));
    // A row is accepted only if it names the document whose file is still waiting; a row left for
    // another reason is reported with its content.
    if (const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(dati);
        tenuto && !nominaIlDocumentoInAttesa(*tenuto, guasti.inAttesa()))
        violati << QStringLiteral("il diario tiene: %1").arg(diario(dati));
    for (const QStringList& perso : guasti.sovrascritti())
        violati << QStringLiteral("documento consegnato e sovrascritto prima di essere preso: %1")
                       .arg(perso.join(QStringLiteral(" | ")));
    if (!cassa.nascosti.isEmpty())
        violati << QStringLiteral("tasti che l'operatore non trova: %1").arg(cassa.nascosti.join(QStringLiteral(", ")));
    return violati;
}

QStringList invariantiARiposo(CassaGuasti& cassa, const Guasti& guasti, int segno, const Riferimento& senzaGuasto,
                              int volte)
{
    QStringList violati;
    // At rest the journal may still hold a row, so this asks only that an open document has one,
    // where `invarianti` wants nothing open at all.
    if (const QString tenuto = tenutoSenzaDiario(cassa, guasti); !tenuto.isEmpty()) violati << tenuto;
    const QList<DocumentoDelDispositivo> finiti = guasti.documentiDa(segno);
    // Only a row marked as wholly printed is held against the device; one still to be sent says
    // nothing yet about the paper.
    if (const std::optional<StampaInSospeso> riga = documentoSulDispositivo(cassa.dati()); riga && riga->stampataTutta()) {
        // A file handed over to the driver program is printed for the till, taken or not.
        if (finiti.isEmpty() && !cassa.programmaOrvi)
            violati << QStringLiteral("a riposo il diario dice stampato un documento che il dispositivo non ha chiuso: %1")
                           .arg(diario(cassa.dati()));
        if (guasti.aperto())
            violati << QStringLiteral("a riposo il diario dice stampato e il dispositivo tiene un documento aperto: %1")
                           .arg(diario(cassa.dati()));
    }
    using Tipo = DocumentoDelDispositivo::Tipo;
    for (const Tipo tipo : {Tipo::fiscale, Tipo::fattura, Tipo::movimento}) {
        const auto delTipo = [tipo](const DocumentoDelDispositivo& d) { return d.tipo == tipo; };
        qsizetype stampati = std::count_if(finiti.cbegin(), finiti.cend(), delTipo);
        // A money document cut by the door's own end after an unknown stop and then printed whole counts once.
        const std::optional<int> fermo = guasti.fermoIgnoto();
        if (tipo == Tipo::movimento && fermo && testoRipresoIntero(finiti, movimento, senzaGuasto.testi, *fermo)) --stampati;
        const qsizetype interi = std::count_if(senzaGuasto.documenti.cbegin(), senzaGuasto.documenti.cend(), delTipo);
        // An upper limit only, since at rest a document may still be missing. With one receipt in
        // the reference and `volte` 2, two pass and a third is reported; a kind the reference
        // lacks has a limit of 0.
        if (stampati > interi * volte)
            violati << QStringLiteral("a riposo il dispositivo ha chiuso %1 documenti (tipo %2) dove senza guasto %3")
                           .arg(stampati)
                           .arg(int(tipo))
                           .arg(interi * volte);
    }
    return violati;
}

QString tenutoDopoLAnnullo(CassaGuasti& cassa, const Guasti& guasti, int segno)
{
    if (!guasti.annullatoDa(segno) || guasti.aperto()) return {};
    const std::optional<StampaInSospeso> riga = documentoSulDispositivo(cassa.dati());
    // Only a receipt with a known stop and all its commands still to be sent is reported. Another
    // document, an unknown stop or a receipt already sent in part gives an empty result.
    if (!riga || riga->documento != documentoInSospeso::scontrino || riga->fermo != StampaInSospeso::Fermo::noto
        || riga->comandi != riga->intero)
        return {};
    return QStringLiteral("dopo la chiusura forzata che lo ha annullato sul dispositivo il diario tiene ancora lo "
                          "scontrino, che resta bloccato: %1")
        .arg(diario(cassa.dati()));
}

QStringList soloConRispostaSbagliata(const QStringList& violati)
{
    // Beginnings of messages, matched with `startsWith`. A message reworded where it is built
    // would no longer match and would drop out of the result without notice.
    static const QStringList tenuti{
        QStringLiteral("registrazioni:"), QStringLiteral("tasti che l'operatore non trova"),
        QStringLiteral("documento consegnato e sovrascritto"),
        QStringLiteral("il guasto non ha colpito"),
    };
    QStringList restano;
    for (const QString& v : violati)
        if (std::any_of(tenuti.cbegin(), tenuti.cend(), [&v](const QString& t) { return v.startsWith(t); })) restano << v;
    return restano;
}

QString registratoPrimaDellaStampa(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno,
                                   bool movimentiSenzaDocumento)
{
    const Bilancio ora = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    QList<qint64> fiscali;
    QList<qint64> movimenti;
    for (const DocumentoDelDispositivo& d : guasti.documentiDa(segno)) {
        if (d.tipo == DocumentoDelDispositivo::Tipo::fiscale) fiscali << d.totale;
        if (d.tipo == DocumentoDelDispositivo::Tipo::movimento) movimenti << d.totale;
    }
    QList<qint64> fiscaliRegistrati;
    // -1 stands for a receipt not yet in `prima`. With the default of 0, a new receipt whose total
    // is 0.00 would look unchanged and be skipped.
    for (auto f = ora.fiscali.cbegin(); f != ora.fiscali.cend(); ++f)
        if (prima.fiscali.value(f.key(), -1) != f.value()) fiscaliRegistrati << f.value();
    // Containment, not equality as in `invarianti`: during a case the device may have ended a
    // receipt that the till has yet to book, but not the reverse.
    if (!contenuti(fiscaliRegistrati, fiscali))
        return QStringLiteral("registrato prima della stampa: scontrini %1, il dispositivo ne ha chiusi %2")
            .arg(importi(fiscaliRegistrati), importi(fiscali));
    const QList<qint64> movimentiRegistrati = nuovi(prima.importiMovimenti, ora.importiMovimenti);
    if (!movimentiSenzaDocumento && !contenuti(movimentiRegistrati, movimenti))
        return QStringLiteral("registrato prima della stampa: movimenti di cassa %1, il dispositivo ne ha chiusi %2")
            .arg(importi(movimentiRegistrati), importi(movimenti));
    return {};
}

QString violazioniDelloScontrino(CassaGuasti& cassa, const Guasti& guasti, const Bilancio& prima, int segno)
{
    // The empty `Riferimento` is the strictest one: no free non-fiscal text is allowed and, with
    // no reference texts, no cut text can count as resumed. The check on the longest text is off.
    const QStringList violati =
        invarianti(cassa, guasti, prima, segno, Documento::scontrinoCartaEContanti, Riferimento());
    if (violati.isEmpty()) return {};
    // The device's record and the messages shown to the operator are added only when something is
    // broken, so an empty string still means that all holds.
    return violati.join(QLatin1Char('\n')) + QLatin1Char('\n') + guasti.presiDa(segno) + QLatin1Char('\n')
        + cassa.detti.join(QLatin1Char('\n'));
}

}  // namespace giroGuasti
