// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/output.h"
#include "locale/decimal_separator.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    noten::DescriptorOutput out(STDOUT_FILENO, "die Standardausgabe");
    noten::DescriptorOutput err(STDERR_FILENO, "die Standardfehlerausgabe");
    return noten::runCli(arguments, stdin, out, err, noten::systemDecimalSeparator());
}
