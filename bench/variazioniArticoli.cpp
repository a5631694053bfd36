// The head office's article changes over a large shop: a joined change file of 200,000 lines onto
// 200,000 articles, half of them new, read, checked and applied in one transaction, against the bare
// prepared upserts of the same values in one transaction.
#include "exchange/variazioniArticoli.h"
#include "db/database.h"
#include "negozioDiProva.h"
#include "platform/fileComandi.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

using namespace negozioDiProva;

constexpr int variazioni = 200'000;
const QDate oggi(2024, 5, 10);

BaseTemporanea* base = nullptr;
QString fileVariazioni;

// Line i changes article i for the first half and brings a new article for the second.
QString codiceVariato(int i) { return codiceArticolo(i < variazioni / 2 ? i : articoli + i); }

QString rigaVariazione(int i)
{
    QStringList campi(25, QStringLiteral("X"));
    campi[1] = QStringLiteral("ARTICOLO VARIATO %1").arg(i);
    campi[3] = codiceVariato(i);
    campi[5] = QStringLiteral("22");
    campi[15] = QStringLiteral("%1,%2").arg(1 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0'));
    campi[18] = QString::number(i % 9 + 1);
    campi[23] = QStringLiteral("%1,50").arg(1 + i % 80);
    campi[24] = QStringLiteral("1");
    return campi.join(QLatin1Char(';'));
}

// Takes the new articles out again, so that every run adds the same half.
void togliArticoliNuovi()
{
    db::esegui(base->dati(), QStringLiteral("DELETE FROM codean WHERE rowid > ?"), {articoli});
}

void BM_applicaVariazioni(benchmark::State& stato)
{
    TabellaArticoli tabella;
    ApplicazioneVariazioni applicazione(base->dati(), tabella);
    for (auto _ : stato) {
        const EsitoVariazioni esito = applicazione.applica(fileVariazioni, false, oggi);
        stato.PauseTiming();
        if (!esito.confermato || esito.applicate != variazioni) stato.SkipWithError("not applied");
        togliArticoliNuovi();
        stato.ResumeTiming();
    }
    stato.SetItemsProcessed(stato.iterations() * variazioni);
}

// The same writes as bare prepared statements on values already parsed.
void BM_upsertNudi(benchmark::State& stato)
{
    QList<VariazioneArticolo> valori;
    for (int i = 0; i < variazioni; ++i) valori.append(*leggiRigaVariazione(rigaVariazione(i), false, oggi));
    const QString data = db::testoData(oggi);
    for (auto _ : stato) {
        {
            db::Transazione transazione(base->dati());
            QSqlQuery upsert(base->dati());
            upsert.prepare(QStringLiteral(
                "INSERT INTO codean (eanare, desart, przpub, prezzo2, ivart, codrep, tipart, dataAgg, valore_app, "
                "pezzi_app, qtaEntrata, qtaUscita, giacenza, prezzo3, numpro, codpro) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (eanare) DO UPDATE SET "
                "desart = excluded.desart, przpub = excluded.przpub, prezzo2 = excluded.prezzo2, "
                "ivart = excluded.ivart, codrep = excluded.codrep, tipart = excluded.tipart, "
                "dataAgg = excluded.dataAgg"));
            for (const VariazioneArticolo& v : valori) {
                for (const QVariant& valore : {QVariant(v.eanare), QVariant(v.desart), QVariant(v.przpub.toDouble()),
                                               QVariant(v.prezzo2.toDouble()), QVariant(v.ivart), QVariant(v.codrep),
                                               QVariant(v.tipart), QVariant(data)})
                    upsert.addBindValue(valore);
                if (!upsert.exec()) stato.SkipWithError("upsert failed");
            }
            transazione.conferma();
        }
        stato.PauseTiming();
        togliArticoliNuovi();
        stato.ResumeTiming();
    }
    stato.SetItemsProcessed(stato.iterations() * variazioni);
}

BENCHMARK(BM_applicaVariazioni)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_upsertNudi)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BaseTemporanea cartella;
    base = &cartella;
    riempiArticoli(cartella.dati());
    QStringList righe;
    righe.reserve(variazioni);
    for (int i = 0; i < variazioni; ++i) righe.append(rigaVariazione(i));
    fileVariazioni = QDir(cartella.cartella()).filePath(QStringLiteral("variazioni.txt"));
    if (!scriviFileComandi(fileVariazioni, righe)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
