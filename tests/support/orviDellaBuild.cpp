#include "support/orviDellaBuild.h"

#include "support/lumeraDellaBuild.h"

#include <gtest/gtest.h>

namespace {

void registraOSalta()
{
    bool manca = false;
    const QString errore = registraLumeraDellaBuild(manca);
    if (manca) GTEST_SKIP() << "VESK_LUMERA_DIR not set";
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
}

// Neither skipped nor failed so far: a skip or an ASSERT in a helper ends only the helper.
bool prosegue() { return !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure(); }

}  // namespace

bool OrviDellaBuild::registra()
{
    if (!registrato_) {
        registraOSalta();
        registrato_ = prosegue();
    }
    return registrato_;
}

bool OrviDellaBuild::avviaSuPty()
{
    if (registra()) collegaPty();
    return prosegue();
}

bool OrviDellaBuild::avviaSuUdp()
{
    if (registra()) collegaUdp();
    return prosegue();
}

void OrviDellaBuild::collegaPty()
{
    ASSERT_TRUE(avviaPty()) << "no pty for the simulator";
    com_ = std::make_unique<VariabileAmbiente>("VESK_COM3", percorsoPty().toLocal8Bit());
}

void OrviDellaBuild::collegaUdp() { ASSERT_TRUE(avviaUdp(QHostAddress(QStringLiteral("127.0.0.2")))); }
