#pragma once

#include <cstdint>
#include <set>

namespace giroGuasti {

// The seeds of the fixed set whose cases still break an invariant on the till as it stands: each names a
// fault found and not yet mended (the findings list them by class). The fixed run runs them and says
// how they end, without failing; a seed that ends whole is to be taken off. Every other seed fails.
inline const std::set<std::uint32_t>& semiAncoraAperti()
{
    static const std::set<std::uint32_t> semi{};
    return semi;
}

}  // namespace giroGuasti
