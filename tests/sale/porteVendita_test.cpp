#include "schermoVendita.h"

#include "platform/controlloProcessi.h"
#include "support/coppiaPty.h"
#include "support/variabileAmbiente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace {

const QString conflittoPorte = QStringLiteral(
    "Numero porta stampante e numero porta scanner sono le stesse,la stampa scontrino non sarà possibile");
const QString scannerNonDisponibile = QStringLiteral("ERRORE GRAVE. Impossibile connettersi allo scanner ottico.");

// A stand-in for the companion program: a script that notes each start in a file and then waits.
// Its image name is unique to this test process, so no other test's processes are touched.
class ProgrammaCompagno {
public:
    ProgrammaCompagno()
        : nome_(QStringLiteral("qb%1").arg(::getpid()))
    {
        percorso_ = cartella_.filePath(nome_);
        QFile script(percorso_);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho avviato >> '%1'\ntrap 'kill $!; exit 0' TERM\nsleep 30 &\nwait\n")
                         .arg(fileAvvii())
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~ProgrammaCompagno() { terminaProcessiPerNome(nome_); }

    QString nome() const { return nome_; }
    QString percorso() const { return percorso_; }

    int avvii() const
    {
        QFile file(fileAvvii());
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    // Waits up to 5 s for the count of starts to reach `attesi`.
    bool attendiAvvii(int attesi) const
    {
        QElapsedTimer tempo;
        tempo.start();
        while (avvii() < attesi && tempo.elapsed() < 5000) QThread::msleep(20);
        return avvii() == attesi;
    }

    // Live processes of the script (zombies left to a parent that does not reap them are not).
    int inEsecuzione() const
    {
        int conteggio = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray riga = stat.readAll();
            const qsizetype fineNome = riga.lastIndexOf(')');
            if (fineNome < 0 || riga.mid(riga.indexOf('(') + 1, fineNome - riga.indexOf('(') - 1) != nome_.toUtf8())
                continue;
            if (riga.mid(fineNome + 2, 1) != "Z") ++conteggio;
        }
        return conteggio;
    }

    // Waits up to 5 s for `attesi` live processes.
    bool attendiInEsecuzione(int attesi) const
    {
        QElapsedTimer tempo;
        tempo.start();
        while (inEsecuzione() != attesi && tempo.elapsed() < 5000) QThread::msleep(20);
        return inEsecuzione() == attesi;
    }

private:
    QString fileAvvii() const { return cartella_.filePath(QStringLiteral("avvii.txt")); }

    QTemporaryDir cartella_;
    QString nome_;
    QString percorso_;
};

class PorteVendita : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        StatoCondiviso& c = statoCondiviso();
        c.nomeQuilbet = compagno.nome();
        c.percorsoQuilbet = compagno.percorso();
        ASSERT_TRUE(avviaProcessoStaccato(compagno.percorso()));
        ASSERT_TRUE(compagno.attendiAvvii(1));
    }

    ProgrammaCompagno compagno;
};

TEST_F(PorteVendita, conflittoDiPorteNonTocca)
{
    StatoCondiviso& c = statoCondiviso();
    c.portaScanner = c.portaStampante;
    c.scannerSeriale = false;  // the ports are compared even without a serial scanner
    c.bilanciaPresente = true;
    c.portaBilancia = 3;
    ASSERT_TRUE(apri());
    EXPECT_EQ(messaggi, QStringList{conflittoPorte});
    QThread::msleep(200);
    EXPECT_EQ(compagno.avvii(), 1);         // not restarted
    EXPECT_EQ(compagno.inEsecuzione(), 1);  // and not ended
}

TEST_F(PorteVendita, ilProgrammaCompagnoRiparteAllAperturaEAllaChiusura)
{
    ASSERT_TRUE(apri());
    EXPECT_TRUE(messaggi.isEmpty());
    ASSERT_TRUE(compagno.attendiAvvii(2));
    EXPECT_TRUE(compagno.attendiInEsecuzione(1));  // the one running before was ended

    premi("uscita");
    eliminaChiusi();
    ASSERT_TRUE(schermo.isNull());
    EXPECT_TRUE(compagno.attendiAvvii(3));
}

// Mode "1" opens the raw port through the COM mapping; a port that cannot be opened is reported.
TEST_F(PorteVendita, scannerGrezzo)
{
    CoppiaPty pty;
    VariabileAmbiente com2("VESK_COM2", pty.percorso().toUtf8());
    StatoCondiviso& c = statoCondiviso();
    c.scannerSeriale = true;
    c.collegamentoScanner = QStringLiteral("1");
    c.baudScanner = 9600;
    c.paritaScanner = QStringLiteral("3");  // mark parity: only the raw port has it
    c.bitDatiScanner = 8;
    ASSERT_TRUE(apri());
    EXPECT_TRUE(messaggi.isEmpty());
    delete schermo.data();

    VariabileAmbiente assente("VESK_COM2", QDir::temp().filePath(QStringLiteral("nessunaPorta")).toUtf8());
    ASSERT_TRUE(apri());
    EXPECT_EQ(messaggi, QStringList{scannerNonDisponibile});
}

}  // namespace
