/*
 * Makes a backup of each till database and then compacts it, giving up at the first step that
 * fails. One exclusive hold on the file spans both steps. A failure travels up as a false result
 * with one Italian message in `errore`, which the last function shows in a box.
 */
#include "till/salvataggioDatabase.h"

#include "db/databaseEsclusivo.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString messaggioInUso(const QString& nome)
{
    return QStringLiteral("ATTENZIONE!!! Il database %1 è in uso: salvataggio e compattazione non eseguiti.").arg(nome);
}

QString messaggioCopia(const QString& nome)
{
    return QStringLiteral(
               "ATTENZIONE!!! Impossibile creare la copia di salvataggio di %1: il database non è stato compattato.")
        .arg(nome);
}

QString messaggioCompattazione(const QString& nome)
{
    return QStringLiteral("ATTENZIONE!!! Compattazione di %1 non riuscita: il database è rimasto com'era.").arg(nome);
}

}  // namespace

FileSalvataggio fileSalvataggio(const QString& percorsoDatabase, const QString& cartellaBase)
{
    // Only the file name is kept: `cassa.db` from whatever folder gives `bck/Backup di cassa.db`
    // under the base folder.
    const QFileInfo database(percorsoDatabase);
    return {percorsoDatabase, QDir(cartellaBase).filePath(QStringLiteral("bck/Backup di ") + database.fileName())};
}

bool salvaECompattaFile(const FileSalvataggio& file, QString& errore)
{
    const QString nome = QFileInfo(file.database).fileName();
    const DatabaseEsclusivo database(file.database);
    // A refused hold has two messages: a file that exists is reported as in use, a missing one as
    // a failed compaction.
    if (!database.ottenuto()) {
        errore = QFileInfo(file.database).isFile() ? messaggioInUso(nome) : messaggioCompattazione(nome);
        return false;
    }
    // The copy must succeed before anything is compacted. `mkpath` also succeeds when the folder
    // is already there.
    if (!QDir().mkpath(QFileInfo(file.copia).path()) || !database.copiaIn(file.copia)) {
        errore = messaggioCopia(nome);
        return false;
    }
    if (!database.compatta()) {
        errore = messaggioCompattazione(nome);
        return false;
    }
    return true;
}

bool salvaECompattaDatabase(const ConfigurazioneCassa& configurazione, QString& errore)
{
    // `&&` stops at the first failure, so `errore` still holds the message of the database that
    // failed.
    return salvaECompattaFile(fileSalvataggio(configurazione.percorsoDati, configurazione.cartellaBase), errore)
        && salvaECompattaFile(fileSalvataggio(configurazione.percorsoCaselle, configurazione.cartellaBase), errore);
}

void salvaECompattaDatabase(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    QString errore;
    if (!salvaECompattaDatabase(configurazione, errore)) ShowMsg(errore, stileMsg::errore, proprietario);
}
