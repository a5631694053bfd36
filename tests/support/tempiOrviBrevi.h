#pragma once

#include "control/lumeraApi.h"

// What a test hands the Orvi control when it keeps the device silent: each unanswered send waits 100 to
// 150 ms instead of 2 to 3 seconds, so a command gives up after about a second rather than twenty.
// The control's own tests keep the protocol's figures wherever the device answers.
inline constexpr lumera::TempiOrvi tempiOrviBrevi{std::chrono::milliseconds(50), std::chrono::milliseconds(150)};
