#include "closing/segnaleChiusura.h"

#include <QLocalSocket>

namespace {

const QString nomeSegnale = QStringLiteral("chiusura");

}  // namespace

bool SegnaleChiusura::prendi()
{
    if (server_.listen(nomeSegnale)) return true;
    if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
    QLocalSocket prova;
    prova.connectToServer(nomeSegnale);
    if (prova.waitForConnected(500)) return false;
    // Nobody answers: the socket was left by a run that ended without closing it.
    QLocalServer::removeServer(nomeSegnale);
    return server_.listen(nomeSegnale);
}
