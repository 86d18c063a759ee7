// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_evaluation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cfloat>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/german_exception.h"
#include "support/open_descriptors.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;
using test::openDescriptorCount;
using test::ScriptedFrontEnd;
using test::ThrowsGerman;

// A fresh folder per test, removed afterwards.
class FileEvaluation : public ::testing::Test {
protected:
    // Writes `content` to <folder>/<fileName> and returns that file's path.
    std::string write(const std::string& fileName, const std::string& content) {
        return folder_.write(fileName, content);
    }
    // <folder>/<stem>, as typed into the dialog.
    std::string answerFor(const std::string& stem) const { return folder_.pathOf(stem); }

    test::TemporaryFolder folder_;
};

// For "3\n2.5 1 4" the mean is (2.5+1+4)/3 = 2.5, and the deviation is sqrt((0+2.25+2.25)/3) ≈
// 1.22, shown as "1,2". The grade 2.5 is counted in column 3, beside 1 in column 1 and 4 in column
// 4.
const std::vector<std::string> kGoodResults = {
    "mean=2,5", "deviation=1,2", "count=3",  "chart1=1", "chart2=0",
    "chart3=1", "chart4=1",      "chart5=0", "chart6=0",
};

TEST_F(FileEvaluation, ShowsTheStatisticsOfAGoodFile) {
    write("klasse.txt", "3\n2.5 1 4\n");
    ScriptedFrontEnd front({answerFor("klasse")});
    CommandContext context = front.context(',');
    // The returned path is the typed name with ".txt" appended, which is the file actually opened.
    EXPECT_EQ(evaluateFromFile(context), answerFor("klasse") + ".txt");

    ASSERT_EQ(front.questions.size(), 1u);
    EXPECT_EQ(front.questions[0].caption, "Notenstatistik aus Datei");
    EXPECT_EQ(front.questions[0].prompt, "Dateiname (ohne Extension): ");
    EXPECT_EQ(front.questions[0].defaultText, "");
    EXPECT_EQ(front.displayWrites, kGoodResults);
    EXPECT_TRUE(front.errorMessages.empty());
    EXPECT_EQ(front.statistics.gradeCount, 3);
    // currentGrade keeps the last grade read. gradeSum ends as 0 + 2.25 + 2.25 = 4.5.
    EXPECT_EQ(front.statistics.currentGrade, 4.0f);
    EXPECT_EQ(front.statistics.gradeMean, 2.5f);
    EXPECT_EQ(front.statistics.gradeSum, 4.5f);  // now the sum of squared differences
}

// ".txt" is appended even to "noten.txt", so the file opened is "noten.txt.txt". The results are
// those of its three grades, not of the "1\n6" in "noten.txt".
TEST_F(FileEvaluation, AppendsTheExtensionEvenWhenTheNameHasIt) {
    write("noten.txt", "1\n6\n");
    write("noten.txt.txt", "3\n2.5 1 4\n");
    ScriptedFrontEnd front({answerFor("noten.txt")});
    CommandContext context = front.context(',');
    EXPECT_EQ(evaluateFromFile(context), answerFor("noten.txt") + ".txt");
    EXPECT_EQ(front.displayWrites, kGoodResults);
}

// After each failed open the dialog asks again. The notice gives the reason, and the default text
// is the name typed last.
TEST_F(FileEvaluation, AsksAgainWithTheReasonAndTheNameTypedUntilAFileOpens) {
    write("klasse.txt", "3\n2.5 1 4\n");
    fs::create_directory(folder_.path() / "ordner.txt");
    const std::string nul(1, '\0');
    const std::vector<std::string> typed = {
        answerFor("fehlt"),
        answerFor("ordner"),        // a directory cannot be read
        " " + answerFor("klasse"),  // the name is not trimmed
        answerFor("klasse") + " ",  //
        answerFor("klasse") + nul,  // a NUL byte cannot name a file
        answerFor("klasse.txt"),    // typed with its extension: says how to type it
        "/dev/null",                // a device is no grade file, and is never waited for
    };
    ScriptedFrontEnd front;
    for (const std::string& name : typed) {
        front.answer(name);
    }
    // The last answer names the good file, which ends the loop.
    front.answer(answerFor("klasse"));
    CommandContext context = front.context(',');
    evaluateFromFile(context);
    // Notices quote the name with ".txt", since they name the path actually tried.
    const auto quoted = [](const std::string& name) { return "'" + name + ".txt'"; };
    const std::vector<std::string> notices = {
        "",
        quoted(typed[0]) + " gibt es nicht",
        quoted(typed[1]) + " ist ein Verzeichnis",
        quoted(typed[2]) + " gibt es nicht",
        quoted(typed[3]) + " gibt es nicht",
        quoted(typed[4]) + " ist kein gültiger Dateiname",
        quoted(typed[5]) + " gibt es nicht. Den Namen bitte ohne „.txt“ eingeben.",
        quoted(typed[6]) + " gibt es nicht",
    };
    // There is one question per refused name, plus the one answered with the good file.
    ASSERT_EQ(front.questions.size(), typed.size() + 1);
    for (std::size_t i = 0; i < front.questions.size(); ++i) {
        EXPECT_EQ(front.questions[i].notice, notices[i]) << i;
        // The first question has an empty default; each later one offers the previous answer.
        EXPECT_EQ(front.questions[i].defaultText, i == 0 ? "" : typed[i - 1]) << i;
        EXPECT_EQ(front.questions[i].caption, "Notenstatistik aus Datei");
    }
    EXPECT_TRUE(front.errorMessages.empty());
    EXPECT_EQ(front.displayWrites, kGoodResults);
    // A missing name is only reported; opening it does not create the file.
    EXPECT_FALSE(fs::exists(folder_.path() / "fehlt.txt"));
}

