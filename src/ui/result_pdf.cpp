// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_pdf.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

#include "core/errors.h"
#include "core/system_error_text.h"

namespace noten {

namespace {

// The cause in German where the system names it, else in the toolkit's words.
EPrintError saveError(const QString& path, const QSaveFile& file, int systemError) {
    const std::string cause =
        systemError != 0 ? systemErrorText(std::error_code(systemError, std::generic_category()))
                         : file.errorString().toStdString();
    return EPrintError("'" + QDir::toNativeSeparators(path).toStdString() +
                       "' lässt sich nicht speichern: " + cause);
}

}  // namespace

void saveResultPdf(const QString& path, const ResultPage& page, const ChartPainter& paintChart) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw saveError(path, file, errno);
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(resultPageLayout());
        writer.setTitle(QStringLiteral("Notenspiegel ") + page.source);
        writer.setCreator(QStringLiteral("Notenstatistik"));
        paintResultPage(writer, page, paintChart);
    }
    errno = 0;
    if (!file.commit()) {
        throw saveError(path, file, errno);
    }
}

}  // namespace noten
