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
        {"a\xff", "a\xEF\xBF\xBD"},  // invalid UTF-8 becomes U+FFFD
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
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
    // reads it (";" between fields). Each field comes back as "<byte length>:<bytes>\n".
    std::vector<Row> readBackWithPython() {
        const std::string script =
            "import csv, sys\n"
            "with open('ausgabe.csv', newline='', encoding='utf-8', errors='strict') as f:\n"
            "    for row in csv.reader(f, delimiter=';', strict=True):\n"
            "        sys.stdout.buffer.write(b'R\\n')\n"
            "        for field in row:\n"
            "            data = field.encode('utf-8')\n"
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
        {awkward, "12", "3,5", "1,4", "1", "2", "3", "2", "3", "1", "33,3", "", ""},
        {"fehlt.txt", "", "", "", "", "", "", "", "", "", "", "", "'fehlt.txt' gibt es nicht"},
        {lineBreak, "1", "2", "0", "0", "1", "0", "0", "0", "0", "0,0", "", ""},
        {"kurz.txt", "", "", "", "", "", "", "", "", "", "", "",
         "'kurz.txt' enthält nur 2 von 4 Noten"},
        {" klasse.txt", "3", "2,5", "1,2", "1", "0", "1", "1", "0", "0", "0,0", "", ""},
    };
    EXPECT_EQ(readBackWithPython(), expected);

    // The bytes: records end with CRLF; a line break inside a quoted name stays as it is.
    const std::string& raw = result.out;
    EXPECT_EQ(raw.substr(0, raw.find("\r\n") + 2),
              "Datei;Anzahl;Mittelwert;Abweichung;Note 1;Note 2;Note 3;Note 4;Note 5;Note 6;"
              "Anteil 5 und 6 in %;Text nach den Noten;Fehler\r\n");
    EXPECT_NE(raw.find("\r\n\"8b; \"\"Mathe\"\" \";12;3,5;1,4;1;2;3;2;3;1;33,3;;\r\n"),
              std::string::npos);
    EXPECT_NE(raw.find("\r\n\"zeile\numbruch.txt\";1;"), std::string::npos);
    EXPECT_TRUE(raw.ends_with("\r\n\" klasse.txt\";3;2,5;1,2;1;0;1;1;0;0;0,0;;\r\n"));
}

TEST_F(CsvOutput, ExitStatusesAsForTheOtherFormats) {
    NOTEN_SKIP_WITHOUT_POSIX_SHELL();
    write("klasse.txt", "3\n2.5 1 4\n");
    EXPECT_EQ(runExecutable({"--csv", "klasse.txt"}).status, 0);
    EXPECT_EQ(readBackWithPython(), (std::vector<Row>{kHeader,
                                                      {"klasse.txt", "3", "2,5", "1,2", "1", "0",
                                                       "1", "1", "0", "0", "0,0", "", ""}}));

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
