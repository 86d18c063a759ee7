// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <cstdint>
#include <cstdio>

namespace noten {

std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            secondLow = 0xA0;
        } else if (lead == 0xED) {
            secondHigh = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            secondLow = 0x90;
        } else if (lead == 0xF4) {
            secondHigh = 0x8F;
        }
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < secondLow || byte(1) > secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::uint32_t utf8CodePoint(std::string_view sequence, std::size_t length) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(sequence[i]));
    };
    if (length == 1) {
        return byte(0);
    }
    std::uint32_t codePoint = byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    return codePoint;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

namespace {

// Characters that show as nothing, as a blank that is not one, or not at all as themselves.
bool isInvisibleOrUnusual(std::uint32_t c) {
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
    };
    static constexpr Range kRanges[] = {
        {0x0000, 0x001F},     // control characters, NUL among them
        {0x007F, 0x00A0},     // DEL, the C1 controls, no-break space
        {0x00AD, 0x00AD},     // soft hyphen
        {0x034F, 0x034F},     // combining grapheme joiner
        {0x061C, 0x061C},     // Arabic letter mark
        {0x115F, 0x1160},     // Hangul fillers
        {0x1680, 0x1680},     // Ogham space mark
        {0x17B4, 0x17B5},     // Khmer invisible vowels
        {0x180B, 0x180F},     // Mongolian variation selectors and vowel separator
        {0x2000, 0x200F},     // typographic spaces, zero-width characters, direction marks
        {0x2028, 0x202F},     // line and paragraph separators, embeddings, narrow no-break space
        {0x205F, 0x206F},     // mathematical space, word joiner, invisible operators, isolates
        {0x2800, 0x2800},     // Braille blank
        {0x3000, 0x3000},     // ideographic space
        {0x3164, 0x3164},     // Hangul filler
        {0xE000, 0xF8FF},     // private use
        {0xFDD0, 0xFDEF},     // noncharacters
        {0xFE00, 0xFE0F},     // variation selectors
        {0xFEFF, 0xFEFF},     // byte-order mark, zero-width no-break space
        {0xFFA0, 0xFFA0},     // halfwidth Hangul filler
        {0xFFF0, 0xFFFB},     // unassigned specials, interlinear annotation
        {0x1D173, 0x1D17A},   // musical formatting characters
        {0xE0000, 0xE0FFF},   // tags, variation selectors supplement
        {0xF0000, 0x10FFFF},  // supplementary private use
    };
    if ((c & 0xFFFE) == 0xFFFE) {
        return true;  // the noncharacters at the end of every plane
    }
    for (const Range& range : kRanges) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string visibleText(std::string_view bytes, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    while (!bytes.empty()) {
        if (characters == limit) {
            shown += "…";
            break;
        }
        char escape[16];
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(bytes.front())));
            shown += escape;
            bytes.remove_prefix(1);
        } else {
            const std::uint32_t codePoint = utf8CodePoint(bytes, length);
            if (isInvisibleOrUnusual(codePoint)) {
                std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(codePoint));
                shown += escape;
            } else {
                shown += bytes.substr(0, length);
            }
            bytes.remove_prefix(length);
        }
        ++characters;
    }
    return shown;
}

}  // namespace noten
