#include "exchange/clientFtp.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>
#include <sys/select.h>

Q_LOGGING_CATEGORY(logFtp, "vesk.ftp")

namespace {

// curl's global state is set up once, before the first handle, and kept for the process.
void inizializzaCurl()
{
    static const bool pronto = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)pronto;
}

// A name that goes into an FTP command line: CR, LF and other control characters would end the
// command early and start another.
bool testoComandoSicuro(const QString& testo)
{
    for (const QChar c : testo) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

size_t scriviSuFile(char* dati, size_t dimensione, size_t quanti, void* file)
{
    const qint64 n = static_cast<qint64>(dimensione * quanti);
    return static_cast<QSaveFile*>(file)->write(dati, n) == n ? static_cast<size_t>(n) : 0;
}

size_t leggiDaFile(char* dati, size_t dimensione, size_t quanti, void* file)
{
    const qint64 letti = static_cast<QFile*>(file)->read(dati, static_cast<qint64>(dimensione * quanti));
    return letti < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(letti);
}

size_t accodaTesto(char* dati, size_t dimensione, size_t quanti, void* testo)
{
    static_cast<QByteArray*>(testo)->append(dati, static_cast<qsizetype>(dimensione * quanti));
    return dimensione * quanti;
}

int avanza(void* cliente, curl_off_t totaleGiu, curl_off_t giu, curl_off_t totaleSu, curl_off_t su)
{
    const auto* avanzamento = static_cast<std::function<void(qint64, qint64)>*>(cliente);
    if (*avanzamento) {
        if (totaleSu > 0 || su > 0)
            (*avanzamento)(su, totaleSu);
        else
            (*avanzamento)(giu, totaleGiu);
    }
    return 0;
}

// curl's list of command lines, freed with its owner.
struct ListaComandi {
    curl_slist* lista = nullptr;
    ~ListaComandi() { curl_slist_free_all(lista); }
    void aggiungi(const QString& comando) { lista = curl_slist_append(lista, comando.toUtf8().constData()); }
};

}  // namespace

// One easy handle for the commands and one multi handle that runs them and keeps the connection
// between them.
struct ClientFtp::Maniglia {
    CURL* curl = nullptr;
    CURLM* multi = nullptr;
    char errore[CURL_ERROR_SIZE] = {};
    Maniglia()
    {
        inizializzaCurl();
        curl = curl_easy_init();
        multi = curl_multi_init();
    }
    ~Maniglia()
    {
        curl_multi_cleanup(multi);  // closes the kept connection, with QUIT
        curl_easy_cleanup(curl);
    }
    Maniglia(const Maniglia&) = delete;
    Maniglia& operator=(const Maniglia&) = delete;
};

namespace {

// Removes the easy handle from the multi handle however the run ends.
struct Esecuzione {
    CURLM* multi;
    CURL* curl;
    Esecuzione(CURLM* m, CURL* c)
        : multi(m)
        , curl(c)
    {
        curl_multi_add_handle(multi, curl);
    }
    ~Esecuzione() { curl_multi_remove_handle(multi, curl); }
    Esecuzione(const Esecuzione&) = delete;
    Esecuzione& operator=(const Esecuzione&) = delete;
};

// How long to wait for the connection before asking curl again. Between the answer to EPSV/PASV
// and the connect of the data channel curl has neither a socket nor a timer to wait on, and a plain
// wait would sleep there for a whole second: a short wait is taken only then.
int attesaMassima(CURLM* multi)
{
    long attesa = -1;
    curl_multi_timeout(multi, &attesa);
    fd_set lettura;
    fd_set scrittura;
    fd_set eccezioni;
    FD_ZERO(&lettura);
    FD_ZERO(&scrittura);
    FD_ZERO(&eccezioni);
    int massimo = -1;
    curl_multi_fdset(multi, &lettura, &scrittura, &eccezioni, &massimo);
    constexpr long breve = 1;
    constexpr long lunga = 1000;
    if (massimo < 0 && (attesa < 0 || attesa > breve)) return breve;
    return static_cast<int>(attesa < 0 || attesa > lunga ? lunga : attesa);
}

CURLcode eseguiSuMulti(CURLM* multi, CURL* curl)
{
    const Esecuzione esecuzione(multi, curl);
    int inCorso = 1;
    while (inCorso > 0) {
        if (curl_multi_perform(multi, &inCorso) != CURLM_OK) return CURLE_FAILED_INIT;
        if (inCorso > 0 && curl_multi_poll(multi, nullptr, 0, attesaMassima(multi), nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    int restanti = 0;
    while (const CURLMsg* messaggio = curl_multi_info_read(multi, &restanti)) {
        if (messaggio->msg == CURLMSG_DONE && messaggio->easy_handle == curl) return messaggio->data.result;
    }
    return CURLE_FAILED_INIT;
}

}  // namespace

ClientFtp::ClientFtp()
    : maniglia_(std::make_unique<Maniglia>())
{}

ClientFtp::~ClientFtp() = default;

void ClientFtp::impostaTempiMassimi(int connessione, int stallo)
{
    tempoConnessione_ = connessione;
    tempoStallo_ = stallo;
}

void ClientFtp::impostaAvanzamento(std::function<void(qint64, qint64)> avanzamento)
{
    avanzamento_ = std::move(avanzamento);
}

QString ClientFtp::percorsoRemoto(const QString& nome) const
{
    QString percorso = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (percorso.startsWith(QLatin1Char('/'))) percorso.remove(0, 1);
    if (cartella_.isEmpty()) return percorso;
    return cartella_ + QLatin1Char('/') + percorso;
}

QByteArray ClientFtp::url(const QString& percorso) const
{
    QByteArray testo = "ftp://" + QUrl::toPercentEncoding(host_, "[]:") + ':' + QByteArray::number(porta_) + '/';
    const QStringList parti = percorso.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parti.size(); ++i) {
        if (i > 0) testo += '/';
        testo += QUrl::toPercentEncoding(parti.at(i));
    }
    return testo;
}

void ClientFtp::reimposta()
{
    CURL* c = maniglia_->curl;
    curl_easy_reset(c);
    maniglia_->errore[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, maniglia_->errore);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, utente_.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(tempoConnessione_));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(tempoStallo_));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(tempoStallo_));
    // Every path goes to the server whole, relative to the login folder: no state of a folder
    // entered by an earlier call can change where a later one lands.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, avanza);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &avanzamento_);
}

