// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output.h"

namespace noten {

// notenstatistik-cli [--json | --csv] [--eingabe] FILE...: evaluates the grades typed on
// `standardInput` (--eingabe, prompting on `err` when it is a terminal), then each grade file
// in order, each with fresh statistics, "-" meaning `standardInput`. `arguments` excludes the
// program name. Results go to `out` (a Notenspiegel, a JSON line or a CSV line each); in text
// mode failures go to `err`, in JSON and CSV mode they are records on `out`. Both are flushed
// before the return; the result of a file that is no regular file (standard input, a pipe) is
// flushed as soon as it is known. Returns 0 when everything was evaluated, 1 when at least one
// failed or no grade was typed, 2 for a usage error, 3 when output could not be written (then
// with a message on `err` if that still can be written). A message that cannot be written to
// `err` does not stop the evaluation of the files after it. Names and typed texts are shown
// in text and messages as visibleText shows them; JSON and CSV keep them exact. "/?" asks for
// the help as "--help" does; where expandsWildcards() says so (Windows), a file argument with
// "*" or "?" stands for the files it matches, and one that matches none is a usage error.
int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, Output& out,
           Output& err, char decimalSeparator);

// The same on C++ streams; a stream that fails counts as output that could not be written.
int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, std::ostream& out,
           std::ostream& err, char decimalSeparator);

}  // namespace noten
