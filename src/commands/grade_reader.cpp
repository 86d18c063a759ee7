// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/grade_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/decimal_token.h"
#include "core/errors.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kEndOfData = -1;
constexpr int kCarriageReturn = 13;
constexpr int kCtrlZ = 26;

// Longest token quoted in an error message before it is cut.
constexpr std::size_t kQuotedTokenLength = 20;

bool isWhitespace(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// Saturating accumulation, so a token of any length cannot overflow.
std::int64_t appendDigit(std::int64_t value, int digit, std::int64_t limit) {
    return value >= limit / 10 ? limit : value * 10 + digit;
}

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

}  // namespace

// Leaves new elements unset: the buffer is read only where a read has filled it, and zeroing
// the whole chunk for every file cost a fifth of a batch evaluation's instructions.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    template <class U>
    void construct(U* element) noexcept {
        ::new (static_cast<void*>(element)) U;
    }
};

struct GradeReader::Impl {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::string name;
    std::vector<char, UnsetAllocator<char>> buffer;
    std::size_t position = 0;
    std::size_t length = 0;
    bool ended = false;  // end of file, Ctrl-Z, or nothing open

    void reset() {
        if (file != nullptr && ownsFile) {
            std::fclose(file);
        }
        file = nullptr;
        ownsFile = false;
        position = 0;
        length = 0;
        ended = true;
    }

    // Reads the next chunk. Returns false on a read error (the data then counts as ended).
    bool fill() {
        if (buffer.size() != kChunkSize) {
            buffer.resize(kChunkSize);
        }
        position = 0;
        length = std::fread(buffer.data(), 1, buffer.size(), file);
        if (length == 0) {
            ended = true;
            return std::ferror(file) == 0;
        }
        return true;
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
            if (ended || file == nullptr) {
                return kEndOfData;
            }
            if (!fill()) {
                throw EGradeFileError(quoted(name) + " lässt sich nicht lesen");
            }
        }
    }

    void advance() { ++position; }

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
        const char* const end = buffer.data() + length;
        const decimal_token::FastGrade fast =
            decimal_token::fastGradePrefix(buffer.data() + position, end);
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
        position = static_cast<std::size_t>(fast.stop - buffer.data());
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
    // fits the message, bytes that are not printable ASCII shown as '?'.
    [[noreturn]] void throwInvalidGrade(std::string token, std::int32_t gradePosition) {
        for (int c = peek();
             c != kEndOfData && !isWhitespace(c) && token.size() <= kQuotedTokenLength;
             c = peek()) {
            token.push_back(static_cast<char>(c));
            advance();
        }
        std::string shown;
        for (const char c : token.substr(0, kQuotedTokenLength)) {
            shown.push_back(c >= 0x20 && c < 0x7f ? c : '?');
        }
        if (token.size() > kQuotedTokenLength) {
            shown += "…";
        }
        throw EGradeFileError(quoted(name) + ": Note " + std::to_string(gradePosition) + " ('" +
                              shown + "') ist keine gültige Zahl");
    }
};

GradeReader::GradeReader() : impl_(std::make_unique<Impl>()) {
    impl_->ended = true;
}

GradeReader::~GradeReader() {
    impl_->reset();
}

bool GradeReader::open(const std::string& path) {
    impl_->reset();
    impl_->name = path;
    if (path.find('\0') != std::string::npos) {
        return false;  // the C library would silently open a different, shorter name
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    impl_->file = file;
    impl_->ownsFile = true;
    impl_->ended = false;
    // A directory opens on Linux and only fails when read, so read the first chunk now.
    if (!impl_->fill()) {
        impl_->reset();
        return false;
    }
    return true;
}

void GradeReader::attach(std::FILE* stream, const std::string& name) {
    impl_->reset();
    impl_->name = name;
    impl_->file = stream;
    impl_->ownsFile = false;
    impl_->ended = stream == nullptr;
}

std::int32_t GradeReader::readCount() {
    Impl& in = *impl_;
    const std::string invalid = quoted(in.name) + " enthält keine gültige Notenanzahl";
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
    if (value == 0) {
        throw EGradeFileError(quoted(in.name) + " enthält keine Noten");
    }
    if (negative) {
        throw EGradeFileError(quoted(in.name) + " enthält eine negative Notenanzahl");
    }
    if (value > kGradeStoreSize) {
        throw EGradeFileError(quoted(in.name) + " enthält mehr als " +
                              std::to_string(kGradeStoreSize) + " Noten");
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

void GradeReader::close() {
    impl_->reset();
}

bool GradeReader::isOpen() const {
    return impl_->file != nullptr;
}

const std::string& GradeReader::name() const {
    return impl_->name;
}

}  // namespace noten
