// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

// The few operating-system calls that reading a grade file needs, without the C library's
// buffering, so that a pipe or a terminal gives what it has instead of a whole block.
// system_file_posix.cpp provides them for POSIX systems, system_file_windows.cpp for Windows.

namespace noten {

// An open file: a file descriptor on POSIX systems, the value of a HANDLE on Windows.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// What a name opened for reading is.
enum class FileKind { kRegular, kPipe, kDevice, kSocket, kOther };

// Opens `path` for reading only; it is never created, and the opening never waits (not for the
// writer of a FIFO, not for a device). Returns the cause when it cannot be opened:
// no_such_file_or_directory, permission_denied, is_a_directory, filename_too_long,
// too_many_symbolic_link_levels, invalid_argument (a name holding a NUL) and the like.
// `kind` tells what it is, from the check the opening makes anyway. With `regularOnly`
// anything but a regular file is closed again and refused with not_supported, `kind` saying
// what it was; otherwise the opening of a FIFO waits for its writer, as reading it needs.
// Reads from the file then wait for data as usual.
std::error_code openForReading(const std::string& path, bool regularOnly, FileHandle& file,
                               FileKind& kind);

// The program's standard input, open for as long as the program runs.
FileHandle standardInputFile();

// Whether `file` is a regular file, whose reads give whole blocks without waiting for a
// writer (unlike a pipe, a FIFO or a terminal).
bool isRegularFile(FileHandle file);

// Whether `file` is a terminal (on Windows a console), where a person types: its data has no
// end until the person ends it.
bool isTerminalFile(FileHandle file);

// Reads at most `size` bytes with one system read: a regular file gives a whole block unless
// it ends, a pipe or terminal gives what is available once anything is. Returns the number
// of bytes read, 0 at the end of the data; on failure returns 0 and sets `error`.
std::size_t readSome(FileHandle file, char* buffer, std::size_t size, std::error_code& error);

void closeFile(FileHandle file);

// The cause of the last failed system call of this thread (errno, or GetLastError on Windows),
// as a portable std::errc wherever one fits, so that the German texts of systemErrorText apply.
std::error_code lastSystemError();

}  // namespace noten
