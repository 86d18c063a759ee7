// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/evaluation_result.h"
#include "cli/output_format.h"
#include "cli/standard_streams.h"
#include "cli/typed_entry.h"
#include "cli/wildcard_pattern.h"
#include "commands/file_evaluation.h"
#include "commands/grade_reader.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "core/utf8.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

constexpr int kAllEvaluated = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kOutputFailed = 3;

// The argument that names standard input.
constexpr std::string_view kStandardInputArgument = "-";

constexpr std::string_view kSynopsis =
    "Aufruf: notenstatistik-cli [--json | --csv] DATEI...\n"
    "        notenstatistik-cli [--json | --csv] --eingabe [DATEI...]\n";

constexpr std::string_view kVersion = "notenstatistik-cli " NOTEN_VERSION "\n";

constexpr std::string_view kHelp =
    "Wertet Notendateien oder getippte Noten aus und gibt je Auswertung die Anzahl der Noten,\n"
    "den Mittelwert, die Standardabweichung (beide auf Zehntel abgeschnitten, wie im Fenster),\n"
    "den Notenspiegel der ganzen Noten 1 bis 6 und den Anteil der Noten 5 und 6 aus.\n"
    "\n"
    "Eine Notendatei enthält die Anzahl der Noten (1 bis 1000) und danach so viele Noten,\n"
    "getrennt durch Leerzeichen, Tabulatoren oder Zeilenumbrüche; Dezimaltrennzeichen der\n"
    "Noten ist der Punkt. Sie darf UTF-8 (auch mit BOM) oder ANSI sein, nicht UTF-16.\n"
    "DATEI wird so verwendet, wie sie angegeben ist; \"-\" liest die\n"
    "Standardeingabe (bis zu ihrem Ende, nur an einem Terminal nicht), die in Ausgabe und\n"
    "Meldungen \"Standardeingabe\" heißt. Unter Windows, wo keine Shell * und ? ersetzt,\n"
    "tut es das Programm: DATEI mit * (beliebige Zeichen) oder ? (genau ein Zeichen) steht\n"
    "für die passenden Namen in dem Ordner, den sie nennt (Groß- und Kleinschreibung\n"
    "gleich), nach Namen sortiert; passt keiner, ist das ein Aufruffehler.\n"
    "\n"
    "Optionen:\n"
    "  --eingabe   Noten von der Standardeingabe lesen, eine je Zeile, nach den Regeln von\n"
    "              \"Noten eingeben\" im Fenster: Dezimaltrennzeichen der Spracheinstellung\n"
    "              (deutsch ein Komma), Leerzeichen vor und nach der Zahl erlaubt. Eine leere\n"
    "              Zeile, 0, eine negative Zahl oder das Ende der Eingabe beendet die Eingabe\n"
    "              und ist keine Note; nach 999 Noten endet sie von selbst. Ein Tippfehler\n"
    "              (oder eine Zeile mit mehr als 255 Zeichen) wird auf der\n"
    "              Standardfehlerausgabe gemeldet, die nächste Zeile gilt derselben Note.\n"
    "              Eine Note unter 0,5 oder ab 6,5 zählt mit, aber zu keiner Note 1 bis 6;\n"
    "              ein Hinweis auf der Standardfehlerausgabe macht auf den vermutlichen\n"
    "              Tippfehler aufmerksam (\"Hinweis: 25 liegt außerhalb von 1 bis 6 und zählt\n"
    "              zu keiner Note.\"), und die Eingabe geht weiter.\n"
    "              An einem Terminal wird vor jeder Note gefragt (auf der\n"
    "              Standardfehlerausgabe). Die Auswertung heißt \"Eingabe\" und kommt vor den\n"
    "              Dateien; \"-\" ist dazu nicht erlaubt.\n"
    "  --json      je Auswertung ein JSON-Objekt in einer Zeile, auch für Fehler\n"
    "  --csv       eine Tabelle für die Tabellenkalkulation (UTF-8 mit Byte-Order-Mark,\n"
    "              Felder durch \";\" getrennt, Zeilenende CR LF): eine Kopfzeile, dann je\n"
    "              Auswertung eine Zeile mit Datei, Anzahl, Mittelwert, Abweichung, den\n"
    "              Anzahlen der Noten 1 bis 6, der Zahl der Noten außerhalb von 1 bis 6\n"
    "              (\"außerhalb 1–6\"), dem Anteil der Noten 5 und 6 in %, \"ja\" in der Spalte\n"
    "              \"Text nach den Noten\", wenn weiterer Text nicht ausgewertet wurde, und\n"
    "              einer Fehlerspalte. Ein Dateiname oder eine Meldung, die mit =, +, -, @,\n"
    "              Tabulator oder Wagenrücklauf beginnt, steht mit vorangestelltem ' da,\n"
    "              damit die Tabellenkalkulation sie als Text und nicht als Formel liest;\n"
    "              Zahlen bleiben, wie sie sind. Ein Dateiname, der kein gültiges UTF-8 ist,\n"
    "              steht mit seinen Bytes unverändert da.\n"
    "  -h, --help  diese Hilfe anzeigen (auch /?)\n"
    "  --version   die Version anzeigen\n"
    "  --          alle weiteren Argumente sind Dateinamen\n"
    "\n"
    "Textausgabe je Auswertung (Fehler auf der Standardfehlerausgabe):\n"
    "  mathe.txt: 12 Noten, Mittelwert 3,5, Abweichung 1,4, Verteilung 1:1 2:2 3:3 4:2 5:3 6:1\n"
    "    Note    1  2  3  4  5  6\n"
    "    Anzahl  1  2  3  2  3  1\n"
    "    Anteil der Noten 5 und 6: 33,3 % (4 von 12)\n"
    "Die erste Zeile bleibt, wie sie ist; die weiteren Zeilen beginnen mit zwei Leerzeichen.\n"
    "Der Anteil ist auf eine Nachkommastelle gerundet (ab 5 aufgerundet). Noten unter 0,5 und\n"
    "ab 6,5 zählen zu keiner Note 1 bis 6; gibt es solche, folgt die Zeile\n"
    "\"Außerhalb von 1 bis 6: N Noten\". JSON enthält dazu \"share_5_6\", \"outside_1_6\" und\n"
    "\"ignored_text_after\" (true, wenn nach den angekündigten Noten weiterer Text stand; die\n"
    "Standardfehlerausgabe sagt es dann mit einem Hinweis; null an einem Terminal, auf das\n"
    "nicht gewartet wird). Ist ein Dateiname kein gültiges UTF-8, steht in \"file\" für\n"
    "jedes ungültige Byte U+FFFD, und \"file_bytes\" enthält den ganzen Namen Byte für\n"
    "Byte als Hexadezimalzahl (\"4dfc6c6c65722e747874\").\n"
    "\n"
    "Beispiele:\n"
    "  notenstatistik-cli mathe.txt deutsch.txt\n"
    "  notenstatistik-cli --csv *.txt > schuljahr.csv\n"
    "  notenstatistik-cli klassen\\7?.txt     (Windows)\n"
    "  notenstatistik-cli --eingabe\n"
    "  printf '2,5\\n3\\n0\\n' | LC_ALL=de_DE.UTF-8 notenstatistik-cli --eingabe --json\n"
    "\n"
    "Rückgabewert: 0, wenn alles ausgewertet wurde, 1, wenn mindestens eine Datei nicht\n"
    "ausgewertet werden konnte oder keine Note eingegeben wurde, 2 bei einem Aufruffehler,\n"
    "3, wenn die Ausgabe sich nicht schreiben ließ (etwa bei vollem Datenträger oder\n"
    "geschlossener Ausgabe). Hört ein Leser am Ende einer Pipe auf (etwa head), beendet\n"
    "das Signal SIGPIPE das Programm wie andere Unix-Programme: die Shell meldet dann 141.\n"
    "Nur wer SIGPIPE ignoriert, erhält stattdessen 3.\n";

