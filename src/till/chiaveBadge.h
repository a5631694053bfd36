#pragma once

#include <QByteArray>
#include <QString>

// A badge is found by a keyed lookup value stored beside the slow hash (`commessi.badgecommesso`),
// so that only the one candidate's hash is checked. The key is made once per installation and kept
// in a file of the base folder that only the till's user can read; it is never logged or shown.

// The installation's key, made on first use. Throws std::runtime_error when it can be neither read
// nor made.
QByteArray chiaveBadge(const QString& cartellaBase);

// The lookup value of a typed badge or password (its part that counts, keyed BLAKE2b, in hex); empty
// when nothing of it counts.
QString improntaBadge(const QByteArray& chiave, const QString& digitata);
