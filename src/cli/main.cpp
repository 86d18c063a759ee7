// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/cli.h"
#include "cli/output.h"
#include "cli/standard_streams.h"
#include "locale/decimal_separator.h"

// Sets up the standard streams for the platform, wraps standard output and error in buffered
// descriptor outputs named for messages, and runs the CLI on the arguments, stdin and the system
// decimal separator.
int main(int argc, char** argv) {
    noten::prepareStandardStreams();
    noten::DescriptorOutput out(noten::standardOutputFile(), "die Standardausgabe");
    noten::DescriptorOutput err(noten::standardErrorFile(), "die Standardfehlerausgabe");
    return noten::runCli(noten::commandLineArguments(argc, argv), stdin, out, err,
                         noten::systemDecimalSeparator());
}
