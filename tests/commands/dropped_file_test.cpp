// SPDX-License-Identifier: GPL-3.0-or-later
// A grade file dropped on the window: evaluated at the path as it is, nothing asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/file_evaluation.h"
#include "core/errors.h"
#include "support/german_exception.h"
#include "support/open_descriptors.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::openDescriptorCount;
using test::ScriptedFrontEnd;
using test::ThrowsGerman;

// write returns the full path of the created file, and that path is handed over as the dropped
// path.
class DroppedFile : public ::testing::Test {
protected:
    std::string write(const std::string& fileName, const std::string& content) {
        return folder_.write(fileName, content);
    }

    test::TemporaryFolder folder_;
};

TEST_F(DroppedFile, EvaluatesThePathAsItIsWithoutAsking) {
    // A decoy where an appended extension would lead.
    write("noten.txt.txt", "1\n6\n");
    struct Case {
        std::string fileName;
        std::string content;
        std::vector<std::string> writes;
    };
    // The context uses ',' as the decimal separator, so 2.5 is shown as "2,5". The second file has
    // no line break after its count: "2 5 6" is the count 2 and the grades 5 and 6, giving a mean
    // of 5.5 and a deviation of 0.5.
    const std::vector<Case> cases = {
        {"noten.txt",
         "3\n2.5 1 4\n",
         {"mean=2,5", "deviation=1,2", "count=3", "chart1=1", "chart2=0", "chart3=1", "chart4=1",
          "chart5=0", "chart6=0"}},
        {"ohne Endung",
         "2 5 6",
         {"mean=5,5", "deviation=0,5", "count=2", "chart1=0", "chart2=0", "chart3=0", "chart4=0",
          "chart5=1", "chart6=1"}},
    };
    for (const Case& dropped : cases) {
        SCOPED_TRACE(dropped.fileName);
        const std::string path = write(dropped.fileName, dropped.content);
        ScriptedFrontEnd front;
        CommandContext context = front.context(',');
        // The count is taken just before the evaluation, so any file left open by
        // evaluateDroppedFile shows as a difference.
        const std::size_t descriptorsBefore = openDescriptorCount();
        evaluateDroppedFile(context, path);
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
        // No question is asked: the path is used as it is, so the decoy "noten.txt.txt" with its
        // "1\n6" is never read.
        EXPECT_TRUE(front.questions.empty());
        EXPECT_TRUE(front.errorMessages.empty());
        EXPECT_EQ(front.displayWrites, dropped.writes);
        // This holds only because both contents start with a one-digit count: '3' gives 3 and '2'
        // gives 2.
        EXPECT_EQ(front.statistics.gradeCount, static_cast<std::int32_t>(dropped.content[0] - '0'));
    }
}

// Whatever goes wrong, the error names the file, nothing is shown, and no file stays open.
TEST_F(DroppedFile, RefusesWhatCannotBeEvaluatedShowingNothing) {
    struct Refusal {
        std::string path;
        std::string message;
    };
    const std::string damaged = write("kaputt.txt", "4\n2 3\n");
    const std::string empty = write("leer.txt", "");
    // 1e39 lies beyond the float range, and this refusal carries the floating-point message.
    const std::string huge = write("riesig.txt", "2\n1e39 2\n");
    const std::string missing = folder_.pathOf("fehlt.txt");
    const std::string folder = folder_.path().string();
    // The length 2 is needed because a plain literal would end at the NUL. The path becomes the
    // real file "a" followed by a NUL and "b".
    const std::string nulInName = write("a", "1 1") + std::string("\0b", 2);
    const std::vector<Refusal> refusals = {
        {damaged, "'" + damaged + "' enthält nur 2 von 4 Noten"},
        {empty, "'" + empty + "' enthält keine gültige Notenanzahl"},
        {huge, "Fehler bei Fließkommaoperation"},
        {missing, "'" + missing + "' gibt es nicht"},
        {folder, "'" + folder + "' ist ein Verzeichnis"},
        // A NUL byte would make the C library open a shorter name.
        {nulInName, "'" + nulInName + "' ist kein gültiger Dateiname"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.path);
        ScriptedFrontEnd front;
        CommandContext context = front.context(',');
        const std::size_t descriptorsBefore = openDescriptorCount();
        // The lambda lets the matcher make the call itself and check what it throws against the
        // German message.
        EXPECT_THAT([&] { evaluateDroppedFile(context, refusal.path); },
                    ThrowsGerman<Exception>(refusal.message));
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
        // A refused drop neither shows results nor falls back to asking for a name.
        EXPECT_TRUE(front.displayWrites.empty());
        EXPECT_TRUE(front.questions.empty());
    }
}

}  // namespace
}  // namespace noten
