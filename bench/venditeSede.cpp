// The sales upload over a large shop's year: one day's lines read from 1,000,000 lines of `venmo`
// against the bare SELECT of that day, and a year of pending day files sent to a real FTP server on
// loopback against libcurl's bare upload of the same files with the same commands.
#include "exchange/venditeSede.h"
#include "db/database.h"
#include "platform/fileComandi.h"
#include "support/baseTemporanea.h"
#include "support/serverFtp.h"
#include "till/tabellaMovimenti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int righeAnno = 1'000'000;
constexpr int giorniAnno = 366;  // 2024
const QDate inizioAnno(2024, 1, 1);
const QDate giornoLetto(2024, 7, 15);
const QString codicePv = QStringLiteral("001023");

// This pointer and `server` are borrowed from locals of `main`, which sets them before any
// benchmark runs; nothing here deletes them.
BaseTemporanea* base = nullptr;
ServerFtp* server = nullptr;
QString cartellaModello;  // the year of day files, copied into the pending folder before each run

void riempiVenmo(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery inserisci(dati);
    inserisci.prepare(QStringLiteral(
        "INSERT INTO venmo (codutente, numcassa, bannoc, bnumer, bns, tiporecord, bdator, bora, eanrig, descrizione, "
        "prezzo, quantita, iva, totrig, codrep, bflag1) VALUES (1, 1, 2024, ?, ?, 3, ?, ?, '8001234567890', "
        "'ARTICOLO DI PROVA', ?, 1, '22', ?, ?, 'F')"));
    for (int i = 0; i < righeAnno; ++i) {
        const QDate giorno = inizioAnno.addDays(qint64(i) * giorniAnno / righeAnno);
        const double prezzo = 1.0 + i % 500 / 10.0;
        inserisci.addBindValue(i / 20);
        inserisci.addBindValue(i % 20 + 1);
        inserisci.addBindValue(db::testoData(giorno));
        inserisci.addBindValue(QStringLiteral("%1-%2 %3:%4:00")
                                   .arg(giorno.toString(QStringLiteral("yyyy-MM")))
                                   .arg(giorno.day(), 2, 10, QLatin1Char('0'))
                                   .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                                   .arg(i % 60, 2, 10, QLatin1Char('0')));
        inserisci.addBindValue(prezzo);
        // Bound a second time as `totrig`: the quantity is 1, so the row total equals the price.
        inserisci.addBindValue(prezzo);
        inserisci.addBindValue(i % 9 + 1);
        inserisci.exec();
    }
    transazione.conferma();
}

// Reads every column of every row, so both reading benchmarks pay the same for fetching. `righe`
// starts again at zero, so after many passes it still holds the rows of one.
void leggiTutto(QSqlQuery& query, int& righe)
{
    righe = 0;
    while (query.next()) {
        for (int i = 0; i < query.record().count(); ++i) benchmark::DoNotOptimize(query.value(i));
        ++righe;
    }
}

void BM_giornoDaVenmo(benchmark::State& stato)
{
    int righe = 0;
    for (auto _ : stato) {
        QSqlQuery query = righeVenditeDelGiorno(base->dati(), giornoLetto);
        leggiTutto(query, righe);
    }
    if (righe == 0) stato.SkipWithError("nothing read");
    stato.counters["righe"] = righe;
}

void BM_selectNudo(benchmark::State& stato)
{
    const QString da = db::testoData(giornoLetto);
    // The upper bound is the next day and is excluded, so lines of 16 July stay out.
    const QString a = db::testoData(giornoLetto.addDays(1));
    int righe = 0;
    for (auto _ : stato) {
        QSqlQuery query = db::esegui(base->dati(),
                                     QStringLiteral("SELECT bannoc, bnumer, bns, tiporecord, bdator, bora, eanrig, "
                                                    "descrizione, prezzo, quantita, tessera, iva, totrig, codrep "
                                                    "FROM venmo WHERE bdator >= ? AND bdator < ?"),
                                     {da, a});
        leggiTutto(query, righe);
    }
    if (righe == 0) stato.SkipWithError("nothing read");
    stato.counters["righe"] = righe;
}

// Writes one pending day file a day of the year, as the sales upload leaves them when sending fails.
void preparaFileAnno(const QString& cartella)
{
    for (int d = 0; d < giorniAnno; ++d) {
        const QDate giorno = inizioAnno.addDays(d);
        QStringList righe;
        QSqlQuery query = righeVenditeDelGiorno(base->dati(), giorno);
        while (query.next()) righe.append(rigaVendita(query.record(), codicePv, giorno));
        // The fixed-width date makes name order the same as date order: 1 January gives
        // 001023.202401012000.txt.
        const QString nome = codicePv + giorno.toString(QStringLiteral(".yyyyMMdd")) + QStringLiteral("2000.txt");
        scriviFileComandi(QDir(cartella).filePath(nome), righe);
    }
}

QStringList fileModello() { return QDir(cartellaModello).entryList(QDir::Files, QDir::Name); }

void copiaInAttesa(const QString& cartella)
{
    // QFile::copy does not overwrite: a file of that name still in the folder stays as it is.
    for (const QString& nome : fileModello())
        QFile::copy(QDir(cartellaModello).filePath(nome), QDir(cartella).filePath(nome));
}

// Callable only once `server` is set, as the port comes from the running server. The root folder
// is the one `main` creates and the bare uploads write under.
ImpostazioniSede impostazioniServer()
{
    ImpostazioniSede impostazioni;
    impostazioni.hostSede = QStringLiteral("127.0.0.1");
    impostazioni.portaSede = server->porta();
    impostazioni.utenteSede = ServerFtp::utente();
    impostazioni.passwordSede = ServerFtp::password();
    impostazioni.cartellaRadiceSede = QStringLiteral("sede");
    return impostazioni;
}

