#include "support/stampanteXonXoffSimulata.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool flusso(const QString& percorso, int azione)
{
    const int linea = ::open(percorso.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (linea < 0) return false;
    const bool fatto = ::tcflow(linea, azione) == 0;
    ::close(linea);
    return fatto;
}

}  // namespace

StampanteXonXoffSimulata::~StampanteXonXoffSimulata()
{
    const QStringList tutti = stato().rifiuti();
    for (qsizetype i = rifiutiVisti_; i < tutti.size(); ++i)
        ADD_FAILURE() << "the XON/XOFF printer refused " << tutti.at(i).toStdString();
}

QByteArray StampanteXonXoffSimulata::leggi(int silenzioMs)
{
    const QByteArray letti = pty_.leggi(silenzioMs);
    documento_.ricevi(letti);
    return letti;
}

const DocumentoXonXoffSimulato& StampanteXonXoffSimulata::stato()
{
    leggi(0);
    return documento_;
}

QStringList StampanteXonXoffSimulata::rifiuti()
{
    const QStringList tutti = stato().rifiuti();
    rifiutiVisti_ = tutti.size();
    return tutti;
}

bool StampanteXonXoffSimulata::fermaLinea() { return flusso(percorso(), TCOOFF); }

bool StampanteXonXoffSimulata::riprendiLinea() { return flusso(percorso(), TCOON); }
