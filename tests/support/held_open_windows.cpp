// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/held_open.h"

#include <windows.h>

#include <QDir>

namespace noten::test {

// An open handle that allows no sharing cannot be had while any other handle to the file is
// open: Windows refuses it with a sharing violation.
bool heldOpen(const QString& path) {
    const QString nativePath = QDir::toNativeSeparators(path);
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(nativePath.utf16()), GENERIC_READ, 0, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return false;
}

}  // namespace noten::test
