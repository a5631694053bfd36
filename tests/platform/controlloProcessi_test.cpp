#include "platform/controlloProcessi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A copy of /bin/sleep under a name no other process on the machine has.
class ProgrammaConNome {
public:
    explicit ProgrammaConNome(const QString& prefisso, const QString& estensione = QStringLiteral(".exe"))
        : nome_(prefisso + QUuid::createUuid().toString(QUuid::Id128).left(12) + estensione)
    {
        percorso_ = cartella_.filePath(nome_);
        if (!QFile::copy(QStringLiteral("/bin/sleep"), percorso_)) throw std::runtime_error("cannot copy /bin/sleep");
        QFile(percorso_).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    }
    const QString& nome() const { return nome_; }
    const QString& percorso() const { return percorso_; }

private:
    QTemporaryDir cartella_;
    QString nome_;
    QString percorso_;
};

// Processes of this user running that image, by the exe link.
int contaProcessi(const QString& percorso)
{
    int trovati = 0;
    for (const QString& voce : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(voce)).symLinkTarget() == percorso) ++trovati;
    }
    return trovati;
}

// 1 while the process is a zombie.
int contaZombie(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray riga = stat.readAll();
    return riga.mid(riga.lastIndexOf(')') + 2, 1) == "Z" ? 1 : 0;
}

TEST(TerminaProcessiPerNome, TerminaSoloIProcessiDiQuelNome)
{
    const ProgrammaConNome daTerminare(QStringLiteral("Quilbet"));
    const ProgrammaConNome estraneo(QStringLiteral("Mastrigo"));
    QProcess primo;
    QProcess secondo;
    QProcess sopravvissuto;
    primo.start(daTerminare.percorso(), {QStringLiteral("60")});
    secondo.start(daTerminare.percorso(), {QStringLiteral("60")});
    sopravvissuto.start(estraneo.percorso(), {QStringLiteral("60")});
    ASSERT_TRUE(primo.waitForStarted() && secondo.waitForStarted() && sopravvissuto.waitForStarted());

    EXPECT_EQ(terminaProcessiPerNome(daTerminare.nome().toUpper()), 0) << "the name is case-sensitive";
    EXPECT_EQ(terminaProcessiPerNome(daTerminare.nome()), 2);
    EXPECT_TRUE(primo.waitForFinished(2000));
    EXPECT_TRUE(secondo.waitForFinished(2000));
    EXPECT_EQ(sopravvissuto.state(), QProcess::Running);

    sopravvissuto.kill();
    sopravvissuto.waitForFinished();
}

// Gives this process a kernel name no other process has, for the life of the object: asking to end
// that name must not end the caller, and cannot touch a neighbour's run of the same test program.
class NomeProvvisorio {
public:
    NomeProvvisorio()
        : nome_(QStringLiteral("vk") + QUuid::createUuid().toString(QUuid::Id128).left(13))
    {
        ::prctl(PR_GET_NAME, precedente_);
        ::prctl(PR_SET_NAME, nome_.toLatin1().constData());
    }
    ~NomeProvvisorio() { ::prctl(PR_SET_NAME, precedente_); }
    NomeProvvisorio(const NomeProvvisorio&) = delete;
    NomeProvvisorio& operator=(const NomeProvvisorio&) = delete;
    const QString& nome() const { return nome_; }

private:
    QString nome_;
    char precedente_[17] = {};
};

TEST(TerminaProcessiPerNome, NonTerminaMaiSeStessoNeNomiVuoti)
{
    const NomeProvvisorio proprio;
    EXPECT_EQ(terminaProcessiPerNome(proprio.nome()), 0);
    EXPECT_EQ(terminaProcessiPerNome(QString()), 0);
}

TEST(TerminaProcessiPerNome, NonContaIProcessiGiaFiniti)
{
    // Short enough for the kernel name, which is all a zombie keeps.
    const ProgrammaConNome programma(QStringLiteral("Ze"), QString());
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        ::execl(programma.percorso().toLocal8Bit().constData(), "x", "0", nullptr);
        ::_exit(127);
    }
    // Not reaped yet: the child stays a zombie under its name until waitpid below.
    for (int i = 0; i < 200 && contaZombie(figlio) == 0; ++i) QThread::msleep(10);
    ASSERT_EQ(contaZombie(figlio), 1);
    EXPECT_EQ(terminaProcessiPerNome(programma.nome(), 100), 0);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
}

TEST(AvviaProcessoStaccato, VivePerContoSuoFinoAllaTerminazione)
{
    const ProgrammaConNome programma(QStringLiteral("orviTulvo"));
    ASSERT_TRUE(avviaProcessoStaccato(programma.percorso(), {QStringLiteral("60")}));
    for (int i = 0; i < 100 && contaProcessi(programma.percorso()) == 0; ++i) QThread::msleep(20);
    EXPECT_EQ(contaProcessi(programma.percorso()), 1);
    EXPECT_EQ(terminaProcessiPerNome(programma.nome()), 1);
    EXPECT_EQ(contaProcessi(programma.percorso()), 0);
    EXPECT_FALSE(avviaProcessoStaccato(programma.percorso() + QStringLiteral(".manca")));
}

}  // namespace
