/*
 * Plays the program's signals, tones and looping sounds, or stays silent when no multimedia is
 * built in or no application object exists yet. System signals and the beep all end in
 * `suonaTono`, which writes a generated WAV file the first time a tone is asked for and reuses its
 * player later. `servizioSuono` chooses at each call between an installed substitute, the Qt
 * service and the silent one, so a reference to the result should not be kept for long.
 */
#include "platform/suono.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef VESK_HAVE_MULTIMEDIA
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#endif

namespace {

class ServizioSilenzioso final : public ServizioSuono {
public:
    void suonaSistema(SuonoSistema) override {}
    void suonaBeep() override {}
    void suonaTono(int, int) override {}
    void attendi(int) override {}  // nothing plays, so nothing to wait for
    void suonaInLoop(const QString&) override {}
    void fermaSuono() override {}
};

#ifdef VESK_HAVE_MULTIMEDIA

// A short sine tone as a 16-bit mono PCM WAV file: Linux has no system sounds, so each signal is a
// tone of its own pitch.
QByteArray wavTono(int frequenza, int millisecondi)
{
    constexpr int campionamento = 22050;
    // At 120 ms this gives 22050 * 120 / 1000 = 2646 samples, or 5292 bytes.
    const int campioni = campionamento * millisecondi / 1000;
    QByteArray pcm(campioni * 2, Qt::Uninitialized);
    for (int i = 0; i < campioni; ++i) {
        // A short fade at both ends avoids clicks.
        const double inviluppo = std::min({1.0, i / 200.0, (campioni - i) / 200.0});
        // The fade covers 200 samples, about 9 ms: sample 50 has a quarter of the full height. The
        // peak of 9000 stays well within the 16-bit range.
        const auto valore = qint16(9000 * inviluppo * std::sin(2 * M_PI * frequenza * i / campionamento));
        qToLittleEndian(valore, pcm.data() + 2 * i);
    }
    QByteArray wav;
    // WAV numbers are little-endian, whatever the host uses.
    auto aggiungi32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto aggiungi16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // samples.
    aggiungi32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    aggiungi32(16);
    aggiungi16(1);  // PCM
    aggiungi16(1);  // mono
    aggiungi32(campionamento);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // the 16-bit mono data.
    aggiungi32(campionamento * 2);
    aggiungi16(2);
    aggiungi16(16);
    wav.append("data");
    aggiungi32(quint32(pcm.size()));
    return wav + pcm;
}

// Owned by the application object, so that the players go before the multimedia backend does.
class ServizioQt final : public QObject, public ServizioSuono {
public:
    explicit ServizioQt(QObject* parent)
        : QObject(parent)
    {}

    void suonaSistema(SuonoSistema suono) override
    {
        switch (suono) {
        case SuonoSistema::errore: suonaTono(330, 300); break;
        case SuonoSistema::domanda: suonaTono(660, 150); break;
        case SuonoSistema::avviso: suonaTono(520, 220); break;
        case SuonoSistema::informazione: suonaTono(880, 150); break;
        case SuonoSistema::predefinito: suonaBeep(); break;
        }
    }

    void suonaBeep() override { suonaTono(1000, 120); }

    void suonaInLoop(const QString& percorsoFile) override
    {
        // Without this the earlier loop would play on with nothing pointing to it.
        fermaSuono();
        loop_ = new QSoundEffect(this);
        loop_->setSource(QUrl::fromLocalFile(percorsoFile));
        loop_->setLoopCount(QSoundEffect::Infinite);
        loop_->play();
    }

    void fermaSuono() override
    {
        if (!loop_) return;
        loop_->stop();
        // `loop_` becomes null only once the event loop deletes the player; a second call before
        // that just stops it again.
        loop_->deleteLater();
    }

    void suonaTono(int frequenza, int millisecondi) override
    {
        // One number for both values: 1000 Hz for 120 ms gives 10000120. Pairs stay distinct as
        // long as durations are below 10000 ms.
        const int chiave = frequenza * 10000 + millisecondi;
        // A new key starts with a null pointer; if writing the file fails it stays null, and the
        // next call tries again.
        QPointer<QSoundEffect>& effetto = toni_[chiave];
        if (!effetto) {
            if (!cartella_.isValid()) return;
            const QString percorso = cartella_.filePath(QStringLiteral("tono%1.wav").arg(chiave));
            QFile file(percorso);
            if (!file.open(QIODevice::WriteOnly) || file.write(wavTono(frequenza, millisecondi)) < 0) return;
            // Closing flushes the data to disk before the player opens the file.
            file.close();
            effetto = new QSoundEffect(this);
            effetto->setSource(QUrl::fromLocalFile(percorso));
        }
        effetto->play();
    }

    void attendi(int millisecondi) override
    {
        // The sound plays on while events other than the operator's are served.
        QEventLoop attesa;
        QTimer::singleShot(millisecondi, &attesa, &QEventLoop::quit);
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // Holds the generated tones and is removed together with the service.
    QTemporaryDir cartella_;
    std::map<int, QPointer<QSoundEffect>> toni_;
    QPointer<QSoundEffect> loop_;
};

#endif

ServizioSuono* sostituto = nullptr;

ServizioSuono& servizioPredefinito()
{
    static ServizioSilenzioso silenzioso;
#ifdef VESK_HAVE_MULTIMEDIA
    // Turns null when the application object deletes the service, so later calls fall back to
    // silence instead of a dangling pointer.
    static QPointer<ServizioQt> qt;
    if (!qt && QCoreApplication::instance()) qt = new ServizioQt(QCoreApplication::instance());
    if (qt) return *qt;
#endif
    return silenzioso;
}

}  // namespace

ServizioSuono& servizioSuono() { return sostituto ? *sostituto : servizioPredefinito(); }

// The substitute is not owned and must outlive this object; nested ones have to end in reverse
// order.
SostituzioneServizioSuono::SostituzioneServizioSuono(ServizioSuono& servizio)
    : precedente_(sostituto)
{
    sostituto = &servizio;
}

SostituzioneServizioSuono::~SostituzioneServizioSuono() { sostituto = precedente_; }
