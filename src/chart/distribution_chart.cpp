// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/distribution_chart.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <optional>
#include <string_view>

#include "chart/chart_renderer.h"
#include "core/errors.h"
#include "core/text_to_number.h"

namespace noten {

namespace {

// A count is written as decimal digits only: no sign, no blanks, no separators.
int parseCount(std::string_view text) {
    if (const std::optional<int> count = textToCount(text)) {
        return *count;
    }
    throw EChartError("'" + std::string(text) + "' ist keine gültige Anzahl für das Diagramm");
}

}  // namespace

DistributionChart::DistributionChart(QWidget* parent) : QWidget(parent) {
    // The chart paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Notenverteilung"));
    setAccessibleDescription(chartDescription(content_));
}

void DistributionChart::setColumn(int column) {
    chartColumnIndex(column);  // refuses a column outside 1 to 6
    column_ = column;
}

void DistributionChart::setData(const QString& text) {
    setData(text.toStdString());
}

void DistributionChart::setData(const std::string& text) {
    content_.counts[chartColumnIndex(column_)] = parseCount(text);
    update();
}

void DistributionChart::setChartPoint(int column, const std::string& text) {
    setColumn(column);
    setData(text);
}

int DistributionChart::value(int column) const {
    return content_.counts[chartColumnIndex(column)];
}

QString DistributionChart::columnText(int column) const {
    return QString::number(value(column));
}

void DistributionChart::setTitle(const QString& title) {
    content_.title = title;
    update();
}

void DistributionChart::setOutsideCount(int outside) {
    content_.outside = outside;
    update();
}

void DistributionChart::setPlotHint(const QString& hint) {
    if (hint != plotHint_) {
        plotHint_ = hint;
        update();
    }
}

void DistributionChart::announceContent() {
    const QString description = chartDescription(content_);
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);  // which announces it
        return;
    }
    // The same description again (a second "Clear"): announced all the same, once, since the
    // chart was drawn anew.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QImage DistributionChart::toImage() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setFont(font());
        renderChart(painter, QRectF(QPointF(0, 0), QSizeF(size())), content_);
    }
    return image;
}

void DistributionChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    renderChart(painter, QRectF(rect()), content_, plotHint_);
}

}  // namespace noten
