// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/utf8.h"  // utf8SequenceLength

namespace noten {

// The replacement character U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string withValidUtf8(std::string_view text);

}  // namespace noten
