// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/grade_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_token.h"
#include "core/errors.h"
#include "core/system_error_text.h"
#include "core/utf8.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

using decimal_token::appendDigit;
using decimal_token::isDigit;
using decimal_token::isWhitespace;
using decimal_token::kEndOfData;

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kCarriageReturn = 13;
constexpr int kCtrlZ = 26;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Longest token quoted in an error message before it is cut, in characters, and the bytes
// that surely hold one character more (a UTF-8 character has at most 4).
constexpr std::size_t kQuotedTokenLength = 20;
constexpr std::size_t kQuotedTokenBytes = (kQuotedTokenLength + 1) * 4;

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

// Why `path` cannot be opened, in the words a user knows; `kind` is what it is when the error
// is that only a regular file would do.
std::string openFailureText(const std::string& path, const std::error_code& error, FileKind kind) {
    const std::string name = quoted(path);
    if (error == std::errc::not_supported) {
        switch (kind) {
            case FileKind::kPipe:
                return name + " ist eine benannte Pipe, keine Datei";
            case FileKind::kDevice:
                return name + " ist ein Gerät, keine Datei";
            case FileKind::kSocket:
                return name + " ist ein Socket, keine Datei";
            case FileKind::kRegular:
            case FileKind::kOther:
                break;
        }
        return name + " ist keine gewöhnliche Datei";
    }
    if (error == std::errc::no_such_file_or_directory) {
        return name + " gibt es nicht";
    }
    if (error == std::errc::not_a_directory) {
        return name + " gibt es nicht (ein Teil des Pfades ist kein Verzeichnis)";
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return name + " darf nicht gelesen werden (keine Berechtigung)";
    }
    if (error == std::errc::is_a_directory) {
        return name + " ist ein Verzeichnis";
    }
    if (error == std::errc::filename_too_long) {
        return "der Name " + name + " ist zu lang";
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return name + " enthält zu viele symbolische Verweise";
    }
    if (error == std::errc::invalid_argument) {
        return name + " ist kein gültiger Dateiname";
    }
    return name + " lässt sich nicht öffnen: " + systemErrorText(error);
}

}  // namespace

struct GradeReader::Impl {
    FileHandle file = kNoFile;
    bool ownsFile = false;
    bool regularFile = false;
    bool terminal = false;
    std::FILE* stream = nullptr;  // a stdio stream of the caller, read in its place
    std::string name;
    std::string openFailure;
    // Not zeroed: only what a read has filled is ever looked at, and zeroing a chunk for every
    // file cost a fifth of a batch evaluation's instructions.
    std::unique_ptr<char[]> buffer;
    std::size_t position = 0;
    std::size_t length = 0;
    bool ended = false;    // end of file, Ctrl-Z, or nothing open
    bool atStart = false;  // nothing read yet: a byte-order mark may come

    void reset() {
        if (file != kNoFile && ownsFile) {
            closeFile(file);
        }
        file = kNoFile;
        ownsFile = false;
        regularFile = false;
        terminal = false;
        stream = nullptr;
        position = 0;
        length = 0;
        ended = true;
        atStart = true;
    }

    // Reads up to `size` bytes into `into`: as many as asked from a regular file or a stdio
    // stream, what is there from a pipe or a terminal; 0 at the end. Throws EGradeFileError on
    // a read error.
    std::size_t readInto(char* into, std::size_t size) {
        std::error_code error;
        std::size_t got = 0;
        if (stream != nullptr) {
            got = std::fread(into, 1, size, stream);
            if (got == 0 && std::ferror(stream) != 0) {
                error = std::make_error_code(std::errc::io_error);
            }
        } else {
            got = readSome(file, into, size, error);
        }
        if (error) {
            ended = true;
            throw EGradeFileError(quoted(name) +
                                  " lässt sich nicht lesen: " + systemErrorText(error));
        }
        return got;
    }

    // Reads the next chunk. Throws EGradeFileError on a read error.
    void fill() {
        if (!buffer) {
            buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
        }
        position = 0;
        length = 0;  // nothing stale is read after a read error
        length = readInto(buffer.get(), kChunkSize);
        if (length == 0) {
            ended = true;
        }
    }

    // Whether the raw bytes at the start of the data begin with `mark`. Reads on from a pipe
    // only while what has come so far could still be the mark, so a terminal is not waited
    // for once its first line tells. Only before anything has been taken from the buffer.
    bool startsWith(std::string_view mark) {
        if (!buffer) {
            buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
        }
        while (true) {
            const std::size_t compared = std::min(length, mark.size());
            if (std::string_view(buffer.get(), compared) != mark.substr(0, compared)) {
                return false;
            }
            if (compared == mark.size()) {
                return true;
            }
            if (ended) {
                return false;
            }
            const std::size_t got = readInto(buffer.get() + length, kChunkSize - length);
            if (got == 0) {
                ended = true;
            }
            length += got;
        }
    }

