// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>

#include "locale/unnamed_locale.h"

namespace noten {

namespace {

struct LanguageCode {
    std::string_view code;   // as QLocale reads it, in lower case
    std::string_view table;  // the code kSeparators uses for the language
};

struct NamedSeparator {
    std::string_view name;
    char separator;
};

// kScriptList, kLanguageCodes and kSeparators, written at build time from Qt's locale data.
#include "decimal_separator_table.inc"

constexpr bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Splits a name into its parts as QLocale does: each part runs up to the next '_', '-', '.'
// or '@' and is one separator character away from the one before; reading stops at the first
// part that is empty or holds anything but ASCII letters and digits.
class NameParts {
public:
    explicit NameParts(std::string_view name) : rest_(name) {}

    // The next part, or an empty one when there is no further valid part.
    std::string_view next() {
        if (done_) {
            return {};
        }
        const std::size_t end = std::min(rest_.find_first_of("_-.@"), rest_.size());
        const std::string_view part = rest_.substr(0, end);
        if (part.empty() || !std::all_of(part.begin(), part.end(), isAsciiLetterOrDigit)) {
            done_ = true;
            return {};
        }
        done_ = end == rest_.size();
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        return part;
    }

private:
    std::string_view rest_;
    bool done_ = false;
};

// Whether QLocale takes a name's second part for a script: exactly as written ("Latn", not
// "latn"), found in its list of script codes at a multiple of four.
bool isScript(std::string_view part) {
    if (part.size() != 4) {
        return false;
    }
    const std::size_t at = kScriptList.find(part);
    return at != std::string_view::npos && at % 4 == 0;
}

const NamedSeparator* find(std::string_view name) {
    const auto entry = std::lower_bound(
        std::begin(kSeparators), std::end(kSeparators), name,
        [](const NamedSeparator& e, std::string_view wanted) { return e.name < wanted; });
    return entry != std::end(kSeparators) && entry->name == name ? entry : nullptr;
}

std::string_view tableLanguage(std::string_view part) {
    if (part.size() != 2 && part.size() != 3) {
        return {};
    }
    std::array<char, 3> lower{};
    std::transform(part.begin(), part.end(), lower.begin(), asciiLower);
    const std::string_view code(lower.data(), part.size());
    const auto entry = std::lower_bound(
        std::begin(kLanguageCodes), std::end(kLanguageCodes), code,
        [](const LanguageCode& e, std::string_view wanted) { return e.code < wanted; });
    return entry != std::end(kLanguageCodes) && entry->code == code ? entry->table
                                                                    : std::string_view{};
}

}  // namespace

char decimalSeparatorForLocaleName(std::string_view name) {
    NameParts parts(name);
    // A language not in the table ("C", "POSIX", an unknown code) has '.' whatever follows.
    const std::string_view language = tableLanguage(parts.next());
    if (language.empty()) {
        return '.';
    }
    std::string_view script;
    std::string_view territory = parts.next();
    if (isScript(territory)) {
        script = territory == kScriptList.substr(0, 4) ? std::string_view{} : territory;
        territory = parts.next();
    }
    std::string upperTerritory(territory);
    std::transform(upperTerritory.begin(), upperTerritory.end(), upperTerritory.begin(),
                   asciiUpper);

    const std::string withScript = std::string(language) + "_" + std::string(script);
    const std::string withTerritory = std::string(language) + "_" + upperTerritory;
    const NamedSeparator* entry = nullptr;
    if (!script.empty() && !upperTerritory.empty()) {
        entry = find(withScript + "_" + upperTerritory);
    }
    if (!entry && !script.empty()) {
        entry = find(withScript);
    }
    if (!entry && !upperTerritory.empty()) {
        entry = find(withTerritory);
    }
    if (!entry) {
        entry = find(language);
    }
    return entry ? entry->separator : '.';
}

char systemDecimalSeparator() {
    // Read afresh on every call, so that a change announced while the program runs is seen.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name) {
            return decimalSeparatorForLocaleName(name);
        }
    }
    return unnamedLocaleDecimalSeparator();
}

}  // namespace noten
