#pragma once

#include <QDate>
#include <QDateTime>

#include <utility>

// The time of day as the program sees it, so that dates written into receipts and documents can be
// fixed in tests.
class Orologio {
public:
    virtual ~Orologio() = default;
    virtual QDateTime adesso() const = 0;
    QDate oggi() const { return adesso().date(); }
};

class OrologioDiSistema final : public Orologio {
public:
    QDateTime adesso() const override { return QDateTime::currentDateTime(); }
};

class OrologioFisso final : public Orologio {
public:
    explicit OrologioFisso(QDateTime momento)
        : momento_(std::move(momento))
    {}
    QDateTime adesso() const override { return momento_; }
    void imposta(const QDateTime& momento) { momento_ = momento; }

private:
    QDateTime momento_;
};

// The clock in use: the system one unless a test has set another.
const Orologio& orologio();

// Puts `nuovo` in use (nullptr restores the system clock). The caller keeps it alive while in use;
// ImpostazioneOrologio does both for a scope.
void impostaOrologio(const Orologio* nuovo);

class ImpostazioneOrologio {
public:
    explicit ImpostazioneOrologio(const Orologio& nuovo) { impostaOrologio(&nuovo); }
    ~ImpostazioneOrologio() { impostaOrologio(nullptr); }
    ImpostazioneOrologio(const ImpostazioneOrologio&) = delete;
    ImpostazioneOrologio& operator=(const ImpostazioneOrologio&) = delete;
};
