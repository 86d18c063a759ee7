// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace noten {
namespace {

// Qt reads the system locale once per process, so each case runs in a child process of its
// own (a GoogleTest death test) that sets the environment, asks for the separator and exits
// with it as its status.
void exitWithSeparatorUnder(const char* all, const char* numeric, const char* lang) {
    const auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    set("LC_ALL", all);
    set("LC_NUMERIC", numeric);
    set("LANG", lang);
    std::exit(static_cast<unsigned char>(systemDecimalSeparator()));
}

TEST(SystemDecimalSeparator, FollowsLcAllThenLcNumericThenLang) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* all;
        const char* numeric;
        const char* lang;
        char expected;
    } cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, ','},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
        {nullptr, "de_DE.UTF-8", "en_GB.UTF-8", ','},
        {nullptr, nullptr, "fr_FR.UTF-8", ','},
        {nullptr, nullptr, "de_CH.UTF-8", '.'},
        {"C", nullptr, nullptr, '.'},
        {"POSIX", "de_DE.UTF-8", nullptr, '.'},
        {"de_DE@euro", nullptr, nullptr, ','},
        {"xx_YY.UTF-8", nullptr, "de_DE.UTF-8", '.'},  // an unknown name: the C locale
        {"ar_EG.UTF-8", nullptr, nullptr, '.'},        // the Arabic decimal mark is not ASCII
        {"", "", "de_DE.UTF-8", ','},                  // an empty variable names no locale
        {nullptr, nullptr, nullptr, '.'},              // none named: the C locale
    };
    for (const auto& c : cases) {
        const std::string setting = std::string(c.all ? c.all : "-") + " " +
                                    (c.numeric ? c.numeric : "-") + " " + (c.lang ? c.lang : "-");
        EXPECT_EXIT(exitWithSeparatorUnder(c.all, c.numeric, c.lang),
                    testing::ExitedWithCode(static_cast<unsigned char>(c.expected)), "")
            << setting;
    }
}

}  // namespace
}  // namespace noten
