#include "support/pauseSeriali.h"

#include <QHash>
#include <QIODevice>
#include <QMetaMethod>
#include <QSerialPort>

#include <mutex>

// QtCore's hook for every signal emitted in the process, as its test library uses it; QtCore exports it
// without a public header.
struct QSignalSpyCallbackSet {
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace PauseSeriali {

namespace {

// The index the hook names a signal by: the signals of the class and its bases before it.
template <typename Segnale>
int indiceSegnale(Segnale segnale)
{
    const QMetaMethod metodo = QMetaMethod::fromSignal(segnale);
    const QMetaObject* classe = metodo.enclosingMetaObject();
    int indice = 0;
    for (int i = 0; i < metodo.methodIndex(); ++i)
        if (classe->method(i).methodType() == QMetaMethod::Signal) ++indice;
    return indice;
}

struct Osservatori {
    std::mutex mutex;
    QHash<QString, std::function<void()>> perPercorso;
    int scritto = indiceSegnale(&QIODevice::bytesWritten);
    int chiusura = indiceSegnale(&QIODevice::aboutToClose);
};

Osservatori& osservatori()
{
    static Osservatori o;
    return o;
}

void segnale(QObject* chi, int indice, void**)
{
    Osservatori& o = osservatori();
    if (indice != o.scritto && indice != o.chiusura) return;
    auto* porta = qobject_cast<QSerialPort*>(chi);
    if (!porta) return;
    std::function<void()> f;
    {
        std::lock_guard blocco(o.mutex);
        f = o.perPercorso.value(QStringLiteral("/dev/") + porta->portName());
    }
    if (f) f();
}

QSignalSpyCallbackSet ganci{segnale, nullptr, nullptr, nullptr};

}  // namespace

void osserva(const QString& percorso, std::function<void()> f)
{
    Osservatori& o = osservatori();
    {
        std::lock_guard blocco(o.mutex);
        if (f)
            o.perPercorso.insert(percorso, std::move(f));
        else
            o.perPercorso.remove(percorso);
    }
    static const bool registrato = [] {
        qt_register_signal_spy_callbacks(&ganci);
        return true;
    }();
    (void)registrato;
}

}  // namespace PauseSeriali
