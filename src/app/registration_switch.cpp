// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/registration_switch.h"

#include <algorithm>

namespace noten {

namespace {

// ranges::equal also compares lengths, so a longer or shorter name fails; only text is
// upper-cased, so upperCase must already be in capitals.
bool equalsIgnoringAsciiCase(std::string_view text, std::string_view upperCase) {
    return std::ranges::equal(text, upperCase, [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
}

}  // namespace

bool isRegistrationSwitch(std::string_view argument) {
    if (argument.empty() || (argument.front() != '/' && argument.front() != '-')) {
        return false;
    }
    // Example: "-RegServer" leaves "RegServer", which matches; "--regserver" leaves "-regserver",
    // which does not.
    const std::string_view name = argument.substr(1);
    return equalsIgnoringAsciiCase(name, "REGSERVER") ||
           equalsIgnoringAsciiCase(name, "UNREGSERVER");
}

bool hasRegistrationSwitch(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Null entries are skipped rather than read.
        if (argv[i] != nullptr && isRegistrationSwitch(argv[i])) {
            return true;
        }
    }
    return false;
}

}  // namespace noten
