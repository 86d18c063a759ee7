// SPDX-License-Identifier: GPL-3.0-or-later
// decimalSeparatorForLocaleName against QLocale itself, for every code Qt knows.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <random>
#include <string>
#include <vector>

#include "locale/decimal_separator.h"
#include "locale/qt_decimal_point.h"

namespace noten {
namespace {

// The expected value of every comparison: Qt parses the name (converted from the local 8-bit
// encoding) into a QLocale, and programDecimalSeparator reduces that locale to the single char the
// program compares against.
char qtSeparator(const std::string& name) {
    return programDecimalSeparator(QLocale(QString::fromLocal8Bit(name)));
}

// Collects the names whose separator differs from Qt's and reports the first of them.
class Comparison {
public:
    // Counts every name and compares the program's separator with Qt's. A mismatch is always
    // counted, but its line is appended only while the text is under 20 characters. Each line is
    // at least 21 characters (for "de": "\n  \"de\": , instead of ."), so only the first differing
    // name is recorded.
    void check(const std::string& name) {
        ++checked_;
        const char expected = qtSeparator(name);
        const char actual = decimalSeparatorForLocaleName(name);
        if (actual != expected) {
            if (differing_.size() < 20) {
                differing_ += "\n  \"" + name + "\": " + actual + " instead of " + expected;
            }
            ++differences_;
        }
    }
    // Makes a single expectation for the whole run, so a test over hundreds of thousands of names
    // fails once, with both counts and the first differing name, rather than once per name.
    void expectNoDifference() const {
        EXPECT_EQ(differences_, 0) << "of " << checked_ << " names" << differing_;
    }

private:
    // The number of names compared; differences_ is the number that disagreed.
    long checked_ = 0;
    long differences_ = 0;
    // The report of the first differing name, or empty if there was none.
    std::string differing_;
};

// Changes only the ASCII letters a to z, one byte at a time, and leaves other bytes as they are,
// such as those of UTF-8 é. Unlike std::toupper, the result does not depend on the current C
// locale.
std::string upper(std::string text) {
    for (char& c : text) {
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return text;
}

// The ASCII-only lower-case counterpart of upper, with the same byte-wise rule.
std::string lower(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return text;
}

// Every code of every language: ISO 639-1, -2/B, -2/T, -3 and the legacy ones QLocale reads.
std::vector<std::string> languageCodes() {
    // The hand-listed codes come first. If the loop yields one of them again, that name is only
    // checked twice.
    std::vector<std::string> codes = {"no", "tl", "sh", "mo", "iw", "in", "ji"};
    // Starts after QLocale::C, so AnyLanguage and C themselves are skipped, and runs up to
    // LastLanguage inclusive.
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        for (const auto type : {QLocale::ISO639Part1, QLocale::ISO639Part2B, QLocale::ISO639Part2T,
                                QLocale::ISO639Part3}) {
            const QString code = QLocale::languageToCode(QLocale::Language(language), type);
            // Skips the parts of ISO 639 that have no code for a language, which would otherwise
            // add empty names. The empty name is tried in OddNamesAsQtReadsThem.
            if (!code.isEmpty()) {
                codes.push_back(code.toStdString());
            }
        }
    }
    return codes;
}

std::vector<std::string> territoryCodes() {
    std::vector<std::string> codes;
    // Starts at 1 to skip AnyTerritory. Codes are pushed as Qt returns them, without a check for
    // empty ones.
    for (int territory = 1; territory <= QLocale::LastTerritory; ++territory) {
        codes.push_back(QLocale::territoryToCode(QLocale::Territory(territory)).toStdString());
    }
    return codes;
}

std::vector<std::string> scriptCodes() {
    std::vector<std::string> codes = {"Zzzz"};  // the code of "any script"
    // Starts at 1 to skip AnyScript.
    for (int script = 1; script <= QLocale::LastScript; ++script) {
        codes.push_back(QLocale::scriptToCode(QLocale::Script(script)).toStdString());
    }
    return codes;
}

TEST(DecimalSeparatorForLocaleName, EveryLanguageInEveryTerritoryAsQtReadsIt) {
    Comparison comparison;
    // Each language code yields 2 + 6 × T names, where T is the number of territory codes.
    for (const std::string& language : languageCodes()) {
        comparison.check(language);
        // An upper-case language code with a codeset suffix and no territory.
        comparison.check(upper(language) + ".UTF-8");
        for (const std::string& territory : territoryCodes()) {
            comparison.check(language + "_" + territory);
            comparison.check(language + "-" + territory);
            comparison.check(language + "_" + territory + ".UTF-8");
            // A codeset and then a modifier, in that order.
            comparison.check(language + "_" + territory + ".ISO-8859-15@euro");
            // Mixed case: the language upper-cased and the territory lower-cased, joined by a
            // hyphen.
            comparison.check(upper(language) + "-" + lower(territory));
            // A dot where a territory separator would go.
            comparison.check(language + "." + territory);
        }
    }
    comparison.expectNoDifference();
}

TEST(DecimalSeparatorForLocaleName, EveryLanguageWithEveryScriptAsQtReadsIt) {
    // Fetched once, because it supplies the rotating extra territories below for every language
    // and script.
    const std::vector<std::string> territories = territoryCodes();
    Comparison comparison;
    // A running index shared by all languages and scripts, so the extra territories keep rotating
    // through the whole list instead of restarting. The first script of the first language gets
    // territories 0, 1 and 2, the next one 3, 4 and 5, and the modulo wraps at the end.
    std::size_t next = 0;
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        // One code per language here, unlike languageCodes, which collects each code of each ISO
        // 639 part.
        const std::string code = QLocale::languageToCode(QLocale::Language(language)).toStdString();
        // The territories of the language's own locales, and a few others in turn.
        std::vector<std::string> some;
        // The territories of the locales Qt has for this language. A territory can appear more
        // than once if Qt has several locales for it, for example with different scripts.
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::Language(language), QLocale::AnyScript, QLocale::AnyTerritory)) {
            some.push_back(QLocale::territoryToCode(locale.territory()).toStdString());
        }
        for (const std::string& script : scriptCodes()) {
            // The script as Qt spells it, joined by an underscore.
            comparison.check(code + "_" + script);
            comparison.check(code + "-" + lower(script));  // not a script to Qt
            // Three rotating territories are added for this script only.
            for (std::size_t i = 0; i < 3; ++i) {
                some.push_back(territories[next++ % territories.size()]);
            }
            for (const std::string& territory : some) {
                comparison.check(code + "_" + script + "_" + territory + ".UTF-8");
                comparison.check(code + "-" + script + "-" + lower(territory));
            }
            // Removes exactly the three territories added above, so the next script starts again
            // from the language's own territories. Without this, the list would grow by three with
            // every script.
            some.resize(some.size() - 3);
        }
    }
    comparison.expectNoDifference();
}

