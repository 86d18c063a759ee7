// SPDX-License-Identifier: GPL-3.0-or-later
// notenstatistik-cli --eingabe: the typed entry of the window, fed from standard input.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_text.h"
#include "commands/interactive_entry.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "core/utf8.h"
#include "support/cli_run.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;
using test::runCliWithInput;
using test::RunResult;
using test::ScriptedFrontEnd;

const std::string kPrompt = "Einzelnote eingeben (Berechnung bei 0) : ";

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

// What the window does with the same typed entries, written the way the CLI must print it.
struct WindowSession {
    // The errors shown in the box while asking (the box appends a period), as the CLI must
    // write them on standard error.
    std::string reportedErrors;
    // The message of an error that ended the command: a failed evaluation, printed like a
    // failed file. Empty when none.
    std::string endingError;
    // The summary line and the JSON object up to the tally, built from the texts the window
    // showed; empty when it showed nothing.
    std::string firstLine;
    std::string jsonPrefix;
};

WindowSession runInTheWindow(const std::vector<std::string>& lines, char separator) {
    std::vector<std::optional<std::string>> answers(lines.begin(), lines.end());
    answers.push_back(ScriptedFrontEnd::kCancel);  // the end of input is a cancelled dialog
    ScriptedFrontEnd frontEnd(answers);
    CommandContext context = frontEnd.context(separator);
    std::optional<float> deviation;
    WindowSession session;
    try {
        setupFloatingPointEnvironment();
        deviation = enterGrades(context);
    } catch (const Exception& error) {
        session.endingError = error.message();
    }
    for (const std::string& message : frontEnd.errorMessages) {
        // The command-line shows what was typed so that a terminal only shows it.
        session.reportedErrors += "Eingabe: " + visibleText(message) + ".\n";
    }
    if (!deviation) {
        EXPECT_TRUE(frontEnd.displayWrites.empty());
        return session;
    }
    // mean, deviation, count, chart1 .. chart6, each as "name=text"
    const std::vector<std::string>& writes = frontEnd.displayWrites;
    EXPECT_EQ(writes.size(), 9u);
    const auto text = [&](std::size_t i) {
        return writes.at(i).substr(writes.at(i).find('=') + 1);
    };
    const GradeStatistics& statistics = frontEnd.statistics;
    session.firstLine = "Eingabe: " + text(2) + (statistics.gradeCount == 1 ? " Note" : " Noten") +
                        ", Mittelwert " + text(0) + ", Abweichung " + text(1) + ", Verteilung";
    for (std::size_t column = 1; column <= 6; ++column) {
        session.firstLine += " " + std::to_string(column) + ":" + text(2 + column);
    }
    session.firstLine += "\n";
    session.jsonPrefix = "{\"file\": \"Eingabe\", \"count\": " + text(2) +
                         ", \"mean\": " + jsonNumber(statistics.gradeMean) +
                         ", \"deviation\": " + jsonNumber(*deviation) +
                         ", \"mean_text\": " + jsonString(text(0)) +
                         ", \"deviation_text\": " + jsonString(text(1)) + ", \"tally\": [";
    return session;
}

std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd,
                   bool finalLineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalLineEnd) {
            text += lineEnd;
        }
    }
    return text;
}

// The lines of `messages` but the hints on grades outside 1 to 6, which the window does not
// give (they have a test of their own).
std::string withoutHints(const std::string& messages) {
    std::istringstream lines(messages);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("Hinweis: ")) {
            kept += line + "\n";
        }
    }
    return kept;
}

struct Session {
    std::string name;
    std::vector<std::string> lines;  // the input ends after them
};

