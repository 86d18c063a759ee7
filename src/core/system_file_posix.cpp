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

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::kRegular;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::kPipe;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::kDevice;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::kSocket;
    }
    return FileKind::kOther;
}

}  // namespace

std::error_code openForReading(const std::string& path, bool regularOnly, FileHandle& file,
                               FileKind& kind) {
    file = kNoFile;
    kind = FileKind::kOther;
    if (path.find('\0') != std::string::npos) {
        // The system would silently open a different, shorter name.
        return std::make_error_code(std::errc::invalid_argument);
    }
    // Without waiting: opening a FIFO would wait for a writer, a device might wait too.
    int opened = -1;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (opened < 0 && errno == EINTR);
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
    kind = kindOf(status.st_mode);
    if (regularOnly && kind != FileKind::kRegular) {
        ::close(opened);
        return std::make_error_code(std::errc::not_supported);
    }
    if (kind == FileKind::kPipe) {
        // Read before a writer has come, a FIFO would seem empty: wait for one, as reading
        // needs. Kept open meanwhile, so nothing a writer leaves in it is lost.
        pollfd writerCame{opened, POLLIN, 0};
        while (::poll(&writerCame, 1, -1) < 0) {
            if (errno != EINTR) {
                const std::error_code error = lastSystemError();
                ::close(opened);
                return error;
            }
        }
    }
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags < 0 || ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const std::error_code error = lastSystemError();
        ::close(opened);
        return error;
    }
    file = opened;
    return {};
}

FileHandle standardInputFile() {
    return STDIN_FILENO;
}

bool isRegularFile(FileHandle file) {
    struct stat status {};
    return ::fstat(descriptor(file), &status) == 0 && S_ISREG(status.st_mode);
}

bool isTerminalFile(FileHandle file) {
    return file != kNoFile && ::isatty(descriptor(file)) != 0;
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
