#pragma once

#include <QString>

#include <functional>

// The moments a program's serial port to a given device path stands between two commands: it has
// written one (the port took it whole) and not yet the next, or it closes. Read from the port's own
// signals (bytes written, about to close) as the program emits them, in the program's thread, whether
// or not anything is connected to them: a test device holds the line or switches itself off there,
// exactly before the next command, which it could not do from its own thread without a race.
namespace PauseSeriali {

// `f` is called at each pause of a port on `percorso`; an empty `f` stops it.
void osserva(const QString& percorso, std::function<void()> f);

}  // namespace PauseSeriali
