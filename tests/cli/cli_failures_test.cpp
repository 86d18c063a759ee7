// SPDX-License-Identifier: GPL-3.0-or-later
// notenstatistik-cli when output cannot be written, when input comes through a pipe that stays
// open, and when a file cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/output.h"
#include "support/cli_run.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

namespace fs = std::filesystem;
using test::exitStatus;
using test::readWhole;
using test::RunResult;
using test::shellQuoted;

// klasse.txt evaluated under LC_ALL=C.
const std::string kKlasseText =
    "klasse.txt: 3 Noten, Mittelwert 2.5, Abweichung 1.2, Verteilung 1:1 2:0 3:1 4:1 5:0 6:0\n"
    "  Note    1  2  3  4  5  6\n"
    "  Anzahl  1  0  1  1  0  0\n"
    "  Anteil der Noten 5 und 6: 0.0 % (0 von 3)\n";
const std::string kKlasseJson =
    "{\"file\": \"klasse.txt\", \"count\": 3, \"mean\": 2.5, \"deviation\": 1.2247449, "
    "\"mean_text\": \"2.5\", \"deviation_text\": \"1.2\", \"tally\": [1, 0, 1, 1, 0, 0], "
    "\"share_5_6\": 0.0, \"outside_1_6\": 0, \"ignored_text_after\": false}\n";
const std::string kDiskFull =
    "notenstatistik-cli: die Standardausgabe lässt sich nicht schreiben: kein Platz mehr auf dem "
    "Datenträger\n";
const std::string kReaderGone =
    "notenstatistik-cli: die Standardausgabe lässt sich nicht schreiben: der Empfänger liest "
    "nicht mehr\n";

// Ignores SIGPIPE while it lives, so a write to a pipe without reader fails with EPIPE.
class SigpipeIgnored {
public:
    SigpipeIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~SigpipeIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

class CliFailures : public ::testing::Test {
protected:
    void SetUp() override {
        write("klasse.txt", "3\n2.5 1 4\n");
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    void write(const std::string& name, const std::string& content) {
        folder_.write(name, content);
    }

    // runCli in this process writing to the descriptor `outDescriptor`, with standard error
    // kept in memory and an empty standard input.
    RunResult runTo(int outDescriptor, const std::vector<std::string>& arguments) {
        DescriptorOutput out(outDescriptor, "die Standardausgabe");
        StringOutput err;
        std::FILE* emptyInput = std::fopen("/dev/null", "r");
        RunResult result;
        result.status = runCli(arguments, emptyInput, out, err, '.');
        std::fclose(emptyInput);
        result.err = err.text();
        return result;
    }

    // runCli in this process with memory for both outputs.
    RunResult run(const std::vector<std::string>& arguments, char separator = ',') {
        StringOutput out;
        StringOutput err;
        std::FILE* emptyInput = std::fopen("/dev/null", "r");
        RunResult result;
        result.status = runCli(arguments, emptyInput, out, err, separator);
        std::fclose(emptyInput);
        result.out = out.text();
        result.err = err.text();
        return result;
    }

    // The built executable through the shell under LC_ALL=C: the command is `prefix`, the
    // program with its arguments, then `redirections`.
    RunResult runShell(const std::vector<std::string>& arguments, const std::string& redirections,
                       const std::string& prefix = "") {
        std::string command = prefix + "env -i LC_ALL=C " + shellQuoted(NOTEN_CLI_PATH);
        for (const std::string& argument : arguments) {
            command += " " + shellQuoted(argument);
        }
        command += " " + redirections;
        RunResult result;
        result.status = exitStatus(std::system(command.c_str()));
        result.out = readWhole(folder_.path() / "ausgabe");
        result.err = readWhole(folder_.path() / "fehler");
        return result;
    }

    test::TemporaryFolder folder_;
    fs::path previous_;
};

TEST_F(CliFailures, OutputToAFullDeviceIsAFailureWithItsCause) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::vector<std::vector<std::string>> runs = {
        {"klasse.txt"},
        {"--json", "klasse.txt", "fehlt.txt"},
        {"--help"},
        {"--version"},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments.front());
        const RunResult result = runTo(full, arguments);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, kDiskFull);
    }
    ::close(full);
}

