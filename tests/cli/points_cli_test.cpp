// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/cli_run.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::RunResult;

// Point files in a folder of their own, the working directory of the runs.
class PointsCli : public ::testing::Test {
protected:
    // Of 60 points, 92 % is 55.2 and 81 % is 48.6, rounded up to the half points 55.5 and 49; 50 %
    // is 30 and 30 % is 18, so 17.5 gets a 6.
    void SetUp() override {
        // Of 60 points with the IHK key: 1, 2 (49 is its limit), 4 (30 is its limit), 6.
        write("klasse.txt", "4\n55.5 49 30 17.5\n");
    }

    void write(const std::string& name, const std::string& content) {
        folder_.write(name, content);
    }

    // `input` feeds standard input; `separator` is the decimal sign of the run, ',' unless a test
    // asks for '.'.
    RunResult run(const std::vector<std::string>& arguments, const std::string& input = "",
                  char separator = ',') {
        return test::runCliIn(folder_.path(), arguments, input, separator);
    }

    test::TemporaryFolder folder_;
};

// The key line for IHK at 60 points without tendencies, as text and CSV both print it.
const std::string kIhk60 = "IHK, max. 60 (1 ab 92 %, 2 ab 81 %, 3 ab 67 %, 4 ab 50 %, 5 ab 30 %)";

TEST_F(PointsCli, TextShowsTheResultsOfTheGradesWithTheKeyAndEachScore) {
    // The same grades written by hand give the same first four lines.
    write("noten.txt", "4\n1 2 4 6\n");
    const RunResult grades = run({"noten.txt"});
    const RunResult points = run({"--punkte", "60", "klasse.txt"});
    EXPECT_EQ(points.status, 0);
    EXPECT_EQ(points.err, "");
    // The grades output begins "noten.txt: "; cutting at the first ':' keeps ": summary..." to
    // append to the other file's name.
    const std::string notenspiegel = grades.out.substr(grades.out.find(':'));
    // Below the summary come the key and a Punkte row over a Note row, each column as wide as its
    // wider cell.
    EXPECT_EQ(points.out, "klasse.txt" + notenspiegel + "  Schlüssel: " + kIhk60 +
                              "\n"
                              "  Punkte  55,5  49  30  17,5\n"
                              "  Note       1   2   4     6\n");

    // Tendencies, with a point as the separator and more than ten scores: rows of ten.
    write("zwoelf.txt", "12\n60 57 56.5 55.5 55 53.5 53 51.5 51 49 48.5 0\n");
    // "--punkte=60" is accepted as well as the value as the next argument.
    const RunResult tendencies = run({"--punkte=60", "--tendenz", "zwoelf.txt"}, "", '.');
    EXPECT_EQ(tendencies.status, 0);
    const std::string rows = tendencies.out.substr(tendencies.out.find("  Schlüssel"));
    // Each grade's band splits in three: in band 2, 49 to 55, 55 and 53.5 give 1.7, 53 and 51.5
    // give 2, 51 and 49 give 2.3; at the top of band 1, 60 and 57 stay 1. After ten scores a
    // second pair of rows starts.
    EXPECT_EQ(rows,
              "  Schlüssel: IHK, max. 60, mit Tendenzen (1 ab 92 %, 2 ab 81 %, 3 ab 67 %, 4 ab "
              "50 %, 5 ab 30 %)\n"
              "  Punkte  60  57  56.5  55.5   55  53.5  53  51.5   51   49\n"
              "  Note     1   1   1.3   1.3  1.7   1.7   2     2  2.3  2.3\n"
              "  Punkte  48.5  0\n"
              "  Note     2.7  6\n");
}

