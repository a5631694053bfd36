/*
 * Downloads the program archive with its signature, checks both, unpacks the archive and starts
 * the script that installs it. prepara() runs scarica, verifica and estrai in that order and stops
 * at the first failure; avvia() is a separate step, to be called only after prepara() has returned
 * true. The steps share no data in memory: they find each other's results by fixed file names
 * under the base folder. Each failure goes through fallisce, which writes the status line.
 */
#include "exchange/aggiornamentoSoftware.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sodium.h>

namespace {

const QString nomeArchivio = QStringLiteral("vesk.zip");
const QString nomeFirma = QStringLiteral("vesk.zip.sig");
// Two minutes, after which the extraction counts as failed.
constexpr int attesaEstrazioneMs = 120000;

// Reads a little-endian number: bytes 34 12 give 0x1234. The quint8 casts keep bytes above 0x7F
// from being sign-extended. The caller must make sure that both bytes are inside the data.
quint32 leggi16(const QByteArray& dati, qsizetype da)
{
    return quint32(quint8(dati[da])) | quint32(quint8(dati[da + 1])) << 8;
}

quint32 leggi32(const QByteArray& dati, qsizetype da) { return leggi16(dati, da) | leggi16(dati, da + 2) << 16; }

// Accepts only relative paths that cannot climb out of the unpack folder. Backslashes count as
// separators, so "a\..\b" is refused like "a/../b", while "a..b" passes because whole steps are
// compared.
bool nomeAmmesso(QString nome)
{
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char(':'))) return false;
    const QStringList passi = nome.split(QLatin1Char('/'));
    return !passi.contains(QStringLiteral("..")) && !nome.contains(QChar(0));
}

}  // namespace

InstallazioneProgramma installazioneCorrente()
{
    const QString cartella = QCoreApplication::applicationDirPath();
    return {cartella, QCoreApplication::applicationFilePath(), QDir(cartella).filePath(QStringLiteral("aggiorna.sh")),
            QCoreApplication::applicationPid()};
}

bool firmaValida(const QByteArray& contenuto, const QByteArray& firma, const QByteArray& chiavePubblica)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated calls are fine.
    if (sodium_init() < 0) return false;
    // The verify call takes no length for the signature or the key and would read past shorter
    // ones, so the sizes are checked first.
    if (firma.size() != crypto_sign_BYTES || chiavePubblica.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(firma.constData()),
                                       reinterpret_cast<const unsigned char*>(contenuto.constData()),
                                       static_cast<unsigned long long>(contenuto.size()),
                                       reinterpret_cast<const unsigned char*>(chiavePubblica.constData()))
        == 0;
}

// Walks the ZIP central directory without unpacking anything. It returns the name of the first
// refused entry, or the archive's own file name when the structure cannot be followed; verifica
// takes an empty result as a pass.
QString voceNonAmmessa(const QString& archivio)
{
    QFile file(archivio);
    const QString illeggibile = QFileInfo(archivio).fileName();
    if (!file.open(QIODevice::ReadOnly)) return illeggibile;
    const QByteArray dati = file.readAll();
    // The end record sits in the last 22 bytes plus a comment of at most 65,535.
    qsizetype fine = -1;
    // Searching backwards finds the end record nearest to the end of the file. With fewer than 22
    // bytes the start index is negative and the loop does not run.
    for (qsizetype i = dati.size() - 22; i >= 0 && i >= dati.size() - 22 - 65535; --i)
        if (leggi32(dati, i) == 0x06054b50) {
            fine = i;
            break;
        }
    if (fine < 0) return illeggibile;
    // The end record holds the number of entries at offset 10 and the start of the central
    // directory at offset 16.
    const quint32 voci = leggi16(dati, fine + 10);
    qsizetype posizione = leggi32(dati, fine + 16);
    for (quint32 n = 0; n < voci; ++n) {
        // The size test comes first so that the fixed 46 bytes of the entry can be read without
        // leaving the data.
        if (posizione + 46 > dati.size() || leggi32(dati, posizione) != 0x02014b50) return illeggibile;
        const quint32 lunghezzaNome = leggi16(dati, posizione + 28);
        // An entry is 46 fixed bytes plus name, extra field and comment: with lengths 9, 28 and 0
        // the next one starts 83 bytes further on.
        const qsizetype prossima =
            posizione + 46 + lunghezzaNome + leggi16(dati, posizione + 30) + leggi16(dati, posizione + 32);
        if (prossima > dati.size()) return illeggibile;
        const QString nome = QString::fromUtf8(dati.mid(posizione + 46, lunghezzaNome));
        // The high byte of the "made by" field is 3 for Unix, and then the upper half of the
        // external attributes is the file mode. A mode such as 0120777 is a symbolic link, refused
        // because files unpacked through it could land outside the folder.
        const bool daUnix = (leggi16(dati, posizione + 4) >> 8) == 3;
        const quint32 modo = leggi32(dati, posizione + 38) >> 16;
        if (!nomeAmmesso(nome) || (daUnix && (modo & 0170000) == 0120000)) return nome;
        posizione = prossima;
    }
    return {};
}