TEST_F(CliFailures, AReaderThatGoesAwayWhileSigpipeIsIgnoredIsAFailure) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ::close(ends[0]);
    SigpipeIgnored ignored;
    const RunResult result = runTo(ends[1], {"klasse.txt"});
    ::close(ends[1]);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, kReaderGone);
}

TEST_F(CliFailures, ExecutableNeverExitsZeroAfterLosingOutput) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string redirections;
        std::string err;  // what standard error holds afterwards
    };
    const std::string closed =
        "notenstatistik-cli: die Standardausgabe lässt sich nicht schreiben: sie ist nicht "
        "geöffnet\n";
    const std::vector<Case> cases = {
        {"full", {"--json", "klasse.txt"}, "> /dev/full 2> fehler", kDiskFull},
        {"full, help", {"--help"}, "> /dev/full 2> fehler", kDiskFull},
        {"full, version", {"--version"}, "> /dev/full 2> fehler", kDiskFull},
        {"closed", {"klasse.txt"}, ">&- 2> fehler", closed},
        {"closed, help", {"-h"}, ">&- 2> fehler", closed},
        // Standard error lost as well: nothing can be said, the status still tells.
        {"both full", {"klasse.txt"}, "> /dev/full 2> /dev/full", ""},
        {"error output full", {"klasse.txt", "fehlt.txt"}, "> ausgabe 2> /dev/full", ""},
        {"error output closed", {"fehlt.txt"}, "> ausgabe 2>&-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder_.path() / "fehler");
        const RunResult result = runShell(c.arguments, c.redirections);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, c.err);
    }
    // The results written before standard error failed are there.
    const RunResult partial = runShell({"klasse.txt", "fehlt.txt"}, "> ausgabe 2> /dev/full");
    EXPECT_EQ(partial.out, kKlasseText);
}

// A message that cannot be written does not stop the files after it.
TEST_F(CliFailures, AClosedStandardErrorKeepsTheResultsOfTheOtherFiles) {
    write("zwei.txt", "3\n2.5 1 4\n");
    for (const std::string redirections : {"> ausgabe 2>&-", "> ausgabe 2> /dev/full"}) {
        SCOPED_TRACE(redirections);
        const RunResult result = runShell({"fehlt.txt", "klasse.txt", "zwei.txt"}, redirections);
        EXPECT_EQ(result.status, 3);
        std::string zwei = kKlasseText;
        zwei.replace(0, 6, "zwei");
        EXPECT_EQ(result.out, kKlasseText + zwei);
    }
    // So does the hint on text after the grades, and a typing mistake's message.
    write("lang.txt", "3\n2.5 1 4\n5\n");
    const RunResult hinted = runShell({"lang.txt", "klasse.txt"}, "> ausgabe 2>&-");
    EXPECT_EQ(hinted.status, 3);
    std::string lang = kKlasseText;
    lang.replace(0, 6, "lang");
    EXPECT_EQ(hinted.out, lang + kKlasseText);
    const RunResult typed =
        runShell({"--eingabe", "klasse.txt"}, "> ausgabe 2>&-", "printf 'x\\n2\\n0\\n' | ");
    EXPECT_EQ(typed.status, 3);
    EXPECT_TRUE(typed.out.starts_with("Eingabe: 1 Note, Mittelwert 2,")) << typed.out;
    EXPECT_TRUE(typed.out.ends_with(kKlasseText));
}

// A batch piped into `head -1` by a caller that ignores SIGPIPE: the lines head never read
// are lost, so the run fails. The same batch into a file arrives whole. Without the caller's
// ignoring, SIGPIPE ends the program as it ends other Unix tools: 141 in the shell.
TEST_F(CliFailures, ExecutableBatchIntoAReaderThatStopsEarly) {
    const std::vector<std::string> batch(5000, "klasse.txt");
    const RunResult whole = runShell(batch, "> ausgabe 2> fehler");
    EXPECT_EQ(whole.status, 0);
    std::string expected;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        expected += kKlasseText;
    }
    EXPECT_TRUE(whole.out == expected) << "the batch in a file is incomplete";

    const RunResult cut =
        runShell(batch, "2> fehler; echo $? > status) | head -1 > ausgabe", "(trap '' PIPE; ");
    EXPECT_EQ(readWhole(folder_.path() / "status"), "3\n");
    EXPECT_EQ(cut.out, expected.substr(0, expected.find('\n') + 1));
    EXPECT_EQ(cut.err, kReaderGone);

    const RunResult ended =
        runShell(batch, "2> fehler; echo $? > status) | head -1 > ausgabe", "(");
    EXPECT_EQ(readWhole(folder_.path() / "status"), "141\n");
    EXPECT_EQ(ended.out, expected.substr(0, expected.find('\n') + 1));
    EXPECT_EQ(ended.err, "");
}

