// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/evaluation_result.h"
#include "cli/key_option.h"
#include "cli/output_format.h"
#include "cli/standard_streams.h"
#include "cli/typed_entry.h"
#include "cli/typed_scores.h"
#include "cli/wildcard_pattern.h"
#include "commands/file_evaluation.h"
#include "commands/grade_reader.h"
#include "commands/points_evaluation.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "core/utf8.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

// The process exit statuses, in the order the help text lists them; runCli replaces whatever
// evaluateAll returns with kOutputFailed once a write to either stream has failed.
constexpr int kAllEvaluated = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kOutputFailed = 3;

// The argument that names standard input.
constexpr std::string_view kStandardInputArgument = "-";

// Printed on standard error after every usage error, followed by a pointer to --help, and on
// standard output at the head of the help text; each line is one call form that parseArguments
// accepts.
constexpr std::string_view kSynopsis =
    "Aufruf: notenstatistik-cli [--json | --csv] DATEI...\n"
    "        notenstatistik-cli [--json | --csv] --eingabe [DATEI...]\n"
    "        notenstatistik-cli [--json | --csv] --punkte MAX [--schluessel S] [--tendenz]\n"
    "                           [--eingabe] [DATEI...]\n"
    "        notenstatistik-cli [--json | --csv] --punkte MAX [--schluessel S] [--tendenz]\n"
    "                           --schluessel-tabelle\n";

// NOTEN_VERSION has to expand to a string literal, since it is joined to the neighbouring literals
// at compile time.
constexpr std::string_view kVersion = "notenstatistik-cli " NOTEN_VERSION "\n";

// Written after the synopsis and a blank line for --help, -h or /?; the exit statuses it lists are
// the four constants above, and its option list has to stay in step with parseArguments and the
// checks after its loop.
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
    "  --punkte MAX\n"
    "              Punktedateien statt Notendateien auswerten: je Datei die Anzahl (1 bis\n"
    "              1000), dann so viele Punktzahlen wie in einer Notendatei, jede von 0 bis MAX\n"
    "              in Schritten von 0,5, mit Dezimalpunkt. Ein Notenschlüssel macht aus jeder\n"
    "              Punktzahl eine Note (\"1\", \"1.3\", ...), und diese Noten werden genau so\n"
    "              ausgewertet wie eine Notendatei mit denselben Noten. MAX ist die\n"
    "              Höchstpunktzahl, 0,5 bis 1000 (Punkt oder Komma). Mit --eingabe werden\n"
    "              Punktzahlen getippt, eine je Zeile (Dezimaltrennzeichen der\n"
    "              Spracheinstellung); eine leere Zeile oder das Ende der Eingabe beendet sie.\n"
    "              Die Ausgabe zeigt zusätzlich den Schlüssel und jede Punktzahl mit ihrer\n"
    "              Note; JSON enthält dazu \"key\", \"points\" und \"grades\", CSV die\n"
    "              Spalte \"Schlüssel\".\n"
    "  --schluessel S\n"
    "              der Notenschlüssel: die Note g (1 bis 5) gibt es ab dem Anteil von MAX,\n"
    "              den ihre Grenze nennt, darunter eine 6 (genau gerechnet, ohne Rundung).\n"
    "              ihk (Vorgabe): 92, 81, 67, 50, 30 %. linear oder linear:P: 4 ab der\n"
    "              Bestehensgrenze P (Vorgabe 50 %), 1 bis 3 in gleichen Stufen bis 100 %, 5\n"
    "              ab P/2 (P = 50: 87,5, 75, 62,5, 50, 25 %; eine Grenze zwischen zwei\n"
    "              Zehnteln wird aufgerundet). L1,L2,L3,L4,L5: eigene Grenzen in % für die\n"
    "              Noten 1 bis 5, fallend, mit höchstens einer Nachkommastelle nach Punkt.\n"
    "  --tendenz   Noten mit Tendenz: jede Note teilt ihren Punktebereich in drei gleiche\n"
    "              Teile, oben g+ (geschrieben g-0.3: 1.7 für 2+), in der Mitte g, unten g-\n"
    "              (g+0.3: 2.3); 1+ zählt als 1, die 6 hat keine Tendenz.\n"
    "  --schluessel-tabelle\n"
    "              nur die Schlüsseltabelle ausgeben: je Note die niedrigste Punktzahl, die\n"
    "              sie erreicht; liest keine Datei.\n"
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
    "  notenstatistik-cli --punkte 60 --schluessel linear:40 --tendenz klasse7b.txt\n"
    "  notenstatistik-cli --punkte 37.5 --schluessel-tabelle\n"
    "  printf '2,5\\n3\\n0\\n' | LC_ALL=de_DE.UTF-8 notenstatistik-cli --eingabe --json\n"
    "\n"
    "Punkte (--punkte 60) erscheinen unter dem Notenspiegel so:\n"
    "    Schlüssel: IHK, max. 60 (1 ab 92 %, 2 ab 81 %, 3 ab 67 %, 4 ab 50 %, 5 ab 30 %)\n"
    "    Punkte  55,5  49  30\n"
    "    Note       1   2   4\n"
    "\n"
    "Rückgabewert: 0, wenn alles ausgewertet wurde, 1, wenn mindestens eine Datei nicht\n"
    "ausgewertet werden konnte oder keine Note eingegeben wurde, 2 bei einem Aufruffehler\n"
    "(auch einer Höchstpunktzahl oder Grenze außerhalb des Erlaubten),\n"
    "3, wenn die Ausgabe sich nicht schreiben ließ (etwa bei vollem Datenträger oder\n"
    "geschlossener Ausgabe). Hört ein Leser am Ende einer Pipe auf (etwa head), beendet\n"
    "das Signal SIGPIPE das Programm wie andere Unix-Programme: die Shell meldet dann 141.\n"
    "Nur wer SIGPIPE ignoriert, erhält stattdessen 3.\n";

