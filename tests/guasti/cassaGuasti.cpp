#include "cassaGuasti.h"

#include "guasti.h"

#include "app/formDisponibili.h"
#include "db/database.h"
#include "printing/dispositivoFiscale.h"
#include "sale/ven02a.h"
#include "support/baseTemporanea.h"
#include "support/cassaDiProva.h"
#include "support/chiusuraFinestre.h"
#include "support/datiCassaOrvi.h"
#include "support/driverDitronRegistrato.h"
#include "till/aperturaCassa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>

#include <stdexcept>

namespace giroGuasti {

namespace {

constexpr int anno = 2024;
// The device answers at once, in the till's own event loop, which the link sleeps in while it waits: a
// send waits 30 to 40 ms for a silent device, and the link makes no pause between sends. The tries are
// the control's own, so a busy device still wears out the control's count of retries.
const lumera::TempiOrvi tempiGiro{std::chrono::milliseconds(10), std::chrono::milliseconds(40),
                                  std::chrono::milliseconds(0)};
const QStringList fileDati{QStringLiteral("dati.mdb"), QStringLiteral("dati.mdb-wal"), QStringLiteral("caselle.mdb"),
                           QStringLiteral("caselle.mdb-wal")};

// What the till's Ditron driver leaves in the base folder.
const QStringList fileDriverDitron{QStringLiteral("ditron/comandi.txt"), QStringLiteral("ditron/log_ditron.txt")};

void copiaFile(const QString& da, const QString& a, const QStringList& nomi)
{
    for (const QString& nome : nomi) {
        const QString origine = QDir(da).filePath(nome);
        const QString destinazione = QDir(a).filePath(nome);
        QDir().mkpath(QFileInfo(destinazione).path());
        QFile::remove(destinazione);
        if (QFile::exists(origine) && !QFile::copy(origine, destinazione))
            throw std::runtime_error("cannot copy " + origine.toStdString());
    }
}

// The databases every case starts from, made once by the schema updater.
class Modello {
public:
    Modello()
    {
        const QSqlDatabase d = base_.dati();
        preparaDatiCassaOrvi(d, anno);
        db::esegui(d, QStringLiteral("UPDATE utenti SET esenz = 1 WHERE codutente = 1"));
        db::esegui(d,
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, tipart) VALUES "
                                  "('8001234567897', 'PASTA', 12.5, 1, 22, 0), "
                                  "('8000000000019', 'FRANCOBOLLO', 3, 1, 22, 6)"));
        db::esegui(d,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, piva, indirizzo, citta, codfis, "
                                  "stato) VALUES (9, 'VERDI', '01234567890', 'VIA PO 2', 'TORINO', '1', 'A')"));
        // Closed, the files hold every row: the write-ahead log is folded in.
        db::chiudiDatabase(base_.percorsoDati());
        db::chiudiDatabase(base_.percorsoCaselle());
    }

    QString cartella() const { return base_.cartella(); }

private:
    BaseTemporanea base_;
};

// Made on first use; it goes with the application, while the database connections can still close.
const Modello& modello()
{
    static Modello* m = nullptr;
    if (!m) {
        m = new Modello;
        qAddPostRoutine([] {
            delete m;
            m = nullptr;
        });
    }
    return *m;
}

// A folder of its own among the tests' temporary folders, which are in memory where the system has one: the
// door journals every command in the database, and the run's thousands of documents need not wait for a disk.
QString modelloCartella() { return QDir(QDir::tempPath()).filePath(QStringLiteral("test_guasti-XXXXXX")); }

}  // namespace

bool FinestreNonDipinte::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Show && oggetto->isWidgetType()) {
        auto* finestra = static_cast<QWidget*>(oggetto);
        if (finestra->isWindow()) finestra->setUpdatesEnabled(false);
    }
    return false;
}

void Istantanea::prendi(const QString& cartellaBase)
{
    copiaFile(cartellaBase, cartella_.path(), fileDati.mid(0, 2) + fileDriverDitron);
    presa_ = true;
}

void Istantanea::rimetti(const QSqlDatabase& dati, const QString& cartellaBase) const
{
    copiaFile(cartella_.path(), cartellaBase, fileDriverDitron);
    db::esegui(dati, QStringLiteral("ATTACH DATABASE ? AS istantanea"), {QDir(cartella_.path()).filePath(fileDati[0])});
    QStringList tabelle;
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                                                  "(name NOT LIKE 'sqlite_%' OR name = 'sqlite_sequence')"));
    while (q.next()) tabelle << q.value(0).toString();
    q.finish();
    {
        db::Transazione transazione(dati);
        for (const QString& t : tabelle) {
            db::esegui(dati, QStringLiteral("DELETE FROM main.\"%1\"").arg(t));
            db::esegui(dati, QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM istantanea.\"%1\"").arg(t));
        }
        if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("snapshot: commit failed"));
    }
    db::esegui(dati, QStringLiteral("DETACH DATABASE istantanea"));
}