// The CLI and the window, given the same entries, show the same errors in the same order
// and the same results, for either separator, LF or CRLF lines, with or without a final line
// end.
TEST(TypedEntry, GivesTheWindowsResultsAndMessages) {
    std::vector<Session> sessions{
        {"an ending 0", {"2", "3", "0", "5"}},
        {"an ending empty line", {"2", "3", "", "5"}},
        {"a negative end is no grade", {"2", "3", "-1", "5"}},
        {"minus zero ends", {"2", "3", "-0", "5"}},
        {"the end of input ends", {"2", "3"}},
        {"both separators", {"2,5", "2.5", "4", "0"}},
        {"blanks around a number; blanks only or a tab are mistakes",
         {" 3 ", "   ", "\t3", "  2,5", "1.5  ", "0"}},
        {"typos are asked again", {"abc", "2", "2..5", "1e", "1e5000", "4,0,", "0"}},
        {"the separator alone is 0 and ends", {"2", ",", "."}},
        {"grades in no bar", {"1e1", "0,4", "0.4", "7", "6,49", "0,5", ""}},
        {"a value too large for a float is asked again", {"2", "1E39", "-1e39", "3", "0"}},
        {"a value too large to classify", {"2", "1e18", "3", "0"}},
        {"too small for a float is 0 and ends", {"1", "1E-50", "4"}},
        {"an ending first entry: 0", {"0", "2"}},
        {"an ending first entry: empty", {"", "2"}},
        {"an ending first entry: negative", {"-2,5", "2"}},
        {"an ending first entry: end of input", {}},
        {"only mistakes, then the end", {"x", "y"}},
    };
    Session limit{"the store's limit ends the entry after 999 grades",
                  std::vector<std::string>(998, "2")};
    limit.lines.push_back("4");
    limit.lines.push_back("abc");  // never read
    limit.lines.push_back("1");
    sessions.push_back(limit);

    for (const Session& session : sessions) {
        for (const char separator : {',', '.'}) {
            const WindowSession window = runInTheWindow(session.lines, separator);
            for (const std::string lineEnd : {"\n", "\r\n"}) {
                for (const bool finalLineEnd : {true, false}) {
                    SCOPED_TRACE(session.name + ", separator " + separator +
                                 (lineEnd == "\n" ? ", LF" : ", CRLF") +
                                 (finalLineEnd ? "" : ", no final line end"));
                    const std::string input = joined(session.lines, lineEnd, finalLineEnd);
                    const RunResult text = runCliWithInput({"--eingabe"}, input, separator);
                    const RunResult json =
                        runCliWithInput({"--eingabe", "--json"}, input, separator);
                    if (!window.firstLine.empty()) {
                        EXPECT_EQ(text.status, 0);
                        EXPECT_EQ(withoutHints(text.err), window.reportedErrors);
                        EXPECT_EQ(firstLine(text.out), window.firstLine);
                        EXPECT_EQ(json.status, 0);
                        EXPECT_EQ(withoutHints(json.err), window.reportedErrors);
                        EXPECT_EQ(json.out.substr(0, window.jsonPrefix.size()), window.jsonPrefix);
                    } else if (!window.endingError.empty()) {
                        EXPECT_EQ(text.status, 1);
                        EXPECT_EQ(text.err,
                                  window.reportedErrors + "Eingabe: " + window.endingError + "\n");
                        EXPECT_EQ(text.out, "");
                        EXPECT_EQ(json.status, 1);
                        EXPECT_EQ(json.err, window.reportedErrors);
                        EXPECT_EQ(json.out, "{\"file\": \"Eingabe\", \"error\": " +
                                                jsonString(window.endingError) + "}\n");
                    } else {
                        // Nothing typed: no result, a message, and status 1 in every format.
                        for (const RunResult& result : {text, json}) {
                            EXPECT_EQ(result.status, 1);
                            EXPECT_EQ(result.err,
                                      window.reportedErrors + "Eingabe: keine Note eingegeben\n");
                            EXPECT_EQ(result.out, "");
                        }
                    }
                }
            }
        }
    }
}