// Filled by parseArguments in one pass over the arguments; the rules that tie options together
// (json against csv, the key options needing --punkte) are checked only after the pass, so the
// position of these options on the command line does not matter.
struct Options {
    bool json = false;
    bool csv = false;
    bool typedEntry = false;
    bool help = false;
    bool version = false;
    // In command line order, a wildcard argument's matches taking its place; "-" stays as given
    // and is mapped to standard input only when the file is evaluated.
    std::vector<std::string> files;
    // Scores through a key: --punkte MAX [--schluessel KEY] [--tendenz] [--schluessel-tabelle].
    std::optional<std::string> maximum;
    // Both maximum and key hold the raw text; keyOfOptions turns them into a GradingKey in
    // evaluateAll, where a bad value becomes a usage error.
    std::optional<std::string> key;
    bool tendencies = false;
    bool keyTable = false;
};

// The value of an option that takes one, as "--punkte 60" or "--punkte=60": sets `value` and
// returns true when `arguments[at]` is `option`, advancing `at` past a separate value. Returns
// the error text in `problem` when the value is missing: "`option` braucht `what`".
bool takeValue(const std::vector<std::string>& arguments, std::size_t& at, std::string_view option,
               std::string_view what, std::optional<std::string>& value, std::string& problem) {
    const std::string& argument = arguments[at];
    // Traced for option "--punkte": "--punkte=60" gives "60" without moving `at`; "--punkte 60"
    // takes the next argument and moves `at` onto it, so the caller's loop skips it;
    // "--schluessel-tabelle" begins with "--schluessel" but continues with '-', not '=', so it is
    // not taken and reaches its own branch.
    if (argument.starts_with(option) && argument.size() > option.size() &&
        argument[option.size()] == '=') {
        value = argument.substr(option.size() + 1);
        return true;
    }
    if (argument != option) {
        return false;
    }
    // The option was recognised, so true is returned with `problem` set; the caller then stops
    // instead of reporting an unknown option.
    if (at + 1 == arguments.size()) {
        problem = std::string(option) + " braucht " + std::string(what);
        return true;
    }
    // The next argument is taken whatever it looks like, so "--punkte --csv" makes "--csv" the
    // maximum.
    value = arguments[++at];
    return true;
}

