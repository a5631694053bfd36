/*
 * Puts Orvi documents and customer displays into the one command file that the driver program
 * reads. Documents and displays both look first at what the file holds and write nothing while a
 * document waits there; scriviFileScontrinoOrvi alone writes without looking. A document of the
 * till also passes DispositivoFiscale, before the file is touched and again with the outcome,
 * which is whole or nothing.
 */
#include "printing/fileScontrinoOrvi.h"

#include "platform/fileComandi.h"
#include "platform/registro.h"
#include "printing/dispositivoFiscale.h"
#include "till/configurazioneCassa.h"

#include <QFile>

namespace {

const QByteArray inizioDisplay = QByteArrayLiteral("7/0/");

}  // namespace

bool scriviDocumentoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe)
{
    if (documentoOrviInAttesa(fileScontrinoOrvi)) {
        qCWarning(logPrinting).noquote() << "Orvi command file still holds a document:" << fileScontrinoOrvi;
        return false;
    }
    return scriviFileScontrinoOrvi(fileScontrinoOrvi, righe);
}

bool scriviFileScontrinoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe)
{
    if (scriviFileComandi(fileScontrinoOrvi, righe)) return true;
    qCWarning(logPrinting).noquote() << "Orvi command file not written:" << fileScontrinoOrvi;
    return false;
}

bool documentoOrviInAttesa(const QString& fileScontrinoOrvi)
{
    QFile file(fileScontrinoOrvi);
    if (!file.exists()) return false;
    // A file that cannot be read may hold a document all the same.
    if (!file.open(QIODevice::ReadOnly)) return true;
    // The first line decides: an empty file, or one that begins with "7/0/", may be overwritten.
    const QByteArray prima = file.readLine();
    return !prima.isEmpty() && !prima.startsWith(inizioDisplay);
}

EsitoStampa consegnaDocumentoOrvi(const ConfigurazioneCassa& configurazione, const QStringList& righe)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    // A refusal returns before termina, which is called just for a document that inizia let in.
    if (!dispositivo.inizia(configurazione, righe)) return EsitoStampa::nulla();
    const EsitoStampa esito = scriviDocumentoOrvi(configurazione.fileScontrinoOrvi, righe) ? EsitoStampa::completo()
                                                                                          : EsitoStampa::nulla();
    dispositivo.termina(esito);
    return esito;
}

bool scriviDisplayFileOrvi(const QString& fileScontrinoOrvi, const QStringList& righe)
{
    // A display held back leaves no warning in the log, unlike a document refused in
    // scriviDocumentoOrvi.
    if (documentoOrviInAttesa(fileScontrinoOrvi)) return false;
    return scriviFileScontrinoOrvi(fileScontrinoOrvi, righe);
}
