// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "cli/standard_streams.h"

namespace noten {

namespace {

// Provides the Windows side of the standard stream helpers. prepareStandardStreams puts the C
// streams in binary mode, so "\n" is not turned into "\r\n". When a console is attached, it also
// sets the console input and output code pages to UTF-8, saving the old ones and restoring them at
// exit. Arguments are read again from the wide command line as UTF-8, with argv used when that
// fails. File handles are HANDLEs, with null and INVALID_HANDLE_VALUE mapped to kNoFile. writeSome
// issues one WriteFile of at most a DWORD's worth of bytes.
HANDLE handleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

FileHandle fileOf(HANDLE handle) {
    return handle == nullptr || handle == INVALID_HANDLE_VALUE
               ? kNoFile
               : reinterpret_cast<FileHandle>(handle);
}

// Set by prepareStandardStreams and read by restoreConsoleCodePages at exit.
UINT consoleInputCodePage = 0;
UINT consoleOutputCodePage = 0;

void restoreConsoleCodePages() {
    SetConsoleCP(consoleInputCodePage);
    SetConsoleOutputCP(consoleOutputCodePage);
}

std::string utf8Of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminating NUL, so 1 means an empty argument and 0 a failed conversion;
    // both give "".
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

}  // namespace

void prepareStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
    consoleInputCodePage = GetConsoleCP();
    consoleOutputCodePage = GetConsoleOutputCP();
    if (consoleOutputCodePage != 0) {  // 0: the program has no console
        SetConsoleCP(CP_UTF8);
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(restoreConsoleCodePages);
    }
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    // Index 0 is the program name, matching the argv + 1 of the fallback.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8Of(wide[i]));
    }
    // The array from CommandLineToArgvW is released with LocalFree once the arguments are copied.
    LocalFree(wide);
    return arguments;
}

FileHandle standardOutputFile() {
    return fileOf(GetStdHandle(STD_OUTPUT_HANDLE));
}

FileHandle standardErrorFile() {
    return fileOf(GetStdHandle(STD_ERROR_HANDLE));
}

FileHandle systemFileOf(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    return descriptor >= 0 ? fileOf(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) : kNoFile;
}

bool isTerminal(std::FILE* stream) {
    return isTerminalFile(systemFileOf(stream));
}

std::size_t writeSome(FileHandle file, std::string_view text, std::error_code& error) {
    const auto size =
        static_cast<DWORD>(std::min<std::size_t>(text.size(), std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (WriteFile(handleOf(file), text.data(), size, &written, nullptr) == 0) {
        error = lastSystemError();
        return 0;
    }
    // A successful call that wrote nothing counts as an I/O error, so the caller's loop cannot
    // spin forever.
    if (written == 0) {
        error = std::make_error_code(std::errc::io_error);
    }
    return written;
}

}  // namespace noten