// A grade under no whole grade is counted, as in the window, but likely a typo (25 for 2,5):
// standard error says so and the entry goes on.
TEST(TypedEntry, AGradeOutsideOneToSixIsCountedWithAHint) {
    const auto hint = [](const std::string& grade) {
        return "Hinweis: " + grade + " liegt außerhalb von 1 bis 6 und zählt zu keiner Note.\n";
    };
    struct HintCase {
        std::string input;
        std::string err;
        std::string firstLine;
    };
    const std::vector<HintCase> cases{
        {"2,5\n0\n", "",
         "Eingabe: 1 Note, Mittelwert 2,5, Abweichung 0, Verteilung 1:0 2:0 3:1 4:0 5:0 6:0\n"},
        {"25\n0\n", hint("25"),
         "Eingabe: 1 Note, Mittelwert 25, Abweichung 0, Verteilung 1:0 2:0 3:0 4:0 5:0 6:0\n"},
        {"2\n25\n3\n", hint("25"),
         "Eingabe: 3 Noten, Mittelwert 10, Abweichung 10,6, Verteilung 1:0 2:1 3:1 4:0 5:0 "
         "6:0\n"},
        {"  0,4 \n", hint("0,4"),
         "Eingabe: 1 Note, Mittelwert 0,4, Abweichung 0, Verteilung 1:0 2:0 3:0 4:0 5:0 6:0\n"},
        {"0,5\n6,49\n", "",
         "Eingabe: 2 Noten, Mittelwert 3,4, Abweichung 2,9, Verteilung 1:1 2:0 3:0 4:0 5:0 6:1\n"},
        {"6,5\n1e1\n0,49\n", hint("6,5") + hint("1e1") + hint("0,49"),
         "Eingabe: 3 Noten, Mittelwert 5,6, Abweichung 3,9, Verteilung 1:0 2:0 3:0 4:0 5:0 "
         "6:0\n"},
        // A typing mistake after the hint is reported as ever, in the order typed.
        {"70\nabc\n1\n", hint("70") + "Eingabe: 'abc' ist kein gültiger Fließkommawert.\n",
         "Eingabe: 2 Noten, Mittelwert 35,5, Abweichung 34,5, Verteilung 1:1 2:0 3:0 4:0 5:0 "
         "6:0\n"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.input);
        const RunResult result = runCliWithInput({"--eingabe"}, c.input, ',');
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(firstLine(result.out), c.firstLine);
        // The hint is no result: JSON and CSV on standard output are as without it.
        const RunResult json = runCliWithInput({"--eingabe", "--json"}, c.input, ',');
        EXPECT_EQ(json.err, c.err);
        EXPECT_TRUE(json.out.starts_with("{\"file\": \"Eingabe\", \"count\": ")) << json.out;
    }
}

