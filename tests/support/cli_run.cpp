// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/cli.h"

namespace noten::test {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int exitStatus(int systemStatus) {
    return WIFEXITED(systemStatus) ? WEXITSTATUS(systemStatus) : -1;
}

RunResult runCliWithInput(const std::vector<std::string>& arguments, const std::string& input,
                          char separator) {
    std::string data = input + " ";  // fmemopen needs at least one byte
    std::FILE* in = fmemopen(data.data(), input.size(), "r");
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = runCli(arguments, in, out, err, separator);
    std::fclose(in);
    result.out = out.str();
    result.err = err.str();
    return result;
}

RunResult runExecutable(const std::filesystem::path& folder, const std::string& environment,
                        const std::vector<std::string>& arguments, const std::string& input) {
    std::ofstream(folder / "eingabe", std::ios::binary) << input;
    std::string command = "cd " + shellQuoted(folder.string()) + " && env -i " + environment + " " +
                          shellQuoted(NOTEN_CLI_PATH);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    command += " < eingabe > ausgabe 2> fehler";
    RunResult result;
    result.status = exitStatus(std::system(command.c_str()));
    result.out = readWhole(folder / "ausgabe");
    result.err = readWhole(folder / "fehler");
    return result;
}

}  // namespace noten::test