CassaGuasti::CassaGuasti(int tipoStampante)
    : tipoStampante_(tipoStampante)
    , unita_(modelloCartella())
    , drive_("VESK_DRIVE", unita_.path().toLocal8Bit())
    , orologioFisso_(QDateTime(QDate(anno, 5, 10), QTime(9, 30)))
    , impostazioneOrologio_(orologioFisso_)
    , msgBox_([this](const RichiestaMsgBox& richiesta) {
        detti << richiesta.prompt;
        prendiFileOrvi();
        if (aOgniMessaggio) aOgniMessaggio();
        if (risponditore) return risponditore(richiesta);
        return insiemePulsanti(richiesta.stile).pulsanti.first().codice;
    })
{
    qApp->installEventFilter(&nonDipinte_);
    QDir(unita_.path()).mkdir(QStringLiteral("vesk"));
    copiaFile(modello().cartella(), cartellaBase(), fileDati);
    db::esegui(dati(), QStringLiteral("UPDATE utenti SET tipoporta = ? WHERE codutente = 1"),
               {QString::number(tipoStampante)});
    if (!dispositivo.avviaSuPty()) return;
    if (tipoStampante == 1 || tipoStampante == 4) {
        xonXoff.emplace();
        comXonXoff_.emplace("VESK_COM3", xonXoff->percorso().toLocal8Bit());
        // A printer holding its line makes the till give up soon.
        DispositivoFiscale::cassa().impostaXonXoff(TempiXonXoff{std::chrono::milliseconds(150)});
    }
    if (tipoStampante == 6) {
        ditron.emplace();
        impostaFabbricaDriverDitron([this] { return std::make_unique<DriverDitronRegistrato>(&*ditron); });
    }
    orvi_.emplace(ControlloOrvi::portaUdpPredefinita, tempiGiro);
    preparaStato();
    if (tipoStampante == 3) {
        QDir().mkpath(QFileInfo(stato().fileScontrinoOrvi).path());
        programmaOrvi.emplace(stato().fileScontrinoOrvi);
    }
    avviata_ = true;
}

CassaGuasti::~CassaGuasti()
{
    chiudiTutteLeFinestre();
    azzeraStatoCassa();
    orvi_.reset();
    comXonXoff_.reset();
    DispositivoFiscale::cassa().impostaXonXoff({});
    // What the printer refused after a fault is the case's to judge, through the documents it ended.
    if (xonXoff) xonXoff->rifiuti();
    xonXoff.reset();
    impostaFabbricaDriverDitron({});
    ditron.reset();
    programmaOrvi.reset();
    db::chiudiDatabase(QDir(cartellaBase()).filePath(fileDati[0]));
    db::chiudiDatabase(QDir(cartellaBase()).filePath(fileDati[2]));
}

void CassaGuasti::prendiFileOrvi()
{
    if (programmaOrvi) programmaOrvi->prendi();
}

void CassaGuasti::preparaStato()
{
    azzeraStatoCassa();
    // The menus' forms, which a cleared shell no longer knows.
    registraFormDisponibili();
    StatoCondiviso& s = statoCondiviso();
    impostaPercorsiDiProva(s, unita_.path());
    s.codiceAzienda = 1;
    s.codOperatore = 1;
    s.nomeOperatore = QStringLiteral("MASTER");
    s.annoLavoro = anno;
    caricaConfigurazioneCassa(s, dati());
    // No companion program runs beside this till: the screen's close looks for none among the processes.
    s.nomeQuilbet.clear();
    s.percorsoQuilbet.clear();
}

QSqlDatabase CassaGuasti::dati() const
{
    return db::apriDatabase(QDir(cartellaBase()).filePath(fileDati[0]), db::Posizione::Locale);
}

StatoCondiviso& CassaGuasti::stato() const { return statoCondiviso(); }

QString CassaGuasti::cartellaBase() const { return unita_.path() + QStringLiteral("/vesk"); }

ven02a* CassaGuasti::vendita()
{
    // A screen that closed itself (the shift report leaves it) is gone for the operator, who opens
    // VENDITA again.
    if (schermo_ && !schermo_->isVisible()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete schermo_.data();
    }
    if (!schermo_) schermo_ = ven02a::apri(nullptr);
    return schermo_.data();
}

PulsanteTouch* CassaGuasti::visibile(const QString& nome)
{
    ven02a* schermo = vendita();
    // The screen's own keys, not those of a form it opened over itself.
    for (PulsanteTouch* p : schermo->findChildren<PulsanteTouch*>(nome))
        if (p->window() == schermo->window() && p->isVisibleTo(schermo->window()) && p->isEnabled()) return p;
    return nullptr;
}

