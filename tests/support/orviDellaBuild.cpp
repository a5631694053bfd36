/*
 * Prepares a test's device in two steps, registering the control and then attaching the simulator
 * to a pty or to UDP. The attaching step runs only after registration has succeeded, and each
 * start reports through prosegue, which reads the skip or fatal failure recorded in the current
 * test.
 */
#include "support/orviDellaBuild.h"

#include "support/lumeraDellaBuild.h"

#include <gtest/gtest.h>

#include <cstdio>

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

OrviDellaBuild::~OrviDellaBuild()
{
    // Null outside a running test, and the name printed is then empty.
    const ::testing::TestInfo* prova = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString nome = prova ? QStringLiteral("%1.%2").arg(QString::fromLatin1(prova->test_suite_name()),
                                                            QString::fromLatin1(prova->name()))
                               : QString();
    for (const QString& rifiuto : rifiutiDelDocumento())
        std::fprintf(stderr, "strict Orvi device in %s refused %s\n", qPrintable(nome), qPrintable(rifiuto));
}

bool OrviDellaBuild::registra()
{
    if (!registrato_) {
        registraOSalta();
        // A skip or failure leaves this false, so a later call tries the registration again.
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
    // Set only once the pty exists, since the variable carries its path.
    com_ = std::make_unique<VariabileAmbiente>("VESK_COM3", percorsoPty().toLocal8Bit());
}

void OrviDellaBuild::collegaUdp() { ASSERT_TRUE(avviaUdp(QHostAddress(QStringLiteral("127.0.0.2")))); }
