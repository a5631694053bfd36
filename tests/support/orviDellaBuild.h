#pragma once

#include "support/simulatoreOrvi.h"
#include "support/variabileAmbiente.h"

#include <memory>

// The Orvi device, the simulator, behind the control the build made, registered in the component
// registry of the till whose drive (`VESK_DRIVE`) the test has set. Each step, from a fixture's SetUp
// or a test's body, tells whether the test goes on; when it does not, the test has been skipped (the
// build's folder is not known) or failed with the reason, and the caller returns.
class OrviDellaBuild : public SimulatoreOrvi {
public:
    OrviDellaBuild() = default;
    // Tells on the test's output every command the device refused for what it held, so that a run shows
    // where the till sent what a real device would not take.
    ~OrviDellaBuild() override;

    // The control registered (once: the starts below do not register it again), for a fixture that
    // registers it in its SetUp and starts the device in its tests.
    [[nodiscard]] bool registra();
    // Registered, and the device on a pty that the till opens as the printer's serial port COM 3 while
    // this lives.
    [[nodiscard]] bool avviaSuPty();
    // Registered, and the device on UDP at 127.0.0.2: the control binds the device's port locally too,
    // so the device has an address of its own.
    [[nodiscard]] bool avviaSuUdp();

private:
    void collegaPty();
    void collegaUdp();

    bool registrato_ = false;
    std::unique_ptr<VariabileAmbiente> com_;
};