// Adds the file `argument` names to `options`, or on Windows, where no shell expands "*" and
// "?", the files its pattern matches. Returns the error text when a pattern matches nothing.
std::string addFiles(const std::string& argument, Options& options) {
    // Where wildcards are not expanded here, or for a name without * or ?, the argument is kept
    // exactly as typed, "-" included.
    if (!expandsWildcards() || !isWildcardPattern(argument)) {
        options.files.push_back(argument);
        return "";
    }
    const std::vector<std::string> matches =
        wildcardMatches(argument, namesInFolder(folderOfPattern(argument)));
    if (matches.empty()) {
        return "'" + visibleText(argument) + "' passt zu keiner Datei";
    }
    // The matches are appended in the order wildcardMatches returns them, right after the files
    // named before the pattern.
    options.files.insert(options.files.end(), matches.begin(), matches.end());
    return "";
}

// Returns the error text of a usage error, or an empty string.
std::string parseArguments(const std::vector<std::string>& arguments, Options& options) {
    // Set by "--": from then on every argument is a file name, even "--json" or "/?".
    bool onlyFiles = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        std::string missingValue;
        // The second takeValue runs only when the first returned false; `missingValue` is fresh
        // for each argument, so when this branch is taken and it stays empty, a value was found.
        if (!onlyFiles && (takeValue(arguments, at, "--punkte", "die Höchstpunktzahl",
                                     options.maximum, missingValue) ||
                           takeValue(arguments, at, "--schluessel",
                                     "einen Schlüssel (ihk, linear, linear:P oder L1,L2,L3,L4,L5)",
                                     options.key, missingValue))) {
            if (!missingValue.empty()) {
                return missingValue;
            }
        } else if (!onlyFiles && argument == "/?") {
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
        } else if (argument == "--tendenz") {
            options.tendencies = true;
        } else if (argument == "--schluessel-tabelle") {
            options.keyTable = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            // The argument passes through visibleText before it enters the message, as every
            // argument echoed in this file does.
            return "unbekannte Option '" + visibleText(argument) + "'";
        }
    }
    // These checks run after the loop, so they see every option whatever its position; the first
    // failing check is the one reported.
    if (options.json && options.csv) {
        return "--json und --csv schließen einander aus";
    }
    // Names the first set of key, tendencies and keyTable in that order: "--tendenz
    // --schluessel-tabelle" without --punkte reports --tendenz.
    if (!options.maximum && (options.key || options.tendencies || options.keyTable)) {
        return std::string(options.key          ? "--schluessel"
                           : options.tendencies ? "--tendenz"
                                                : "--schluessel-tabelle") +
               " gilt nur mit --punkte MAX";
    }
    // With the key table no input is read at all, so typed entry and files are refused rather than
    // ignored.
    if (options.keyTable && (options.typedEntry || !options.files.empty())) {
        return "--schluessel-tabelle zeigt nur den Schlüssel und liest keine Punkte";
    }
    // Both would read standard input, so the pair is a usage error.
    if (options.typedEntry &&
        std::ranges::find(options.files, kStandardInputArgument) != options.files.end()) {
        return "--eingabe und \"-\" lesen beide die Standardeingabe";
    }
    // Help and version need no input, typed entry and the key table need no file; since this check
    // comes last, "--help --json --csv" is still a usage error.
    if (!options.help && !options.version && !options.typedEntry && !options.keyTable &&
        options.files.empty()) {
        return "keine Datei angegeben";
    }
    return "";
}

// How results and messages name `file`.
std::string shownName(const std::string& file) {
    // "-" is shown as kStandardInputName in results and messages; any other name stays as given.
    return file == kStandardInputArgument ? std::string(kStandardInputName) : file;
}

