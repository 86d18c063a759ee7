// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace noten {

// The plain sans-serif of the window and the printed page, without a size: one the system
// has, never a fallback of the platform's choosing.
QFont sansSerifFont();

}  // namespace noten