void CassaGuasti::premi(const char* nome)
{
    if (!vendita() || premiSeRaggiungibile(nome)) return;
    const QString testo = QString::fromLatin1(nome);
    nascosti << testo;
    for (PulsanteTouch* p : vendita()->findChildren<PulsanteTouch*>(testo)) {
        if (p->window() != vendita()->window()) continue;
        p->click();
        return;
    }
}

bool CassaGuasti::premiSeRaggiungibile(const char* nome)
{
    if (!vendita()) return false;
    const QString testo = QString::fromLatin1(nome);
    // The operator goes to the panel that shows the key: home (from the functions, from the
    // troubleshooting panel closed by its CHIUDI, or from the payment panel by its INDIETRO), the
    // functions, the troubleshooting panel, which shows its keys as they are when it opens (closed by its
    // CHIUDI and opened again, or reached from the Totali panel a report left open, by its Uscita), and
    // last the payment panel.
    const QString indietroPagamento = QStringLiteral("Command2");
    const QString chiudiProblemi = QStringLiteral("Command7");
    const QString funzioni = QStringLiteral("funz");
    const QString problemi = QStringLiteral("info");
    const QString uscitaTotali = QStringLiteral("Command1");
    const QList<QStringList> percorsi{{},
                                      {QStringLiteral("indietro")},
                                      {chiudiProblemi, QStringLiteral("indietro")},
                                      {indietroPagamento},
                                      {funzioni},
                                      {funzioni, problemi},
                                      {chiudiProblemi, funzioni, problemi},
                                      {indietroPagamento, funzioni, problemi},
                                      // The Totali panel, left open by a report, left by its Uscita.
                                      {uscitaTotali},
                                      {uscitaTotali, funzioni, problemi},
                                      {uscitaTotali, problemi},
                                      {QStringLiteral("pagam")}};
    for (const QStringList& percorso : percorsi) {
        for (const QString& passo : percorso)
            if (PulsanteTouch* p = visibile(passo)) p->click();
        if (PulsanteTouch* p = visibile(testo)) {
            p->click();
            return true;
        }
    }
    return false;
}

void CassaGuasti::premiIn(QWidget* dove, const char* nome)
{
    const QString testo = QString::fromUtf8(nome);
    if (!dove) {
        nascosti << testo;
        return;
    }
    PulsanteTouch* nascosto = nullptr;
    for (PulsanteTouch* p : dove->findChildren<PulsanteTouch*>()) {
        if (p->objectName() != testo && p->caption() != testo) continue;
        if (p->isVisibleTo(dove->window()) && p->isEnabled()) {
            p->click();
            return;
        }
        nascosto = p;
    }
    nascosti << testo;
    if (nascosto) nascosto->click();
}

QWidget* CassaGuasti::finestra(const char* nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

void CassaGuasti::digita(const QString& testo)
{
    if (ven02a* schermo = vendita()) schermo->findChild<QLineEdit*>(QStringLiteral("eanw"))->setText(testo);
}

bool CassaGuasti::rigaNonPresaDalDravenol()
{
    digita(QStringLiteral("200"));
    premi("rep1");
    if (!xonXoff->fermaLinea()) return false;
    digita(QStringLiteral("1250"));
    premi("rep1");
    return xonXoff->riprendiLinea();
}

void CassaGuasti::riavvia(const Istantanea& istantanea)
{
    chiudiTutteLeFinestre();
    schermo_.clear();
    azzeraStatoCassa();
    istantanea.rimetti(dati(), cartellaBase());
    // A new process opens its link anew; the journal is read from its table, as always.
    orvi_.reset();
    orvi_.emplace(ControlloOrvi::portaUdpPredefinita, tempiGiro);
    preparaStato();
    // The operator starts on VENDITA, whose opening reads the sale as the database holds it.
    vendita();
}

void CassaGuasti::finisciCioCheResta(bool forzataPrima)
{
    const QList<const char*> tasti = forzataPrima ? QList<const char*>{"MyButton1", "MyButton2"}
                                                  : QList<const char*>{"MyButton2", "MyButton1"};
    for (const char* tasto : tasti)
        if (documentoSulDispositivo(dati())) premi(tasto);
    if (stato().statoScontrinoCorrente == statoScontrino::aperto) premi("contanti");
    for (const char* tasto : tasti)
        if (documentoSulDispositivo(dati())) premi(tasto);
}

void uccidiCassa(const CassaGuasti& cassa, Guasti& guasti, Istantanea& istantanea)
{
    istantanea.prendi(cassa.cartellaBase());
    guasti.rifiutaTutto();
}

}  // namespace giroGuasti
