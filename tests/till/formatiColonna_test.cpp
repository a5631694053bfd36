#include "till/formatiColonna.h"

#include <gtest/gtest.h>

namespace {

// Moments are stored whole ("yyyy-MM-dd hh:mm:ss"); a list shows the part its column names.
TEST(FormatiColonna, ParteDelMomentoEImporto)
{
    const struct {
        QVariant valore;
        const char* data;
        const char* ora;
    } casi[] = {
        {QStringLiteral("2026-12-14 23:38:26"), "14/12/2026", "23:38:26"},
        {QStringLiteral("2025-03-05 00:00:00"), "05/03/2025", "00:00:00"},
        {QStringLiteral("9:15"), "9:15", "9:15"},  // not a stored moment: as it is
        {QVariant(), "", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(colonnaData(c.valore), QString::fromLatin1(c.data)) << c.data;
        EXPECT_EQ(colonnaOra(c.valore), QString::fromLatin1(c.ora)) << c.ora;
    }
    EXPECT_EQ(colonnaImporto(5.64), QStringLiteral("5,64"));
    EXPECT_EQ(colonnaImporto(0.1 + 0.2), QStringLiteral("0,30"));
    EXPECT_EQ(colonnaImporto(QVariant()), QString());
}

}  // namespace
