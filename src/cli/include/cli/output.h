// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/system_file.h"

namespace noten {

// Text that could not be written; the message names the output and the cause.
class EOutputError : public Exception {
public:
    using Exception::Exception;
};

// Where notenstatistik-cli writes. write() may keep text back until flush(); both throw
// EOutputError when text cannot be written, and text not yet written is then dropped.
class Output {
public:
    virtual ~Output() = default;
    virtual void write(std::string_view text) = 0;
    virtual void flush() = 0;
};

// Passes everything on to `target` and goes on when it cannot be written: the failure is kept
// (failed()) instead of thrown, and that text is lost. For standard error, so that a message
// that cannot be written does not stop the results of the files after it.
class ContinuingOutput final : public Output {
public:
    explicit ContinuingOutput(Output& target) : target_(target) {}
    void write(std::string_view text) override;
    void flush() override;
    bool failed() const { return failed_; }

private:
    Output& target_;
    bool failed_ = false;
};

// Keeps everything written in memory.
class StringOutput final : public Output {
public:
    void write(std::string_view text) override { text_ += text; }
    void flush() override {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Writes to a C++ stream; a stream that fails is an EOutputError ("Ein-/Ausgabefehler", since
// a stream does not tell the cause).
class StreamOutput final : public Output {
public:
    // `name` is how messages call this output, e.g. "die Standardausgabe".
    StreamOutput(std::ostream& stream, std::string name);
    void write(std::string_view text) override;
    void flush() override;

private:
    void check();

    std::ostream& stream_;
    std::string name_;
};

// Writes to an operating-system file (a file descriptor, a Windows handle), buffered.
// Interrupted and partial writes are continued; every other failure (no space left, descriptor
// closed, reader gone with SIGPIPE ignored, I/O error) is an EOutputError. Text still buffered at
// destruction is dropped, since a failure could no longer be reported: the owner flushes.
class DescriptorOutput final : public Output {
public:
    // `name` is how messages call this output, e.g. "die Standardausgabe".
    DescriptorOutput(FileHandle file, std::string name);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    void write(std::string_view text) override;
    void flush() override;

private:
    FileHandle file_;
    std::string name_;
    std::string buffer_;
};

}  // namespace noten
