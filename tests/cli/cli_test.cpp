// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/standard_streams.h"
#include "support/cli_run.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;

using test::RunResult;

// The grade files of one test in a folder of their own, which is the working directory of
// the runs, so the file names in the output are as short as typed.
class Cli : public ::testing::Test {
protected:
    // Every test starts with the same three files in a fresh folder. kurz.txt announces 4 grades
    // but holds only 2, so it is the standard failing file.
    void SetUp() override {
        write("klasse.txt", "3\n2.5 1 4\n");
        write("zwei.txt", "2\n2 2.6\n");
        write("kurz.txt", "4\n2 3\n");
    }

    void write(const std::string& name, const std::string& content) {
        folder_.write(name, content);
    }

    // runCli in this process, with `input` as standard input.
    RunResult run(const std::vector<std::string>& arguments, const std::string& input = "",
                  char separator = ',') {
        // The default separator ',' is why the expected texts of these runs show decimal commas.
        return test::runCliIn(folder_.path(), arguments, input, separator);
    }

    // The built executable in a clean environment plus `environment` (e.g. "LC_ALL=C").
    RunResult runExecutable(const std::string& environment,
                            const std::vector<std::string>& arguments,
                            const std::string& input = "") {
        return test::runExecutable(folder_.path(), environment, arguments, input);
    }

    test::TemporaryFolder folder_;
};

// The text report of klasse.txt as SetUp writes it. The mean is 7.5 / 3 = 2.5. The squared
// deviations are 0, 2.25 and 2.25, so the deviation is sqrt(4.5 / 3) ≈ 1.2247, printed as 1,2. The
// grade 2.5 is tallied under 3, next to the 1 and the 4.
const std::string kKlasseLine =
    "klasse.txt: 3 Noten, Mittelwert 2,5, Abweichung 1,2, Verteilung 1:1 2:0 3:1 4:1 5:0 6:0\n"
    "  Note    1  2  3  4  5  6\n"
    "  Anzahl  1  0  1  1  0  0\n"
    "  Anteil der Noten 5 und 6: 0,0 % (0 von 3)\n";
// zwei.txt gives a mean of (2 + 2.6) / 2 = 2.3. Each grade lies 0.3 from the mean, so the
// deviation is 0.3. The 2.6 is tallied under 3.
const std::string kZweiLine =
    "zwei.txt: 2 Noten, Mittelwert 2,3, Abweichung 0,3, Verteilung 1:0 2:1 3:1 4:0 5:0 6:0\n"
    "  Note    1  2  3  4  5  6\n"
    "  Anzahl  0  1  1  0  0  0\n"
    "  Anteil der Noten 5 und 6: 0,0 % (0 von 2)\n";