// Evaluates one file as though it were the first evaluation after program start: a grade file,
// or with `key` a point file through it. Sets `regularFile`, also when it throws, to whether
// the data came from a regular file (a file that does not open counts as one: nothing waited
// for it).
void evaluateFile(const std::string& file, std::FILE* standardInput, char decimalSeparator,
                  const std::optional<GradingKey>& key, EvaluationResult& result,
                  bool& regularFile) {
    // A fresh reader and store for each call, so nothing of an earlier file carries into this one.
    GradeReader reader;
    regularFile = true;
    // For "-" nothing is opened, so no open failure can be thrown on this path.
    if (file == kStandardInputArgument) {
        // Straight from the descriptor where there is one, so that a pipe or a terminal gives
        // what it has; stdio has read nothing of it, since "-" excludes --eingabe.
        if (const FileHandle input = systemFileOf(standardInput); input != kNoFile) {
            reader.attachFile(input, std::string(kStandardInputName));
        } else {
            reader.attach(standardInput, std::string(kStandardInputName));
        }
    } else if (!reader.open(file)) {
        // openFailure carries the message that reportFailure later shows under the file's shown
        // name.
        throw EGradeFileError(reader.openFailure());
    }
    // Set only after a successful attach or open, so a failed open leaves the true set above.
    regularFile = reader.readsRegularFile();
    GradeStore store;
    // With a key, the point file is read against the key's maximum in halves, turned into grades
    // and evaluated; the scores are moved into the result only after evaluatePoints has read them.
    if (key) {
        std::vector<int> scores = readPointFile(reader, key->maxHalves());
        result.deviation = evaluatePoints(scores, *key, result.statistics, store);
        result.key = key;
        result.scoreHalves = std::move(scores);
    } else {
        result.deviation = evaluateGradeFile(reader, result.statistics, store);
    }
    // showResults fills result.texts from this file's statistics and store alone, naming the
    // source by its shown name rather than "-".
    showResults(result.statistics, store, result.deviation, result.texts, decimalSeparator,
                sourceNameOfFile(shownName(file)));
    // Asked after all reading is done, so it reflects what followed the announced grades or
    // scores.
    result.ignoredTextAfter = reader.textFollows();
}

