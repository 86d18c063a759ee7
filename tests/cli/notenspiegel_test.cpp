// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/notenspiegel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_text.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

// Fixture that writes one grade file into its temporary folder, runs the CLI on it and returns the
// output with the leading file name cut off, so expectations need not know the folder's path.
class NotenspiegelOutput : public ::testing::Test {
protected:
    // The output of runCli for one grade file holding `grades`.
    std::string evaluate(const std::vector<std::string>& options, const std::string& grades,
                         char separator, int expectedStatus = 0) {
        // The returned name is the file's path, passed as the last argument just as a user would
        // give a file.
        const std::string name = folder_.write("noten.txt", grades);
        std::vector<std::string> arguments = options;
        arguments.push_back(name);
        std::ostringstream out;
        std::ostringstream err;
        // A wrong status or any text on standard error fails the test, but the output is still
        // returned and compared.
        EXPECT_EQ(runCli(arguments, stdin, out, err, separator), expectedStatus);
        EXPECT_EQ(err.str(), "");
        const std::string text = out.str();
        // The name as given leads the first line; the tests compare what follows it.
        EXPECT_EQ(text.rfind(options.empty() ? name + ": " : "{\"file\": " + jsonString(name), 0),
                  0u);
        // Text output starts with "name: " and JSON with {"file": "name", so skipping past the
        // first ": " or ", " leaves "12 Noten, ..." or "\"count\": ...".
        return text.substr(text.find(options.empty() ? ": " : ", ") + 2);
    }

    // Owned by the fixture, so each test gets a fresh folder.
    test::TemporaryFolder folder_;
};

TEST_F(NotenspiegelOutput, ThreeFivesAndASixAmongTwelve) {
    // The grades sum to 42.5 over 12, a mean of 3.5416667; 4.5 falls in the bar of 5, so 5 counts
    // three and 5 and 6 together four of 12, 33.3 %.
    const std::string grades = "12\n1 2 2 3 3 3 4 4 5 5 4.5 6\n";
    EXPECT_EQ(evaluate({}, grades, ','),
              "12 Noten, Mittelwert 3,5, Abweichung 1,4, Verteilung 1:1 2:2 3:3 4:2 5:3 6:1\n"
              "  Note    1  2  3  4  5  6\n"
              "  Anzahl  1  2  3  2  3  1\n"
              "  Anteil der Noten 5 und 6: 33,3 % (4 von 12)\n");
    // Only the decimal sign follows the separator; counts and table stay the same.
    EXPECT_EQ(evaluate({}, grades, '.'),
              "12 Noten, Mittelwert 3.5, Abweichung 1.4, Verteilung 1:1 2:2 3:3 4:2 5:3 6:1\n"
              "  Note    1  2  3  4  5  6\n"
              "  Anzahl  1  2  3  2  3  1\n"
              "  Anteil der Noten 5 und 6: 33.3 % (4 von 12)\n");
    // JSON gives the full mean and deviation next to their texts; the deviation divides by n:
    // squared distances from 3.5417 sum to about 23.73, /12 = 1.977, root 1.406.
    EXPECT_EQ(evaluate({"--json"}, grades, ','),
              "\"count\": 12, \"mean\": 3.5416667, \"deviation\": 1.4062114, \"mean_text\": "
              "\"3,5\", \"deviation_text\": \"1,4\", \"tally\": [1, 2, 3, 2, 3, 1], "
              "\"share_5_6\": 33.3, \"outside_1_6\": 0, \"ignored_text_after\": false}\n");
}

TEST_F(NotenspiegelOutput, WideCountsAlignAndGradesOutsideOneToSixAreCounted) {
    // 100 twos, 12 fives, a six, and 37 grades in no bar (below 0.5 or from 6.5 on).
    std::string grades = "150\n";
    for (int i = 0; i < 100; ++i) {
        grades += "2 ";
    }
    for (int i = 0; i < 12; ++i) {
        grades += "5 ";
    }
    grades += "6 ";
    for (int i = 0; i < 36; ++i) {
        grades += "0.3 ";
    }
    // 36 × 0.3 and 6.5 make 37 grades outside; the share is 13 of 150, 8.7 %, and the table's
    // columns widen to the widest count, "100".
    grades += "6.5\n";
    EXPECT_EQ(evaluate({}, grades, ','),
              "150 Noten, Mittelwert 1,8, Abweichung 1,2, Verteilung 1:0 2:100 3:0 4:0 5:12 "
              "6:1\n"
              "  Note    1    2  3  4   5  6\n"
              "  Anzahl  0  100  0  0  12  1\n"
              "  Anteil der Noten 5 und 6: 8,7 % (13 von 150)\n"
              "  Außerhalb von 1 bis 6: 37 Noten\n");
    const std::string json = evaluate({"--json"}, grades, ',');
    // Compared from "tally" on, as mean and deviation carry full float digits before it.
    EXPECT_EQ(json.substr(json.find("\"tally\"")),
              "\"tally\": [0, 100, 0, 0, 12, 1], \"share_5_6\": 8.7, \"outside_1_6\": 37, "
              "\"ignored_text_after\": false}\n");

    // Both grades lie outside, so every bar is 0, yet the mean of 7 and 0.49, 3.745, and the share
    // 0 of 2 are still given.
    EXPECT_EQ(evaluate({}, "2\n7 0.49\n", ','),
              "2 Noten, Mittelwert 3,7, Abweichung 3,2, Verteilung 1:0 2:0 3:0 4:0 5:0 6:0\n"
              "  Note    1  2  3  4  5  6\n"
              "  Anzahl  0  0  0  0  0  0\n"
              "  Anteil der Noten 5 und 6: 0,0 % (0 von 2)\n"
              "  Außerhalb von 1 bis 6: 2 Noten\n");
    // A whole mean and deviation, 4 and 3, print without decimals while the share keeps one; a
    // single grade outside reads "1 Note".
    EXPECT_EQ(evaluate({}, "2\n7 1\n", ','),
              "2 Noten, Mittelwert 4, Abweichung 3, Verteilung 1:1 2:0 3:0 4:0 5:0 6:0\n"
              "  Note    1  2  3  4  5  6\n"
              "  Anzahl  1  0  0  0  0  0\n"
              "  Anteil der Noten 5 und 6: 0,0 % (0 von 2)\n"
              "  Außerhalb von 1 bis 6: 1 Note\n");
}

}  // namespace
}  // namespace noten