TEST(TypedEntry, ALineLongerThanTheEditFieldIsReportedAndSkipped) {
    const std::string blanks254(254, ' ');
    struct LongLine {
        std::string line;
        bool taken;
    };
    const std::vector<LongLine> cases{
        {blanks254 + "2", true},             // 255 characters, as many as the field takes
        {blanks254 + "2\r", true},           // the CR of a CRLF line is not counted
        {blanks254 + " 2", false},           // 256
        {blanks254 + "2\r\r", false},        // a second CR is a character
        {std::string(1 << 20, '1'), false},  // a megabyte of digits
        {blanks254 + "\xC3\xA4", true},      // 255 characters in 256 bytes: read, but no number
        {std::string(256, ' ') + std::string(100000, '\r'), false},
    };
    for (const LongLine& c : cases) {
        SCOPED_TRACE(c.line.size());
        const RunResult result = runCliWithInput({"--eingabe"}, c.line + "\n3\n0\n", ',');
        EXPECT_EQ(result.status, 0);
        if (c.line.ends_with("\xC3\xA4")) {
            EXPECT_EQ(result.err, "Eingabe: '" + c.line + "' ist kein gültiger Fließkommawert.\n");
            EXPECT_EQ(firstLine(result.out),
                      "Eingabe: 1 Note, Mittelwert 3, Abweichung 0, "
                      "Verteilung 1:0 2:0 3:1 4:0 5:0 6:0\n");
        } else if (c.taken) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(firstLine(result.out),
                      "Eingabe: 2 Noten, Mittelwert 2,5, Abweichung 0,5, "
                      "Verteilung 1:0 2:1 3:1 4:0 5:0 6:0\n");
        } else {
            EXPECT_EQ(result.err, "Eingabe: Zeile mit mehr als 255 Zeichen übergangen.\n");
            EXPECT_EQ(firstLine(result.out),
                      "Eingabe: 1 Note, Mittelwert 3, Abweichung 0, "
                      "Verteilung 1:0 2:0 3:1 4:0 5:0 6:0\n");
        }
    }
    // An overlong last line without a line end, then the end of input.
    const RunResult last = runCliWithInput({"--eingabe"}, "2\n" + std::string(300, '3'), ',');
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.err, "Eingabe: Zeile mit mehr als 255 Zeichen übergangen.\n");
    EXPECT_EQ(firstLine(last.out),
              "Eingabe: 1 Note, Mittelwert 2, Abweichung 0, Verteilung 1:0 2:1 3:0 4:0 5:0 6:0\n");
}

TEST(TypedEntry, AReadErrorFailsTheEntryInsteadOfEvaluatingWhatWasRead) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a stream that opens but cannot be read; Windows opens no folder";
#endif
    // A folder opens for reading, but reading it fails.
    std::FILE* folder = std::fopen(fs::temp_directory_path().string().c_str(), "r");
    ASSERT_NE(folder, nullptr);
    for (const std::string format : {"", "--json", "--csv"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> arguments{"--eingabe"};
        if (!format.empty()) {
            arguments.push_back(format);
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runCli(arguments, folder, out, err, ','), 1);
        const std::string message =
            "'Standardeingabe' lässt sich nicht lesen: es ist ein Verzeichnis";
        if (format.empty()) {
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str(), "Eingabe: " + message + "\n");
        } else if (format == "--json") {
            EXPECT_EQ(out.str(), "{\"file\": \"Eingabe\", \"error\": \"" + message + "\"}\n");
        } else {
            EXPECT_EQ(out.str().substr(out.str().find("\r\n") + 2),
                      "Eingabe;;;;;;;;;;;;;" + message + "\r\n");
        }
        std::clearerr(folder);
    }
    std::fclose(folder);
}

// Standard input on a terminal: the window's prompt before each entry, on standard error.
#ifdef _WIN32
TEST(TypedEntry, PromptsOnATerminal) {
    GTEST_SKIP() << "needs a pseudo-terminal (posix_openpt)";
}
#else
TEST(TypedEntry, PromptsOnATerminal) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int userSide = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(userSide, 0);
    std::FILE* in = fdopen(userSide, "r");
    ASSERT_NE(in, nullptr);

    // Two grades, a typing mistake, then Ctrl-D at the start of a line (end of input).
    const std::string typed = "2\nx\n3\n\x04";
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCli({"--eingabe"}, in, out, err, ','), 0);
    EXPECT_EQ(err.str(), kPrompt + kPrompt + "Eingabe: 'x' ist kein gültiger Fließkommawert.\n" +
                             kPrompt + kPrompt + "\n");
    EXPECT_EQ(firstLine(out.str()),
              "Eingabe: 2 Noten, Mittelwert 2,5, Abweichung 0,5, Verteilung 1:0 2:1 3:1 4:0 5:0 "
              "6:0\n");
    std::fclose(in);
    close(terminal);
}
#endif

class TypedEntryWithFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_.write("klasse.txt", "3\n2.5 1 4\n"); }

    // The built executable in a clean environment plus `environment`, in the test's folder.
    RunResult runExecutable(const std::string& environment,
                            const std::vector<std::string>& arguments, const std::string& input) {
        return test::runExecutable(folder_.path(), environment, arguments, input);
    }

    test::TemporaryFolder folder_;
};

TEST_F(TypedEntryWithFiles, TheExecutableReadsWithTheLocalesSeparatorAndNoPrompt) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    const RunResult german = runExecutable("LC_ALL=de_DE.UTF-8", {"--eingabe"}, "2,5\n2.5\n3\n");
    EXPECT_EQ(german.status, 0);
    EXPECT_EQ(german.err, "Eingabe: '2.5' ist kein gültiger Fließkommawert.\n");
    EXPECT_EQ(german.out,
              "Eingabe: 2 Noten, Mittelwert 2,7, Abweichung 0,2, Verteilung 1:0 2:0 3:2 4:0 5:0 "
              "6:0\n"
              "  Note    1  2  3  4  5  6\n"
              "  Anzahl  0  0  2  0  0  0\n"
              "  Anteil der Noten 5 und 6: 0,0 % (0 von 2)\n");

    const RunResult english = runExecutable("LC_ALL=C", {"--eingabe"}, "2,5\n2.5\n3\n");
    EXPECT_EQ(english.err, "Eingabe: '2,5' ist kein gültiger Fließkommawert.\n");
    EXPECT_EQ(firstLine(english.out),
              "Eingabe: 2 Noten, Mittelwert 2.7, Abweichung 0.2, Verteilung 1:0 2:0 3:2 4:0 5:0 "
              "6:0\n");

    const RunResult nothing = runExecutable("LC_ALL=de_DE.UTF-8", {"--eingabe"}, "\n");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(nothing.err, "Eingabe: keine Note eingegeben\n");
}

TEST_F(TypedEntryWithFiles, TheTypedGradesComeBeforeTheFiles) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    const RunResult csv = runExecutable(
        "LC_ALL=de_DE.UTF-8", {"klasse.txt", "--csv", "--eingabe", "fehlt.txt"}, "5\n6\n");
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBF"
              "Datei;Anzahl;Mittelwert;Abweichung;Note 1;Note 2;Note 3;Note 4;Note 5;Note 6;"
              "außerhalb 1–6;Anteil 5 und 6 in %;Text nach den Noten;Fehler\r\n"
              "Eingabe;2;5,5;0,5;0;0;0;0;1;1;0;100,0;;\r\n"
              "klasse.txt;3;2,5;1,2;1;0;1;1;0;0;0;0,0;;\r\n"
              "fehlt.txt;;;;;;;;;;;;;'fehlt.txt' gibt es nicht\r\n");
}

TEST_F(TypedEntryWithFiles, StandardInputCannotBeReadTwice) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--eingabe", "-"}, {"-", "klasse.txt", "--eingabe"}}) {
        const RunResult result = runExecutable("LC_ALL=C", arguments, "2\n");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "notenstatistik-cli: --eingabe und \"-\" lesen beide die Standardeingabe\n"
                  "Aufruf: notenstatistik-cli [--json | --csv] DATEI...\n"
                  "        notenstatistik-cli [--json | --csv] --eingabe [DATEI...]\n"
                  "        notenstatistik-cli [--json | --csv] --punkte MAX [--schluessel S] "
                  "[--tendenz]\n"
                  "                           [--eingabe] [DATEI...]\n"
                  "        notenstatistik-cli [--json | --csv] --punkte MAX [--schluessel S] "
                  "[--tendenz]\n"
                  "                           --schluessel-tabelle\n"
                  "Mehr dazu mit --help.\n");
    }
    // After "--" a "-" is still standard input; a file named "-" is reached as "./-".
    EXPECT_EQ(runExecutable("LC_ALL=C", {"--eingabe", "--", "-"}, "2\n").status, 2);
}

}  // namespace
}  // namespace noten
