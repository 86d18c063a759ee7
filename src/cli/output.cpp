// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <system_error>
#include <utility>

#include "cli/standard_streams.h"
#include "core/system_error_text.h"

namespace noten {

namespace {

// Large enough that a batch goes out in few system calls, small enough to stay cheap.
constexpr std::size_t kBufferLimit = 64 * 1024;

// Implements the output targets. StreamOutput writes to an ostream and throws EOutputError naming
// the target when the stream fails. DescriptorOutput collects text in a buffer and hands it to
// writeSome once 64 KiB have piled up or on flush, throwing on the first system error.
// ContinuingOutput wraps another output and only records EOutputError in failed_ instead of
// letting it escape, so writing can go on.
EOutputError writeFailure(const std::string& name, const std::error_code& cause) {
    return EOutputError(name + " lässt sich nicht schreiben: " + systemErrorText(cause));
}

}  // namespace

void ContinuingOutput::write(std::string_view text) {
    try {
        target_.write(text);
    } catch (const EOutputError&) {
        // Only EOutputError is caught; any other exception from the target still propagates.
        failed_ = true;
    }
}

void ContinuingOutput::flush() {
    try {
        target_.flush();
    } catch (const EOutputError&) {
        failed_ = true;
    }
}

StreamOutput::StreamOutput(std::ostream& stream, std::string name)
    : stream_(stream), name_(std::move(name)) {}

void StreamOutput::write(std::string_view text) {
    stream_ << text;
    check();
}

void StreamOutput::flush() {
    stream_.flush();
    check();
}

void StreamOutput::check() {
    if (!stream_) {
        stream_.clear();  // so the message about it can still be tried
        throw writeFailure(name_, std::make_error_code(std::errc::io_error));
    }
}

DescriptorOutput::DescriptorOutput(FileHandle file, std::string name)
    : file_(file), name_(std::move(name)) {}

void DescriptorOutput::write(std::string_view text) {
    buffer_ += text;
    // Writes smaller than the limit wait in the buffer until flush, so nothing reaches the file
    // before then unless 64 KiB have gathered.
    if (buffer_.size() >= kBufferLimit) {
        flush();
    }
}

void DescriptorOutput::flush() {
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        std::error_code cause;
        // writeSome may write fewer bytes than asked, so the loop goes on with what is left.
        const std::size_t written = writeSome(file_, rest, cause);
        if (cause) {
            // On an error the unwritten rest is dropped, so a later flush does not send the same
            // bytes again.
            buffer_.clear();
            throw writeFailure(name_, cause);
        }
        rest.remove_prefix(written);
    }
    buffer_.clear();
}

}  // namespace noten