// Malformed, non-ASCII, oddly separated and overlong names. Each is compared with Qt's reading
// rather than with a fixed answer.
TEST(DecimalSeparatorForLocaleName, OddNamesAsQtReadsThem) {
    Comparison comparison;
    for (const std::string& name : std::vector<std::string>{"",
                                                            "C",
                                                            "c",
                                                            "POSIX",
                                                            "C.UTF-8",
                                                            "de",
                                                            "_de",
                                                            "de_",
                                                            "de_DE_",
                                                            "de__CH",
                                                            "de_-CH",
                                                            "de1_CH",
                                                            "d_CH",
                                                            "dé_CH",
                                                            "de_ CH",
                                                            " de_CH",
                                                            "de CH",
                                                            "de.CH",
                                                            "de@CH",
                                                            "de_CH@euro",
                                                            "de_DE.UTF-8@euro",
                                                            "de_Abcd_CH",
                                                            "de_Zzzz_CH",
                                                            "de_latn_CH",
                                                            "de_LATN_CH",
                                                            "de_CH_Latn",
                                                            "de_Latn_Latn",
                                                            "de_Latn_Zzzz",
                                                            "de_Latn_CH_AT",
                                                            "de_CHE",
                                                            "de_C1",
                                                            "xx_DE",
                                                            "und_DE",
                                                            "und",
                                                            "es_419",
                                                            "en_419",
                                                            "sr@latin",
                                                            "sr_RS@latin",
                                                            "\xff\xfe",
                                                            "de_\xc3\x9f",
                                                            "deutsch",
                                                            "german_Germany",
                                                            "de_DE.UTF-8\n",
                                                            std::string(300, 'd'),
                                                            "de_" + std::string(300, 'C')}) {
        comparison.check(name);
    }
    comparison.expectNoDifference();
}

