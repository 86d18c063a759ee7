// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::readWhole;
using test::RunResult;
using Row = std::vector<std::string>;

TEST(CsvField, QuotesWhereTheFormatNeedsIt) {
    struct FieldCase {
        std::string text;
        std::string field;
    };
    const std::vector<FieldCase> cases{
        {"klasse.txt", "klasse.txt"},
        {"", ""},
        {"2,5", "2,5"},
        {"a;b", "\"a;b\""},
        {"a\"b", "\"a\"\"b\""},
        {"\"", "\"\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {" a", "\" a\""},
        {"a ", "\"a \""},
        {"\ta", "\"\ta\""},
        {"a b", "a b"},
        {"ä€", "ä€"},
        {"a\xff", "a\xff"},  // bytes that are not UTF-8 stay as they are
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
    }
}

TEST(CsvTextField, AFormulaStartBecomesTextThroughALeadingApostrophe) {
    struct FieldCase {
        std::string text;
        std::string field;
    };
    const std::vector<FieldCase> cases{
        {"=2+3", "'=2+3"},
        {"+49 30 1234", "'+49 30 1234"},
        {"-1", "'-1"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"\t=1", "'\t=1"},          // no longer starts with a blank: no quotes needed
        {"\r=1", "\"'\r=1\""},      // quoted all the same for the CR inside
        {"=A1;B1", "\"'=A1;B1\""},  // guarded first, then quoted
        {"=\"x\"", "\"'=\"\"x\"\"\""},
        {"klasse.txt", "klasse.txt"},  // the rest as csvField() writes it
        {"a=1", "a=1"},
        {"'=1", "'=1"},
        {" =1", "\" =1\""},
        {"", ""},
        {"\xff=1", "\xff=1"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(csvTextField(c.text), c.field) << c.text;
    }
}

class CsvOutput : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& content) {
        folder_.write(name, content);
    }

    // Runs the executable under a German locale in the test's folder; its output stays in
    // "ausgabe.csv" for the spreadsheet to read back.
    RunResult runExecutable(const std::vector<std::string>& arguments) {
        RunResult result = test::runExecutable(folder_.path(), "LC_ALL=de_DE.UTF-8", arguments);
        write("ausgabe.csv", result.out);
        return result;
    }

    // "ausgabe.csv" read back by Python's csv module, as a spreadsheet with German settings
    // reads it (";" between fields, the byte-order mark telling UTF-8). Each field comes back
    // as "<byte length>:<bytes>\n". With `exactBytes` a byte that is not UTF-8 comes back as
    // itself, without it such a byte fails the reading.
    std::vector<Row> readBackWithPython(bool exactBytes = false) {
        const std::string errors = exactBytes ? "surrogateescape" : "strict";
        const std::string script =
            "import csv, sys\n"
            "with open('ausgabe.csv', newline='', encoding='utf-8-sig', errors='" +
            errors +
            "') as f:\n"
            "    for row in csv.reader(f, delimiter=';', strict=True):\n"
            "        sys.stdout.buffer.write(b'R\\n')\n"
            "        for field in row:\n"
            "            data = field.encode('utf-8', '" +
            errors +
            "')\n"
            "            sys.stdout.buffer.write(str(len(data)).encode() + b':' + data + b'\\n')\n";
        write("lesen.py", script);
        const std::string command = "cd " + test::shellQuoted(folder_.path().string()) +
                                    " && python3 lesen.py > zeilen 2> python-fehler";
        EXPECT_EQ(std::system(command.c_str()), 0) << readWhole(folder_.path() / "python-fehler");
        const std::string parsed = readWhole(folder_.path() / "zeilen");
        std::vector<Row> rows;
        std::size_t at = 0;
        while (at < parsed.size()) {
            if (parsed.compare(at, 2, "R\n") == 0) {
                rows.emplace_back();
                at += 2;
                continue;
            }
            const std::size_t colon = parsed.find(':', at);
            const std::size_t length = std::stoul(parsed.substr(at, colon - at));
            EXPECT_FALSE(rows.empty());
            if (rows.empty()) {
                break;
            }
            rows.back().push_back(parsed.substr(colon + 1, length));
            at = colon + 1 + length + 1;
        }
        return rows;
    }

    test::TemporaryFolder folder_;
};

