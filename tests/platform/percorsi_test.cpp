/*
 * Checks how environment variables steer the program's paths: VESK_DRIVE the base folder,
 * VESK_COM1 and VESK_COM3 the serial devices, VESK_SHARE_ROOT the place where network shares are
 * found. Each test sets a variable through VariabileAmbiente for one scope and reads the path
 * back; with a null value the built-in choice shows instead.
 */
#include "platform/cartellaBase.h"
#include "platform/condivisioneRete.h"
#include "platform/porteCom.h"
#include "support/variabileAmbiente.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(CartellaBase, SegueLUnitaImpostataOppureLaHome)
{
    {
        VariabileAmbiente unita("VESK_DRIVE", "/media/d/");
        EXPECT_EQ(unitaCorrente(), "/media/d");
        EXPECT_EQ(cartellaBase(), "/media/d/vesk/");
    }
    {
        VariabileAmbiente unita("VESK_DRIVE", QByteArray());
        EXPECT_EQ(cartellaBase(), QDir::homePath() + "/vesk/");
    }
    // The root already ends in a slash, so the base folder must not come out as //vesk/.
    VariabileAmbiente radice("VESK_DRIVE", "/");
    EXPECT_EQ(cartellaBase(), "/vesk/");
}

TEST(PorteCom, VariabileOppureTtyS)
{
    VariabileAmbiente com3("VESK_COM3", "/dev/pts/7");
    VariabileAmbiente com1("VESK_COM1", QByteArray());
    EXPECT_EQ(percorsoPortaCom(3), "/dev/pts/7");
    EXPECT_EQ(percorsoPortaCom(1), "/dev/ttyS0");
    // COM ports count from 1 and ttyS devices from 0, so COM12 is ttyS11; port 0 has no device and
    // gives an empty path.
    EXPECT_EQ(percorsoPortaCom(12), "/dev/ttyS11");
    EXPECT_EQ(percorsoPortaCom(0), "");
}

TEST(CondivisioneRete, MappaIlPercorsoUncSottoLaRadice)
{
    VariabileAmbiente radice("VESK_SHARE_ROOT", "/srv/condivise");
    struct Caso {
        const char* unc;
        const char* host;
        const char* percorso;
    };
    // Outer blanks go, doubled separators count as one, a closing backslash stays as a slash, and
    // forward slashes work like backslashes.
    const Caso casi[] = {
        {R"(\\server\vesk\dati.mdb)", "server", "/srv/condivise/server/vesk/dati.mdb"},
        {R"(\\192.168.1.10\negozio\bilance\)", "192.168.1.10", "/srv/condivise/192.168.1.10/negozio/bilance/"},
        {R"(\\server\vesk)", "server", "/srv/condivise/server/vesk"},
        {"//server/vesk/clienti", "server", "/srv/condivise/server/vesk/clienti"},
        {R"( \\server\\vesk\\a )", "server", "/srv/condivise/server/vesk/a"},
    };
    for (const auto& c : casi) {
        const auto mappato = risolviPercorsoUnc(QString::fromUtf8(c.unc));
        ASSERT_TRUE(mappato.has_value()) << c.unc;
        EXPECT_EQ(mappato->host, QString::fromUtf8(c.host)) << c.unc;
        EXPECT_EQ(mappato->percorso, QString::fromUtf8(c.percorso)) << c.unc;
    }
}

TEST(CondivisioneRete, RifiutaCioCheNonECondivisioneOEsceDallaRadice)
{
    VariabileAmbiente radice("VESK_SHARE_ROOT", QByteArray());
    // A path needs both a host and a share, and no . or .. part: \\..\etc under /mnt would land in
    // /etc.
    for (const char* unc : {"", R"(C:\vesk\dati.mdb)", R"(\\server)", R"(\\server\)", R"(\server\vesk)",
                            R"(\\server\vesk\..\..\etc\passwd)", R"(\\..\etc)", R"(\\server\.\x)"})
        EXPECT_FALSE(risolviPercorsoUnc(QString::fromUtf8(unc)).has_value()) << unc;
    EXPECT_EQ(risolviPercorsoUnc(R"(\\h\s\f)")->percorso, "/mnt/h/s/f");
}

}  // namespace
