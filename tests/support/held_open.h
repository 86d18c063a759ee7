// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace noten::test {

// True while this process holds `path` open (Linux: /proc/self/fd; Windows: while any process
// does, seen by a sharing violation), to see that a command closed the file it read.
bool heldOpen(const QString& path);

}  // namespace noten::test