AggiornamentoSoftware::AggiornamentoSoftware(ClientFtp& ftp, const ImpostazioniSede& impostazioni,
                                             const QString& cartellaBase, const InstallazioneProgramma& installazione)
    : ftp_(ftp)
    , impostazioni_(impostazioni)
    , cartellaBase_(cartellaBase)
    , installazione_(installazione)
{}

// estrai fills this folder and avvia passes the same path to the script, so both must take it from
// here.
QString AggiornamentoSoftware::cartellaTemporanea() const
{
    return QDir(cartellaBase_).filePath(QStringLiteral("aggiornamento"));
}

QString AggiornamentoSoftware::fileLog() const { return QDir(cartellaBase_).filePath(QStringLiteral("aggiorna.log")); }

// The result is always false, so that a step can report and fail in one return statement.
bool AggiornamentoSoftware::fallisce(const QString& messaggio)
{
    if (stato_) stato_(messaggio);
    return false;
}

bool AggiornamentoSoftware::prepara()
{
    // Without a key of the right size nothing could be verified, so the run ends before
    // connecting.
    if (impostazioni_.chiaveAggiornamento.size() != crypto_sign_PUBLICKEYBYTES)
        return fallisce(
            QStringLiteral("Chiave di verifica degli aggiornamenti non impostata. Aggiornamento annullato."));
    // The && chain keeps an unverified archive from being unpacked; the disconnection below runs
    // whether or not the steps succeeded.
    const bool pronto = scarica() && verifica() && estrai();
    ftp_.ftpDisconnetti();
    return pronto;
}

bool AggiornamentoSoftware::scarica()
{
    if (stato_) stato_(QStringLiteral("Connessione in corso al server..."));
    // The FTP calls report success as 1, and any other result ends the step.
    if (ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                          impostazioni_.passwordSede)
        != 1)
        return fallisce(QStringLiteral("Impossibile connettersi al server. Riprovare più tardi."));
    if (stato_) stato_(QStringLiteral("Ricerca della cartella di Download..."));
    if (ftp_.ftpCambiaCartella(impostazioni_.cartella(QStringLiteral("download"))) != 1)
        return fallisce(QStringLiteral("Impossibile trovare la cartella Download. Riprovare più tardi."));
    if (stato_) stato_(QStringLiteral("Download del programma in corso..."));
    const QDir base(cartellaBase_);
    // A signature left from an earlier run must never vouch for a new archive.
    QFile::remove(base.filePath(nomeFirma));
    if (ftp_.ftpScarica(nomeArchivio, base.filePath(nomeArchivio)) != 1)
        return fallisce(QStringLiteral("Impossibile effettuare il download del programma. Riprovare più tardi."));
    if (ftp_.ftpScarica(nomeFirma, base.filePath(nomeFirma)) != 1)
        return fallisce(
            QStringLiteral("Firma del programma non trovata sul server: il programma scaricato non verrà installato."));
    return true;
}

