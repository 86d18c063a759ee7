// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/wildcard_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/standard_streams.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

// Each case pairs a pattern with a file name and the expected result. Case does not count, even
// for umlauts. "?" stands for exactly one character, including the two bytes of "ü", so
// "pr?fung.txt" matches "Prüfung.txt".
TEST(WildcardPattern, MatchesAsAWindowsFolderDoes) {
    struct Case {
        std::string pattern;
        std::string name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.txt", "klasse.txt", true},
        {"*.txt", ".txt", true},  // "*" may stand for nothing
        {"*.txt", "klasse.txt.bak", false},
        {"*.txt", "klasse.txtx", false},
        {"*.TXT", "Klasse.txt", true},  // case does not count
        {"k?.txt", "k1.txt", true},
        {"k?.txt", "k.txt", false},  // "?" is exactly one character
        {"k?.txt", "k12.txt", false},
        {"?rüfung.txt", "Prüfung.txt", true},
        {"pr?fung.txt", "Prüfung.txt", true},  // one character of two bytes
        {"PRÜFUNG*", "prüfung.txt", true},     // umlauts in either case
        {"*ß*", "STRASSE.txt", false},         // no folding beyond one letter for one
        {"a*b*c", "a-b-b-c", true},            // a later "*" after a false start
        {"a*b*c", "a-b-c-d", false},
        {"*", "", true},
        {"?", "", false},
        {"*a", "ba\xFF", false},
        {"*?", "\xFF", true},  // a stray byte is one character
        {"a\xFF*", "a\xFF.txt", true},
    };
    // One loop checks every case, so the streamed pattern and name tell which pair failed.
    for (const Case& c : cases) {
        EXPECT_EQ(matchesWildcards(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
    EXPECT_TRUE(isWildcardPattern("k?.txt"));
    EXPECT_TRUE(isWildcardPattern("ordner/*"));
    EXPECT_FALSE(isWildcardPattern("klasse.txt"));
}

TEST(WildcardPattern, MatchesAreSortedRegardlessOfCaseAndKeepTheFolder) {
    const std::vector<std::string> names{"b.txt", "B.txt", "Ä.txt", "a.txt",
                                         "C.txt", "a.md",  "ä.txt"};
    // "a.md" is filtered out. The rest sort with case ignored first, so "B.txt" lies between
    // "a.txt" and "b.txt", with the capital first among equals. The umlauts come after all plain
    // letters.
    EXPECT_EQ(wildcardMatches("*.txt", names),
              (std::vector<std::string>{"a.txt", "B.txt", "b.txt", "C.txt", "Ä.txt", "ä.txt"}));
    // Only the part after the folder is matched against the names, and the folder is put back in
    // front of each match exactly as typed, backslashes included.
    EXPECT_EQ(wildcardMatches("klassen/?.md", names), std::vector<std::string>{"klassen/a.md"});
    EXPECT_EQ(wildcardMatches("C:\\noten\\?.md", names),
              std::vector<std::string>{"C:\\noten\\a.md"});
    // "C:" is kept as the folder part, so "C:a*" matches both "a" files, with "a.md" sorted before
    // "a.txt".
    EXPECT_EQ(wildcardMatches("C:a*", names), (std::vector<std::string>{"C:a.md", "C:a.txt"}));

    // The folder part runs up to and including the last slash or backslash. Wildcards inside it
    // stay, as in "7?/". A letter with a colon counts as a drive, but "ü:" does not.
    EXPECT_EQ(folderOfPattern("*.txt"), "");
    EXPECT_EQ(folderOfPattern("klassen/7?/*.txt"), "klassen/7?/");
    EXPECT_EQ(folderOfPattern("..\\noten\\*.txt"), "..\\noten\\");
    EXPECT_EQ(folderOfPattern("D:*.txt"), "D:");
    EXPECT_EQ(folderOfPattern("ü:*.txt"), "");
}

TEST(WildcardPattern, ListsTheFolderItNames) {
    test::TemporaryFolder folder;
    folder.write("k1.txt", "");
    folder.write("k2.txt", "");
    folder.write("klasse.txt", "");
    const std::string prefix = folder.path().string() + "/";
    // namesInFolder lists the real folder. Only the two names with one character after "k" match,
    // and they come back with the prefix.
    EXPECT_EQ(wildcardMatches(prefix + "k?.txt", namesInFolder(prefix)),
              (std::vector<std::string>{prefix + "k1.txt", prefix + "k2.txt"}));
    // None of the three files starts with a dot, so ".*" finds nothing. A missing folder gives an
    // empty list rather than an error.
    EXPECT_EQ(wildcardMatches(prefix + ".*", namesInFolder(prefix)), std::vector<std::string>{});
    EXPECT_EQ(namesInFolder(prefix + "fehlt/"), std::vector<std::string>{});
}

}  // namespace
}  // namespace noten
