// SPDX-License-Identifier: GPL-3.0-or-later
// The copied chart on the Windows clipboard: "Diagramm kopieren" offers it as a bitmap (CF_DIB),
// which Paint and Word paste. Read back through the Win32 clipboard API, as another program
// reads it, the bitmap is the chart as drawn, at its size.
#include <windows.h>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QtTest>
#include <cstdlib>
#include <cstring>

#include "app/error_box_reporter.h"
#include "chart/distribution_chart.h"
#include "stats/grade_statistics.h"
#include "support/chart_menu.h"
#include "ui/tform1.h"

namespace {

// The picture of a CF_DIB: a BITMAPINFOHEADER, colour masks with BI_BITFIELDS, then the rows,
// each padded to 4 bytes, bottom-up for a positive height. Null when it is none of the forms
// Qt writes (24 or 32 bits per pixel, blue green red).
QImage pictureOfDib(const unsigned char* dib, SIZE_T size) {
    BITMAPINFOHEADER header;
    if (size < sizeof header) {
        return {};
    }
    std::memcpy(&header, dib, sizeof header);
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int bytesPerPixel = header.biBitCount / 8;
    if (width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)) {
        return {};
    }
    const SIZE_T stride = (static_cast<SIZE_T>(width) * header.biBitCount + 31) / 32 * 4;
    const SIZE_T offset = header.biSize + (header.biCompression == BI_BITFIELDS ? 12 : 0) +
                          header.biClrUsed * sizeof(RGBQUAD);
    if (size < offset + stride * static_cast<SIZE_T>(height)) {
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int row = header.biHeight > 0 ? height - 1 - y : y;
        const unsigned char* pixel = dib + offset + stride * static_cast<SIZE_T>(row);
        for (int x = 0; x < width; ++x, pixel += bytesPerPixel) {
            picture.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
        }
    }
    return picture;
}

}  // namespace

class ClipboardBitmapTest : public QObject {
    Q_OBJECT

private slots:
    void copiedChartIsABitmap() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        noten::GradeStatistics statistics;
        noten::ErrorBoxReporter errors;
        noten::TForm1 form(statistics, errors);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        noten::test::OfferedActions offered;
        noten::test::useChartMenu(
            form, noten::test::chooseAction(QStringLiteral("Diagramm kopieren")), offered);
        QVERIFY2(offered.contains(QStringLiteral("Diagramm kopieren")),
                 qPrintable(offered.join(", ")));
        auto* chart = form.findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
        QVERIFY(chart != nullptr);
        // The copy is the chart without the hint that the empty chart shows on the screen.
        QVERIFY(!chart->plotHint().isEmpty());
        chart->setPlotHint(QString());
        const QImage drawn = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QVERIFY(IsClipboardFormatAvailable(CF_DIB));
        QVERIFY(OpenClipboard(nullptr));
        const auto closeClipboard = qScopeGuard([] { CloseClipboard(); });
        const HANDLE bitmap = GetClipboardData(CF_DIB);
        QVERIFY(bitmap != nullptr);
        const auto* dib = static_cast<const unsigned char*>(GlobalLock(bitmap));
        QVERIFY(dib != nullptr);
        const auto unlock = qScopeGuard([bitmap] { GlobalUnlock(bitmap); });
        const QImage picture = pictureOfDib(dib, GlobalSize(bitmap));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), drawn.size());
        QCOMPARE(picture, drawn);
    }
};

QTEST_MAIN(ClipboardBitmapTest)
#include "clipboard_bitmap_test.moc"
