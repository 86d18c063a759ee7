// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/whole_file.h"

#include <QDir>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

#include "core/errors.h"
#include "core/system_error_text.h"

namespace noten {

namespace {

// The cause in German where the system names it, else in the toolkit's words.
ESaveError saveError(const QString& path, const QSaveFile& file, int systemError) {
    const std::string cause =
        systemError != 0 ? systemErrorText(std::error_code(systemError, std::generic_category()))
                         : file.errorString().toStdString();
    return ESaveError(saveRefusal(path) + ": " + cause);
}

}  // namespace

std::string saveRefusal(const QString& path) {
    return "'" + QDir::toNativeSeparators(path).toStdString() + "' lässt sich nicht speichern";
}

void writeWholeFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that every write reaches the system here, where its result is checked.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw saveError(path, file, errno);
    }
    // A nearly full disk takes part of a write; the next one then fails with the cause. Until
    // commit() the content is a temporary file, which the QSaveFile removes when it is left.
    for (qint64 written = 0; written < content.size();) {
        errno = 0;
        const qint64 taken = file.write(content.constData() + written, content.size() - written);
        if (taken <= 0) {
            throw saveError(path, file, errno);
        }
        written += taken;
    }
    errno = 0;
    if (!file.commit()) {
        throw saveError(path, file, errno);
    }
}

}  // namespace noten
