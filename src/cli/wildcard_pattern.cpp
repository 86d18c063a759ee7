// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/wildcard_pattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/utf8.h"

namespace noten {

namespace {

// A byte that is not valid UTF-8, kept apart from every code point.
constexpr std::uint32_t kStrayByte = 0x110000;

// A lower-case letter for an upper-case one: ASCII, and Latin-1 from À to Þ but ×.
std::uint32_t foldedCase(std::uint32_t c) {
    // The Latin-1 range skips 0xD7 because it is the multiplication sign, not a letter; adding
    // 0x20 maps each upper-case letter to its lower-case one, e.g. 'A' (0x41) becomes 'a' (0x61).
    const bool asciiUpper = c >= 'A' && c <= 'Z';
    const bool latin1Upper = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    return asciiUpper || latin1Upper ? c + 0x20 : c;
}

// `text` as characters for matching and sorting: code points with their case folded.
std::vector<std::uint32_t> foldedCharacters(std::string_view text) {
    std::vector<std::uint32_t> characters;
    while (!text.empty()) {
        // A length of 0 is taken to mean that no valid sequence starts here, so one byte is
        // consumed on its own and the loop always makes progress.
        const std::size_t length = utf8SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text.front());
        if (length == 0) {
            // Offsetting by 0x110000 puts the byte above every code point, so it never equals '*',
            // '?' or a real character, while two equal stray bytes still match each other and sort
            // after all text.
            characters.push_back(kStrayByte + lead);
            text.remove_prefix(1);
            continue;
        }
        characters.push_back(foldedCase(utf8CodePoint(text, length)));
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace

bool isWildcardPattern(std::string_view argument) {
    // Only '*' and '?' make an argument a pattern; any other character is taken literally by
    // matchesWildcards.
    return argument.find_first_of("*?") != std::string_view::npos;
}

bool matchesWildcards(std::string_view pattern, std::string_view name) {
    const std::vector<std::uint32_t> wanted = foldedCharacters(pattern);
    const std::vector<std::uint32_t> given = foldedCharacters(name);
    // Greedy with one step back: a later "*" makes every earlier choice final.
    std::size_t p = 0;
    std::size_t n = 0;
    // starAt equal to wanted.size() means no '*' has been seen yet, so a mismatch fails at once.
    std::size_t starAt = wanted.size();
    std::size_t resumeAt = 0;
    while (n < given.size()) {
        // The '*' first matches nothing; resumeAt remembers where in the name it began, for
        // retrying with one character more.
        if (p < wanted.size() && wanted[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < wanted.size() && (wanted[p] == '?' || wanted[p] == given[n])) {
            ++p;
            ++n;
        } else if (starAt < wanted.size()) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    while (p < wanted.size() && wanted[p] == '*') {
        ++p;
    }
    return p == wanted.size();
}

std::string folderOfPattern(const std::string& pattern) {
    // Either separator counts, and the folder keeps it: "docs/n*.txt" gives "docs/".
    const std::size_t separator = pattern.find_last_of("/\\");
    if (separator != std::string::npos) {
        return pattern.substr(0, separator + 1);
    }
    const auto isAsciiLetter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    // With no separator, a leading drive such as "C:*.txt" still counts as the folder "C:".
    const bool drive = pattern.size() >= 2 && pattern[1] == ':' && isAsciiLetter(pattern[0]);
    return drive ? pattern.substr(0, 2) : std::string();
}

std::vector<std::string> wildcardMatches(const std::string& pattern,
                                         const std::vector<std::string>& names) {
    const std::string folder = folderOfPattern(pattern);
    // The names are bare file names, so only the part after the folder is matched against them.
    const std::string_view namePattern = std::string_view(pattern).substr(folder.size());
    std::vector<std::string> matches;
    for (const std::string& name : names) {
        if (matchesWildcards(namePattern, name)) {
            matches.push_back(name);
        }
    }
    std::ranges::sort(matches, [](const std::string& a, const std::string& b) {
        const std::vector<std::uint32_t> foldedA = foldedCharacters(a);
        const std::vector<std::uint32_t> foldedB = foldedCharacters(b);
        // Names equal after case folding fall back to byte order, so "A" and "a" always come out
        // in the same order; the folding is recomputed on each comparison.
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    for (std::string& match : matches) {
        // The folder is prefixed only after sorting, so the order depends on the names alone.
        match = folder + match;
    }
    return matches;
}

}  // namespace noten
