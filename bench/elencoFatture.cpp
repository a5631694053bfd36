// The invoice list and the invoice totals over an archive of 50,000 invoices and 500,000 rows.
// The list: its model requeried with its totals for an operator and a day, an operator alone (every
// day) and a day alone, against the bare count and sum statement and the window statement that read
// the same; then the form opened and its operator and day changed. The totals: `caltot` of one
// 10-row invoice against the bare read of its rows and update of its header.
#include "documents/elencoFatture.h"
#include "documents/ristampa03.h"
#include "documents/totaliFattura.h"
#include "fattureDiProva.h"
#include "platform/orologio.h"
#include "support/baseTemporanea.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The grid's page: ten rows.
constexpr int righePagina = 10;
constexpr int operatore = 1;
// Invoices 1, 85, 169... of each year fall on 2 February: 60 of them in 2025.
const QDate giorno(2025, 2, 2);
const QDate altroGiorno(2025, 3, 3);
constexpr int fattureDelGiorno = 60;
// A 10-row invoice of the last year, not yet transmitted to accounting, so its header is written.
const ChiaveFattura fatturaCalcolata{1, 2025, 2500, QStringLiteral("FA"), {}};

BaseTemporanea* base = nullptr;

FiltroFatture filtro(bool conOperatore, bool conGiorno)
{
    FiltroFatture f;
    if (conOperatore) f.operatore = operatore;
    if (conGiorno) f.giorno = giorno;
    return f;
}

int attese(bool conGiorno) { return conGiorno ? fattureDelGiorno : fattureDiProva::fatture; }

// What the form runs for a filter: the model's count and page, then the count, sum and average.
void BM_elenco(benchmark::State& stato, bool conOperatore, bool conGiorno)
{
    ModelloElenco modello;
    modello.impostaRighePerPagina(righePagina);
    TotaliElencoFatture totali;
    for (auto _ : stato) {
        modello.esegui(base->dati(), queryElencoFatture(filtro(conOperatore, conGiorno)));
        totali = totaliFatture(modello);
    }
    if (totali.numero != attese(conGiorno) || modello.rowCount() != righePagina) stato.SkipWithError("wrong list");
}

// The same figures from two bare statements, each prepared once.
void BM_elencoNudo(benchmark::State& stato, bool conOperatore, bool conGiorno)
{
    QString condizione = QStringLiteral("1");
    QVariantList valori;
    if (conOperatore) {
        condizione += QStringLiteral(" AND commesso = ?");
        valori << operatore;
    }
    if (conGiorno) {
        condizione += QStringLiteral(" AND dataor >= ? AND dataor < ?");
        valori << db::testoData(giorno) << db::testoData(giorno.addDays(1));
    }
    QSqlQuery totali(base->dati());
    totali.prepare(QStringLiteral("SELECT count(*), total(totale) FROM fatte WHERE ") + condizione);
    QSqlQuery finestra(base->dati());
    finestra.prepare(QStringLiteral("SELECT numero, dataor, ora, dsccliente, totale, anno, codtipdoc FROM fatte WHERE ")
                     + condizione + QStringLiteral(" ORDER BY dataor DESC, numero DESC LIMIT ?"));
    int numero = 0;
    int righe = 0;
    for (auto _ : stato) {
        for (const QVariant& valore : valori) totali.addBindValue(valore);
        totali.exec();
        totali.next();
        numero = totali.value(0).toInt();
        benchmark::DoNotOptimize(totali.value(1).toDouble());
        totali.finish();
        for (const QVariant& valore : valori) finestra.addBindValue(valore);
        finestra.addBindValue(righePagina);
        finestra.exec();
        righe = 0;
        while (finestra.next()) {
            for (int i = 0; i < 7; ++i) benchmark::DoNotOptimize(finestra.value(i));
            ++righe;
        }
    }
    if (numero != attese(conGiorno) || righe != righePagina) stato.SkipWithError("wrong list");
}

BENCHMARK_CAPTURE(BM_elenco, operatoreEGiorno, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_elencoNudo, operatoreEGiorno, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_elenco, operatore, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_elencoNudo, operatore, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_elenco, giorno, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_elencoNudo, giorno, false, true)->Unit(benchmark::kMillisecond);

// The form opened on the logged operator and today, a day of 60 invoices.
void BM_aperturaForm(benchmark::State& stato)
{
    int numero = 0;
    for (auto _ : stato) {
        ristampa03 elenco;
        numero = elenco.nrtotw()->text().toInt();
    }
    if (numero != fattureDelGiorno) stato.SkipWithError("wrong count");
}

// On the open form: the day typed in turn with another, and the day box emptied and typed again
// (every day of the operator, then one).
void BM_cambioGiornoForm(benchmark::State& stato, bool svuota)
{
    ristampa03 elenco;
    const QString giorni[] = {svuota ? QString() : altroGiorno.toString(QStringLiteral("dd/MM/yyyy")),
                              giorno.toString(QStringLiteral("dd/MM/yyyy"))};
    int i = 0;
    for (auto _ : stato) elenco.Text1()->setText(giorni[i++ % 2]);
    if (elenco.modello().rowCount() != righePagina) stato.SkipWithError("wrong list");
}