// Everything runCli does but the final flush; output errors pass through as EOutputError.
int evaluateAll(const std::vector<std::string>& arguments, std::FILE* standardInput, Output& out,
                Output& err, char decimalSeparator) {
    // The order of steps decides which request wins: usage errors first, then help, then version,
    // and only then is the key built, so "--help --punkte abc" prints help.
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
    // keyOfOptions errors are reported exactly like parse errors, synopsis included, and return
    // kUsageError.
    std::optional<GradingKey> key;
    if (options.maximum) {
        try {
            key = keyOfOptions(*options.maximum, options.key.value_or(""), options.tendencies);
        } catch (const EKeyError& error) {
            err.write("notenstatistik-cli: " + error.message() + "\n" + std::string(kSynopsis) +
                      "Mehr dazu mit --help.\n");
            return kUsageError;
        }
    }
    // Done before the header and before any evaluation; its failure gives status 1, not a usage
    // error, with nothing yet written to standard output.
    try {
        setupFloatingPointEnvironment();
    } catch (const Exception& error) {
        err.write("notenstatistik-cli: " + error.message() + ".\n");
        return kSomeFailed;
    }

    // json and csv cannot both be set here, since parseArguments refused that pair.
    const OutputFormat format = options.json  ? OutputFormat::kJson
                                : options.csv ? OutputFormat::kCsv
                                              : OutputFormat::kText;
    // key holds a value here: parseArguments allows --schluessel-tabelle only with --punkte, and a
    // failed keyOfOptions has already returned.
    if (options.keyTable) {
        out.write(keyTableOutput(format, *key, decimalSeparator));
        return kAllEvaluated;
    }
    int status = kAllEvaluated;
    // Fixed before the header is written and used for it and for failure rows on standard output.
    const bool keyColumn = key.has_value();
    // Any failure makes the status 1 but lets the remaining evaluations run; where the format
    // sends failures to standard output they become a row or object there, otherwise a message on
    // standard error between flushes of both streams.
    const auto reportFailure = [&](const std::string& name, const Exception& error) {
        status = kSomeFailed;
        if (failuresGoToStandardOutput(format)) {
            out.write(failureOutput(format, name, error, keyColumn));
        } else {
            out.flush();  // keeps the lines of both streams in file order on a terminal
            err.write(failureOutput(format, name, error));
            err.flush();
        }
    };
    // Written before typed entry and the files, even when every evaluation later fails.
    out.write(outputHeader(format, keyColumn));
    if (options.typedEntry) {
        try {
            // Prompts only at a terminal, so piped input produces no prompt text on standard
            // error.
            const bool prompt = isTerminal(standardInput);
            // An empty optional means nothing was entered: status 1 and a message, with no result
            // row.
            if (const std::optional<EvaluationResult> typed =
                    key ? evaluateTypedScores(standardInput, err, prompt, decimalSeparator, *key)
                        : evaluateTypedEntry(standardInput, err, prompt, decimalSeparator)) {
                out.write(resultOutput(format, kTypedEntryName, *typed, decimalSeparator));
            } else {
                status = kSomeFailed;
                out.flush();
                err.write(std::string(kTypedEntryName) +
                          (key ? ": keine Punktzahl eingegeben\n" : ": keine Note eingegeben\n"));
                err.flush();
            }
        } catch (const EOutputError&) {
            // Caught ahead of Exception and thrown on, so a failed write ends the whole run with
            // kOutputFailed in runCli instead of counting as a failed evaluation.
            throw;
        } catch (const Exception& error) {
            reportFailure(kTypedEntryName, error);
        }
        out.flush();  // the typed grades came from a person or a pipe: answer at once
    }
    // Files are evaluated in the order parseArguments stored them; one failing file sets status 1
    // and the loop goes on with the next.
    for (const std::string& file : options.files) {
        const std::string name = shownName(file);
        EvaluationResult result;
        // Starts true and is set by evaluateFile even when it throws, so the flush below also
        // follows a failed non-regular input.
        bool regularFile = true;
        try {
            evaluateFile(file, standardInput, decimalSeparator, key, result, regularFile);
            out.write(resultOutput(format, name, result, decimalSeparator));
            // An empty optional counts as no extra text here.
            if (result.ignoredTextAfter.value_or(false)) {
                out.flush();  // keeps the lines of both streams in file order on a terminal
                // The note gives the number of grades that were evaluated, with a wording of its
                // own for point files.
                err.write((key ? ignoredTextAfterScoresNote(name, result.statistics.gradeCount)
                               : ignoredTextNote(name, result.statistics.gradeCount)) +
                          "\n");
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
    // kSomeFailed if typed entry or any file failed, otherwise kAllEvaluated.
    return status;
}

}  // namespace

// The final out.flush is inside the try, so a failure to flush buffered results also ends in
// kOutputFailed with a message.
int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, Output& out,
           Output& err, char decimalSeparator) {
    // A message that cannot be written does not stop the results; the exit status tells.
    ContinuingOutput messages(err);
    int status = kAllEvaluated;
    try {
        status = evaluateAll(arguments, standardInput, out, messages, decimalSeparator);
        out.flush();
    } catch (const EOutputError& error) {
        // The error's text goes to standard error like the other messages, and the run returns 3.
        messages.write("notenstatistik-cli: " + visibleText(error.message()) + "\n");
        status = kOutputFailed;
    }
    messages.flush();
    // A failed message write anywhere in the run turns any status, 0 included, into kOutputFailed.
    return messages.failed() ? kOutputFailed : status;
}

// Wraps the two streams with the names that output errors use to say which one failed, then runs
// as above.
int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, std::ostream& out,
           std::ostream& err, char decimalSeparator) {
    StreamOutput checkedOut(out, "die Standardausgabe");
    StreamOutput checkedErr(err, "die Standardfehlerausgabe");
    return runCli(arguments, standardInput, checkedOut, checkedErr, decimalSeparator);
}

}  // namespace noten
