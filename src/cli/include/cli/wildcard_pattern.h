// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace noten {

// Whether `argument` holds "*" or "?" and so is a pattern where the program expands them.
bool isWildcardPattern(std::string_view argument);

// Whether `name` matches `pattern`: "*" stands for any characters, none included, "?" for
// exactly one; letters match in either case, as file names do on Windows (the ASCII and
// Latin-1 letters, the German umlauts among them). A byte that is not valid UTF-8 is a
// character of its own.
bool matchesWildcards(std::string_view pattern, std::string_view name);

// The names in the folder of `pattern` (the part up to its last "/" or "\", or the "C:" of a
// drive) that its last part matches, each with that folder part in front, sorted by name
// regardless of case as a Windows folder lists them (names alike but for case in byte
// order); `names` lists the folder. Empty when nothing matches.
std::vector<std::string> wildcardMatches(const std::string& pattern,
                                         const std::vector<std::string>& names);

// The folder part of `pattern` as wildcardMatches takes it ("" for none).
std::string folderOfPattern(const std::string& pattern);

}  // namespace noten
