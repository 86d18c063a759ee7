// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <system_error>

namespace noten {

// The reason of a failed system call in German, short and lower-case ("kein Platz mehr auf dem
// Datenträger"), for the end of a message. Causes without a German text of their own give the
// system's text, which is English under the C locale.
std::string systemErrorText(const std::error_code& cause);

}  // namespace noten
