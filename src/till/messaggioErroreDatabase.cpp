/*
 * Turns a database error into one sentence the operator can read. The public function logs the
 * technical text first, then appends to the caller's opening a description chosen by the error's
 * cause and naming the file or folder involved.
 */
#include "till/messaggioErroreDatabase.h"

#include "platform/registro.h"

#include <QFileInfo>

namespace {

QString descrizioneCausa(const db::ErroreDatabase& errore)
{
    const QString file = errore.file();
    switch (errore.causa()) {
    case db::CausaErrore::bloccato: return QStringLiteral("Il file %1 è bloccato da un altro programma.").arg(file);
    case db::CausaErrore::solaLettura:
        return QStringLiteral("Il file %1 o la sua cartella è di sola lettura.").arg(file);
    case db::CausaErrore::nonDatabase: return QStringLiteral("Il file %1 non è un archivio valido.").arg(file);
    case db::CausaErrore::cartellaNonScrivibile:
        // Names the folder, not the file: for "/dati/cassa/a.db" the operator reads "/dati/cassa".
        return QStringLiteral("Impossibile creare la cartella %1 o scrivervi.").arg(QFileInfo(file).absolutePath());
    case db::CausaErrore::fileMancante: return QStringLiteral("Il file %1 non esiste.").arg(file);
    case db::CausaErrore::discoPieno: return QStringLiteral("Il disco del file %1 è pieno.").arg(file);
    case db::CausaErrore::altro: break;
    }
    // Reached by the causes without a wording of their own; an error that carries no file gets a
    // sentence without a gap.
    return file.isEmpty() ? QStringLiteral("Errore nell'archivio.")
                          : QStringLiteral("Errore nell'archivio %1.").arg(file);
}

}  // namespace

QString messaggioErroreDatabase(const db::ErroreDatabase& errore, const QString& premessa)
{
    qCWarning(logDb).noquote() << errore.testo();
    return premessa + descrizioneCausa(errore);
}
