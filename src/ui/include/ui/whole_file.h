// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace noten {

// "'<path>' lässt sich nicht speichern", the path as the system writes it.
std::string saveRefusal(const QString& path);

// Writes `content` to `path` as a whole: into a temporary file in the same folder, every write
// checked, which replaces `path` only once it is complete. A failure (no permission, a full
// disk) leaves no half-written file and an existing file as it was, and throws ESaveError
// "'<path>' lässt sich nicht speichern: <cause>".
void writeWholeFile(const QString& path, const QByteArray& content);

}  // namespace noten
