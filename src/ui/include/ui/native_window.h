// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWindow;

namespace noten {

// Whether the window system still has `window`'s native window. Another program may destroy a
// window under the program (on X11 any client may); where nobody can, or nothing tells, true.
bool nativeWindowExists(const QWindow& window);

}  // namespace noten
