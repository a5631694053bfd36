/*
 * Reads and writes the head-office connection settings and the update key as an INI file in the
 * base folder, and builds remote paths under the configured root. Reader and writer take the path
 * from `fileImpostazioniSede` and repeat the same key names, so a key renamed in one must be
 * renamed in the other. The reader narrows the file's permissions before it takes any value from
 * it. The writer narrows the umask before `QSettings` can create anything and sets the permissions
 * again once the values are on disk.
 */
#include "exchange/impostazioniSede.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(logSede, "vesk.sede")

namespace {
constexpr QFileDevice::Permissions soloUtente = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

QString ImpostazioniSede::cartella(const QString& sottocartella) const
{
    // A root typed as "dati\negozi\" gives "dati/negozi/download" for "download". A blank root, or
    // one of slashes alone, leaves the subfolder by itself, with no leading slash, so that it
    // stays relative to the login folder.
    QString radice = cartellaRadiceSede.trimmed();
    radice.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (radice.endsWith(QLatin1Char('/'))) radice.chop(1);
    return radice.isEmpty() ? sottocartella : radice + QLatin1Char('/') + sottocartella;
}

QString fileImpostazioniSede(const QString& cartellaBase)
{
    return QDir(cartellaBase).filePath(QStringLiteral("sede.ini"));
}

ImpostazioniSede leggiImpostazioniSede(const QString& cartellaBase)
{
    ImpostazioniSede impostazioni;
    const QString percorso = fileImpostazioniSede(cartellaBase);
    if (!QFile::exists(percorso)) {
        qCWarning(logSede).noquote() << percorso << "missing: head-office settings empty";
        return impostazioni;
    }
    QFile file(percorso);
    // Qt reports the rights of the current user next to those of the owner, so both pairs must be
    // let through, or a private file would look open at each start.
    if ((file.permissions() & ~(soloUtente | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0) {
        qCWarning(logSede).noquote() << percorso << "was readable by others: made private";
        file.setPermissions(soloUtente);
    }
    QSettings ini(percorso, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("sede"));
    impostazioni.hostSede = ini.value(QStringLiteral("host")).toString();
    impostazioni.utenteSede = ini.value(QStringLiteral("utente")).toString();
    impostazioni.passwordSede = ini.value(QStringLiteral("password")).toString();
    impostazioni.cartellaRadiceSede = ini.value(QStringLiteral("cartella")).toString();
    // Port 21 stands in only for a missing key; text that is not a number reads as 0.
    impostazioni.portaSede = ini.value(QStringLiteral("porta"), 21).toInt();
    ini.endGroup();
    // The key lies outside the "sede" group, so it is read after `endGroup`; inside the group its
    // name would get the "sede/" prefix.
    impostazioni.chiaveAggiornamento =
        QByteArray::fromBase64(ini.value(QStringLiteral("aggiornamento/chiavePubblica")).toString().toLatin1());
    return impostazioni;
}

bool scriviImpostazioniSede(const QString& cartellaBase, const ImpostazioniSede& impostazioni)
{
    const QString percorso = fileImpostazioniSede(cartellaBase);
    // Every file written here, the settings' temporary copy too, is private before the password is in it.
    struct MascheraPrivata {
        // Declared before `ini`, hence destroyed after it: the old mask returns on leaving the
        // function, when `QSettings` has nothing left to write.
        mode_t vecchia = umask(077);
        ~MascheraPrivata() { umask(vecchia); }
    } maschera;
    QSettings ini(percorso, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("sede"));
    ini.setValue(QStringLiteral("host"), impostazioni.hostSede);
    ini.setValue(QStringLiteral("utente"), impostazioni.utenteSede);
    ini.setValue(QStringLiteral("password"), impostazioni.passwordSede);
    ini.setValue(QStringLiteral("cartella"), impostazioni.cartellaRadiceSede);
    ini.setValue(QStringLiteral("porta"), impostazioni.portaSede);
    ini.endGroup();
    ini.setValue(QStringLiteral("aggiornamento/chiavePubblica"),
                 QString::fromLatin1(impostazioni.chiaveAggiornamento.toBase64()));
    // Writing now, not in the destructor, lets `status` report a failed write. The permissions are
    // set as well because a umask acts only on files being created.
    ini.sync();
    return ini.status() == QSettings::NoError && QFile(percorso).setPermissions(soloUtente);
}
