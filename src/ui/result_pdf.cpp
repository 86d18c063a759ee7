// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_pdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

#include "core/errors.h"
#include "core/system_error_text.h"

namespace noten {

namespace {

std::string refusal(const QString& path) {
    return "'" + QDir::toNativeSeparators(path).toStdString() + "' lässt sich nicht speichern";
}

// The cause in German where the system names it, else in the toolkit's words.
EPrintError saveError(const QString& path, const QSaveFile& file, int systemError) {
    const std::string cause =
        systemError != 0 ? systemErrorText(std::error_code(systemError, std::generic_category()))
                         : file.errorString().toStdString();
    return EPrintError(refusal(path) + ": " + cause);
}

// The page as a whole PDF in memory: the PDF writer reports no failed write of its own, so it
// never writes into the file itself.
QByteArray renderPdf(const QString& path, const ResultPage& page, const ChartPainter& paintChart,
                     const QPageLayout& layout) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(QStringLiteral("Notenspiegel ") + page.source);
    writer.setCreator(QStringLiteral("Notenstatistik"));
    paintResultPage(writer, page, paintChart, refusal(path));
    return pdf;
}

}  // namespace

void saveResultPdf(const QString& path, const ResultPage& page, const ChartPainter& paintChart,
                   const QPageLayout& layout) {
    const QByteArray pdf = renderPdf(path, page, paintChart, layout);
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that every write reaches the system here, where its result is checked.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw saveError(path, file, errno);
    }
    // A nearly full disk takes part of a write; the next one then fails with the cause. Until
    // commit() the PDF is a temporary file, which the QSaveFile removes when it is left.
    for (qint64 written = 0; written < pdf.size();) {
        errno = 0;
        const qint64 taken = file.write(pdf.constData() + written, pdf.size() - written);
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