// The executable with its standard input and output on pipes of this test.
class RunningCli {
public:
    explicit RunningCli(const std::vector<std::string>& arguments) {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<std::string> words = {NOTEN_CLI_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        char locale[] = "LC_ALL=C";
        char* environment[] = {locale, nullptr};
        const int spawned =
            posix_spawn(&pid_, NOTEN_CLI_PATH, &actions, nullptr, argv.data(), environment);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (spawned != 0) {
            throw std::runtime_error("posix_spawn failed");
        }
    }
    ~RunningCli() {
        closeInput();
        ::close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& text) {
        ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeInput() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }

    // The first line of output; empty when none came within a time far beyond any normal
    // answer (that limit only keeps a faulty program from hanging the test).
    std::string firstLine() {
        std::string line;
        while (line.find('\n') == std::string::npos) {
            pollfd readable{output_, POLLIN, 0};
            if (poll(&readable, 1, 30'000) != 1) {
                return "";
            }
            char buffer[4096];
            const ssize_t count = ::read(output_, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(count));
        }
        return line;
    }

    // The exit status once the program has ended.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

const std::string kPipedJson =
    "{\"file\": \"Standardeingabe\", \"count\": 2, \"mean\": 1.5, \"deviation\": 0.5, "
    "\"mean_text\": \"1.5\", "
    "\"deviation_text\": \"0.5\", \"tally\": [1, 1, 0, 0, 0, 0], \"share_5_6\": 0.0, "
    "\"outside_1_6\": 0, \"ignored_text_after\": false}\n";

// A pipe is heard out, as wc or sort would: the answer comes once its writer has closed it,
// and tells whether text followed the grades.
TEST_F(CliFailures, APipeIsReadToItsEndBeforeItsAnswer) {
    RunningCli cli({"--json", "-"});
    cli.send("2\n1 2\n");
    cli.send("\n\n3\n");
    cli.closeInput();
    std::string withText = kPipedJson;
    withText.replace(withText.find("false}"), 5, "true");
    EXPECT_EQ(cli.firstLine(), withText);
    EXPECT_EQ(cli.wait(), 0);
}

// After standard input the program waits for a writer of a FIFO; what it found in standard
// input is out already.
TEST_F(CliFailures, TheResultOfAPipeIsWrittenBeforeTheNextFileIsRead) {
    ASSERT_EQ(mkfifo((folder_.path() / "fifo").c_str(), 0600), 0);
    RunningCli cli({"--json", "-", (folder_.path() / "fifo").string()});
    cli.send("2\n1 2\n");
    cli.closeInput();
    EXPECT_EQ(cli.firstLine(), kPipedJson) << "the answer waited for the next file";
    const int fifo = ::open((folder_.path() / "fifo").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(::write(fifo, "1 3\n", 4), 4);
    ::close(fifo);
    EXPECT_EQ(cli.wait(), 0);
}

// Text after the announced grades of standard input, named as its errors name it: a pipe is
// read to its end (its writer is heard out, not cut off), a redirected file is read like any
// file, and a terminal is not waited for: no hint there, and JSON says it does not know.
TEST_F(CliFailures, TextAfterTheGradesOfStandardInput) {
    const std::string hint =
        "Hinweis: 'Standardeingabe' enthält nach der 3. Note weiteren Text, der nicht "
        "ausgewertet wird.\n";
    std::string json = kKlasseJson;
    json.replace(json.find("klasse.txt"), 10, "Standardeingabe");
    std::string jsonWithText = json;
    jsonWithText.replace(jsonWithText.find("false}"), 5, "true");

    // Two megabytes after the grades; the writer's status tells whether it was cut off.
    const RunResult piped =
        runShell({"--json", "-"}, "> ausgabe 2> fehler",
                 "(printf '3\\n2.5 1 4\\n'; head -c 2000000 /dev/zero | tr '\\0' x; "
                 "echo $? > schreiber) | ");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, jsonWithText);
    EXPECT_EQ(piped.err, hint);
    EXPECT_EQ(readWhole(folder_.path() / "schreiber"), "0\n");
    const RunResult pipedBlank =
        runShell({"--json", "-"}, "> ausgabe 2> fehler", "printf '3\\n2.5 1 4\\n \\n\\t' | ");
    EXPECT_EQ(pipedBlank.out, json);
    EXPECT_EQ(pipedBlank.err, "");

    write("mehr", "3\n2.5 1 4\n5\n");
    const RunResult redirected = runShell({"-"}, "< mehr > ausgabe 2> fehler");
    std::string text = kKlasseText;
    text.replace(0, 10, "Standardeingabe");
    EXPECT_EQ(redirected.out, text);
    EXPECT_EQ(redirected.err, hint);
    EXPECT_EQ(runShell({"--json", "-"}, "< mehr > ausgabe 2> fehler").out, jsonWithText);

    // A terminal: the grades and more text on the last line, which nothing waits for.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int typing = ::open(ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(typing, 0);
    const std::string typed = "3\n2.5 1 4 5\n";
    ASSERT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, typing, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "ausgabe",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "fehler",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words = {NOTEN_CLI_PATH, "--json", "-"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    char* environment[] = {locale, nullptr};
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, NOTEN_CLI_PATH, &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    // It has to end without an end of input, which the terminal never gives; the limit, far
    // beyond any normal run, only keeps a faulty program from hanging the test.
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 3000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program waited for the terminal";
            break;
        }
        usleep(10'000);
    }
    ::close(typing);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string unknown = json;
    unknown.replace(unknown.find("false}"), 5, "null");
    EXPECT_EQ(readWhole(folder_.path() / "ausgabe"), unknown);
    EXPECT_EQ(readWhole(folder_.path() / "fehler"), "");
}

TEST_F(CliFailures, EachUnreadableFileSaysWhy) {
    fs::create_directory(folder_.path() / "ordner");
    fs::create_symlink("schleife-b", folder_.path() / "schleife-a");
    fs::create_symlink("schleife-a", folder_.path() / "schleife-b");
    const std::string tooLong(300, 'x');
    const RunResult result =
        run({"fehlt.txt", "ordner", tooLong, "schleife-a", "klasse.txt/x", "/proc/self/mem"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "fehlt.txt: 'fehlt.txt' gibt es nicht\n"
              "ordner: 'ordner' ist ein Verzeichnis\n" +
                  tooLong + ": der Name '" + tooLong +
                  "' ist zu lang\n"
                  "schleife-a: 'schleife-a' enthält zu viele symbolische Verweise\n"
                  "klasse.txt/x: 'klasse.txt/x' gibt es nicht (ein Teil des Pfades "
                  "ist kein Verzeichnis)\n"
                  "/proc/self/mem: '/proc/self/mem' lässt sich nicht lesen: "
                  "Ein-/Ausgabefehler\n");

    const RunResult json = run({"--json", "ordner", "klasse.txt"}, '.');
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "{\"file\": \"ordner\", \"error\": \"'ordner' ist ein Verzeichnis\"}\n" +
                            kKlasseJson);
    EXPECT_EQ(json.err, "");
}

TEST_F(CliFailures, AFileWithoutReadPermissionSaysSo) {
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    write("gesperrt.txt", "1 2");
    fs::permissions(folder_.path() / "gesperrt.txt", fs::perms::none);
    // Root may read every file, so the run is made by an ordinary user in a child process.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                std::_Exit(2);
            }
            const RunResult result = run({"gesperrt.txt"});
            std::fprintf(stderr, "%s", result.err.c_str());
            std::_Exit(result.status);
        },
        testing::ExitedWithCode(1),
        "^gesperrt.txt: 'gesperrt.txt' darf nicht gelesen werden \\(keine Berechtigung\\)\n$");
}

}  // namespace
}  // namespace noten
