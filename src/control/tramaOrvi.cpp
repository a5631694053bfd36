/*
 * Converts text to and from the single-byte code page of the link and wraps it in a checksummed
 * frame. The checksum is taken over the converted bytes, so it depends on inAnsi and its "?"
 * replacements.
 */
#include "control/tramaOrvi.h"

#include <array>

namespace tramaOrvi {
namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value.
constexpr std::array<char16_t, 32> alti1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteAnsi(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (std::size_t i = 0; i < alti1252.size(); ++i)
        if (alti1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray inAnsi(const QString& testo)
{
    QByteArray byte;
    byte.reserve(testo.size());
    for (const QChar c : testo) byte.append(byteAnsi(c.unicode()));
    return byte;
}

QString daAnsi(const QByteArray& byte)
{
    QString testo;
    testo.reserve(byte.size());
    for (const char b : byte) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the table range.
        const auto u = static_cast<unsigned char>(b);
        testo.append(u >= 0x80 && u < 0xA0 ? QChar(alti1252[u - 0x80]) : QChar(u));
    }
    return testo;
}

QString checksum(const QString& testo)
{
    unsigned somma = 0;
    for (const char b : inAnsi(testo)) somma = (somma + static_cast<unsigned char>(b)) % 256;
    // A byte sum of 300 becomes 44; 260 becomes 4, padded to "04".
    return QStringLiteral("%1").arg(somma % 100, 2, 10, QLatin1Char('0'));
}

// STX and ETX stay outside the sum.
QString componiTrama(const QString& testo) { return STX + testo + checksum(testo) + ETX; }

}  // namespace tramaOrvi
