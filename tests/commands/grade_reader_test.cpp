// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/grade_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "support/number_corpus.h"
#include "support/open_descriptors.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;

// Compares grades by bit pattern rather than by value, so that 0.0 and -0.0 differ and a float one
// step off is not accepted as equal.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

using test::openDescriptorCount;
using test::TemporaryFolder;

// What reading a whole file gives: the grades, or the message of the refusal with the path
// shown as "klasse.txt".
struct Outcome {
    // Holds the grades read before a refusal as well, because readAll keeps what it pushed when a
    // later grade throws.
    std::vector<float> grades;
    // Stays empty when no EGradeFileError was thrown.
    std::string error;
};

// Reads the count, then asks for each grade with its 1-based position and the announced total,
// stopping at the first EGradeFileError. Any other exception passes through to the test.
Outcome readAll(GradeReader& reader) {
    Outcome outcome;
    try {
        const std::int32_t count = reader.readCount();
        for (std::int32_t i = 0; i < count; ++i) {
            outcome.grades.push_back(reader.readGrade(i + 1, count));
        }
    } catch (const EGradeFileError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

// Writes the content under the same name in the given folder, so successive cases in one folder
// reuse that name. When the file cannot be opened, the test is marked failed and an empty Outcome
// comes back.
Outcome readFile(const TemporaryFolder& folder, const std::string& content) {
    const std::string path = folder.write("klasse.txt", content);
    GradeReader reader;
    if (!reader.open(path)) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    Outcome outcome = readAll(reader);
    // Replaces every occurrence of the full temporary path with "klasse.txt", so the expected
    // messages do not depend on where the folder lies. The search restarts from the front each
    // time, which ends because the shorter replacement can never contain the whole path.
    for (std::size_t at; (at = outcome.error.find(path)) != std::string::npos;) {
        outcome.error.replace(at, path.size(), "klasse.txt");
    }
    return outcome;
}

// One file content together with either the grades it must yield or the refusal it must cause.
struct Case {
    std::string content;
    std::vector<float> grades;
    std::string error;  // empty when the file is read
};

// All cases share one temporary folder. Grades are only checked when no refusal is expected, and
// they are compared bit for bit. A size mismatch ends the whole function through ASSERT_EQ, so
// later cases in the list are not run.
void expectCases(const std::vector<Case>& cases) {
    TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE("content \"" + c.content + "\"");
        const Outcome outcome = readFile(folder, c.content);
        EXPECT_EQ(outcome.error, c.error);
        if (c.error.empty()) {
            ASSERT_EQ(outcome.grades.size(), c.grades.size());
            for (std::size_t i = 0; i < c.grades.size(); ++i) {
                EXPECT_EQ(bits(outcome.grades[i]), bits(c.grades[i]))
                    << "grade " << i + 1 << ": " << outcome.grades[i] << " != " << c.grades[i];
            }
        }
    }
}

// The refusals about the count, written with the path already replaced as readFile does.
const std::string kNoCount = "'klasse.txt' enthält keine gültige Notenanzahl";
const std::string kNoGrades = "'klasse.txt' enthält keine Noten";
const std::string kNegative = "'klasse.txt' enthält eine negative Notenanzahl";
const std::string kTooMany = "'klasse.txt' enthält mehr als 1000 Noten";

// Gives the empty string when times is zero or negative.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Builds the refusal for the grade at the given 1-based position. The token must be passed as the
// reader shows it, with escapes and cutting already applied.
std::string notANumber(int position, const std::string& token) {
    return "'klasse.txt': Note " + std::to_string(position) + " ('" + token +
           "') ist keine gültige Zahl";
}

// Signs, leading zeros and any whitespace before the count are accepted. A zero count, even a
// signed one, means no grades. A negative count is refused as negative, however large. 4294967298
// is 2^32 + 2, and it must be refused as too many rather than wrapped to 2.
TEST(GradeReaderCount, OnlyAWholeDecimalTokenFrom1To1000IsACount) {
    expectCases({
        {"3 1 2 3", {1, 2, 3}, ""},
        {"+2 1 2", {1, 2}, ""},
        {"010 1 2 3 4 5 6 7 8 9 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},  // ten, not octal
        {"\t\n\v\f\r 1\n5", {5}, ""},
        {"", {}, kNoCount},
        {" \n\t ", {}, kNoCount},
        {"\x1a"
         "3 1 2 3",
         {},
         kNoCount},
        {"drei 1 2 3", {}, kNoCount},
        {"2.5 1 2", {}, kNoCount},
        {"0x10 1", {}, kNoCount},
        {"3x 1 2 3", {}, kNoCount},
        {"3,0 1 2 3", {}, kNoCount},
        {"+ 3 1 2 3", {}, kNoCount},
        {"- 3", {}, kNoCount},
        {std::string("3\0 1 2 3", 8), {}, kNoCount},
        {"0", {}, kNoGrades},
        {"000 1", {}, kNoGrades},
        {"-0", {}, kNoGrades},
        {"-3 1 2 3", {}, kNegative},
        {"-99999999999", {}, kNegative},
        {"1001", {}, kTooMany},
        {"4294967298 1 2", {}, kTooMany},  // would be 2 in 32 bits
        {"99999999999", {}, kTooMany},
        {"99999999999999999999999999999999999999", {}, kTooMany},
    });
}

// Every token in the first case denotes 2.5. Values beyond the float range are limited to
// ±FLT_MAX. Values too small become a zero that keeps the sign, or the nearest denormal.
TEST(GradeReaderGrade, AcceptsSignedDecimalsWithPointAndExponent) {
    expectCases({
        {"8 2.5 2.50 +2.5 25e-1 0.25E+1 .25e1 2.5e0 0000002.5",
         {2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5},
         ""},
        {"4 5. .5 -1 -0", {5.0f, 0.5f, -1.0f, -0.0f}, ""},
        {"3 0.1 1.4 6.49", {0.1f, 1.4f, 6.49f}, ""},
        // Limited to the float range instead of becoming infinite.
        {"4 1e39 -1e39 3.4028235e38 1e400", {FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX}, ""},
        // Too small for a float: zero, or the nearest denormal.
        {"3 1e-50 -1e-400 1e-40", {0.0f, -0.0f, 1e-40f}, ""},
    });
}

// The message names the 1-based grade position and the token. Invisible characters appear as
// <U+XXXX> and bytes that are not valid UTF-8 appear as \xHH. The token is cut to 20 characters
// plus "…", so "12345678901234567890x" (21 characters) is cut, while the 20-character
// "1234567890123456789x" is shown whole. "1" followed by 19 four-byte characters is also 20
// characters, so it stays whole despite its 77 bytes.
TEST(GradeReaderGrade, RefusesMalformedTokensNamingPositionAndToken) {
    expectCases({
        {"2 2,5 3,5", {}, notANumber(1, "2,5")},
        {"3 1 2 x", {}, notANumber(3, "x")},
        {"2 1 2garbage", {}, notANumber(2, "2garbage")},
        {"1 .", {}, notANumber(1, ".")},
        {"1 +", {}, notANumber(1, "+")},
        {"1 -.e5", {}, notANumber(1, "-.e5")},
        {"1 e5", {}, notANumber(1, "e5")},
        {"1 1e", {}, notANumber(1, "1e")},
        {"1 1e+", {}, notANumber(1, "1e+")},
        {"1 1.2.3", {}, notANumber(1, "1.2.3")},
        {"1 1e5.5", {}, notANumber(1, "1e5.5")},
        {"1 --1", {}, notANumber(1, "--1")},
        {"1 0x10", {}, notANumber(1, "0x10")},
        {"1 inf", {}, notANumber(1, "inf")},
        {"1 nan", {}, notANumber(1, "nan")},
        // Invisible characters and stray bytes are shown so they can be seen.
        {std::string("1 2\0", 4), {}, notANumber(1, "2<U+0000>")},
        {std::string("1 \0\x01\xff", 5), {}, notANumber(1, "<U+0000><U+0001>\\xFF")},
        {"1 2,ä", {}, notANumber(1, "2,ä")},
        {"1 1\xC2\xA0"
         "2",
         {},
         notANumber(1, "1<U+00A0>2")},
        {"1 \xEF\xBB\xBF"
         "2",
         {},
         notANumber(1, "<U+FEFF>2")},
        {"1 2\xE2\x80\x8B", {}, notANumber(1, "2<U+200B>")},
        {"1 2\xC3", {}, notANumber(1, "2\\xC3")},
        // Long tokens are cut.
        {"1 1234567890123456789012345x", {}, notANumber(1, "12345678901234567890…")},
        {"1 12345678901234567890x", {}, notANumber(1, "12345678901234567890…")},
        {"1 1234567890123456789x", {}, notANumber(1, "1234567890123456789x")},
        // Cut after 20 characters, whatever their size in bytes.
        {"1 1" + repeated("ä", 25), {}, notANumber(1, "1" + repeated("ä", 19) + "…")},
        {"1 1" + repeated("\xAD", 25), {}, notANumber(1, "1" + repeated("\\xAD", 19) + "…")},
        {"1 1" + repeated("\xF0\x9F\x98\x80", 19),
         {},
         notANumber(1, "1" + repeated("\xF0\x9F\x98\x80", 19))},
        {"1 12345678901234567890", {12345678901234567890.0f}, ""},  // a long number is fine
    });
}

// The number found counts only complete grades before the end of data. A Ctrl-Z ends the data, so
// the "3" after it is not counted.
TEST(GradeReaderGrade, DataEndingEarlyIsRefusedWithTheNumberFound) {
    expectCases({
        {"4\n2 3\n", {}, "'klasse.txt' enthält nur 2 von 4 Noten"},
        {"1\n", {}, "'klasse.txt' enthält nur 0 von 1 Noten"},
        {"3\n1 2\x1a 3", {}, "'klasse.txt' enthält nur 2 von 3 Noten"},
        {"3\n1 2 \n\x1a\n", {}, "'klasse.txt' enthält nur 2 von 3 Noten"},
    });
}

// Tab, vertical tab and form feed separate tokens like spaces and newlines do.
TEST(GradeReaderText, WhitespaceCarriageReturnsCtrlZAndTrailingData) {
    expectCases({
        {"3\t2.5\v1\f4", {2.5, 1, 4}, ""},
        {"3\r\n2.5\r\n1\r\n4\r\n", {2.5, 1, 4}, ""},
        {"3\n2.5\n1\n4\n", {2.5, 1, 4}, ""},
        // Carriage returns are dropped wherever they stand, even inside a token.
        {"1\r\n2\r.\r5", {2.5}, ""},
        // The first Ctrl-Z ends the data; nothing after it is looked at.
        {"2 1 2\x1a"
         "garbage",
         {1, 2},
         ""},
        {"1 2.5\x1a"
         "0",
         {2.5},
         ""},
        // Whatever follows the last announced grade is never read.
        {"2 1 2 drei 2,5", {1, 2}, ""},
        {std::string("2 1 2\n\0\xff", 8), {1, 2}, ""},
    });
}

// Only the three-byte mark exactly at the start is skipped. A lone or second mark, or an
// incomplete one, makes the count unreadable. Both two-byte UTF-16 marks get their own refusal,
// while a single 0xFF byte is only an unreadable count.
TEST(GradeReaderText, AUtf8ByteOrderMarkIsSkippedAndUtf16Refused) {
    const std::string kUtf16 =
        "'klasse.txt' ist UTF-16-kodiert; bitte als UTF-8 oder ANSI speichern";
    expectCases({
        {"\xEF\xBB\xBF"
         "3\r\n1\r\n2.5\r\n4\r\n",
         {1, 2.5, 4},
         ""},
        {"\xEF\xBB\xBF\n 2 1 2", {1, 2}, ""},
        {"\xEF\xBB\xBF", {}, kNoCount},
        // Only at the very start, and only once.
        {" \xEF\xBB\xBF"
         "2 1 2",
         {},
         kNoCount},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "2 1 2",
         {},
         kNoCount},
        {"\xEF\xBB"
         "2 1 2",
         {},
         kNoCount},
        {std::string("\xFF\xFE"
                     "2\0 \0"
                     "1\0 \0"
                     "2\0",
                     12),
         {},
         kUtf16},
        {std::string("\xFE\xFF\0"
                     "2\0 \0"
                     "1\0 \0"
                     "2",
                     12),
         {},
         kUtf16},
        {"\xFF\xFE", {}, kUtf16},
        {"\xFF", {}, kNoCount},
    });
}

// The reader is attached to the read end of a pipe under a display name, and a second thread feeds
// it.
TEST(GradeReaderText, AByteOrderMarkArrivingInPiecesThroughAPipeIsSeenWhole) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    GradeReader reader;
    reader.attachFile(ends[0], "Standardeingabe");
    // Each write is read on its own when the reader waits for it, so the mark comes in parts.
    std::thread writer([&] {
        for (const std::string part : {"\xEF", "\xBB",
                                       "\xBF"
                                       "2 1.5 2.5"}) {
            ASSERT_EQ(write(ends[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The last token "2.5" has no separator after it, so only the end of data that this close
        // produces completes it.
        close(ends[1]);
    });
    // Runs while the writer is still sending, so the reader has to wait for the later parts of the
    // mark.
    const Outcome outcome = readAll(reader);
    writer.join();
    close(ends[0]);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.grades, (std::vector<float>{1.5f, 2.5f}));
}

// The count "2" is followed by spaces, so the grade token starts at byte `padding`. At kChunk - 8,
// "2.25e0\r\n" ends exactly at the chunk boundary. Each further step moves the boundary one byte
// back through the token, until at kChunk + 2 it falls two bytes before the token, inside the
// padding.
TEST(GradeReaderText, TokensAcrossChunkBoundariesReadWhole) {
    TemporaryFolder folder;
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t padding = kChunk - 8; padding <= kChunk + 2; ++padding) {
        SCOPED_TRACE("padding " + std::to_string(padding));
        std::string content = "2" + std::string(padding - 1, ' ') + "2.25e0\r\n3.5";
        const Outcome outcome = readFile(folder, content);
        EXPECT_EQ(outcome.error, "");
        ASSERT_EQ(outcome.grades.size(), 2u);
        EXPECT_EQ(outcome.grades[0], 2.25f);
        EXPECT_EQ(outcome.grades[1], 3.5f);
    }
}

// Every kind of token cut by the chunk boundary at every place, with every kind of separator.
TEST(GradeReaderText, TokensOfEveryFormStraddleTheChunkBoundary) {
    // Each text is paired with the float it must give. The last ones need many digits or an
    // exponent-free long form to be read exactly.
    const struct {
        std::string text;
        float value;
    } tokens[] = {
        {"2.5", 2.5f},
        {"-1.25", -1.25f},
        {"3", 3.0f},
        {"0.1", 0.1f},
        {"6.49", 6.49f},
        {"1e0", 1.0f},
        {"5.", 5.0f},
        {".5", 0.5f},
        {"4\r.\r75", 4.75f},  // carriage returns are dropped inside a token
        {"12345678901234567890", 12345678901234567890.0f},
        {"0.000000000000000000000000001", 1e-27f},
    };
    // Separators are chosen in turn by token index, so each token is followed by a different kind.
    const std::string separators[] = {"\n", "\r\n", " ", "\t", "\r \r", "\v\f"};
    std::string grades;
    std::vector<float> expected;
    for (std::size_t i = 0; i < std::size(tokens); ++i) {
        grades += tokens[i].text + separators[i % std::size(separators)];
        expected.push_back(tokens[i].value);
    }
    const std::string count = std::to_string(expected.size());
    TemporaryFolder folder;
    constexpr std::size_t kChunk = 64 * 1024;
    // At the first start value, the grades block ends exactly at byte kChunk. Each step shifts it
    // one byte later, until at kChunk it begins at the boundary, so every byte of the block lands
    // on the boundary once.
    for (std::size_t start = kChunk - grades.size(); start <= kChunk; ++start) {
        SCOPED_TRACE("grades from byte " + std::to_string(start));
        const Outcome outcome =
            readFile(folder, count + std::string(start - count.size(), ' ') + grades);
        EXPECT_EQ(outcome.error, "");
        ASSERT_EQ(outcome.grades.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(bits(outcome.grades[i]), bits(expected[i])) << tokens[i].text;
        }
    }
}

// Example: "0." + 100000 zeros + "25" is 25e-100002, and scaling it by e100001 gives 25e-1, which
// is 2.5. The reader must keep every digit rather than round early. Exponents too large for any
// integer type still give FLT_MAX or 0.
TEST(GradeReaderGrade, VeryLongDigitStringsKeepTheirExactValue) {
    const std::string zeros(100000, '0');
    expectCases({
        {"1 1" + zeros + "e-100000", {1.0f}, ""},
        {"1 0." + zeros + "25e100001", {2.5f}, ""},
        {"1 " + zeros + "3.75", {3.75f}, ""},
        {"1 1" + zeros, {FLT_MAX}, ""},
        {"1 0." + zeros + "1", {0.0f}, ""},
        {"1 0.5" + zeros + "1", {0.5f}, ""},
        {"1 1e99999999999999999999999", {FLT_MAX}, ""},
        {"1 1e-99999999999999999999999", {0.0f}, ""},
    });
}

// Around 1 + 2^-24 + 2^-53, halfway between two doubles whose lower one is halfway between
// the floats 1 and 1 + 2^-23: which float comes out depends on the double in between and so
// on every digit, up to the thousandth.
TEST(GradeReaderGrade, RoundsToDoubleFirstThenToFloat) {
    const std::string halfway = "1.00000005960464488641292746251565404236316680908203125";
    const std::string below = "1.00000005960464488641292746251565404236316680908203124";
    // The float just above 1, which is 1 + 2^-23.
    const float above = std::nextafter(1.0f, 2.0f);
    expectCases({
        // Ties to even in double gives 1 + 2^-24, then ties to even in float gives 1.
        {"1 " + halfway, {1.0f}, ""},
        {"1 " + halfway + std::string(900, '0') + "1", {above}, ""},
        {"1 " + halfway + std::string(600, '0') + "1", {above}, ""},
        {"1 " + below + std::string(900, '9'), {1.0f}, ""},
    });
}

// The grade rounding against a corpus of decimal strings with their correctly rounded
// doubles: the reader must give that double, limited to the float range, rounded to float.
TEST(GradeReaderGrade, RoundsLikeTheCorrectlyRoundedDoubleThenToFloat) {
    // Each corpus line is read as the only grade after a count of 1, from a memory stream.
    std::size_t checked = 0;
    for (const test::CorpusLine& line : test::readNumberCorpus()) {
        SCOPED_TRACE(line.file + ": " + line.text);
        std::string content = "1 " + line.text;
        std::FILE* stream = fmemopen(content.data(), content.size(), "r");
        ASSERT_NE(stream, nullptr);
        GradeReader reader;
        reader.attach(stream, "korpus");
        ASSERT_EQ(reader.readCount(), 1);
        // Lines outside the grade grammar must be refused, even when a general number parser would
        // accept them.
        if (!test::inGradeGrammar(line.text)) {
            EXPECT_THROW(reader.readGrade(1, 1), EGradeFileError);
        } else {
            // The clamp mirrors the reader's limit to ±FLT_MAX. It also keeps the cast to float
            // within range, because converting an out-of-range double to float is undefined in
            // C++.
            const double exact =
                std::clamp(line.correctlyRoundedDouble(), -static_cast<double>(FLT_MAX),
                           static_cast<double>(FLT_MAX));
            EXPECT_EQ(bits(reader.readGrade(1, 1)), bits(static_cast<float>(exact)));
        }
        // Closes the stream before `content`, which backs the stream's buffer, goes out of scope
        // at the end of the iteration.
        std::fclose(stream);
        ++checked;
    }
    // Fails if the corpus yielded no lines, so a missing corpus cannot pass unnoticed.
    EXPECT_GT(checked, 0u) << "corpus not found";
}

// A missing file must not be created by the attempt, and a directory, a name with an embedded NUL
// and an empty path are all refused. The descriptor count shows that no failed attempt leaves a
// descriptor open.
TEST(GradeReaderOpen, RefusesWhatCannotBeReadAndNeverCreates) {
    TemporaryFolder folder;
    const std::string existing = folder.write("klasse.txt", "1 2");
    fs::create_directory(folder.path() / "ordner.txt");
    const std::size_t before = openDescriptorCount();
    GradeReader reader;
    const std::string missing = (folder.path() / "fehlt.txt").string();
    EXPECT_FALSE(reader.open(missing));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(reader.open((folder.path() / "ordner.txt").string()));
    // Cut at the NUL, the name would be that of an existing file.
    EXPECT_FALSE(reader.open(existing + std::string("\0.txt", 5)));
    EXPECT_FALSE(reader.open(""));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(openDescriptorCount(), before);

    const std::string empty = folder.write("leer.txt", "");
    ASSERT_TRUE(reader.open(empty));
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.name(), empty);
    // An empty file opens without trouble; only reading the count is refused.
    EXPECT_THROW(reader.readCount(), EGradeFileError);
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    // close() released the descriptor that open() took.
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(GradeReaderOpen, RefusesAFileWithoutReadPermission) {
    // Folder permissions here are owner all, group and others read and execute.
    TemporaryFolder folder;
    // Only the file's own permission may stand in the way: the folder is open to everyone.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const std::string path = folder.write("gesperrt.txt", "1 2");
    // Removes every permission from the file itself.
    fs::permissions(path, fs::perms::none);
    // Root may read every file, so the open is tried by an ordinary user in a child process.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                // Exit code 2 marks that the privileges could not be dropped, which fails the test
                // because only 0 passes.
                std::_Exit(2);
            }
            GradeReader reader;
            std::_Exit(reader.open(path) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// Opening a second file closes the first, so only one descriptor is held at a time. The destructor
// releases the last one. The grade 3 comes from the second file.
TEST(GradeReaderOpen, ClosesTheEarlierFileAndOnDestruction) {
    TemporaryFolder folder;
    const std::string first = folder.write("a.txt", "1 2");
    const std::string second = folder.write("b.txt", "1 3");
    const std::size_t before = openDescriptorCount();
    {
        GradeReader reader;
        ASSERT_TRUE(reader.open(first));
        EXPECT_EQ(openDescriptorCount(), before + 1);
        ASSERT_TRUE(reader.open(second));
        EXPECT_EQ(openDescriptorCount(), before + 1);
        EXPECT_EQ(reader.readCount(), 1);
        EXPECT_EQ(reader.readGrade(1, 1), 3.0f);
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(GradeReaderAttach, ReadsAStreamAndLeavesItToItsOwner) {
    // "rest" follows the two announced grades and is never read.
    std::string content = "2 1.5 2.5 rest";
    std::FILE* stream = fmemopen(content.data(), content.size(), "r");
    ASSERT_NE(stream, nullptr);
    {
        GradeReader reader;
        reader.attach(stream, "Standardeingabe");
        EXPECT_EQ(reader.name(), "Standardeingabe");
        // The Outcome is checked for grades only, so any refusal would show up as missing grades.
        const Outcome outcome = readAll(reader);
        EXPECT_EQ(outcome.grades, (std::vector<float>{1.5f, 2.5f}));
    }
    // Still open after the reader is gone: closing it is the owner's job and succeeds.
    EXPECT_EQ(std::fclose(stream), 0);
}

TEST(GradeReaderAttach, MessagesNameTheStreamAsGiven) {
    std::string content = "3\n1 2";
    std::FILE* stream = fmemopen(content.data(), content.size(), "r");
    ASSERT_NE(stream, nullptr);
    GradeReader reader;
    reader.attach(stream, "Standardeingabe");
    // The name given to attach stands where a file path would otherwise appear in the message.
    EXPECT_EQ(readAll(reader).error, "'Standardeingabe' enthält nur 2 von 3 Noten");
    std::fclose(stream);
}

}  // namespace
}  // namespace noten