TEST_F(PointsCli, JsonAndCsvCarryTheKeyThePointsAndTheGrades) {
    // 61 lies above the maximum of 60, so this file fails while klasse.txt is still evaluated.
    write("fehler.txt", "2\n12 61\n");
    const RunResult json = run({"--punkte", "60", "--schluessel", "linear", "--tendenz", "--json",
                                "klasse.txt", "fehler.txt"});
    // One failed file makes the status 1; in JSON its error is a line of its own on standard
    // output.
    EXPECT_EQ(json.status, 1);
    // linear 50 %: 1 from 52.5, 2 from 45, 3 from 37.5, 4 from 30, 5 from 15; 55.5 lies in the
    // middle third of 52.5 to 60, 49 in the middle of 45 to 52.5, 30 in the bottom of 30 to
    // 37.5 and 17.5 in the bottom of 15 to 30: mean 12.6 / 4.
    EXPECT_EQ(json.out,
              "{\"file\": \"klasse.txt\", \"count\": 4, \"mean\": 3.15, \"deviation\": 1.724094, "
              "\"mean_text\": \"3,1\", \"deviation_text\": \"1,7\", \"tally\": [1, 1, 0, 1, 1, "
              "0], \"share_5_6\": 25.0, \"outside_1_6\": 0, \"ignored_text_after\": false, "
              "\"key\": {\"name\": \"linear 50 %\", \"max\": 60, \"limits\": [87.5, 75, 62.5, 50, "
              "25], \"tendencies\": true}, \"points\": [55.5, 49, 30, 17.5], \"grades\": [1, 2, "
              "4.3, 5.3]}\n"
              "{\"file\": \"fehler.txt\", \"error\": \"'fehler.txt': Punktzahl 2 ('61') ist "
              "größer als die Höchstpunktzahl 60\"}\n");

    // Without --tendenz the grades are 1, 2, 4 and 6: mean 13/4 = 3.25, deviation root of 14.75/4
    // = 1.92, and one 6 of four gives 25,0 %.
    const RunResult csv = run({"--csv", "--punkte", "60", "klasse.txt", "fehler.txt"});
    EXPECT_EQ(csv.status, 1);
    // CSV starts with the UTF-8 byte order mark, separates by ';' and ends rows with CRLF; the key
    // gets its own column, and a failed file fills only its name and the error column.
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBF"
              "Datei;Anzahl;Mittelwert;Abweichung;Note 1;Note 2;Note 3;Note 4;Note 5;Note 6;"
              "außerhalb 1–6;Anteil 5 und 6 in %;Text nach den Noten;Schlüssel;Fehler\r\n"
              "klasse.txt;4;3,2;1,9;1;1;0;1;0;1;0;25,0;;" +
                  kIhk60 +
                  ";\r\n"
                  "fehler.txt;;;;;;;;;;;;;;'fehler.txt': Punktzahl 2 ('61') ist größer als die "
                  "Höchstpunktzahl 60\r\n");
}

TEST_F(PointsCli, KeyTableInEachFormat) {
    // Five percent limits of the user's own; with no file only the table is printed, with status
    // 0.
    const RunResult text =
        run({"--punkte", "37,5", "--schluessel", "95,80,65,45,20", "--schluessel-tabelle"});
    EXPECT_EQ(text.status, 0);
    // 35.625, 30, 24.375, 16.875 and 7.5 points, each rounded up to the next half point.
    EXPECT_EQ(text.out,
              "Schlüssel: eigene Grenzen, max. 37,5 (1 ab 95 %, 2 ab 80 %, 3 ab 65 %, 4 ab 45 %, "
              "5 ab 20 %)\n"
              "  Note  ab Punkten\n"
              "  1             36\n"
              "  2             30\n"
              "  3           24,5\n"
              "  4             17\n"
              "  5            7,5\n"
              "  6              0\n");
    EXPECT_EQ(text.err, "");

    // Of 1 point only 0, 0.5 and 1 can be scored: 92, 81 and 67 % round up to 1, 50 and 30 % to
    // 0.5, so just three rows remain.
    const RunResult json = run({"--json", "--punkte", "1", "--tendenz", "--schluessel-tabelle"});
    EXPECT_EQ(json.out,
              "{\"key\": {\"name\": \"IHK\", \"max\": 1, \"limits\": [92, 81, 67, 50, 30], "
              "\"tendencies\": true}, \"table\": [{\"grade\": 1, \"from_points\": 1}, "
              "{\"grade\": 4.3, \"from_points\": 0.5}, {\"grade\": 6, \"from_points\": 0}]}\n");

    // "linear:45,5" is a pass mark of 45.5 %: 4 from 27.3, so 27.5 points; 5 from half of it,
    // 13.65, so 14; steps of 13.625 % lead up to 1 from 51.825, so 52.
    const RunResult csv =
        run({"--csv", "--punkte", "60", "--schluessel", "linear:45,5", "--schluessel-tabelle"});
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBFNote;ab Punkten\r\n1;52\r\n2;44\r\n3;36\r\n4;27,5\r\n5;14\r\n6;0\r\n");
}

