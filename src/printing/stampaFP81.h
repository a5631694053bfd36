#pragma once

// The receipt of printer type "2": this printer prints no receipt, so there is nothing to send and the
// receipt is closed as printed.
inline bool stampaFP81() { return true; }
