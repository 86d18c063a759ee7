// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/system_file.h"

namespace noten {

namespace {

int descriptor(FileHandle file) {
    return static_cast<int>(file);
}

}  // namespace

std::error_code openForReading(const std::string& path, FileHandle& file, bool& regularFile) {
    file = kNoFile;
    regularFile = false;
    if (path.find('\0') != std::string::npos) {
        // The system would silently open a different, shorter name.
        return std::make_error_code(std::errc::invalid_argument);
    }
    int opened = -1;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (opened < 0 && errno == EINTR);  // opening a FIFO waits for a writer
    if (opened < 0) {
        return lastSystemError();
    }
    // A directory opens for reading and would only fail at the first read.
    struct stat status {};
    if (::fstat(opened, &status) != 0) {
        const std::error_code error = lastSystemError();
        ::close(opened);
        return error;
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(opened);
        return std::make_error_code(std::errc::is_a_directory);
    }
    file = opened;
    regularFile = S_ISREG(status.st_mode);
    return {};
}

FileHandle standardInputFile() {
    return STDIN_FILENO;
}

bool isRegularFile(FileHandle file) {
    struct stat status {};
    return ::fstat(descriptor(file), &status) == 0 && S_ISREG(status.st_mode);
}

std::size_t readSome(FileHandle file, char* buffer, std::size_t size, std::error_code& error) {
    while (true) {
        const ssize_t count = ::read(descriptor(file), buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking stream handed to us: wait until it has data, then read again.
            pollfd readable{descriptor(file), POLLIN, 0};
            if (::poll(&readable, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
        error = lastSystemError();
        return 0;
    }
}

void closeFile(FileHandle file) {
    ::close(descriptor(file));
}

std::error_code lastSystemError() {
    return {errno, std::generic_category()};
}

}  // namespace noten