bool ClientFtp::esegui()
{
    const CURLcode esito = eseguiSuMulti(maniglia_->multi, maniglia_->curl);
    if (esito == CURLE_OK) {
        errore_.clear();
        return true;
    }
    errore_ = QString::fromUtf8(maniglia_->errore[0] ? maniglia_->errore : curl_easy_strerror(esito));
    qCWarning(logFtp).noquote() << "ftp" << host_ << ":" << errore_;
    return false;
}

int ClientFtp::ftpConnetti()
{
    cartella_.clear();
    elenco_.reset();
    reimposta();
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(QString()).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_NOBODY, 1L);
    return esegui() ? 1 : 0;
}

int ClientFtp::connettiSede(const QString& host, int porta, const QString& utente, const QString& password)
{
    ftpServer(host);
    ftpPorta(porta);
    ftpUtente(utente);
    ftpPassword(password);
    return ftpConnetti();
}

int ClientFtp::ftpCambiaCartella(const QString& cartella)
{
    QString percorso = QString(cartella).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
    while (percorso.startsWith(QLatin1Char('/'))) percorso.remove(0, 1);
    elenco_.reset();
    reimposta();
    // One CWD to the whole folder and no transfer: the later calls, which name their paths from the
    // login folder, are taken back there by curl first.
    curl_easy_setopt(maniglia_->curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(percorso + QLatin1Char('/')).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_NOBODY, 1L);
    if (!esegui()) return 0;
    cartella_ = percorso;
    return 1;
}

int ClientFtp::ftpContaFile()
{
    if (elenco_) return static_cast<int>(elenco_->size());
    QByteArray risposta;
    reimposta();
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(cartella_ + QLatin1Char('/')).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(maniglia_->curl, CURLOPT_WRITEFUNCTION, accodaTesto);
    curl_easy_setopt(maniglia_->curl, CURLOPT_WRITEDATA, &risposta);
    if (!esegui()) return -1;
    QStringList elenco;
    for (const QByteArray& riga : risposta.split('\n')) {
        QString nome = QString::fromUtf8(riga.trimmed());
        // A server may answer with the folder in front of each name.
        nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
        if (!nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")) elenco.append(nome);
    }
    elenco_ = elenco;
    return static_cast<int>(elenco_->size());
}

int ClientFtp::ftpScarica(const QString& remoto, const QString& locale)
{
    QSaveFile file(locale);
    if (!file.open(QIODevice::WriteOnly)) {
        errore_ = file.errorString();
        return 0;
    }
    reimposta();
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(percorsoRemoto(remoto)).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_WRITEFUNCTION, scriviSuFile);
    curl_easy_setopt(maniglia_->curl, CURLOPT_WRITEDATA, &file);
    if (!esegui()) return 0;
    if (!file.commit()) {
        errore_ = file.errorString();
        return 0;
    }
    return 1;
}

int ClientFtp::ftpInvia(const QString& locale, const QString& remoto)
{
    const QString finale = percorsoRemoto(remoto);
    const qsizetype barra = finale.lastIndexOf(QLatin1Char('/'));
    const QString temporaneo =
        finale.left(barra + 1) + QLatin1Char('.') + finale.mid(barra + 1) + QLatin1String(".part");
    if (!testoComandoSicuro(finale)) {
        errore_ = QStringLiteral("nome non valido");
        return 0;
    }
    QFile file(locale);
    if (!file.open(QIODevice::ReadOnly)) {
        errore_ = file.errorString();
        return 0;
    }
    ListaComandi rinomina;
    rinomina.aggiungi(QStringLiteral("RNFR ") + temporaneo);
    rinomina.aggiungi(QStringLiteral("RNTO ") + finale);
    reimposta();
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(temporaneo).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(maniglia_->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
    curl_easy_setopt(maniglia_->curl, CURLOPT_READFUNCTION, leggiDaFile);
    curl_easy_setopt(maniglia_->curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(maniglia_->curl, CURLOPT_POSTQUOTE, rinomina.lista);
    return esegui() ? 1 : 0;
}

int ClientFtp::ftpCancellaFile(const QString& remoto)
{
    const QString percorso = percorsoRemoto(remoto);
    if (!testoComandoSicuro(percorso)) {
        errore_ = QStringLiteral("nome non valido");
        return 0;
    }
    ListaComandi cancella;
    cancella.aggiungi(QStringLiteral("DELE ") + percorso);
    reimposta();
    curl_easy_setopt(maniglia_->curl, CURLOPT_URL, url(QString()).constData());
    curl_easy_setopt(maniglia_->curl, CURLOPT_NOBODY, 1L);
    // After curl has taken the connection back to the login folder, which the path starts from: a
    // command sent before that would start from the folder entered last.
    curl_easy_setopt(maniglia_->curl, CURLOPT_POSTQUOTE, cancella.lista);
    return esegui() ? 1 : 0;
}

void ClientFtp::ftpDisconnetti()
{
    // A new handle closes the old one's connection (with QUIT) and starts the next run clean.
    maniglia_ = std::make_unique<Maniglia>();
    cartella_.clear();
    elenco_.reset();
}