// Each case is a usage error, whatever the order of options and files: status 2, nothing on
// standard output, and the program name, the message and the usage on standard error.
TEST_F(PointsCli, UsageErrorsOfTheKeyAndItsOptions) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--punkte"}, "--punkte braucht die Höchstpunktzahl"},
        {{"klasse.txt", "--punkte", "60", "--schluessel"},
         "--schluessel braucht einen Schlüssel (ihk, linear, linear:P oder L1,L2,L3,L4,L5)"},
        {{"--schluessel", "ihk", "klasse.txt"}, "--schluessel gilt nur mit --punkte MAX"},
        {{"--tendenz", "klasse.txt"}, "--tendenz gilt nur mit --punkte MAX"},
        {{"--schluessel-tabelle"}, "--schluessel-tabelle gilt nur mit --punkte MAX"},
        {{"--punkte", "60", "--schluessel-tabelle", "klasse.txt"},
         "--schluessel-tabelle zeigt nur den Schlüssel und liest keine Punkte"},
        {{"--punkte", "60", "--schluessel-tabelle", "--eingabe"},
         "--schluessel-tabelle zeigt nur den Schlüssel und liest keine Punkte"},
        {{"--punkte", "60"}, "keine Datei angegeben"},
        {{"--punkte", "0", "klasse.txt"},
         "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: '0')"},
        {{"--punkte", "1000.5", "klasse.txt"},
         "Die Höchstpunktzahl muss zwischen 0,5 und 1000 liegen (angegeben: '1000.5')"},
        {{"--punkte", "60,2", "klasse.txt"},
         "Die Höchstpunktzahl '60,2' ist kein Vielfaches von 0,5"},
        {{"--punkte", "sechzig", "klasse.txt"},
         "Die Höchstpunktzahl 'sechzig' ist keine gültige Zahl"},
        {{"--punkte", "60", "--schluessel", "bayern", "klasse.txt"},
         "unbekannter Schlüssel 'bayern' (ihk, linear, linear:P oder fünf Grenzen "
         "L1,L2,L3,L4,L5)"},
        {{"--punkte", "60", "--schluessel", "90,80,70", "klasse.txt"},
         "Der Schlüssel '90,80,70' nennt 3 Grenzen statt fünf (für die Noten 1 bis 5)"},
        {{"--punkte", "60", "--schluessel", "90,80,70,50,x", "klasse.txt"},
         "'x' ist keine Prozentzahl mit höchstens einer Nachkommastelle"},
        {{"--punkte", "60", "--schluessel", "90,80,70,50,0", "klasse.txt"},
         "Die Grenze der Note 5 muss über 0 % und höchstens bei 100 % liegen (angegeben: 0 %)"},
        {{"--punkte", "60", "--schluessel", "101,80,70,50,30", "klasse.txt"},
         "Die Grenze der Note 1 muss über 0 % und höchstens bei 100 % liegen (angegeben: "
         "101 %)"},
        {{"--punkte", "60", "--schluessel", "90,80,80,50,30", "klasse.txt"},
         "Die Grenzen müssen von Note 1 bis 5 fallen: die Note 3 (80 %) liegt nicht unter der "
         "Note 2 (80 %)"},
        {{"--punkte", "60", "--schluessel", "linear:100", "klasse.txt"},
         "Die Bestehensgrenze muss zwischen 0,2 % und 99,7 % liegen (angegeben: 100 %)"},
    };
    // The maximum must lie from 0.5 to 1000 in half points; own limits must be five, each above 0
    // and at most 100 %, strictly falling; the linear pass mark must lie from 0.2 to 99.7 %.
    for (const auto& c : cases) {
        const RunResult result = run(c.arguments);
        // The message is streamed on failure, naming the case that broke.
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("notenstatistik-cli: " + c.message + "\nAufruf: "))
            << result.err;
    }
}

