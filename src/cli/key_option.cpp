// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/key_option.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/utf8.h"

namespace noten {

namespace {

// Turns the command-line maximum and key options into a GradingKey. The maximum is read with ','
// as decimal separator if it contains a comma. The key name is compared case-insensitively: it
// selects the IHK key (also when empty), a linear key with the default pass percentage or one
// given after "linear:", or an own key from exactly five comma-separated limits. Anything else
// throws EKeyError.
constexpr std::string_view kLinear = "linear";

// A single number may carry a decimal comma as a German user types it; a list cannot, its
// comma separates.
char separatorOf(std::string_view number) {
    // "7,5" is read with ',' and "7.5" with '.', so either form of one number is accepted.
    return number.find(',') != std::string_view::npos ? ',' : '.';
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',')) {
        // Every comma ends a part: "1,2" gives "1" and "2", "1,,2" has an empty middle part, and
        // text without a comma is one part.
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    return parts;
}

}  // namespace

GradingKey keyOfOptions(std::string_view maximum, std::string_view key, bool tendencies) {
    const int maxHalves = maximumFromText(maximum, separatorOf(maximum));
    const std::string name = lowerCase(key);
    if (name.empty() || name == "ihk") {
        return GradingKey::ihk(maxHalves, tendencies);
    }
    if (name == kLinear) {
        return GradingKey::linear(maxHalves, kDefaultPassTenths, tendencies);
    }
    if (name.starts_with(std::string(kLinear) + ":")) {
        // The pass percentage is cut from the original key text; the offset is the same as in the
        // lowered name because lowering keeps the length. So "Linear:55" yields "55".
        const std::string_view pass = key.substr(kLinear.size() + 1);
        return GradingKey::linear(maxHalves, percentFromText(pass, separatorOf(pass)), tendencies);
    }
    // Without a comma the text is neither a known name nor a list of limits.
    if (key.find(',') == std::string_view::npos) {
        throw EKeyError("unbekannter Schlüssel '" + visibleText(key) +
                        "' (ihk, linear, linear:P oder fünf Grenzen L1,L2,L3,L4,L5)");
    }
    const std::vector<std::string_view> parts = splitAtCommas(key);
    std::array<int, 5> limits{};
    // For example "90,80,70" names 3 limits and is rejected with that count.
    if (parts.size() != limits.size()) {
        throw EKeyError("Der Schlüssel '" + visibleText(key) + "' nennt " +
                        std::to_string(parts.size()) +
                        " Grenzen statt fünf (für die Noten 1 bis 5)");
    }
    for (std::size_t i = 0; i < limits.size(); ++i) {
        // Each limit uses '.' because ',' already split the list.
        limits[i] = percentFromText(parts[i], '.');
    }
    return GradingKey::own(maxHalves, limits, tendencies);
}

}  // namespace noten
