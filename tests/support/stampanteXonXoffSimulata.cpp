#include "support/stampanteXonXoffSimulata.h"

#include "support/pauseSeriali.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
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

StampanteXonXoffSimulata::StampanteXonXoffSimulata()
    : lettore_([this] { leggiLinea(); })
{
    PauseSeriali::osserva(percorso(), [this] { pausa(); });
}

StampanteXonXoffSimulata::~StampanteXonXoffSimulata()
{
    PauseSeriali::osserva(percorso(), {});
    fine_ = true;
    lettore_.join();
    const QStringList tutti = documento_.rifiuti();
    for (qsizetype i = rifiutiVisti_; i < tutti.size(); ++i)
        ADD_FAILURE() << "the XON/XOFF printer refused " << tutti.at(i).toStdString();
}

void StampanteXonXoffSimulata::leggiLinea()
{
    while (!fine_) {
        if (!pty_.attendi(10)) continue;
        // In hand from before the read until taken: the line counts as read only then.
        inMano_ = true;
        const QByteArray letti = pty_.leggiUnaVolta(0);
        std::lock_guard blocco(mutex_);
        const auto preso = qScopeGuard([this] {
            inMano_ = false;
            arrivo_.notify_all();
        });
        if (letti.isEmpty()) continue;
        arrivati_ += letti.size();
        if (!spento_ && !sorda_) {
            const qsizetype ferma = fermaDa_.isEmpty() ? -1 : letti.indexOf(fermaDa_);
            if (trattenuti_) {
                *trattenuti_ += letti;
            } else if (ferma >= 0) {
                const qsizetype presiFinoA = fermaDopo_ ? letti.size() : ferma;
                prendi(letti.left(presiFinoA));
                trattenuti_ = letti.mid(presiFinoA);
                fermaDa_.clear();
                flusso(percorso(), TCOOFF);
            } else {
                prendi(letti);
            }
        }
    }
}

void StampanteXonXoffSimulata::prendi(const QByteArray& byte)
{
    if (byte.isEmpty()) return;
    documento_.ricevi(byte);
    nonLetti_ += byte;
    presi_ += byte;
}

void StampanteXonXoffSimulata::attendiQuiete(int ms)
{
    attendiLineaLetta();
    std::unique_lock blocco(mutex_);
    for (;;) {
        const qint64 prima = arrivati_;
        arrivo_.wait_for(blocco, std::chrono::milliseconds(ms), [&] { return arrivati_ != prima; });
        if (arrivati_ == prima) return;
    }
}

void StampanteXonXoffSimulata::attendiLineaLetta()
{
    // Bounded: a test that never lets the line go fails on what it then reads, not by hanging.
    constexpr auto limite = std::chrono::seconds(10);
    std::unique_lock blocco(mutex_);
    // The line is looked at before the reader: bytes it read leave the line only once it holds them.
    arrivo_.wait_for(blocco, limite, [this] { return pty_.inAttesa() == 0 && !inMano_; });
}

QByteArray StampanteXonXoffSimulata::leggi(int silenzioMs)
{
    attendiQuiete(silenzioMs);
    std::lock_guard blocco(mutex_);
    return std::exchange(nonLetti_, QByteArray());
}

DocumentoXonXoffSimulato StampanteXonXoffSimulata::stato(int quieteMs)
{
    // What was written before this call is on its way through the pty: all of it is taken first.
    attendiQuiete(quieteMs);
    std::lock_guard blocco(mutex_);
    return documento_;
}

QStringList StampanteXonXoffSimulata::rifiuti()
{
    const QStringList tutti = stato().rifiuti();
    rifiutiVisti_ = tutti.size();
    return tutti;
}

void StampanteXonXoffSimulata::haGiaRicevuto(const QByteArray& byte)
{
    std::lock_guard blocco(mutex_);
    documento_.ricevi(byte);
}

bool StampanteXonXoffSimulata::fermaLinea() { return flusso(percorso(), TCOOFF); }

bool StampanteXonXoffSimulata::riprendiLinea() { return flusso(percorso(), TCOON); }

void StampanteXonXoffSimulata::fermaDa(const QByteArray& inizio)
{
    std::lock_guard blocco(mutex_);
    fermaDa_ = inizio;
    fermaDopo_ = false;
}

void StampanteXonXoffSimulata::fermaDopo(const QByteArray& inizio)
{
    std::lock_guard blocco(mutex_);
    fermaDa_ = inizio;
    fermaDopo_ = true;
}

void StampanteXonXoffSimulata::riprendi() { riparti(true); }

QByteArray StampanteXonXoffSimulata::perdiTrattenuti() { return riparti(false); }

QByteArray StampanteXonXoffSimulata::riparti(bool stampa)
{
    QByteArray attesi;
    {
        // What waits is printed (or dropped) before anything the line brings once it goes again.
        std::lock_guard blocco(mutex_);
        attesi = trattenuti_.value_or(QByteArray());
        trattenuti_.reset();
        if (stampa) prendi(attesi);
    }
    riprendiLinea();
    return attesi;
}

void StampanteXonXoffSimulata::spegni()
{
    fermaLinea();
    std::lock_guard blocco(mutex_);
    spento_ = true;
    trattenuti_.reset();
    documento_.spegni();
}

void StampanteXonXoffSimulata::accendi()
{
    // What came while it was off is lost, however late the line is read.
    attendiLineaLetta();
    {
        std::lock_guard blocco(mutex_);
        spento_ = false;
    }
    riprendiLinea();
}

void StampanteXonXoffSimulata::sorda(bool sorda)
{
    // What came while it was deaf goes nowhere, however late the line is read.
    if (!sorda) attendiLineaLetta();
    std::lock_guard blocco(mutex_);
    sorda_ = sorda;
}

QByteArray StampanteXonXoffSimulata::presi()
{
    std::lock_guard blocco(mutex_);
    return presi_;
}

void StampanteXonXoffSimulata::allaPausa(std::function<void()> f) { allaPausa_ = std::move(f); }

void StampanteXonXoffSimulata::pausa()
{
    if (allaPausa_) allaPausa_();
}
