// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace noten {
namespace {

TEST(VisibleText, ShowsWhatCannotBeSeenAndCutsLongTexts) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"2,5 + x", "2,5 + x"},
        // Printable characters of valid UTF-8 as themselves, whatever their length.
        {"äöüß€\xF0\x9F\x98\x80", "äöüß€\xF0\x9F\x98\x80"},
        {"e\xCC\x81", "e\xCC\x81"},  // a combining accent stays with its letter
        // Invisible or unusual characters by their code point.
        {"1\xC2\xA0"
         "2",
         "1<U+00A0>2"},                  // no-break space
        {"1\xE2\x80\x8B", "1<U+200B>"},  // zero-width space
        {"\xEF\xBB\xBF"
         "3",
         "<U+FEFF>3"},                                     // byte-order mark
        {"\xE2\x80\xAF\xE2\x80\x8E", "<U+202F><U+200E>"},  // narrow no-break space, LTR mark
        {"\xC2\xAD\xE3\x80\x80", "<U+00AD><U+3000>"},      // soft hyphen, ideographic space
        {"\xEE\x80\x80\xEF\xBF\xBE", "<U+E000><U+FFFE>"},  // private use, noncharacter
        {"\xF3\xA0\x80\x81", "<U+E0001>"},                 // language tag
        {std::string("\0", 1), "<U+0000>"},
        {"\t\x1b\x7f\xC2\x85", "<U+0009><U+001B><U+007F><U+0085>"},
        // Bytes that are not valid UTF-8 one by one.
        {"\xFF", "\\xFF"},
        {"2\xC3", "2\\xC3"},                           // cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                    // overlong
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"\x80\xE4", "\\x80\\xE4"},
        // Cut after the limit of 20 characters, each escape counting as one.
        {std::string(20, '7'), std::string(20, '7')},
        {std::string(21, '7'), std::string(20, '7') + "…"},
        {"ä€ä€ä€ä€ä€ä€ä€ä€ä€ä€ä", "ä€ä€ä€ä€ä€ä€ä€ä€ä€ä€…"},
        {std::string(19, '1') + "\xC2\xA0" + "2", std::string(19, '1') + "<U+00A0>…"},
        {std::string(19, '1') + "\xFF\xFF", std::string(19, '1') + "\\xFF…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(visibleText(c.bytes, 20), c.shown);
    }
    EXPECT_EQ(visibleText("abc", 0), "…");
}

TEST(Utf8, IsValidOnlyWhenEverySequenceIs) {
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("Müller \xF0\x9F\x98\x80.txt"));
    EXPECT_TRUE(isValidUtf8(std::string("a\0b", 3)));
    EXPECT_FALSE(isValidUtf8("M\xFCller.txt"));      // Latin-1
    EXPECT_FALSE(isValidUtf8("M\xC3"));              // cut short at the end
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80 Ende"));  // a surrogate
    EXPECT_EQ(utf8CodePoint("\xF0\x9F\x98\x80", 4), 0x1F600u);
    EXPECT_EQ(utf8CodePoint("\xC3\xBC", 2), 0xFCu);
}

}  // namespace
}  // namespace noten
