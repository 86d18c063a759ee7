// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace noten {

// notenstatistik-cli [--json | --csv] [--eingabe] FILE...: evaluates the grades typed on
// `standardInput` (--eingabe, prompting on `err` when it is a terminal), then each grade file
// in order, each with fresh statistics, "-" meaning `standardInput`. `arguments` excludes the
// program name. Results go to `out` (a Notenspiegel, a JSON line or a CSV line each); in text
// mode failures go to `err`, in JSON and CSV mode they are records on `out`. Returns 0 when
// everything was evaluated, 1 when at least one failed or no grade was typed, 2 for a usage
// error.
int runCli(const std::vector<std::string>& arguments, std::FILE* standardInput, std::ostream& out,
           std::ostream& err, char decimalSeparator);

}  // namespace noten