TEST_F(Cli, PrintsOneLinePerFileInOrder) {
    write("eine.txt", "1 6");
    // klasse.txt is named twice and is evaluated twice, in place. A file without a count line,
    // like eine.txt, is still read: its single grade 6 gives the singular "Note", a deviation of 0
    // and a share of 100,0 %.
    const RunResult result = run({"klasse.txt", "zwei.txt", "eine.txt", "klasse.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              kKlasseLine + kZweiLine +
                  "eine.txt: 1 Note, Mittelwert 6, Abweichung 0, Verteilung 1:0 2:0 3:0 4:0 "
                  "5:0 6:1\n"
                  "  Note    1  2  3  4  5  6\n"
                  "  Anzahl  0  0  0  0  0  1\n"
                  "  Anteil der Noten 5 und 6: 100,0 % (1 von 1)\n" +
                  kKlasseLine);
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, ReportsFailuresOnStandardErrorAndGoesOn) {
    fs::create_directory(folder_.path() / "ordner");
    // A missing file, a short file, a folder and a name without extension each fail on their own.
    // Their messages reach standard error in argument order, while the one good file still reaches
    // standard output. Any failure makes the status 1.
    const RunResult result = run({"fehlt.txt", "klasse.txt", "kurz.txt", "ordner", "klasse"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kKlasseLine);
    EXPECT_EQ(result.err,
              "fehlt.txt: 'fehlt.txt' gibt es nicht\n"
              "kurz.txt: 'kurz.txt' enthält nur 2 von 4 Noten\n"
              "ordner: 'ordner' ist ein Verzeichnis\n"
              "klasse: 'klasse' gibt es nicht\n");  // no extension is added
}

TEST_F(Cli, ReadsStandardInputForADash) {
    // Standard input may use CRLF line ends. The grades 1 and 2 give mean 1,5 and deviation 0,5.
    // The name shown for "-" is "Standardeingabe".
    const RunResult result = run({"-", "klasse.txt"}, "2\r\n1 2\r\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.out,
        "Standardeingabe: 2 Noten, Mittelwert 1,5, Abweichung 0,5, Verteilung 1:1 2:1 3:0 4:0 5:0 "
        "6:0\n"
        "  Note    1  2  3  4  5  6\n"
        "  Anzahl  1  1  0  0  0  0\n"
        "  Anteil der Noten 5 und 6: 0,0 % (0 von 2)\n" +
            kKlasseLine);
    // The bad grade is named by its 1-based position among the grades and by the text as typed.
    const RunResult damaged = run({"-"}, "2\n1 x");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err,
              "Standardeingabe: 'Standardeingabe': Note 2 ('x') ist keine gültige Zahl\n");
}

TEST_F(Cli, JsonGivesOneObjectPerFileWithShortestFloats) {
    write("riesig.txt", "1 1e39");
    // In JSON mode a failure is an object on standard output, not a message on standard error, yet
    // it still sets status 1. 1e39 lies above the largest float (about 3.4e38), hence the
    // floating-point error. Mean and deviation appear with the fewest digits that give the same
    // float back, e.g. 1.2247449 and 0.29999995.
    const RunResult result = run({"--json", "klasse.txt", "fehlt.txt", "zwei.txt", "riesig.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "{\"file\": \"klasse.txt\", \"count\": 3, \"mean\": 2.5, \"deviation\": 1.2247449, "
              "\"mean_text\": \"2,5\", \"deviation_text\": \"1,2\", \"tally\": [1, 0, 1, 1, 0, "
              "0], \"share_5_6\": 0.0, \"outside_1_6\": 0, \"ignored_text_after\": false}\n"
              "{\"file\": \"fehlt.txt\", \"error\": \"'fehlt.txt' gibt es nicht\"}\n"
              "{\"file\": \"zwei.txt\", \"count\": 2, \"mean\": 2.3, \"deviation\": 0.29999995, "
              "\"mean_text\": \"2,3\", \"deviation_text\": \"0,3\", \"tally\": [0, 1, 1, 0, 0, "
              "0], \"share_5_6\": 0.0, \"outside_1_6\": 0, \"ignored_text_after\": false}\n"
              "{\"file\": \"riesig.txt\", \"error\": \"Fehler bei Fließkommaoperation\"}\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, JsonEscapesStringsAndReplacesInvalidUtf8) {
    // The name mixes characters that JSON must escape, control bytes, valid multi-byte UTF-8, and
    // bytes that form no valid sequence.
    const std::string name =
        "a\"b\\c\nd\x01\x1f"
        "ä€\xf0\x9f\x98\x80 \xff \xc0\xaf \xed\xa0\x80 \xe2\x82";
    const std::string escaped =
        "a\\\"b\\\\c\\u000ad\\u0001\\u001fä€\xf0\x9f\x98\x80 \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD "
        "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD";
    const RunResult result = run({"--json", name});
    // No such file exists, so the run ends with status 1 after the one error object.
    EXPECT_EQ(result.status, 1);
#ifdef _WIN32
    // Windows allows neither '"' nor control characters nor invalid UTF-8 in a name.
    const std::string reason = "' ist kein gültiger Dateiname";
#else
    // "file_bytes" below is the name in lowercase hex, two digits per byte, so the exact name can
    // be recovered from it.
    const std::string reason = "' gibt es nicht";
#endif
    // The name's exact bytes follow, since "file" cannot carry the invalid ones.
    EXPECT_EQ(result.out, "{\"file\": \"" + escaped +
                              "\", \"file_bytes\": "
                              "\"6122625c630a64011fc3a4e282acf09f988020ff20c0af20eda08020e282\", "
                              "\"error\": \"'" +
                              escaped + reason + "\"}\n");
}

// Two Latin-1 names that differ in one byte, both shown as "M\uFFFDller.txt" in "file":
// "file_bytes" keeps them apart and names each file exactly; a valid name has none.
TEST_F(Cli, JsonKeepsNamesThatAreNotUtf8Apart) {
#ifdef _WIN32
    // GTEST_SKIP only ends the test at run time, so the lines below it still have to compile on
    // Windows.
    GTEST_SKIP() << "Windows names are always Unicode";
#endif
    write("M\xFCller.txt", "3\n2.5 1 4\n");
    write("M\xF6ller.txt", "2\n1 6\n");
    // The third name is missing and is not UTF-8, so it still gets "file_bytes". The fourth
    // already spells U+FFFD in valid UTF-8, so it has no "file_bytes", although its "file" equals
    // that of the other three.
    const RunResult result =
        run({"--json", "M\xFCller.txt", "M\xF6ller.txt", "M\xE4ller.txt", "M\xEF\xBF\xBDller.txt"});
    EXPECT_EQ(result.status, 1);
    const std::string replaced = "M\xEF\xBF\xBDller.txt";
    EXPECT_EQ(result.out,
              "{\"file\": \"" + replaced +
                  "\", \"file_bytes\": \"4dfc6c6c65722e747874\", \"count\": 3, \"mean\": 2.5, "
                  "\"deviation\": 1.2247449, \"mean_text\": \"2,5\", \"deviation_text\": \"1,2\", "
                  "\"tally\": [1, 0, 1, 1, 0, 0], \"share_5_6\": 0.0, \"outside_1_6\": 0, "
                  "\"ignored_text_after\": false}\n"
                  "{\"file\": \"" +
                  replaced +
                  "\", \"file_bytes\": \"4df66c6c65722e747874\", \"count\": 2, \"mean\": 3.5, "
                  "\"deviation\": 2.5, \"mean_text\": \"3,5\", \"deviation_text\": \"2,5\", "
                  "\"tally\": [1, 0, 0, 0, 0, 1], \"share_5_6\": 50.0, \"outside_1_6\": 0, "
                  "\"ignored_text_after\": false}\n"
                  "{\"file\": \"" +
                  replaced + "\", \"file_bytes\": \"4de46c6c65722e747874\", \"error\": \"'" +
                  replaced +
                  "' gibt es nicht\"}\n"
                  "{\"file\": \"" +
                  replaced + "\", \"error\": \"'" + replaced + "' gibt es nicht\"}\n");
    // The text output shows each stray byte.
    const RunResult text = run({"M\xFCller.txt", "M\xF6ller.txt"});
    // The text report shows a stray byte as \x with two uppercase hex digits instead of sending
    // the byte itself.
    EXPECT_TRUE(text.out.starts_with("M\\xFCller.txt: 3 Noten")) << text.out;
    EXPECT_NE(text.out.find("\nM\\xF6ller.txt: 2 Noten"), std::string::npos) << text.out;
}

TEST_F(Cli, UsageErrorsAndHelp) {
    // One rejected command line: the arguments, the status expected, and a part of the message
    // that standard error must contain.
    struct Usage {
        std::vector<std::string> arguments;
        int status;
        std::string errorPart;
    };
    // An unknown option is refused wherever it stands, even after a valid file. Options alone
    // count as giving no file.
    const std::vector<Usage> usages = {
        {{}, 2, "keine Datei angegeben"},
        {{"--json"}, 2, "keine Datei angegeben"},
        {{"--xml", "klasse.txt"}, 2, "unbekannte Option '--xml'"},
        {{"klasse.txt", "-j"}, 2, "unbekannte Option '-j'"},
    };
    // Each usage error gives status 2, nothing on standard output, and the usage line on standard
    // error.
    for (const Usage& usage : usages) {
        const RunResult result = run(usage.arguments);
        EXPECT_EQ(result.status, usage.status);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(usage.errorPart), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Aufruf: notenstatistik-cli [--json | --csv] DATEI..."),
                  std::string::npos);
    }

    const RunResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 only matches at the start, so this checks that the help begins with
    // both usage lines.
    EXPECT_EQ(help.out.rfind("Aufruf: notenstatistik-cli [--json | --csv] DATEI...\n"
                             "        notenstatistik-cli [--json | --csv] --eingabe "
                             "[DATEI...]\n",
                             0),
              0u);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
    EXPECT_NE(help.out.find("Standardeingabe"), std::string::npos);
    EXPECT_EQ(help.err, "");

    // "/?" asks for help as on Windows, also among other arguments.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/?"}, {"--json", "klasse.txt", "/?"}}) {
        // "/?" anywhere in the arguments overrides the files and options around it and prints
        // exactly the --help text.
        const RunResult windowsHelp = run(arguments);
        EXPECT_EQ(windowsHelp.status, 0);
        EXPECT_EQ(windowsHelp.out, help.out);
        EXPECT_EQ(windowsHelp.err, "");
    }

    // After "--" everything is a file name, even when it looks like an option.
    const RunResult dashed = run({"--", "--json"});
    EXPECT_EQ(dashed.status, 1);
    EXPECT_EQ(dashed.err, "--json: '--json' gibt es nicht\n");
#ifndef _WIN32
    // Checked only outside Windows, where "/?" after "--" is an ordinary name.
    const RunResult named = run({"--", "/?"});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "/?: '/?' gibt es nicht\n");
#endif
}

// Where no shell expands "*" and "?" (Windows), the program does, in the folder the pattern
// names; elsewhere the shell has done it, and what is left is a name.
TEST_F(Cli, WildcardsAreExpandedWhereNoShellDoes) {
    write("k1.txt", "1\n1\n");
    // The upper-case name shows that matching ignores case, since "*.txt" and "k?.txt" both find
    // it.
    write("K2.TXT", "1\n2\n");
    // Named in UTF-8 also on Windows, where a narrow path would take the ANSI code page.
    std::ofstream(folder_.path() / fs::path(u8"Prüfung ä.txt"), std::ios::binary) << "1\n3\n";
    write("notiz.md", "1\n4\n");
    fs::create_directory(folder_.path() / "ordner");
    write("ordner/b.txt", "1\n5\n");
    write("ordner/a.txt", "1\n6\n");
    // The file names, one per line, in the order the evaluations (and failures) came.
    const auto evaluated = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--json");
        const RunResult result = run(arguments);
        EXPECT_NE(result.status, 2) << result.err;
        std::string names;
        const std::string start = "{\"file\": \"";
        // Each pass searches from the end of the previous name. The name is cut at the next '"',
        // which works here because no expected name contains an escaped quote.
        for (std::size_t at = result.out.find(start); at != std::string::npos;
             at = result.out.find(start, at)) {
            at += start.size();
            // Backslashes arrive JSON-escaped, hence the doubled backslashes in the expected
            // "ordner\\\\a.txt".
            names += result.out.substr(at, result.out.find('"', at) - at) + "\n";
        }
        return names;
    };
    // Only one branch runs on a given platform: with expansion by the program, or with the name
    // passed on as typed.
    if (expandsWildcards()) {
        // Matches come sorted without regard to case: k1 before K2 before klasse. notiz.md is left
        // out, and so are the files in ordner, because "*" does not enter folders.
        EXPECT_EQ(evaluated({"*.txt"}),
                  "k1.txt\nK2.TXT\nklasse.txt\nkurz.txt\nPrüfung ä.txt\nzwei.txt\n");
        // Each pattern is expanded where it stands. "-" keeps its place, and a repeated pattern
        // gives its files again.
        EXPECT_EQ(evaluated({"k?.txt", "-", "k?.txt"}),
                  "k1.txt\nK2.TXT\nStandardeingabe\nk1.txt\nK2.TXT\n");
        // The "?" stands for "ü", one character but two bytes in UTF-8. The match also ignores
        // case beyond ASCII, as "*Ä*" shows next.
        EXPECT_EQ(evaluated({"pr?fung*"}), "Prüfung ä.txt\n");  // "?" is one character
        // The folder part of a pattern is kept as typed, with '/' or '\\'. ".TXT" matches ".txt",
        // and a.txt comes before b.txt in each expansion.
        EXPECT_EQ(evaluated({"*Ä*", "ordner/*", "ordner\\?.TXT"}),
                  "Prüfung ä.txt\nordner/a.txt\nordner/b.txt\nordner\\\\a.txt\nordner\\\\b.txt\n");
        for (const std::string pattern : {"*.pdf", "fehlt/*.txt", "k?", "o*/a.txt"}) {
            const RunResult none = run({"klasse.txt", pattern});
            EXPECT_EQ(none.status, 2);
            EXPECT_EQ(none.out, "");
            EXPECT_TRUE(none.err.starts_with("notenstatistik-cli: '" + pattern +
                                             "' passt zu keiner Datei\nAufruf: "))
                << none.err;
        }
    } else {
        // Without expansion by the program, "*" and "?" are ordinary characters of a name that can
        // exist.
        write("st*r?.txt", "1\n2\n");
        EXPECT_EQ(evaluated({"st*r?.txt"}), "st*r?.txt\n");
        // Unexpanded, "k?.txt" is just a missing file: status 1, not the usage error of the other
        // branch.
        const RunResult none = run({"k?.txt"});
        EXPECT_EQ(none.status, 1);
        EXPECT_EQ(none.err, "k?.txt: 'k?.txt' gibt es nicht\n");
    }
}

