#pragma once

#include "exchange/impostazioniSede.h"
#include "support/serverFtp.h"

// The head office's account on a test's loopback FTP server, its area under the folder `radice`.
inline ImpostazioniSede impostazioniServerFtp(const ServerFtp& server, const QString& radice = {})
{
    ImpostazioniSede impostazioni;
    impostazioni.hostSede = QStringLiteral("127.0.0.1");
    impostazioni.portaSede = server.porta();
    impostazioni.utenteSede = ServerFtp::utente();
    impostazioni.passwordSede = ServerFtp::password();
    impostazioni.cartellaRadiceSede = radice;
    return impostazioni;
}
