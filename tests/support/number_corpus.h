// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace noten::test {

// One line of the public corpus of decimal strings in tests/data/parse-number-fxx: a text and
// the bits of its correctly rounded binary16, binary32, binary64 and binary128 values, in
// hexadecimal as the corpus writes them.
struct CorpusLine {
    std::string file;  // the corpus file's name, for messages
    std::string halfBits;
    std::string singleBits;
    std::string doubleBits;
    std::string quadBits;
    std::string text;

    // The correctly rounded double of `text`.
    double correctlyRoundedDouble() const;
};

// Every well-formed line of every corpus file, the files in name order. Empty when the corpus
// is missing, which the callers report.
std::vector<CorpusLine> readNumberCorpus();

// The grade token grammar, written independently of the reader:
// [+-]? (digits [. digits] | . digits) ([eE] [+-]? digits)?, with at least one mantissa digit.
bool inGradeGrammar(std::string_view text);

}  // namespace noten::test
