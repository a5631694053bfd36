/*
 * Converts both ways through one 32-entry table: reading indexes it by byte, writing searches it
 * for the character and turns the position back into the byte.
 */
#include "platform/codificaWindows.h"

#include <QList>

#include <array>

namespace {

// Characters of bytes 0x80-0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char32_t, 32> caratteri80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteDi(char32_t carattere)
{
    // U+0080 to U+009F must not pass straight through: the table decides, so U+0081 gives 0x81 but
    // U+0080 gives "?".
    if (carattere < 0x80 || (carattere >= 0xA0 && carattere <= 0xFF)) return static_cast<char>(carattere);
    for (std::size_t i = 0; i < caratteri80_9F.size(); ++i) {
        if (caratteri80_9F[i] == carattere) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString daWindows1252(QByteArrayView byte)
{
    QString testo;
    testo.reserve(byte.size());
    for (const char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        testo += (b >= 0x80 && b <= 0x9F) ? QChar(static_cast<char16_t>(caratteri80_9F[b - 0x80])) : QChar(b);
    }
    return testo;
}

QByteArray aWindows1252(QStringView testo)
{
    QByteArray byte;
    byte.reserve(testo.size());
    // UCS-4 makes a surrogate pair one character, so it gives one "?" and not two.
    for (const char32_t carattere : testo.toUcs4()) byte += byteDi(carattere);
    return byte;
}
