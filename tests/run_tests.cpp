#include <gtest/gtest.h>

#ifdef VESK_TEST_WIDGETS
#include <QApplication>
using Applicazione = QApplication;
#else
#include <QCoreApplication>
using Applicazione = QCoreApplication;
#endif

namespace {

void impostaSeManca(const char* nome, const char* valore)
{
    if (qgetenv(nome).isEmpty()) qputenv(nome, valore);
}

}  // namespace

// The tests of a folder with windows need the widget application; they run on the offscreen platform.
// The build tells where the Orvi control and the support programs lie.
int main(int argc, char** argv)
{
    impostaSeManca("QT_QPA_PLATFORM", "offscreen");
    impostaSeManca("VESK_LUMERA_DIR", VESK_LUMERA_DIR_BUILD);
    impostaSeManca("VESK_BIN_DIR", VESK_BIN_DIR_BUILD);
    Applicazione app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