// Files a to f each fail a different check, with scores counted from 1; g.txt holds its count,
// scores and extra text on one line.
TEST_F(PointsCli, PointFileErrorsNameTheFileAndThePosition) {
    write("a.txt", "3\n1 zwei 3\n");
    write("b.txt", "2\n1 -2\n");
    write("c.txt", "2\n60.5 1\n");
    write("d.txt", "1\n12.25\n");
    write("e.txt", "4\n1 2\n");
    write("f.txt", "0\n");
    write("g.txt", "2 1 2 und mehr\n");
    // Every file is read even after earlier ones fail; each error goes to standard error behind
    // its file's name, and the status is 1.
    const RunResult result =
        run({"--punkte", "60", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "a.txt: 'a.txt': Punktzahl 2 ('zwei') ist keine gültige Zahl\n"
              "b.txt: 'b.txt': Punktzahl 2 ('-2') ist negativ\n"
              "c.txt: 'c.txt': Punktzahl 1 ('60.5') ist größer als die Höchstpunktzahl 60\n"
              "d.txt: 'd.txt': Punktzahl 1 ('12.25') ist kein Vielfaches von 0,5\n"
              "e.txt: 'e.txt' enthält nur 2 von 4 Punktzahlen\n"
              "f.txt: 'f.txt' enthält keine Punktzahlen\n"
              "Hinweis: 'g.txt' enthält nach der 2. Punktzahl weiteren Text, der nicht "
              "ausgewertet wird.\n");
    // The extra text gives only a hint; 1 and 2 of 60 lie below the 5 limit of 18, so both grades
    // are 6.
    EXPECT_TRUE(result.out.starts_with("g.txt: 2 Noten, Mittelwert 6,")) << result.out;
}

TEST_F(PointsCli, TypedScoresEndAtAnEmptyLineAndTypingMistakesAreAskedAgain) {
    // With ',' "55,5" is taken, while "61" is above the maximum and "49.5" no number, both asked
    // again; here 0 is a score, not the end, " 30 " loses its blanks, and the empty line ends, so
    // "17,5" is never read.
    const RunResult typed =
        run({"--punkte", "60", "--json", "--eingabe"}, "55,5\n61\n49.5\n0\n 30 \n\n17,5\n");
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.err,
              "Eingabe: Die Punktzahl '61' ist größer als die Höchstpunktzahl 60.\n"
              "Eingabe: Die Punktzahl '49.5' ist keine gültige Zahl.\n");
    // By the limits of 60 points, 55.5 gives 1, 0 gives 6 and 30 gives 4.
    EXPECT_NE(typed.out.find("\"points\": [55.5, 0, 30], \"grades\": [1, 6, 4]"), std::string::npos)
        << typed.out;
    // Typed scores are reported under the name "Eingabe".
    EXPECT_TRUE(typed.out.starts_with("{\"file\": \"Eingabe\", \"count\": 3,")) << typed.out;

    // An empty first line ends the entry with no score: status 1 and nothing on standard output.
    const RunResult none = run({"--punkte", "60", "--eingabe"}, "\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "Eingabe: keine Punktzahl eingegeben\n");
}

}  // namespace
}  // namespace noten