bool AggiornamentoSoftware::verifica()
{
    if (stato_) stato_(QStringLiteral("Verifica del programma scaricato..."));
    const QDir base(cartellaBase_);
    QFile archivio(base.filePath(nomeArchivio));
    QFile firma(base.filePath(nomeFirma));
    // The signature covers the whole archive, which is read into memory. It is checked before
    // voceNonAmmessa opens the file again by name to look at its entries.
    if (!archivio.open(QIODevice::ReadOnly) || !firma.open(QIODevice::ReadOnly)
        || !firmaValida(archivio.readAll(), firma.readAll(), impostazioni_.chiaveAggiornamento))
        return fallisce(QStringLiteral("Il programma scaricato non ha superato la verifica della firma. "
                                       "Aggiornamento annullato."));
    const QString voce = voceNonAmmessa(archivio.fileName());
    if (!voce.isEmpty())
        return fallisce(QStringLiteral("Il programma scaricato contiene un file non ammesso (%1). "
                                       "Aggiornamento annullato.")
                            .arg(voce));
    return true;
}

bool AggiornamentoSoftware::estrai()
{
    const QString cartellaProgramma = installazione_.cartella;
    // Creating a real file proves that the program folder can be written. It is tried only if the
    // folder exists, and the file is removed when `prova` goes out of scope.
    QTemporaryFile prova(QDir(cartellaProgramma).filePath(QStringLiteral("prova-scrittura-XXXXXX")));
    if (cartellaProgramma.isEmpty() || !QFileInfo(cartellaProgramma).isDir() || !prova.open())
        return fallisce(QStringLiteral("Impossibile scrivere nella cartella del programma %1. Aggiornamento annullato.")
                            .arg(QDir::toNativeSeparators(cartellaProgramma)));
    prova.close();
    // Checked now because avvia() needs the script when the menus are already closed.
    if (!QFileInfo(installazione_.script).isFile())
        return fallisce(QStringLiteral("Programma di aggiornamento %1 non trovato. Aggiornamento annullato.")
                            .arg(QDir::toNativeSeparators(installazione_.script)));

    if (stato_) stato_(QStringLiteral("Estrazione del programma in corso..."));
    QDir temporanea(cartellaTemporanea());
    // Files left from an earlier run would otherwise mix with the new program.
    if (temporanea.exists() && !temporanea.removeRecursively())
        return fallisce(QStringLiteral("Impossibile preparare la cartella %1. Aggiornamento annullato.")
                            .arg(QDir::toNativeSeparators(temporanea.path())));
    QDir().mkpath(temporanea.path());
    const QString archivio = QDir(cartellaBase_).filePath(nomeArchivio);
    QProcess estrazione;
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // -o makes unzip overwrite without asking, since a question would hang until the time limit.
    // Where unzip is not installed, Python's zipfile module does the same job.
    if (!unzip.isEmpty())
        estrazione.start(
            unzip, {QStringLiteral("-qq"), QStringLiteral("-o"), archivio, QStringLiteral("-d"), temporanea.path()});
    else
        estrazione.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-e"), archivio, temporanea.path()});
    // A process that never started, ran out of time or crashed counts as failed, and so does any
    // exit code but 0, including the 1 that unzip gives for mere warnings.
    const bool estratto = estrazione.waitForFinished(attesaEstrazioneMs)
        && estrazione.exitStatus() == QProcess::NormalExit && estrazione.exitCode() == 0;
    if (!estratto) {
        // After a timeout the process is still writing, so it is killed and waited for before its
        // folder is removed.
        if (estrazione.state() != QProcess::NotRunning) {
            estrazione.kill();
            estrazione.waitForFinished();
        }
        temporanea.removeRecursively();
        return fallisce(QStringLiteral("Impossibile estrarre il programma scaricato. Aggiornamento annullato."));
    }
    return true;
}

// The script runs detached so that it outlives this program. It receives by position the process
// id, unpacked folder, program folder, executable and log file. True means only that the shell
// started, not that the installation succeeded.
bool AggiornamentoSoftware::avvia() const
{
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {installazione_.script, QString::number(installazione_.pid), cartellaTemporanea(),
                                    installazione_.cartella, installazione_.eseguibile, fileLog()},
                                   installazione_.cartella);
}
