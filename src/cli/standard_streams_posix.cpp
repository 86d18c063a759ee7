// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cerrno>

#include "cli/standard_streams.h"

namespace noten {

// Provides the POSIX side of the standard stream helpers. No preparation is needed, arguments are
// taken as given after the program name, and the standard descriptors serve as file handles.
// writeSome issues one write(2), repeating it only when a signal interrupts it, and returns the
// count written, which may be less than asked. On failure it sets error and returns 0.
void prepareStandardStreams() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

FileHandle standardOutputFile() {
    return STDOUT_FILENO;
}

FileHandle standardErrorFile() {
    return STDERR_FILENO;
}

FileHandle systemFileOf(std::FILE* stream) {
    const int descriptor = fileno(stream);
    // fileno gives -1 for a stream without a descriptor, and that becomes kNoFile.
    return descriptor >= 0 ? descriptor : kNoFile;
}

bool isTerminal(std::FILE* stream) {
    return isTerminalFile(systemFileOf(stream));
}

std::size_t writeSome(FileHandle file, std::string_view text, std::error_code& error) {
    while (true) {
        const ssize_t written = ::write(static_cast<int>(file), text.data(), text.size());
        if (written > 0) {
            return static_cast<std::size_t>(written);
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // write(2) gives 0 only for a zero-length request; count it as an I/O error rather
        // than trying forever.
        error = written < 0 ? std::error_code(errno, std::generic_category())
                            : std::make_error_code(std::errc::io_error);
        return 0;
    }
}

}  // namespace noten