TEST_F(Cli, ExecutableTakesTheSeparatorFromTheLocale) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    struct Setting {
        std::string environment;
        std::string mean;
    };
    // LC_ALL wins over LANG. With neither set, the separator is '.'.
    const std::vector<Setting> settings = {
        {"LC_ALL=de_DE.UTF-8", "2,5"},
        {"LC_ALL=C", "2.5"},
        {"LANG=de_DE.UTF-8", "2,5"},
        {"LANG=de_DE.UTF-8 LC_ALL=en_US.UTF-8", "2.5"},
        {"", "2.5"},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.environment);
        const RunResult result = runExecutable(setting.environment, {"klasse.txt"});
        EXPECT_EQ(result.status, 0);
        // The separator is the second character of the expected mean, e.g. "," from "2,5", and it
        // is reused for the deviation and the share.
        const std::string separator = setting.mean.substr(1, 1);
        EXPECT_EQ(result.out, "klasse.txt: 3 Noten, Mittelwert " + setting.mean + ", Abweichung 1" +
                                  separator +
                                  "2, Verteilung 1:1 2:0 3:1 4:1 5:0 6:0\n"
                                  "  Note    1  2  3  4  5  6\n"
                                  "  Anzahl  1  0  1  1  0  0\n"
                                  "  Anteil der Noten 5 und 6: 0" +
                                  separator + "0 % (0 von 3)\n");
        EXPECT_EQ(result.err, "");
    }
}

