// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/number_corpus.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace noten::test {

// Reads `doubleBits` as a base-16 number and reinterprets its 64 bits as a double. For example,
// "3FF0000000000000" gives 1.0. Text that is not hexadecimal makes std::stoull throw.
double CorpusLine::correctlyRoundedDouble() const {
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(doubleBits, nullptr, 16)));
}

std::vector<CorpusLine> readNumberCorpus() {
    namespace fs = std::filesystem;
    // NOTEN_TEST_DATA_DIR is a build-time path; the corpus is read from its parse-number-fxx
    // subfolder.
    const fs::path directory = fs::path(NOTEN_TEST_DATA_DIR) / "parse-number-fxx";
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overload does not throw: a missing or unreadable folder yields an end
    // iterator, so `files` stays empty and the result is empty.
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified, so the paths are sorted to give the same line
    // order on every run.
    std::sort(files.begin(), files.end());
    std::vector<CorpusLine> lines;
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            CorpusLine entry;
            entry.file = path.filename().string();
            // Each field is one whitespace-free token. A line with fewer than five tokens is
            // dropped. Tokens after the fifth are ignored.
            if (fields >> entry.halfBits >> entry.singleBits >> entry.doubleBits >>
                entry.quadBits >> entry.text) {
                lines.push_back(std::move(entry));
            }
        }
    }
    return lines;
}

bool inGradeGrammar(std::string_view text) {
    // Consumes leading ASCII digits from `text` (captured by reference) and returns how many it
    // took, so callers can require at least one.
    const auto skipDigits = [&text]() {
        std::size_t count = 0;
        while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
            ++count;
        }
        text.remove_prefix(count);
        return count;
    };
    // Consumes one character if it is any of `characters` and reports whether it did. It never
    // fails on empty text.
    const auto skipOne = [&text](std::string_view characters) {
        const bool found = !text.empty() && characters.find(text.front()) != std::string_view::npos;
        if (found) {
            text.remove_prefix(1);
        }
        return found;
    };
    skipOne("+-");
    std::size_t mantissaDigits = skipDigits();
    if (skipOne(".")) {
        mantissaDigits += skipDigits();
    }
    // The digit count spans both sides of the point, so "." or "+" alone is rejected. For example,
    // "+.5e-3" counts one mantissa digit.
    if (mantissaDigits == 0) {
        return false;
    }
    if (skipOne("eE")) {
        skipOne("+-");
        // An exponent marker with no digits after it, as in "1e" or "1e+", rejects the text.
        if (skipDigits() == 0) {
            return false;
        }
    }
    // Anything left unconsumed, such as a second point or trailing letters, makes the text fall
    // outside the grammar.
    return text.empty();
}

}  // namespace noten::test
