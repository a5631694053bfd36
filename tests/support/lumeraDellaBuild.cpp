#include "support/lumeraDellaBuild.h"

#include "platform/registroComponenti.h"

#include <QDir>

QString registraLumeraDellaBuild(bool& manca)
{
    const QString cartella = qEnvironmentVariable("VESK_LUMERA_DIR");
    manca = cartella.isEmpty();
    if (manca) return QStringLiteral("VESK_LUMERA_DIR not set");
    QString errore;
    if (registraComponente(QDir(cartella).filePath(QStringLiteral("liblumera.so")), percorsoRegistroComponenti(),
                           &errore))
        return {};
    return errore.isEmpty() ? QStringLiteral("liblumera.so not registered") : errore;
}