TEST_F(FileEvaluation, AFifoOrDeviceIsRefusedAtOnceWithWhatItIs) {
    // Named with the extension the command appends: "/dev/null" + ".txt" would not exist.
    const fs::path fifo = folder_.path() / "rohr.txt";
    // A FIFO with no writer would block a plain open, so it must be recognised before reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device reached through a symbolic link is still reported as a device.
    fs::create_symlink("/dev/zero", folder_.path() / "null.txt");
    // The empty third answer ends the dialog after both refusals. The first question carries no
    // notice.
    ScriptedFrontEnd front({answerFor("rohr"), answerFor("null"), ""});
    CommandContext context = front.context(',');
    evaluateFromFile(context);  // would wait for a writer, or read without end
    ASSERT_EQ(front.questions.size(), 3u);
    EXPECT_EQ(front.questions[1].notice,
              "'" + answerFor("rohr") + ".txt' ist eine benannte Pipe, keine Datei");
    EXPECT_EQ(front.questions[2].notice,
              "'" + answerFor("null") + ".txt' ist ein Gerät, keine Datei");
    EXPECT_TRUE(front.displayWrites.empty());
}

// An empty answer and a cancel both end the command after a failed name. They return "", leave the
// third answer unread and keep the preset statistics.
TEST_F(FileEvaluation, AnEmptyNameOrCancelEndsWithoutChange) {
    write("klasse.txt", "3\n2.5 1 4\n");
    const std::vector<std::optional<std::string>> endings = {"", ScriptedFrontEnd::kCancel};
    for (const std::optional<std::string>& answer : endings) {
        ScriptedFrontEnd front({answerFor("fehlt"), answer, answerFor("klasse")});
        front.statistics.gradeCount = 2;
        front.statistics.gradeMean = 1.5f;
        front.statistics.gradeSum = 7.0f;
        front.statistics.gradeTally = {0, 1, 1, 0, 0, 0, 0};
        CommandContext context = front.context(',');
        EXPECT_EQ(evaluateFromFile(context), "");
        EXPECT_EQ(front.questions.size(), 2u);
        EXPECT_EQ(front.answersLeft(), 1u);
        EXPECT_TRUE(front.displayWrites.empty());
        EXPECT_EQ(front.statistics.gradeCount, 2);
        EXPECT_EQ(front.statistics.gradeMean, 1.5f);
        EXPECT_EQ(front.statistics.gradeSum, 7.0f);
        EXPECT_EQ(front.statistics.gradeTally[1], 1);
    }
}

TEST_F(FileEvaluation, ExactlyAThousandGradesFit) {
    std::string content = "1000\n";
    for (int i = 0; i < 1000; ++i) {
        // Grades cycle through 1 to 6. Since 1000 = 6·166 + 4, grades 1 to 4 come 167 times and 5
        // and 6 come 166 times. The mean 3.496 is expected as "3,4", so the display cuts off
        // rather than rounds. A line break after every tenth grade mixes both separators.
        content += std::to_string(i % 6 + 1) + (i % 10 == 9 ? "\n" : " ");
    }
    write("gross.txt", content);
    ScriptedFrontEnd front({answerFor("gross")});
    CommandContext context = front.context(',');
    evaluateFromFile(context);
    EXPECT_EQ(front.displayWrites,
              (std::vector<std::string>{"mean=3,4", "deviation=1,7", "count=1000", "chart1=167",
                                        "chart2=167", "chart3=167", "chart4=167", "chart5=166",
                                        "chart6=166"}));
}

