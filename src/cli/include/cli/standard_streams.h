// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/system_file.h"

// What notenstatistik-cli needs of the operating system around its standard streams and its
// command line. standard_streams_posix.cpp and standard_streams_windows.cpp provide it.

namespace noten {

// Makes the standard streams carry bytes as written: on Windows binary mode (a text-mode
// stream would turn "\n" into CR LF and the CSV's CR LF into CR CR LF) and UTF-8 on the
// console, restored when the program ends. Nothing to do on POSIX systems.
void prepareStandardStreams();

// The arguments after the program name in UTF-8. On Windows they come from the UTF-16 command
// line, since the code-page `argv` cannot hold every file name.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// How results, hints and errors name standard input (given as "-").
inline constexpr std::string_view kStandardInputName = "Standardeingabe";

FileHandle standardOutputFile();
FileHandle standardErrorFile();

// The operating-system file under `stream`, or kNoFile when it has none (a memory stream).
FileHandle systemFileOf(std::FILE* stream);

// Whether `stream` is a terminal (on Windows a console), where a person types.
bool isTerminal(std::FILE* stream);

// Writes at most `text.size()` bytes of `text` to `file` with one system call, continuing
// after an interruption. Returns the number written; 0 with `error` set on failure.
std::size_t writeSome(FileHandle file, std::string_view text, std::error_code& error);

}  // namespace noten
