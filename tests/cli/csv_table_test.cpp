// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace noten {
namespace {

namespace fs = std::filesystem;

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
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "csv-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

    // Runs the executable under a German locale in the test's folder; returns its exit status
    // and leaves its output in "ausgabe.csv" and its errors in "fehler".
    int runExecutable(const std::vector<std::string>& arguments) {
        std::string command =
            "cd '" + folder_.string() + "' && env -i LC_ALL=de_DE.UTF-8 '" NOTEN_CLI_PATH "'";
        for (const std::string& argument : arguments) {
            command += " '";
            for (const char c : argument) {
                command += c == '\'' ? std::string("'\\''") : std::string(1, c);
            }
            command += "'";
        }
        command += " < /dev/null > ausgabe.csv 2> fehler";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string readFile(const std::string& name) {
        std::ostringstream text;
        text << std::ifstream(folder_ / name, std::ios::binary).rdbuf();
        return text.str();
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
        const std::string command =
            "cd '" + folder_.string() + "' && python3 lesen.py > zeilen 2> python-fehler";
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile("python-fehler");
        const std::string parsed = readFile("zeilen");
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

    fs::path folder_;
};

const Row kHeader{
    "Datei",  "Anzahl", "Mittelwert", "Abweichung",          "Note 1", "Note 2", "Note 3",
    "Note 4", "Note 5", "Note 6",     "Anteil 5 und 6 in %", "Fehler"};

TEST_F(CsvOutput, ASpreadsheetReadsBackEveryFieldAndTheFailures) {
    const std::string awkward = "8b; \"Mathe\" ";  // a semicolon, quotes, a trailing blank
    const std::string lineBreak = "zeile\numbruch.txt";
    write(awkward, "12\n1 2 2 3 3 3 4 4 5 5 4.5 6\n");
    write(lineBreak, "1 2");
    write("kurz.txt", "4\n2 3\n");
    write(" klasse.txt", "3\n2.5 1 4\n");

    const int status =
        runExecutable({"--csv", awkward, "fehlt.txt", lineBreak, "kurz.txt", " klasse.txt"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readFile("fehler"), "");
    const std::vector<Row> expected{
        kHeader,
        {awkward, "12", "3,5", "1,4", "1", "2", "3", "2", "3", "1", "33,3", ""},
        {"fehlt.txt", "", "", "", "", "", "", "", "", "", "",
         "'fehlt.txt' gibt es nicht"},
        {lineBreak, "1", "2", "0", "0", "1", "0", "0", "0", "0", "0,0", ""},
        {"kurz.txt", "", "", "", "", "", "", "", "", "", "",
         "'kurz.txt' enthält nur 2 von 4 Noten"},
        {" klasse.txt", "3", "2,5", "1,2", "1", "0", "1", "1", "0", "0", "0,0", ""},
    };
    EXPECT_EQ(readBackWithPython(), expected);

    // The bytes: records end with CRLF; a line break inside a quoted name stays as it is.
    const std::string raw = readFile("ausgabe.csv");
    EXPECT_EQ(raw.substr(0, raw.find("\r\n") + 2),
              "Datei;Anzahl;Mittelwert;Abweichung;Note 1;Note 2;Note 3;Note 4;Note 5;Note 6;"
              "Anteil 5 und 6 in %;Fehler\r\n");
    EXPECT_NE(raw.find("\r\n\"8b; \"\"Mathe\"\" \";12;3,5;1,4;1;2;3;2;3;1;33,3;\r\n"),
              std::string::npos);
    EXPECT_NE(raw.find("\r\n\"zeile\numbruch.txt\";1;"), std::string::npos);
    EXPECT_TRUE(raw.ends_with("\r\n\" klasse.txt\";3;2,5;1,2;1;0;1;1;0;0;0,0;\r\n"));
}

TEST_F(CsvOutput, ExitStatusesAsForTheOtherFormats) {
    write("klasse.txt", "3\n2.5 1 4\n");
    EXPECT_EQ(runExecutable({"--csv", "klasse.txt"}), 0);
    EXPECT_EQ(
        readBackWithPython(),
        (std::vector<Row>{
            kHeader, {"klasse.txt", "3", "2,5", "1,2", "1", "0", "1", "1", "0", "0", "0,0", ""}}));

    EXPECT_EQ(runExecutable({"--csv", "fehlt.txt"}), 1);
    EXPECT_EQ(readBackWithPython().size(), 2u);

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--csv", "--json", "klasse.txt"}, {"--csv"}}) {
        EXPECT_EQ(runExecutable(arguments), 2);
        EXPECT_EQ(readFile("ausgabe.csv"), "");
    }
    EXPECT_NE(readFile("fehler").find("notenstatistik-cli: keine Datei angegeben\n"),
              std::string::npos);
    EXPECT_EQ(runExecutable({"--json", "--csv", "klasse.txt"}), 2);
    EXPECT_EQ(readFile("fehler").rfind("notenstatistik-cli: --json und --csv schließen einander "
                                       "aus\n",
                                       0),
              0u);
}

}  // namespace
}  // namespace noten
