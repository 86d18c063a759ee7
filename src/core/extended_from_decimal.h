// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace noten {

// The value ±0.<digits> x 10^exponent rounded once to the extended format (nearest, ties to
// even), whatever the process locale. `digits` are decimal digits, the first not 0. A
// magnitude beyond the extended range gives an infinity of the sign; one below it rounds to a
// denormal or zero. nullopt only if the C library does not read the text it is given.
std::optional<long double> extendedFromDecimal(bool negative, std::string_view digits,
                                               std::int64_t exponent);

}  // namespace noten