    // Skips a UTF-8 byte-order mark, as Notepad writes one, and refuses UTF-16 by its mark,
    // whose text would otherwise be taken for a damaged count. Only at the start of the data.
    void passByteOrderMark() {
        if (!atStart) {
            return;
        }
        atStart = false;
        if (startsWith(kUtf8ByteOrderMark)) {
            position = kUtf8ByteOrderMark.size();
        } else if (startsWith(kUtf16LittleEndianMark) || startsWith(kUtf16BigEndianMark)) {
            throw EGradeFileError(quoted(name) +
                                  " ist UTF-16-kodiert; bitte als UTF-8 oder ANSI speichern");
        }
    }

    // The next character of the data (0 to 255), or kEndOfData. Carriage returns are dropped
    // and the first Ctrl-Z ends the data for good.
    int peek() {
        while (true) {
            if (position < length) {
                const int c = static_cast<unsigned char>(buffer[position]);
                if (c == kCarriageReturn) {
                    ++position;
                    continue;
                }
                if (c == kCtrlZ) {
                    ended = true;
                    length = position;
                    return kEndOfData;
                }
                return c;
            }
            if (ended) {
                return kEndOfData;
            }
            fill();
        }
    }

    void advance() { ++position; }

    // Reads what is left of the source and drops it; past a Ctrl-Z too, which ends the data
    // but not the writer. Throws EGradeFileError on a read error.
    void drain() {
        if (file == kNoFile && stream == nullptr) {
            return;
        }
        do {
            fill();
        } while (length != 0);
        position = 0;
        ended = true;
    }

    // Passes over whitespace, carriage returns included, inside the buffer; peek() only at
    // its end or at the first other character.
    void skipWhitespace() {
        while (true) {
            while (position < length &&
                   isWhitespace(static_cast<unsigned char>(buffer[position]))) {
                ++position;
            }
            // A Ctrl-Z met here is left for the next peek().
            if (position < length || !isWhitespace(peek())) {
                return;
            }
        }
    }

    // Takes the next token into `grade` when it is a common short decimal that ends inside
    // the buffer. Otherwise returns false with nothing read.
    bool takeCommonGrade(float& grade) {
        const char* const end = buffer.get() + length;
        const decimal_token::FastGrade fast =
            decimal_token::fastGradePrefix(buffer.get() + position, end);
        if (fast.stop == nullptr) {
            return false;
        }
        // Carriage returns are dropped, so the token may go on after them.
        const char* after = fast.stop;
        while (after != end && *after == kCarriageReturn) {
            ++after;
        }
        if (after == end ||
            (*after != kCtrlZ && !isWhitespace(static_cast<unsigned char>(*after)))) {
            return false;
        }
        position = static_cast<std::size_t>(fast.stop - buffer.get());
        grade = fast.value;
        return true;
    }

    // Every other token, and the end of the data, on the exact path.
    float readExactGrade(std::int32_t gradePosition, std::int32_t announcedCount) {
        if (peek() == kEndOfData) {
            throw EGradeFileError(quoted(name) + " enthält nur " +
                                  std::to_string(gradePosition - 1) + " von " +
                                  std::to_string(announcedCount) + " Noten");
        }
        std::string token;  // the first characters taken, for the error message only
        const std::optional<float> grade =
            decimal_token::scanExactGrade(*this, token, kQuotedTokenLength + 1);
        if (!grade) {
            throwInvalidGrade(token, gradePosition);
        }
        return *grade;
    }

    // Reads the rest of a malformed token so it can be quoted: at most a little more than
    // fits the message, shown so that invisible characters and stray bytes can be seen.
    [[noreturn]] void throwInvalidGrade(std::string token, std::int32_t gradePosition) {
        for (int c = peek();
             c != kEndOfData && !isWhitespace(c) && token.size() < kQuotedTokenBytes; c = peek()) {
            token.push_back(static_cast<char>(c));
            advance();
        }
        throw EGradeFileError(quoted(name) + ": Note " + std::to_string(gradePosition) + " ('" +
                              visibleText(token, kQuotedTokenLength) + "') ist keine gültige Zahl");
    }
};