const Row kHeader{"Datei",
                  "Anzahl",
                  "Mittelwert",
                  "Abweichung",
                  "Note 1",
                  "Note 2",
                  "Note 3",
                  "Note 4",
                  "Note 5",
                  "Note 6",
                  "außerhalb 1–6",
                  "Anteil 5 und 6 in %",
                  "Text nach den Noten",
                  "Fehler"};

TEST_F(CsvOutput, ASpreadsheetReadsBackEveryFieldAndTheFailures) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    const std::string awkward = "8b; \"Mathe\" ";  // a semicolon, quotes, a trailing blank
    const std::string lineBreak = "zeile\numbruch.txt";
    write(awkward, "12\n1 2 2 3 3 3 4 4 5 5 4.5 6\n");
    write(lineBreak, "1 2");
    write("kurz.txt", "4\n2 3\n");
    write(" klasse.txt", "3\n2.5 1 4\n");

    const RunResult result =
        runExecutable({"--csv", awkward, "fehlt.txt", lineBreak, "kurz.txt", " klasse.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    const std::vector<Row> expected{
        kHeader,
        {awkward, "12", "3,5", "1,4", "1", "2", "3", "2", "3", "1", "0", "33,3", "", ""},
        {"fehlt.txt", "", "", "", "", "", "", "", "", "", "", "", "", "'fehlt.txt' gibt es nicht"},
        {lineBreak, "1", "2", "0", "0", "1", "0", "0", "0", "0", "0", "0,0", "", ""},
        {"kurz.txt", "", "", "", "", "", "", "", "", "", "", "", "",
         "'kurz.txt' enthält nur 2 von 4 Noten"},
        {" klasse.txt", "3", "2,5", "1,2", "1", "0", "1", "1", "0", "0", "0", "0,0", "", ""},
    };
    EXPECT_EQ(readBackWithPython(), expected);

    // The bytes: the byte-order mark, then records ended by CRLF; a line break inside a
    // quoted name stays as it is.
    const std::string& raw = result.out;
    EXPECT_EQ(raw.substr(0, raw.find("\r\n") + 2),
              "\xEF\xBB\xBF"
              "Datei;Anzahl;Mittelwert;Abweichung;Note 1;Note 2;Note 3;Note 4;Note 5;Note 6;"
              "außerhalb 1–6;Anteil 5 und 6 in %;Text nach den Noten;Fehler\r\n");
    EXPECT_NE(raw.find("\r\n\"8b; \"\"Mathe\"\" \";12;3,5;1,4;1;2;3;2;3;1;0;33,3;;\r\n"),
              std::string::npos);
    EXPECT_NE(raw.find("\r\n\"zeile\numbruch.txt\";1;"), std::string::npos);
    EXPECT_TRUE(raw.ends_with("\r\n\" klasse.txt\";3;2,5;1,2;1;0;1;1;0;0;0;0,0;;\r\n"));
}

