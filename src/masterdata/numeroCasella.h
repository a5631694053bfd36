#pragma once

#include <QString>

#include <optional>

// A number typed into a box of the back office, read as every box reads an amount ("12,5", "12.5",
// "2.00", "1.234,50"; "1.2.3" is none). None when the text is no number.
std::optional<double> leggiNumeroCasella(const QString& testo);
