#pragma once

#include <QByteArray>
#include <QString>

// The frame of the Orvi link and the single-byte text it travels as.
namespace tramaOrvi {

inline constexpr QChar STX{0x02};
inline constexpr QChar ETX{0x03};
inline constexpr QChar ENQ{0x05};
inline constexpr QChar ACK{0x06};
inline constexpr QChar NAK{0x15};
inline constexpr QChar CAN{0x18};

// Windows-1252, the code page the devices speak; characters it lacks become "?".
QByteArray inAnsi(const QString& testo);
QString daAnsi(const QByteArray& byte);

// Two decimal digits: the byte sum modulo 256, then modulo 100.
QString checksum(const QString& testo);

// STX, the text, its checksum, ETX.
QString componiTrama(const QString& testo);

}  // namespace tramaOrvi
