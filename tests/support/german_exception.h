// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gmock matchers for the program's errors, which carry the German text the user sees:
//   EXPECT_THAT([&] { storeFloat(huge); }, ThrowsGerman<EOverflow>("Überlauf bei ..."));

#include <gmock/gmock.h>

#include <string>

#include "core/errors.h"

namespace noten::test {

// A callable that throws an `Error` whose message is exactly `message` (umlauts included,
// without the final period the error box adds), through message() and what() alike; what(),
// a C string, ends at a NUL that a quoted path in the message may hold.
template <typename Error>
auto ThrowsGerman(const std::string& message) {
    return ::testing::Throws<Error>(::testing::AllOf(
        ::testing::Property("message", &Exception::message, ::testing::Eq(message)),
        ::testing::Property("what", &Exception::what,
                            ::testing::StrEq(std::string(message.c_str())))));
}

}  // namespace noten::test
