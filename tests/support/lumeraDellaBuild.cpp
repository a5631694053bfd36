#include "support/lumeraDellaBuild.h"

#include "platform/registroComponenti.h"

#include <QDir>

QString registraLumeraDellaBuild(bool& manca)
{
    const QString cartella = qEnvironmentVariable("VESK_LUMERA_DIR");
    manca = cartella.isEmpty();
    if (manca) return QStringLiteral("VESK_LUMERA_DIR not set");
    // Without a drive of the test's own the registry would be the home folder's.
    if (qEnvironmentVariableIsEmpty("VESK_DRIVE")) return QStringLiteral("VESK_DRIVE not set");
    QString errore;
    if (registraComponente(QDir(cartella).filePath(QStringLiteral("liblumera.so")), percorsoRegistroComponenti(),
                           &errore))
        return {};
    return errore.isEmpty() ? QStringLiteral("liblumera.so not registered") : errore;
}