// Names put together at random from codes, spellings and junk, with every separator Qt knows
// and some it does not, to try the reading of names beyond the well-formed ones.
TEST(DecimalSeparatorForLocaleName, RandomNamesAsQtReadsThem) {
    // Built once, because the loop below draws from these lists 200000 times.
    const std::vector<std::string> languages = languageCodes();
    const std::vector<std::string> scripts = scriptCodes();
    const std::vector<std::string> territories = territoryCodes();
    const std::vector<std::string> junk = {"UTF-8", "utf8", "euro", "latin", "C", "POSIX", "x",
                                           "12",    "419",  "1234", "Zyyy",  "",  " ",     "é"};
    // The separators _, -, . and @ appear twice, so each is drawn with probability 2/11, and
    // space, / and : with 1/11 each.
    const std::string separators = "_-.@_-.@ /:";
    // A fixed seed, so that on a given standard library every run builds the same names and a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    // Draws a uniform index from 0 to size - 1, so the list it is given must not be empty.
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    Comparison comparison;
    for (int i = 0; i < 200000; ++i) {
        std::string name;
        // One to four parts. A separator precedes each part except the first, so a name has parts
        // - 1 separators.
        const int parts = std::uniform_int_distribution<int>(1, 4)(random);
        for (int part = 0; part < parts; ++part) {
            if (part > 0) {
                name += separators[std::uniform_int_distribution<std::size_t>(
                    0, separators.size() - 1)(random)];
            }
            std::string text;
            // The four sources are equally likely, so junk is drawn as often as the codes of each
            // kind.
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0:
                    text = pick(languages);
                    break;
                case 1:
                    text = pick(scripts);
                    break;
                case 2:
                    text = pick(territories);
                    break;
                default:
                    text = pick(junk);
                    break;
            }
            // The text is upper-cased with probability 1/4, lower-cased with probability 1/4, and
            // left as it is in the other half of the cases, which both fall to default.
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0:
                    text = upper(text);
                    break;
                case 1:
                    text = lower(text);
                    break;
                default:
                    break;
            }
            name += text;
        }
        comparison.check(name);
    }
    comparison.expectNoDifference();
}

// Fixed answers, independent of Qt, for names whose separator the other tests only compare with
// Qt's reading.
TEST(DecimalSeparatorForLocaleName, KnownSeparators) {
    EXPECT_EQ(decimalSeparatorForLocaleName("de_DE.UTF-8"), ',');
    // A three-letter language code with a hyphen and a lower-case territory.
    EXPECT_EQ(decimalSeparatorForLocaleName("deu-at"), ',');
    EXPECT_EQ(decimalSeparatorForLocaleName("de_CH"), '.');
    EXPECT_EQ(decimalSeparatorForLocaleName("en_US"), '.');
    // English in Germany gives a comma, so the result follows the territory and not the language
    // alone.
    EXPECT_EQ(decimalSeparatorForLocaleName("en_DE"), ',');
    EXPECT_EQ(decimalSeparatorForLocaleName("ar_EG"), '.');  // the Arabic mark is not ASCII
    EXPECT_EQ(decimalSeparatorForLocaleName("ar_DZ"), ',');
    EXPECT_EQ(decimalSeparatorForLocaleName("POSIX"), '.');
}

}  // namespace
}  // namespace noten
