#pragma once

#include "platform/pinger.h"

#include <QString>

#include <optional>

// The one check of whether the server of a share path "\\host\share" answers: a single ICMP echo to
// the host, which must be a dotted IPv4 address (a host name is never resolved, so never reachable).
// The main menu's and the sale screen's `controllo_eth`, `serverRaggiungibile` and `verificaServer`
// all go through here.

// The host between the first "\\" and the next "\" within the first 50 characters of the path; with
// `soloAllInizio` the "\\" must open the path. Empty when there is none or when a "\" follows the
// "\\" at once. A "\\host" with no share after it gives the rest of the scanned text as the host.
QString hostDelPercorso(const QString& percorso, bool soloAllInizio);

// What `controllo_eth` finds: the host of the path and the ping status (0 = reachable; 1 when the
// path has no host).
struct StatoServer {
    QString hostServer;
    int statoPing = 1;
};

// `controllo_eth`: no value for an empty path (the caller keeps what it had).
std::optional<StatoServer> controllaServer(const QString& percorso, Pinger& pinger = pingerDiSistema());

// `serverRaggiungibile` / `verificaServer`: true when the host of a path that opens with "\\"
// answered; an empty path or any other path is not reachable.
bool serverRaggiungibile(const QString& percorso, Pinger& pinger = pingerDiSistema());
