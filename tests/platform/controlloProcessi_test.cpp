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

namespace {

// A copy of /bin/sleep under a name no other process on the machine has.
class ProgrammaConNome {
public:
    explicit ProgrammaConNome(const QString& prefisso)
        : nome_(prefisso + QUuid::createUuid().toString(QUuid::Id128).left(12) + ".exe")
    {
        percorso_ = cartella_.filePath(nome_);
        if (!QFile::copy(QStringLiteral("/bin/sleep"), percorso_))
            throw std::runtime_error("cannot copy /bin/sleep");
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
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(voce)).symLinkTarget() == percorso)
            ++trovati;
    }
    return trovati;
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

TEST(TerminaProcessiPerNome, NonTerminaMaiSeStessoNeNomiVuoti)
{
    const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(terminaProcessiPerNome(proprio), 0);
    EXPECT_EQ(terminaProcessiPerNome(QString()), 0);
}

TEST(AvviaProcessoStaccato, VivePerContoSuoFinoAllaTerminazione)
{
    const ProgrammaConNome programma(QStringLiteral("orviTulvo"));
    ASSERT_TRUE(avviaProcessoStaccato(programma.percorso(), {QStringLiteral("60")}));
    for (int i = 0; i < 100 && contaProcessi(programma.percorso()) == 0; ++i)
        QThread::msleep(20);
    EXPECT_EQ(contaProcessi(programma.percorso()), 1);
    EXPECT_EQ(terminaProcessiPerNome(programma.nome()), 1);
    EXPECT_EQ(contaProcessi(programma.percorso()), 0);
    EXPECT_FALSE(avviaProcessoStaccato(programma.percorso() + QStringLiteral(".manca")));
}

}  // namespace