struct Options {
    bool json = false;
    bool csv = false;
    bool typedEntry = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

// Adds the file `argument` names to `options`, or on Windows, where no shell expands "*" and
// "?", the files its pattern matches. Returns the error text when a pattern matches nothing.
std::string addFiles(const std::string& argument, Options& options) {
    if (!expandsWildcards() || !isWildcardPattern(argument)) {
        options.files.push_back(argument);
        return "";
    }
    const std::vector<std::string> matches =
        wildcardMatches(argument, namesInFolder(folderOfPattern(argument)));
    if (matches.empty()) {
        return "'" + visibleText(argument) + "' passt zu keiner Datei";
    }
    options.files.insert(options.files.end(), matches.begin(), matches.end());
    return "";
}

// Returns the error text of a usage error, or an empty string.
std::string parseArguments(const std::vector<std::string>& arguments, Options& options) {
    bool onlyFiles = false;
    for (const std::string& argument : arguments) {
        if (!onlyFiles && argument == "/?") {
            options.help = true;  // the Windows way to ask for help
        } else if (onlyFiles || argument == kStandardInputArgument || !argument.starts_with('-')) {
            if (std::string problem = addFiles(argument, options); !problem.empty()) {
                return problem;
            }
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--eingabe") {
            options.typedEntry = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            return "unbekannte Option '" + visibleText(argument) + "'";
        }
    }
    if (options.json && options.csv) {
        return "--json und --csv schließen einander aus";
    }
    if (options.typedEntry &&
        std::ranges::find(options.files, kStandardInputArgument) != options.files.end()) {
        return "--eingabe und \"-\" lesen beide die Standardeingabe";
    }
    if (!options.help && !options.version && !options.typedEntry && options.files.empty()) {
        return "keine Datei angegeben";
    }
    return "";
}

// How results and messages name `file`.
std::string shownName(const std::string& file) {
    return file == kStandardInputArgument ? std::string(kStandardInputName) : file;
}

// Evaluates one file as though it were the first evaluation after program start. Sets
// `regularFile`, also when it throws, to whether the data came from a regular file (a file
// that does not open counts as one: nothing waited for it).
void evaluateFile(const std::string& file, std::FILE* standardInput, char decimalSeparator,
                  EvaluationResult& result, bool& regularFile) {
    GradeReader reader;
    regularFile = true;
    if (file == kStandardInputArgument) {
        // Straight from the descriptor where there is one, so that a pipe or a terminal gives
        // what it has; stdio has read nothing of it, since "-" excludes --eingabe.
        if (const FileHandle input = systemFileOf(standardInput); input != kNoFile) {
            reader.attachFile(input, std::string(kStandardInputName));
        } else {
            reader.attach(standardInput, std::string(kStandardInputName));
        }
    } else if (!reader.open(file)) {
        throw EGradeFileError(reader.openFailure());
    }
    regularFile = reader.readsRegularFile();
    GradeStore store;
    result.deviation = evaluateGradeFile(reader, result.statistics, store);
    showResults(result.statistics, store, result.deviation, result.texts, decimalSeparator,
                sourceNameOfFile(shownName(file)));
    result.ignoredTextAfter = reader.textFollows();
}

// Everything runCli does but the final flush; output errors pass through as EOutputError.
int evaluateAll(const std::vector<std::string>& arguments, std::FILE* standardInput, Output& out,
                Output& err, char decimalSeparator) {
    Options options;
    if (const std::string problem = parseArguments(arguments, options); !problem.empty()) {
        err.write("notenstatistik-cli: " + problem + "\n" + std::string(kSynopsis) +
                  "Mehr dazu mit --help.\n");
        return kUsageError;
    }
    if (options.help) {
        out.write(std::string(kSynopsis) + "\n" + std::string(kHelp));
        return kAllEvaluated;
    }
    if (options.version) {
        out.write(kVersion);
        return kAllEvaluated;
    }
    try {
        setupFloatingPointEnvironment();
    } catch (const Exception& error) {
        err.write("notenstatistik-cli: " + error.message() + ".\n");
        return kSomeFailed;
    }

    const OutputFormat format = options.json  ? OutputFormat::kJson
                                : options.csv ? OutputFormat::kCsv
                                              : OutputFormat::kText;
    int status = kAllEvaluated;
    const auto reportFailure = [&](const std::string& name, const Exception& error) {
        status = kSomeFailed;
        if (failuresGoToStandardOutput(format)) {
            out.write(failureOutput(format, name, error));
        } else {
            out.flush();  // keeps the lines of both streams in file order on a terminal
            err.write(failureOutput(format, name, error));
            err.flush();
        }
    };
    out.write(outputHeader(format));
    if (options.typedEntry) {
        try {
            const bool prompt = isTerminal(standardInput);
            if (const std::optional<EvaluationResult> typed =
                    evaluateTypedEntry(standardInput, err, prompt, decimalSeparator)) {
                out.write(resultOutput(format, kTypedEntryName, *typed, decimalSeparator));
            } else {
                status = kSomeFailed;
                out.flush();
                err.write(std::string(kTypedEntryName) + ": keine Note eingegeben\n");
                err.flush();
            }
        } catch (const EOutputError&) {
            throw;
        } catch (const Exception& error) {
            reportFailure(kTypedEntryName, error);
        }
        out.flush();  // the typed grades came from a person or a pipe: answer at once
    }
    for (const std::string& file : options.files) {
        const std::string name = shownName(file);
        EvaluationResult result;
        bool regularFile = true;
        try {
            evaluateFile(file, standardInput, decimalSeparator, result, regularFile);
            out.write(resultOutput(format, name, result, decimalSeparator));
            if (result.ignoredTextAfter.value_or(false)) {
                out.flush();  // keeps the lines of both streams in file order on a terminal
                err.write(ignoredTextNote(name, result.statistics.gradeCount) + "\n");
                err.flush();
            }
        } catch (const EOutputError&) {
            throw;
        } catch (const Exception& error) {
            reportFailure(name, error);
        }
        // Whoever feeds a pipe or types at a terminal gets the answer at once.
        if (!regularFile) {
            out.flush();
        }
    }
    return status;
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, Output& out,
           Output& err, char decimalSeparator) {
    // A message that cannot be written does not stop the results; the exit status tells.
    ContinuingOutput messages(err);
    int status = kAllEvaluated;
    try {
        status = evaluateAll(arguments, standardInput, out, messages, decimalSeparator);
        out.flush();
    } catch (const EOutputError& error) {
        messages.write("notenstatistik-cli: " + visibleText(error.message()) + "\n");
        status = kOutputFailed;
    }
    messages.flush();
    return messages.failed() ? kOutputFailed : status;
}

int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, std::ostream& out,
           std::ostream& err, char decimalSeparator) {
    StreamOutput checkedOut(out, "die Standardausgabe");
    StreamOutput checkedErr(err, "die Standardfehlerausgabe");
    return runCli(arguments, standardInput, checkedOut, checkedErr, decimalSeparator);
}

}  // namespace noten
