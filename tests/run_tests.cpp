#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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

// A folder in memory where the system has one, for the tests' temporary folders: their databases commit
// every statement to disk, and a run of thousands of tests need not wait for a disk that no test looks at.
void temporaneiInMemoria()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    if (memoria.isDir() && memoria.isWritable()) impostaSeManca("TMPDIR", "/dev/shm");
}

// A home folder of the tests' own: a test that leaves the till's drive (`VESK_DRIVE`) unset finds its
// base folder there, never in the home of whoever runs the tests, and the program fails on it.
class CasaDeiTest : public ::testing::Environment {
public:
    CasaDeiTest()
    {
        if (casa_.isValid()) qputenv("HOME", casa_.path().toLocal8Bit());
    }

    void SetUp() override { ASSERT_TRUE(casa_.isValid()) << "no temporary home folder"; }

    void TearDown() override
    {
        EXPECT_FALSE(QFileInfo::exists(QDir(casa_.path()).filePath(QStringLiteral("vesk"))))
            << "a test wrote in the base folder of the home's drive: set VESK_DRIVE to the test's own folder";
    }

private:
    QTemporaryDir casa_;
};

}  // namespace

// The tests of a folder with windows need the widget application; they run on the offscreen platform.
// The build tells where the Orvi control and the support programs lie.
int main(int argc, char** argv)
{
    impostaSeManca("QT_QPA_PLATFORM", "offscreen");
    impostaSeManca("VESK_LUMERA_DIR", VESK_LUMERA_DIR_BUILD);
    impostaSeManca("VESK_BIN_DIR", VESK_BIN_DIR_BUILD);
    temporaneiInMemoria();
    ::testing::AddGlobalTestEnvironment(new CasaDeiTest);
    Applicazione app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