GradeReader::GradeReader() : impl_(std::make_unique<Impl>()) {
    impl_->ended = true;
}

GradeReader::~GradeReader() {
    impl_->reset();
}

bool GradeReader::open(const std::string& path) {
    return open(path, false);
}

bool GradeReader::openRegularFile(const std::string& path) {
    return open(path, true);
}

bool GradeReader::open(const std::string& path, bool regularOnly) {
    impl_->reset();
    impl_->name = path;
    impl_->openFailure.clear();
    FileHandle file = kNoFile;
    FileKind kind = FileKind::kOther;
    if (const std::error_code error = openForReading(path, regularOnly, file, kind)) {
        impl_->openFailure = openFailureText(path, error, kind);
        return false;
    }
    impl_->file = file;
    impl_->ownsFile = true;
    impl_->regularFile = kind == FileKind::kRegular;
    impl_->terminal = !impl_->regularFile && isTerminalFile(file);
    impl_->ended = false;
    return true;
}

const std::string& GradeReader::openFailure() const {
    return impl_->openFailure;
}

void GradeReader::attachFile(FileHandle file, const std::string& name) {
    impl_->reset();
    impl_->name = name;
    impl_->file = file;
    impl_->regularFile = file != kNoFile && isRegularFile(file);
    impl_->terminal = !impl_->regularFile && isTerminalFile(file);
    impl_->ended = file == kNoFile;
}

void GradeReader::attach(std::FILE* stream, const std::string& name) {
    impl_->reset();
    impl_->name = name;
    impl_->stream = stream;
    impl_->ended = stream == nullptr;
}

bool GradeReader::readsRegularFile() const {
    return impl_->regularFile;
}

std::int32_t GradeReader::readCount(Counted counted) {
    Impl& in = *impl_;
    const bool grades = counted == Counted::kGrades;
    const std::string invalid =
        quoted(in.name) + (grades ? " enthält keine gültige Notenanzahl"
                                  : " enthält keine gültige Anzahl von Punktzahlen");
    in.passByteOrderMark();
    in.skipWhitespace();
    bool negative = false;
    int c = in.peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        in.advance();
        c = in.peek();
    }
    // Anything above the store's size is refused, so saturating just past it is enough.
    constexpr std::int64_t kSaturation = std::int64_t{1} << 40;
    std::int64_t value = 0;
    bool anyDigit = false;
    for (; isDigit(c); c = in.peek()) {
        value = appendDigit(value, c - '0', kSaturation);
        anyDigit = true;
        in.advance();
    }
    if (!anyDigit || (c != kEndOfData && !isWhitespace(c))) {
        throw EGradeFileError(invalid);
    }
    const std::string items = grades ? " Noten" : " Punktzahlen";
    if (value == 0) {
        throw EGradeFileError(quoted(in.name) + " enthält keine" + items);
    }
    if (negative) {
        throw EGradeFileError(quoted(in.name) +
                              (grades ? " enthält eine negative Notenanzahl"
                                      : " enthält eine negative Anzahl von Punktzahlen"));
    }
    if (value > kGradeStoreSize) {
        throw EGradeFileError(quoted(in.name) + " enthält mehr als " +
                              std::to_string(kGradeStoreSize) + items);
    }
    return static_cast<std::int32_t>(value);
}

float GradeReader::readGrade(std::int32_t position, std::int32_t announcedCount) {
    impl_->skipWhitespace();
    if (float grade = 0.0f; impl_->takeCommonGrade(grade)) {
        return grade;
    }
    return impl_->readExactGrade(position, announcedCount);
}

std::optional<std::string> GradeReader::readToken(std::size_t keptBytes) {
    impl_->skipWhitespace();
    int c = impl_->peek();
    if (c == kEndOfData) {
        return std::nullopt;
    }
    std::string token;
    for (; c != kEndOfData && !isWhitespace(c); c = impl_->peek()) {
        if (token.size() < keptBytes) {
            token.push_back(static_cast<char>(c));
        }
        impl_->advance();
    }
    return token;
}

std::optional<bool> GradeReader::textFollows() {
    if (impl_->terminal) {
        return std::nullopt;
    }
    impl_->skipWhitespace();
    const bool follows = impl_->peek() != kEndOfData;
    if (!impl_->regularFile) {
        impl_->drain();
    }
    return follows;
}

void GradeReader::close() {
    impl_->reset();
}

bool GradeReader::isOpen() const {
    return impl_->file != kNoFile || impl_->stream != nullptr;
}

const std::string& GradeReader::name() const {
    return impl_->name;
}

}  // namespace noten
