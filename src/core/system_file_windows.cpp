// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <limits>

#include "core/system_file.h"

namespace noten {

namespace {

// FileHandle holds the HANDLE's bits as an integer, and this cast turns them back, so kNoFile (-1)
// comes back as INVALID_HANDLE_VALUE.
HANDLE handleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// The UTF-8 name as UTF-16 for the wide file calls; false when it is no valid UTF-8.
bool wideName(const std::string& path, std::wstring& wide) {
    // An empty name converts to an empty one without calling the converter, whose result of 0
    // below would read as invalid UTF-8.
    if (path.empty()) {
        wide.clear();
        return true;
    }
    // The first call, without an output buffer, only measures the UTF-16 length;
    // MB_ERR_INVALID_CHARS makes it fail on invalid UTF-8 instead of substituting characters. The
    // cast to int holds because openForReading refuses longer paths before calling.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0) {
        return false;
    }
    wide.assign(static_cast<std::size_t>(size), L'\0');
    // The counted length has no terminating NUL, so `wide` holds none of its own and c_str adds
    // one.
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                        wide.data(), size);
    return true;
}

// Disk files count as regular, character devices (a console, the NUL device) as devices, and
// unknown or remote types as kOther.
FileKind kindOf(HANDLE file) {
    switch (GetFileType(file)) {
        case FILE_TYPE_DISK:
            return FileKind::kRegular;
        case FILE_TYPE_PIPE:
            return FileKind::kPipe;
        case FILE_TYPE_CHAR:
            return FileKind::kDevice;
        default:
            return FileKind::kOther;
    }
}

}  // namespace

std::error_code openForReading(const std::string& path, bool regularOnly, FileHandle& file,
                               FileKind& kind) {
    file = kNoFile;
    kind = FileKind::kOther;
    std::wstring name;
    // The NUL and length checks come first, so the conversion sees only a name it can measure in
    // an int.
    if (path.find('\0') != std::string::npos || path.size() > std::numeric_limits<int>::max() ||
        !wideName(path, name)) {
        // The system would open a different, shorter name, or none that was meant.
        return std::make_error_code(std::errc::invalid_argument);
    }
    // Opening never waits on Windows: a busy named pipe fails at once.
    const HANDLE opened = CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The error is saved before GetFileAttributesW, which sets the last error of its own.
    if (opened == INVALID_HANDLE_VALUE) {
        const std::error_code error = lastSystemError();
        // A directory does not open as a file; Windows calls that "access denied".
        const DWORD attributes = GetFileAttributesW(name.c_str());
        // Only a name that exists as a directory turns the failure into is_a_directory; every
        // other failure keeps its own cause.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::make_error_code(std::errc::is_a_directory);
        }
        return error;
    }
    // The kind comes from the handle's type; unlike on POSIX nothing waits for a pipe's writer,
    // and directories are already refused above.
    kind = kindOf(opened);
    if (regularOnly && kind != FileKind::kRegular) {
        CloseHandle(opened);
        return std::make_error_code(std::errc::not_supported);
    }
    // The handle's bits are stored as an integer; handleOf turns them back.
    file = reinterpret_cast<FileHandle>(opened);
    return {};
}

FileHandle standardInputFile() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A process without standard input gets kNoFile, which isTerminalFile answers with false.
    return input == nullptr || input == INVALID_HANDLE_VALUE ? kNoFile
                                                             : reinterpret_cast<FileHandle>(input);
}

bool isRegularFile(FileHandle file) {
    return GetFileType(handleOf(file)) == FILE_TYPE_DISK;
}

bool isTerminalFile(FileHandle file) {
    // The NUL device is a character device too, but has no console mode.
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console, which is what tells a console apart from the NUL
    // device.
    return file != kNoFile && GetFileType(handleOf(file)) == FILE_TYPE_CHAR &&
           GetConsoleMode(handleOf(file), &mode) != 0;
}

std::size_t readSome(FileHandle file, char* buffer, std::size_t size, std::error_code& error) {
    // ReadFile takes a DWORD count, so a larger request is clipped and the read gives fewer bytes,
    // as a read may anyway.
    const auto wanted =
        static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    DWORD read = 0;
    if (ReadFile(handleOf(file), buffer, wanted, &read, nullptr) != 0) {
        return read;
    }
    const DWORD code = GetLastError();
    // ERROR_HANDLE_EOF is taken as the end of the data as well.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
        return 0;  // the writer of a pipe has closed it: the end of the data
    }
    // lastSystemError reads GetLastError itself, so the code is put back for it to map.
    SetLastError(code);
    error = lastSystemError();
    return 0;
}

void closeFile(FileHandle file) {
    CloseHandle(handleOf(file));
}

// Known codes become portable std::errc values so that systemErrorText's German texts apply; any
// other code stays in the system category, whose message is the system's text.
std::error_code lastSystemError() {
    const DWORD code = GetLastError();
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_FILENAME_EXCED_RANGE:
            return std::make_error_code(std::errc::filename_too_long);
        case ERROR_CANT_RESOLVE_FILENAME:
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return std::make_error_code(std::errc::invalid_argument);
        case ERROR_TOO_MANY_OPEN_FILES:
            return std::make_error_code(std::errc::too_many_files_open);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return std::make_error_code(std::errc::not_enough_memory);
        case ERROR_INVALID_HANDLE:
            return std::make_error_code(std::errc::bad_file_descriptor);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        // readSome takes a broken pipe as the end of the data before it gets here, so this case
        // serves other calls.
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:  // writing to a pipe whose reader has closed it
            return std::make_error_code(std::errc::broken_pipe);
        case ERROR_NOT_READY:
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
            return std::make_error_code(std::errc::io_error);
        default:
            return {static_cast<int>(code), std::system_category()};
    }
}

}  // namespace noten
