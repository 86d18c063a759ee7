// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/native_window.h"

namespace noten {

// Only the program's own thread destroys its windows here.
bool nativeWindowExists(const QWindow&) {
    return true;
}

}  // namespace noten