// Names and typed texts reach a terminal with their control characters and stray bytes shown,
// never sent; JSON and CSV keep them exact.
TEST_F(Cli, NamesAndTypedTextAreShownSafely) {
#ifdef _WIN32
    GTEST_SKIP() << "names with control characters or invalid UTF-8 cannot exist on Windows; "
                    "scripts/windows/compare-cli.sh checks a name with umlauts";
#endif
    // A name as written to disk, and as the text report is expected to show it.
    struct Case {
        std::string raw;
        std::string shown;
    };
    // Control characters are shown as <U+XXXX> with four uppercase hex digits and invalid bytes as
    // \xHH. Valid UTF-8 such as umlauts is shown unchanged.
    const std::vector<Case> cases = {
        {"\x1b[2Jweg.txt", "<U+001B>[2Jweg.txt"}, {"zeile\rneu.txt", "zeile<U+000D>neu.txt"},
        {"tab\tname.txt", "tab<U+0009>name.txt"}, {"bytes\xff\xfe.txt", "bytes\\xFF\\xFE.txt"},
        {"Übung äöß.txt", "Übung äöß.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        write(c.raw, "3\n2.5 1 4\n");
        const RunResult good = run({c.raw});
        EXPECT_TRUE(good.out.starts_with(c.shown + ": 3 Noten, Mittelwert 2,5")) << good.out;
        // Appending "x" makes a missing file, so the error message shows the name both before the
        // colon and inside the quotes.
        const RunResult missing = run({c.raw + "x"});
        EXPECT_EQ(missing.err, c.shown + "x: '" + c.shown + "x' gibt es nicht\n");
        // Four grades after a count of 3 raise the note about text after the grades, and the note
        // shows the name the same way.
        write(c.raw + "y", "3\n2.5 1 4 5");
        const RunResult hinted = run({c.raw + "y"});
        EXPECT_EQ(hinted.err, "Hinweis: '" + c.shown +
                                  "y' enthält nach der 3. Note weiteren "
                                  "Text, der nicht ausgewertet wird.\n");
        // JSON uses its own escapes, so neither the raw ESC byte nor the <U+...> notation of the
        // terminal may appear.
        const RunResult json = run({"--json", c.raw + "x"});
        EXPECT_EQ(json.out.find("\x1b"), std::string::npos);
        EXPECT_EQ(json.out.find("<U+"), std::string::npos);
    }
    const RunResult json = run({"--json", "\x1b[2Jweg.txt"});
    EXPECT_TRUE(json.out.starts_with("{\"file\": \"\\u001b[2Jweg.txt\"")) << json.out;
    const RunResult csv = run({"--csv", "zeile\rneu.txt"});
    // CSV keeps the CR inside a quoted field. The CRLF before it ends the header record.
    EXPECT_NE(csv.out.find("\r\n\"zeile\rneu.txt\";3;"), std::string::npos) << csv.out;

    // Typed text in the messages of --eingabe, and an unknown option.
    const RunResult typed = run({"--eingabe"}, "2\x1b[A\n2\r\r\n\xff\n3\n0\n");
    EXPECT_EQ(typed.err,
              "Eingabe: '2<U+001B>[A' ist kein gültiger Fließkommawert.\n"
              "Eingabe: '2<U+000D>' ist kein gültiger Fließkommawert.\n"
              "Eingabe: '\\xFF' ist kein gültiger Fließkommawert.\n");
    EXPECT_TRUE(typed.out.starts_with("Eingabe: 1 Note, Mittelwert 3")) << typed.out;
    // A typed option is shown like a name, so the escape sequence is not sent to the terminal.
    const RunResult option = run({"--\x1b]0;x"});
    EXPECT_EQ(option.status, 2);
    EXPECT_TRUE(option.err.starts_with("notenstatistik-cli: unbekannte Option '--<U+001B>]0;x'\n"))
        << option.err;
}

// Text after the announced grades is reported, not evaluated.
TEST_F(Cli, TextAfterTheAnnouncedGradesIsReported) {
    // mehr.txt has a fifth grade after the announced three. leer.txt has only blanks and a tab
    // after them, which raises no note.
    write("mehr.txt", "3\n2.5 1 4\n5\n");
    write("leer.txt", "3\n2.5 1 4\n \n\t\n");
    const RunResult text = run({"mehr.txt", "leer.txt"});
    EXPECT_EQ(text.status, 0);
    std::string mehr = kKlasseLine;
    // This replaces the 6 characters "klasse" and keeps ".txt". Both reports equal klasse.txt's,
    // so the extra grade is not evaluated.
    mehr.replace(0, 6, "mehr");
    std::string leer = kKlasseLine;
    leer.replace(0, 6, "leer");
    EXPECT_EQ(text.out, mehr + leer);
    EXPECT_EQ(text.err,
              "Hinweis: 'mehr.txt' enthält nach der 3. Note weiteren Text, der nicht ausgewertet "
              "wird.\n");

    const RunResult json = run({"--json", "mehr.txt", "leer.txt"});
    EXPECT_NE(json.out.find("\"outside_1_6\": 0, \"ignored_text_after\": true}\n{\"file\": "
                            "\"leer.txt\""),
              std::string::npos)
        << json.out;
    // leer.txt comes last, so the output ends with its false flag.
    EXPECT_TRUE(json.out.ends_with("\"ignored_text_after\": false}\n"));
    const RunResult csv = run({"--csv", "mehr.txt", "leer.txt"});
    // The CSV column for text after the grades holds "ja" or stays empty, just before the empty
    // error column.
    EXPECT_NE(csv.out.find("mehr.txt;3;2,5;1,2;1;0;1;1;0;0;0;0,0;ja;\r\n"), std::string::npos);
    EXPECT_NE(csv.out.find("leer.txt;3;2,5;1,2;1;0;1;1;0;0;0;0,0;;\r\n"), std::string::npos);

    // Standard input is a stream without a file here (on Windows a temporary file), read to
    // its end like a pipe; pipes, redirected files and terminals are in cli_failures_test.
    const RunResult piped = run({"-"}, "3\n2.5 1 4\n5\n");
    EXPECT_EQ(piped.err,
              "Hinweis: 'Standardeingabe' enthält nach der 3. Note weiteren Text, der nicht "
              "ausgewertet wird.\n");
    EXPECT_EQ(piped.status, 0);
}

// The grade 429496736, whose classification would wrap into 6, counts under no whole grade.
TEST_F(Cli, AGradeFarAboveSixCountsOutsideOneToSix) {
    // The grade far above 6 lands in outside_1_6. The 5 is tallied in the fifth slot, giving a
    // share of 1 of 2 = 50.0.
    write("riesig.txt", "2\n429496736 5\n");
    const RunResult json = run({"--json", "riesig.txt"});
    EXPECT_NE(json.out.find("\"tally\": [0, 0, 0, 0, 1, 0], \"share_5_6\": 50.0, "
                            "\"outside_1_6\": 1"),
              std::string::npos)
        << json.out;
    // Typed input classifies the same way. The "0" ends the list after two grades.
    const RunResult typed = run({"--eingabe", "--json"}, "429496736\n5\n0\n");
    EXPECT_NE(typed.out.find("\"tally\": [0, 0, 0, 0, 1, 0], \"share_5_6\": 50.0, "
                             "\"outside_1_6\": 1"),
              std::string::npos)
        << typed.out;
}

// Notepad's "UTF-8 mit BOM" evaluates as without the mark, from a file or standard input;
// "Unicode" (UTF-16, either byte order) is refused with its cause, like any unreadable file.
TEST_F(Cli, ExecutableSkipsAUtf8ByteOrderMarkAndRefusesUtf16) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    const std::string bom = "\xEF\xBB\xBF";
    // A byte-order mark, CRLF ends and one grade per line still give the klasse.txt report.
    write("bom.txt", bom + "3\r\n2.5\r\n1\r\n4\r\n");
    // The explicit length 8 keeps the embedded NUL bytes, which a plain literal would end at.
    write("le.txt", std::string("\xFF\xFE"
                                "3\0\r\0\n\0",
                                8));
    write("be.txt", std::string("\xFE\xFF\0"
                                "3\0\r\0\n",
                                8));
    const RunResult result =
        runExecutable("LC_ALL=de_DE.UTF-8", {"bom.txt", "le.txt", "klasse.txt", "be.txt"});
    EXPECT_EQ(result.status, 1);
    std::string bomLine = kKlasseLine;
    // This replaces the 10 characters of "klasse.txt" by "bom.txt". The refused UTF-16 files do
    // not stop the evaluation of the files after them.
    bomLine.replace(0, 10, "bom.txt");
    EXPECT_EQ(result.out, bomLine + kKlasseLine);
    EXPECT_EQ(result.err,
              "le.txt: 'le.txt' ist UTF-16-kodiert; bitte als UTF-8 oder ANSI speichern\n"
              "be.txt: 'be.txt' ist UTF-16-kodiert; bitte als UTF-8 oder ANSI speichern\n");

    // A byte-order mark on standard input is skipped too. LC_ALL=C gives "2.5" in mean_text.
    const RunResult piped = runExecutable("LC_ALL=C", {"--json", "-"}, bom + "1\n2.5\n");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out,
              "{\"file\": \"Standardeingabe\", \"count\": 1, \"mean\": 2.5, \"deviation\": 0, "
              "\"mean_text\": \"2.5\", \"deviation_text\": \"0\", \"tally\": [0, 0, 1, 0, 0, "
              "0], \"share_5_6\": 0.0, \"outside_1_6\": 0, \"ignored_text_after\": false}\n");
    // UTF-16 on standard input is refused with the same message, under the name "Standardeingabe".
    const RunResult pipedUtf16 = runExecutable("LC_ALL=C", {"-"},
                                               std::string("\xFF\xFE"
                                                           "1\0",
                                                           4));
    EXPECT_EQ(pipedUtf16.status, 1);
    EXPECT_EQ(pipedUtf16.err,
              "Standardeingabe: 'Standardeingabe' ist UTF-16-kodiert; bitte als "
              "UTF-8 oder ANSI speichern\n");
}

