// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_pdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>

#include "ui/whole_file.h"

namespace noten {

namespace {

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
    paintResultPage(writer, page, paintChart, saveRefusal(path));
    return pdf;
}

}  // namespace

void saveResultPdf(const QString& path, const ResultPage& page, const ChartPainter& paintChart,
                   const QPageLayout& layout) {
    writeWholeFile(path, renderPdf(path, page, paintChart, layout));
}

}  // namespace noten
