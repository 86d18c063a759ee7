// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_run.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cli/cli.h"

namespace noten::test {

// Each embedded quote becomes '\'' (close, escaped quote, reopen), so it's is turned into
// 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Binary mode keeps line endings as the file has them.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int exitStatus(int systemStatus) {
#ifdef _WIN32
    return systemStatus;  // std::system gives the exit code itself
#else
    // A program ended by a signal gives -1, the same value as RunResult's default.
    return WIFEXITED(systemStatus) ? WEXITSTATUS(systemStatus) : -1;
#endif
}

RunResult runCliWithInput(const std::vector<std::string>& arguments, const std::string& input,
                          char separator) {
#ifdef _WIN32
    // Windows has no stream on memory; a temporary file is read like a regular file.
    std::FILE* in = std::tmpfile();
    // After writing, the file is rewound so that runCli reads the input from its start; any
    // failure throws before runCli runs.
    if (in == nullptr || std::fwrite(input.data(), 1, input.size(), in) != input.size() ||
        std::fseek(in, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot write the standard input to a temporary file");
    }
#else
    // A stream on memory, which has no file underneath, read like a pipe.
    std::string data = input + " ";  // fmemopen needs at least one byte
    // The size passed is input.size(), so the extra space is never read. `data` must outlive the
    // stream; it lives until after the fclose below.
    std::FILE* in = fmemopen(data.data(), input.size(), "r");
#endif
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = runCli(arguments, in, out, err, separator);
    // The stream is closed before returning, and on POSIX before `data` goes out of scope.
    std::fclose(in);
    result.out = out.str();
    result.err = err.str();
    return result;
}

RunResult runCliIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   const std::string& input, char separator) {
    // The working directory belongs to the whole process, so it is restored after the run.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const RunResult result = runCliWithInput(arguments, input, separator);
    std::filesystem::current_path(previous);
    return result;
}

RunResult runExecutable(const std::filesystem::path& folder, const std::string& environment,
                        const std::vector<std::string>& arguments, const std::string& input) {
    // The input goes into a file in `folder` because the shell command reads it through a
    // redirection.
    std::ofstream(folder / "eingabe", std::ios::binary) << input;
    // env -i clears the environment, so only the assignments in `environment` reach the program.
    // `environment` is inserted unquoted, so it may hold several words.
    std::string command = "cd " + shellQuoted(folder.string()) + " && env -i " + environment + " " +
                          shellQuoted(NOTEN_CLI_PATH);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    // These redirections are relative names, and they resolve inside `folder` because of the cd.
    command += " < eingabe > ausgabe 2> fehler";
    RunResult result;
    // On POSIX, std::system returns a wait status, which exitStatus turns into the exit code.
    result.status = exitStatus(std::system(command.c_str()));
    result.out = readWhole(folder / "ausgabe");
    result.err = readWhole(folder / "fehler");
    return result;
}

}  // namespace noten::test