TEST_F(Cli, ExecutableExitStatusesAndStandardInput) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    const RunResult good = runExecutable("LC_ALL=C", {"--json", "-"}, "1\n2.5\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out,
              "{\"file\": \"Standardeingabe\", \"count\": 1, \"mean\": 2.5, \"deviation\": 0, "
              "\"mean_text\": \"2.5\", \"deviation_text\": \"0\", \"tally\": [0, 0, 1, 0, 0, "
              "0], \"share_5_6\": 0.0, \"outside_1_6\": 0, \"ignored_text_after\": false}\n");

    // A run of the executable with a short file: status 1, the good report on standard output and
    // the message on standard error.
    const RunResult failed = runExecutable("LC_ALL=de_DE.UTF-8", {"klasse.txt", "kurz.txt"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, kKlasseLine);
    EXPECT_EQ(failed.err, "kurz.txt: 'kurz.txt' enthält nur 2 von 4 Noten\n");

    // No arguments is a usage error: status 2, an empty standard output and some message on
    // standard error.
    const RunResult usage = runExecutable("LC_ALL=C", {});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_NE(usage.err, "");

    // "-h" and "--help" both print help that mentions --version, with status 0.
    for (const char* helpSwitch : {"--help", "-h"}) {
        const RunResult help = runExecutable("LC_ALL=C", {helpSwitch});
        EXPECT_EQ(help.status, 0) << helpSwitch;
        EXPECT_NE(help.out.find("Aufruf"), std::string::npos) << helpSwitch;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << helpSwitch;
        EXPECT_EQ(help.err, "") << helpSwitch;
    }

    const RunResult version = runExecutable("LC_ALL=C", {"--version"});
    EXPECT_EQ(version.status, 0);
    // NOTEN_VERSION must be a string literal, since it is joined to the literals around it at
    // compile time.
    EXPECT_EQ(version.out, "notenstatistik-cli " NOTEN_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace noten
