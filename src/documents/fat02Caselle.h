#pragma once

#include <QString>

#include <array>

// The invoice editor's colours (VB values) and the boxes of its VAT summary, shared by the files of
// the form.
namespace fat02Caselle {

constexpr quint32 coloreFinestra = 0xFFFFFF;  // the boxes' own background
constexpr quint32 coloreGiallo = 0x00FFFF;
constexpr quint32 coloreGialloChiaro = 0xC0FFFF;
constexpr quint32 coloreGrigio = 0xE0E0E0;

// The boxes of line n of the VAT summary: code, taxable amount, tax, description.
inline std::array<QString, 4> nomiRiepilogo(int n)
{
    const QString s = QString::number(n);
    return {n == 6 ? QStringLiteral("Text10") : QStringLiteral("iva%1w").arg(s),
            n == 6 ? QStringLiteral("Text12") : QStringLiteral("impo%1w").arg(s), QStringLiteral("imps%1w").arg(s),
            QStringLiteral("divaw%1").arg(s)};
}

}  // namespace fat02Caselle