// On the open form: the combo moved between two operators, one with every invoice of the day.
void BM_cambioOperatoreForm(benchmark::State& stato)
{
    ristampa03 elenco;
    if (elenco.oper()->count() != 2) stato.SkipWithError("two operators expected");
    int i = 0;
    for (auto _ : stato) elenco.oper()->setCurrentIndex(++i % 2);
    if (elenco.nrtotw()->text().isEmpty()) stato.SkipWithError("no totals");
}

BENCHMARK(BM_aperturaForm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cambioGiornoForm, altroGiorno, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cambioGiornoForm, tuttiIGiorni, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cambioOperatoreForm)->Unit(benchmark::kMillisecond);

void BM_caltot(benchmark::State& stato)
{
    CalcoloTotaliFattura calcolo(base->dati());
    std::optional<TotaliFattura> totali;
    for (auto _ : stato) totali = calcolo.caltot(fatturaCalcolata, QString());
    if (!totali || !totali->testataScritta || totali->prossimaRiga != fattureDiProva::righePerFattura + 1)
        stato.SkipWithError("header not written");
}

// The rows read and the header updated with the columns `caltot` writes, each statement prepared once.
void BM_caltotNudo(benchmark::State& stato)
{
    const ChiaveFattura& k = fatturaCalcolata;
    QSqlQuery righe(base->dati());
    righe.prepare(QStringLiteral("SELECT bns, quantita, totrig, bflag1, iva FROM fatmo WHERE codute = ? AND "
                                 "bnumer = ? AND bannoc = ? AND codtipdoc = ? ORDER BY bannoc, bnumer, bns"));
    QStringList colonne;
    for (int n = 1; n <= 7; ++n)
        colonne << QStringLiteral("imp0%1 = ?").arg(n) << QStringLiteral("ims0%1 = ?").arg(n)
                << QStringLiteral("iva0%1 = ?").arg(n);
    colonne << QStringLiteral("totimp = ?") << QStringLiteral("totiva = ?") << QStringLiteral("bolli = ?")
            << QStringLiteral("ivabol = ?") << QStringLiteral("imsbol = ?");
    for (int n = 1; n <= 3; ++n)
        colonne << QStringLiteral("impom%1 = ?").arg(n) << QStringLiteral("imsm%1 = ?").arg(n)
                << QStringLiteral("ivam%1 = ?").arg(n);
    QSqlQuery testata(base->dati());
    testata.prepare(QStringLiteral("UPDATE fatte SET ") + colonne.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"));
    int lette = 0;
    for (auto _ : stato) {
        for (const QVariant& v : QVariantList{k.codutente, k.numero, k.anno, k.codtipdoc}) righe.addBindValue(v);
        righe.exec();
        double somme[3] = {0, 0, 0};
        lette = 0;
        while (righe.next()) {
            somme[righe.value(0).toInt() % 3] += righe.value(2).toDouble();
            benchmark::DoNotOptimize(righe.value(1).toDouble());
            benchmark::DoNotOptimize(righe.value(3).toString());
            benchmark::DoNotOptimize(righe.value(4).toString());
            ++lette;
        }
        for (int n = 0; n < 7; ++n)
            for (const QVariant& v :
                 QVariantList{n < 3 ? somme[n] : 0.0, 0.0, QLatin1String(n < 3 ? fattureDiProva::codiciIva[n] : "  ")})
                testata.addBindValue(v);
        for (const QVariant& v : QVariantList{somme[0] + somme[1] + somme[2], 0.0, 0.0, QVariant(), 0.0})
            testata.addBindValue(v);
        for (int n = 0; n < 3; ++n)
            for (const QVariant& v : QVariantList{0.0, 0.0, QStringLiteral("  ")}) testata.addBindValue(v);
        for (const QVariant& v : QVariantList{k.codutente, k.anno, k.numero, k.codtipdoc}) testata.addBindValue(v);
        if (!testata.exec()) stato.SkipWithError("update refused");
    }
    if (lette != fattureDiProva::righePerFattura) stato.SkipWithError("rows not read");
}

BENCHMARK(BM_caltot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_caltotNudo)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BaseTemporanea cartella;
    base = &cartella;
    fattureDiProva::riempiFatture(cartella.dati());
    for (const auto& [codice, perce] : {std::pair{"22", 22}, {"10", 10}, {"04", 4}})
        db::esegui(cartella.dati(),
                   QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, dscaliquo, perce) VALUES (?, ?, ?)"),
                   {QLatin1String(codice), QStringLiteral("IVA %1%").arg(perce), perce});
    // The fixture's invoices are all of operator 1; operator 2 has none.
    for (const auto& [codice, nome] : {std::pair{1, "MARIO"}, {2, "LUCIA"}})
        db::esegui(cartella.dati(),
                   QStringLiteral("INSERT OR REPLACE INTO commessi (codcommesso, dsccommesso) VALUES (?, ?)"),
                   {codice, QLatin1String(nome)});
    StatoCondiviso& stato = statoCondiviso();
    stato.percorsoDati = cartella.percorsoDati();
    stato.codiceAzienda = 1;
    stato.codOperatore = operatore;
    stato.nomeOperatore = QStringLiteral("MARIO     ");
    const OrologioFisso oggi(QDateTime(giorno, QTime(18, 0)));
    const ImpostazioneOrologio orologio(oggi);
    SostituzioneMsgBox risposte([](const RichiestaMsgBox&) { return 1; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
