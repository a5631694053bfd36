#pragma once

#include "platform/pinger.h"

#include <QString>

// `convertiIndirizzoIp`: a dotted IPv4 text as the echo call takes it, the first part in the lowest
// byte ("192.168.1.10" has 192 in its lowest byte and 10 in its highest). 0 when the text is not
// four dotted numbers 0 to 255.
qint32 convertiIndirizzoIp(const QString& testo);

// `eseguiPing`: one echo carrying "Echo This" to a dotted IPv4 host, waiting at most 200 ms, with
// `risposta` filled by what came back. 0 when the host answered, the answer's status when an error
// came back, 1 when nothing came back, the echo could not be sent or the host is no address.
int eseguiPing(const QString& host, RispostaEco& risposta, Pinger& pinger = pingerDiSistema());

// `descriviEsitoPing`: the status in decimal and its text, as "11010 [ ip req timed out ]".
QString descriviEsitoPing(int stato);
