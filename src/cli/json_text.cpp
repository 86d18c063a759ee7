// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_text.h"

#include <charconv>
#include <cmath>

#include "cli/utf8_text.h"

namespace noten {

// Turns text and floats into JSON literals. jsonString quotes a string and escapes the quote, the
// backslash and control bytes, copying each valid UTF-8 sequence whole and putting U+FFFD for each
// byte that starts none. jsonNumber writes the shortest form that reads back to the same float, or
// null for NaN and infinity.
std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string json = "\"";
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
            text.remove_prefix(1);
        } else if (c < 0x20) {
            json += "\\u00";
            json += kHex[c >> 4];
            json += kHex[c & 0xF];
            text.remove_prefix(1);
        } else if (const std::size_t length = utf8SequenceLength(text); length > 0) {
            json += text.substr(0, length);
            text.remove_prefix(length);
        } else {
            json += kReplacementCharacter;
            text.remove_prefix(1);
        }
    }
    json += '"';
    return json;
}

std::string jsonNumber(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[32];
    // With no format given, to_chars writes the shortest round-trip form, which fits in 32
    // characters for a float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace noten