// Two Latin-1 names that differ in one byte keep their bytes, so that they stay apart and
// name their files; the spreadsheet's reading of the rest is not disturbed.
TEST_F(CsvOutput, NamesThatAreNotUtf8KeepTheirBytes) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    write("M\xFCller.txt", "3\n2.5 1 4\n");
    write("M\xF6ller.txt", "2\n1 6\n");
    const RunResult result =
        runExecutable({"--csv", "M\xFCller.txt", "M\xF6ller.txt", "=M\xE4ller"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    const std::vector<Row> expected{
        kHeader,
        {"M\xFCller.txt", "3", "2,5", "1,2", "1", "0", "1", "1", "0", "0", "0", "0,0", "", ""},
        {"M\xF6ller.txt", "2", "3,5", "2,5", "1", "0", "0", "0", "0", "1", "0", "50,0", "", ""},
        {"'=M\xE4ller", "", "", "", "", "", "", "", "", "", "", "", "",
         "'=M\xE4ller' gibt es nicht"},
    };
    EXPECT_EQ(readBackWithPython(true), expected);
    EXPECT_NE(result.out.find("\r\nM\xFCller.txt;3;2,5;1,2;1;0;1;1;0;0;0;0,0;;\r\n"),
              std::string::npos);
}

TEST_F(CsvOutput, GradesOutsideOneToSixHaveTheirOwnColumn) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    // 0.2, 7 and 25 count under no grade column; 6.4 still counts as a 6.
    write("tippfehler.txt", "6\n1 0.2 7 25 2 6.4\n");
    const RunResult result = runExecutable({"--csv", "tippfehler.txt"});
    EXPECT_EQ(result.status, 0);
    const std::vector<Row> rows = readBackWithPython();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (Row{"tippfehler.txt", "6", "6,9", "8,4", "1", "1", "0", "0", "0", "1", "3",
                            "16,7", "", ""}));
}

TEST_F(CsvOutput, NamesThatLookLikeFormulasStayTextAndNumbersStayBare) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    // Each leading character a spreadsheet reads as the start of a formula, in a name that
    // evaluates (with negative grades, so the numbers begin with "-" too) and in one that fails.
    const std::vector<std::string> names{"=2+3", "+2", "-2", "@SUMME(A1)", "\t=1+1", "\r=1+1"};
    std::vector<std::string> arguments{"--csv", "--"};
    for (const std::string& name : names) {
        write(name, "2\n-1 -2\n");
        arguments.push_back(name);
        arguments.push_back(name + "-fehlt");
    }
    const RunResult result = runExecutable(arguments);
    EXPECT_EQ(result.status, 1);
    const std::vector<Row> rows = readBackWithPython();
    ASSERT_EQ(rows.size(), 1 + 2 * names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        EXPECT_EQ(rows[1 + 2 * i], (Row{"'" + name, "2", "-1,5", "0,5", "0", "0", "0", "0", "0",
                                        "0", "2", "0,0", "", ""}))
            << name;
        const std::string missing = name + "-fehlt";
        EXPECT_EQ(rows[2 + 2 * i], (Row{"'" + missing, "", "", "", "", "", "", "", "", "", "", "",
                                        "", "'" + missing + "' gibt es nicht"}))
            << name;
    }
    // The negative mean is written as a bare number, where a spreadsheet takes it as one.
    EXPECT_NE(result.out.find("'=2+3;2;-1,5;0,5;0;0;0;0;0;0;2;0,0;;\r\n"), std::string::npos);
}

TEST_F(CsvOutput, ExitStatusesAsForTheOtherFormats) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    write("klasse.txt", "3\n2.5 1 4\n");
    EXPECT_EQ(runExecutable({"--csv", "klasse.txt"}).status, 0);
    EXPECT_EQ(readBackWithPython(), (std::vector<Row>{kHeader,
                                                      {"klasse.txt", "3", "2,5", "1,2", "1", "0",
                                                       "1", "1", "0", "0", "0", "0,0", "", ""}}));

    EXPECT_EQ(runExecutable({"--csv", "fehlt.txt"}).status, 1);
    EXPECT_EQ(readBackWithPython().size(), 2u);

    RunResult usage;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--csv", "--json", "klasse.txt"}, {"--csv"}}) {
        usage = runExecutable(arguments);
        EXPECT_EQ(usage.status, 2);
        EXPECT_EQ(usage.out, "");
    }
    EXPECT_NE(usage.err.find("notenstatistik-cli: keine Datei angegeben\n"), std::string::npos);
    const RunResult both = runExecutable({"--json", "--csv", "klasse.txt"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err.rfind("notenstatistik-cli: --json und --csv schließen einander aus\n", 0),
              0u);
}

}  // namespace
}  // namespace noten
