// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/utf8_text.h"

namespace noten {

// Copies text, keeping each valid UTF-8 sequence whole and putting U+FFFD in place of each byte
// that starts none. The bytes E2 82 41 give two replacements and then "A".
std::string withValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t length = utf8SequenceLength(text); length > 0) {
            valid += text.substr(0, length);
            text.remove_prefix(length);
        } else {
            valid += kReplacementCharacter;
            text.remove_prefix(1);
        }
    }
    return valid;
}

}  // namespace noten
