// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running the command-line evaluator from the CLI tests: in this process through runCli, or
// as the built executable through the shell.

#include <filesystem>
#include <string>
#include <vector>

// runExecutable goes through a POSIX shell with a clean environment. On Windows the tests that
// use it report themselves skipped: there scripts/windows/compare-cli.sh checks the executable
// byte for byte against the Linux one instead. (Use in a test body; needs <gtest/gtest.h>.)
#ifdef _WIN32
#define NOTEN_SKIP_WITHOUT_POSIX_SHELL()                                     \
    GTEST_SKIP() << "runs the executable through a POSIX shell; on Windows " \
                    "scripts/windows/compare-cli.sh compares the executable with Linux"
#else
#define NOTEN_SKIP_WITHOUT_POSIX_SHELL() static_cast<void>(0)
#endif

namespace noten::test {

// What one run gave: the exit status (-1 when the program did not exit normally) and what it
// wrote to standard output and standard error.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// `text` as one word for the shell.
std::string shellQuoted(const std::string& text);

// The whole content of the file at `path`, byte for byte; empty when it cannot be read.
std::string readWhole(const std::filesystem::path& path);

// The exit status in what std::system returned; -1 when the program did not exit normally.
int exitStatus(int systemStatus);

// runCli in this process, with `input` as standard input and both outputs in memory.
RunResult runCliWithInput(const std::vector<std::string>& arguments, const std::string& input,
                          char separator);

// runCliWithInput with `folder` as the working directory for the run, so that file names in
// the output are as short as typed.
RunResult runCliIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                   const std::string& input, char separator);

// The built executable in `folder` (its working directory), in a clean environment plus
// `environment` (e.g. "LC_ALL=C"), with `input` as standard input. Leaves the input, output
// and errors in the files "eingabe", "ausgabe" and "fehler" of that folder.
RunResult runExecutable(const std::filesystem::path& folder, const std::string& environment,
                        const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace noten::test
