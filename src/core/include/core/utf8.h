// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace noten {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF, cut short).
// `text` must not be empty.
std::size_t utf8SequenceLength(std::string_view text);

// The code point of the valid UTF-8 sequence of `length` bytes at the start of `sequence`, as
// utf8SequenceLength found it.
std::uint32_t utf8CodePoint(std::string_view sequence, std::size_t length);

// Whether all of `text` is valid UTF-8.
bool isValidUtf8(std::string_view text);

// `bytes` as a reader can see them: printable characters of valid UTF-8 as themselves;
// invisible or unusual ones (control characters and NUL, spaces other than the blank,
// zero-width characters, direction marks, the byte-order mark, private-use characters and
// noncharacters) as "<U+00A0>"; bytes that are not valid UTF-8 as "\xFF". Each of these
// counts as one character; after `limit` characters the rest is cut and "…" appended.
std::string visibleText(std::string_view bytes, std::size_t limit);

// All of `bytes`, shown that way: how names and typed texts reach a terminal, the window's
// title line and the copied results.
inline std::string visibleText(std::string_view bytes) {
    return visibleText(bytes, std::string_view::npos);
}

}  // namespace noten