// Every damaged file is refused: the error reaches the caller, nothing is shown, the file is
// closed, and the count is stored only when it was valid.
TEST_F(FileEvaluation, RefusesDamagedFilesShowingNothingAndClosingThem) {
    struct Refusal {
        std::string content;
        std::string problem;  // the message after the quoted file name
        std::int32_t countAfter;
    };
    // The count must be a plain decimal integer, so "2.5", "0x10" and words are refused. Negative,
    // zero and too-large counts get their own messages, and 99999999999 is reported as too large.
    // Grades take '.', not ','. A NUL is quoted as <U+0000>.
    const std::vector<Refusal> refusals = {
        {"", " enthält keine gültige Notenanzahl", 3},
        {"drei\n1 2 3", " enthält keine gültige Notenanzahl", 3},
        {"2.5\n1 2", " enthält keine gültige Notenanzahl", 3},
        {"0x10\n1", " enthält keine gültige Notenanzahl", 3},
        {"-3\n", " enthält eine negative Notenanzahl", 3},
        {"0\n", " enthält keine Noten", 3},
        {"1001\n", " enthält mehr als 1000 Noten", 3},
        {"99999999999\n", " enthält mehr als 1000 Noten", 3},
        {"4\n2 3\n", " enthält nur 2 von 4 Noten", 4},
        {"2\n2,5 3,5\n", ": Note 1 ('2,5') ist keine gültige Zahl", 2},
        {"3\n1 2 x\n", ": Note 3 ('x') ist keine gültige Zahl", 3},
        {std::string("2\n1 \0\n", 6), ": Note 2 ('<U+0000>') ist keine gültige Zahl", 2},
    };
    // The good file is evaluated first, so each refusal can be checked against earlier results:
    // count 3, mean 2.0, the shown writes.
    write("gut.txt", "3\n1 2 3\n");
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE("content \"" + refusal.content + "\"");
        // Each round rewrites the same name, so the expected message always quotes the same path.
        const std::string path = write("kaputt.txt", refusal.content);
        ScriptedFrontEnd front({answerFor("gut"), answerFor("kaputt")});
        CommandContext context = front.context(',');
        evaluateFromFile(context);
        const std::vector<std::string> shownBefore = front.displayWrites;
        // The count is taken after the good evaluation, so only the refused one is measured.
        const std::size_t descriptorsBefore = openDescriptorCount();
        EXPECT_THAT([&] { evaluateFromFile(context); },
                    ThrowsGerman<EGradeFileError>("'" + path + "'" + refusal.problem));
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
        EXPECT_EQ(front.displayWrites, shownBefore);
        EXPECT_TRUE(front.errorMessages.empty());  // reported by the caller's handler
        // A count that parsed, such as the 4 of "4\n2 3", is stored before the grades fail. Counts
        // that never parsed leave the earlier 3.
        EXPECT_EQ(front.statistics.gradeCount, refusal.countAfter);
        EXPECT_EQ(front.statistics.gradeMean, 2.0f);  // the earlier evaluation's mean stays
    }
}

TEST_F(FileEvaluation, AGradeBeyondTheFloatRangeEndsWithTheClassificationError) {
    write("riesig.txt", "2\n1e39 2\n");
    ScriptedFrontEnd front({answerFor("riesig")});
    CommandContext context = front.context(',');
    const std::size_t descriptorsBefore = openDescriptorCount();
    EXPECT_THAT([&] { evaluateFromFile(context); },
                ThrowsGerman<EInvalidOp>("Fehler bei Fließkommaoperation"));
    EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
    EXPECT_TRUE(front.displayWrites.empty());
    // The grade is read as FLT_MAX rather than infinity, and the sum stays at FLT_MAX before the
    // classification error is thrown.
    EXPECT_EQ(front.statistics.currentGrade, FLT_MAX);  // read limited, not infinite
    EXPECT_EQ(front.statistics.gradeSum, FLT_MAX);
}

TEST_F(FileEvaluation, EvaluatesTheAnnouncedGradesOnly) {
    struct Evaluation {
        std::string content;
        float mean;
        float deviation;
        std::array<std::int32_t, 7> tally;
    };
    // Grades after the announced count are ignored, such as "garbage 2,5" and the grades past the
    // sixth. "2 2 2.6" has its count and first grade on one line. For "2 0.5 6.5", 0.5 counts in
    // column 1 and 6.5 in none. "2 -1 7" fills no column, yet both grades enter the mean 3 and the
    // deviation sqrt((16+16)/2) = 4.
    const std::vector<Evaluation> evaluations = {
        {"2 2 2.6", 2.2999999523162841796875f, 0.2999999523162841796875f, {0, 0, 1, 1}},
        {"3\n1\n2\n3\ngarbage 2,5 \x1a", 2.0f, 0.8164966106414794921875f, {0, 1, 1, 1}},
        {"6 1 2 3 4 5 6 7 8", 3.5f, 1.707825183868408203125f, {0, 1, 1, 1, 1, 1, 1}},
        {"2 0.5 6.5", 3.5f, 3.0f, {0, 1, 0, 0, 0, 0, 0}},
        {"2 -1 7", 3.0f, 4.0f, {0, 0, 0, 0, 0, 0, 0}},  // counted in no column
    };
    for (const Evaluation& evaluation : evaluations) {
        SCOPED_TRACE("content \"" + evaluation.content + "\"");
        GradeReader reader;
        ASSERT_TRUE(reader.open(write("k.txt", evaluation.content)));
        GradeStatistics statistics;
        // Nine in every entry, index 0 included, shows that the evaluation resets all seven before
        // counting.
        statistics.gradeTally.fill(9);  // cleared by the evaluation
        GradeStore store;
        // evaluateGradeFile returns the deviation. The floats are compared exactly, so the
        // expected values are written as exact float expansions.
        EXPECT_EQ(evaluateGradeFile(reader, statistics, store), evaluation.deviation);
        EXPECT_EQ(statistics.gradeMean, evaluation.mean);
        EXPECT_EQ(statistics.gradeTally, evaluation.tally);
    }
}

}  // namespace
}  // namespace noten