void BM_invioAnno(benchmark::State& stato)
{
    const ImpostazioniSede impostazioni = impostazioniServer();
    for (auto _ : stato) {
        // Setting up the client and refilling the pending folder stay out of the time. Both
        // objects end with the loop body, after the clock has resumed, so their destruction is
        // counted.
        stato.PauseTiming();
        ClientFtp ftp;
        InvioVendite invio(ftp, impostazioni, base->cartella(), base->dati());
        copiaInAttesa(invio.cartella());
        stato.ResumeTiming();
        if (invio.invioOfferta() != EsitoVendite::inviato) stato.SkipWithError("not sent");
    }
    stato.counters["file"] = static_cast<double>(fileModello().size());
}

// Lets a unique_ptr own a C file. It skips the deleter for a null pointer, so a failed fopen never
// reaches fclose.
struct ChiudiFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// curl_easy_perform sleeps a whole second now and then between the answer to EPSV and the connect of
// the data channel; the bare uploads run the handle on a multi handle that never waits longer than a
// millisecond, so that they measure the transfers and not that sleep.
CURLcode eseguiNudo(CURLM* multi, CURL* curl)
{
    curl_multi_add_handle(multi, curl);
    // Starts at 1 so that the transfer is driven at least once; curl_multi_perform then writes the
    // real count.
    int inCorso = 1;
    while (inCorso > 0) {
        curl_multi_perform(multi, &inCorso);
        if (inCorso > 0) curl_multi_poll(multi, nullptr, 0, 1, nullptr);
    }
    // Without a completion message the transfer counts as failed. The messages are read before the
    // handle is removed, because removal discards them.
    CURLcode esito = CURLE_FAILED_INIT;
    int restanti = 0;
    while (const CURLMsg* messaggio = curl_multi_info_read(multi, &restanti))
        if (messaggio->msg == CURLMSG_DONE) esito = messaggio->data.result;
    curl_multi_remove_handle(multi, curl);
    return esito;
}

// libcurl alone: one handle, each file stored under a temporary name and renamed, the commands the
// upload sends; with `rinomina` false, stored straight under its final name.
void caricaNudo(benchmark::State& stato, bool rinomina)
{
    const QStringList nomi = fileModello();
    const QByteArray credenziali = (ServerFtp::utente() + QLatin1Char(':') + ServerFtp::password()).toUtf8();
    for (auto _ : stato) {
        // The multi handle keeps the control connection open between files, so one login can serve
        // the whole year. A new pair of handles each time makes every pass pay for its own
        // connection.
        CURLM* multi = curl_multi_init();
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_USERPWD, credenziali.constData());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        // With no CWD sent, the paths in the URL and in the rename commands all start from the
        // login folder.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        for (const QString& nome : nomi) {
            const QByteArray locale = QFile::encodeName(QDir(cartellaModello).filePath(nome));
            const std::unique_ptr<std::FILE, ChiudiFile> file(std::fopen(locale.constData(), "rb"));
            const QString remoto = QStringLiteral("sede/clienti/vendite/") + nome;
            const QString temporaneo = QStringLiteral("sede/clienti/vendite/.") + nome + QStringLiteral(".part");
            const QByteArray url = QStringLiteral("ftp://127.0.0.1:%1/%2")
                                       .arg(server->porta())
                                       .arg(rinomina ? temporaneo : remoto)
                                       .toUtf8();
            const QByteArray rnfr = (QStringLiteral("RNFR ") + temporaneo).toUtf8();
            const QByteArray rnto = (QStringLiteral("RNTO ") + remoto).toUtf8();
            curl_slist* comandi = nullptr;
            if (rinomina) {
                comandi = curl_slist_append(comandi, rnfr.constData());
                comandi = curl_slist_append(comandi, rnto.constData());
            }
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                             static_cast<curl_off_t>(QFileInfo(QString::fromUtf8(locale)).size()));
            // libcurl keeps only the pointer to this list, so it is freed after the transfer and
            // replaced before the next one. The commands go out once the file is stored, RNFR
            // before RNTO; a null list leaves the plain store without any.
            curl_easy_setopt(curl, CURLOPT_POSTQUOTE, comandi);
            // An error marks the run as failed but does not leave this loop: the other files are
            // still tried and the handles below still released.
            if (eseguiNudo(multi, curl) != CURLE_OK) stato.SkipWithError("upload failed");
            curl_slist_free_all(comandi);
        }
        curl_easy_cleanup(curl);
        curl_multi_cleanup(multi);
    }
    stato.counters["file"] = static_cast<double>(nomi.size());
}

void BM_curlNudo(benchmark::State& stato) { caricaNudo(stato, true); }

// For reference: what the temporary name and the rename cost over a plain store.
void BM_curlNudoSenzaRinomina(benchmark::State& stato) { caricaNudo(stato, false); }

BENCHMARK(BM_giornoDaVenmo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_selectNudo)->Unit(benchmark::kMillisecond);
// Three passes send 1,098 files; the two reading benchmarks above leave the count to the library.
BENCHMARK(BM_invioAnno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_curlNudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_curlNudoSenzaRinomina)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The order matters: `venmo` has to be full before the day files are read from it, and the server
// up before the benchmarks upload to it. All of this happens before the arguments are read, so
// filtering the benchmarks saves none of it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    BaseTemporanea cartella;
    base = &cartella;
    riempiVenmo(cartella.dati());
    QTemporaryDir modello;
    cartellaModello = modello.path();
    preparaFileAnno(cartellaModello);
    ServerFtp ftp;
    server = &ftp;
    // The bare uploads send no command to create folders, so the target has to exist beforehand.
    QDir(ftp.radice()).mkpath(QStringLiteral("sede/clienti/vendite"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
