// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/distribution_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <charconv>
#include <string_view>

#include "commands/interfaces.h"
#include "core/errors.h"

namespace noten {

namespace {

// A count is written as decimal digits only: no sign, no blanks, no separators.
int parseCount(std::string_view text) {
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    int count = 0;
    if (digitsOnly) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error == std::errc() && end == text.data() + text.size()) {
            return count;
        }
    }
    throw EChartError("'" + std::string(text) + "' ist keine gültige Anzahl für das Diagramm");
}

// Gap in pixels between the foot of an empty column and its "0", as the series leaves
// between a bar and its label.
constexpr qreal kZeroLabelGap = 4.0;
// Above the grid lines and the bars.
constexpr qreal kZeroLabelZ = 1000.0;

// The smallest tick step of 1, 2 or 5 times a power of ten that keeps at most five steps
// below the largest value.
int tickStep(int largest) {
    for (long long power = 1;; power *= 10) {
        for (long long factor : {1, 2, 5}) {
            const long long step = factor * power;
            if (largest / step < 5) {
                return static_cast<int>(step);
            }
        }
    }
}

}  // namespace

// Built with its own chart, so the view makes no default chart first.
DistributionChart::DistributionChart(QWidget* parent) : QChartView(new QChart(), parent) {
    QChart* chart = QChartView::chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    // The chart fills the whole control.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));

    bars_ = new QBarSet(QStringLiteral("R1"));
    bars_->append(QList<qreal>(kColumns, 0.0));
    bars_->setLabelColor(Qt::black);

    auto* series = new QBarSeries();
    series->append(bars_);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Every count in full, never in exponent form.
    series->setLabelsPrecision(10);
    chart->addSeries(series);

    auto* columnAxis = new QBarCategoryAxis();
    for (int column = 1; column <= kColumns; ++column) {
        columnAxis->append(QString::number(column));
    }
    chart->addAxis(columnAxis, Qt::AlignBottom);
    series->attachAxis(columnAxis);

    valueAxis_ = new QValueAxis();
    // The chart formats a tick as a 64-bit integer: with "%d" the ticks above the largest
    // int would read as negative numbers.
    valueAxis_->setLabelFormat(QStringLiteral("%lld"));
    valueAxis_->setTickType(QValueAxis::TicksDynamic);
    valueAxis_->setTickAnchor(0.0);
    valueAxis_->setMinorTickCount(0);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    series->attachAxis(valueAxis_);

    for (QGraphicsSimpleTextItem*& label : zeroLabels_) {
        label = new QGraphicsSimpleTextItem(QStringLiteral("0"), chart);
        label->setFont(bars_->labelFont());
        label->setBrush(bars_->labelColor());
        label->setZValue(kZeroLabelZ);
    }
    connect(chart, &QChart::plotAreaChanged, this, &DistributionChart::placeZeroLabels);

    setFrameShape(QFrame::NoFrame);
    // The chart takes no drops: a graphics view accepts them by default (even as a move that
    // may have the source delete a dragged file) and drops them unused. They go to the window.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    rescaleValueAxis();
}

void DistributionChart::setColumn(int column) {
    chartColumnIndex(column);  // refuses a column outside 1 to 6
    column_ = column;
}

void DistributionChart::setData(const QString& text) {
    setData(text.toStdString());
}

void DistributionChart::setData(const std::string& text) {
    const int count = parseCount(text);
    values_[static_cast<std::size_t>(column_ - 1)] = count;
    bars_->replace(column_ - 1, count);
    zeroLabels_[static_cast<std::size_t>(column_ - 1)]->setVisible(count == 0);
    rescaleValueAxis();
}

void DistributionChart::setChartPoint(int column, const std::string& text) {
    setColumn(column);
    setData(text);
}

int DistributionChart::value(int column) const {
    return values_[chartColumnIndex(column)];
}

QString DistributionChart::columnText(int column) const {
    return QString::number(value(column));
}

QByteArray DistributionChart::toPng() {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!grab().save(&buffer, "PNG")) {
        throw EChartError("Das Diagramm lässt sich nicht als Bild speichern");
    }
    return png;
}

bool DistributionChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), toolTip(), viewport(), QRect(),
                               toolTipDuration());
        }
        return true;
    }
    return QChartView::viewportEvent(event);
}

void DistributionChart::rescaleValueAxis() {
    int largest = 0;
    for (int count : values_) {
        largest = std::max(largest, count);
    }
    // At least one step and at least a sixth of the axis above the tallest bar, so its label
    // stays inside the plot (which cuts off what leaves it). A sixth is always reached within
    // six steps, since the largest value lies below five.
    const int step = tickStep(largest);
    long long top = (static_cast<long long>(largest) / step + 1) * step;
    while ((top - largest) * 6 < top) {
        top += step;
    }
    valueAxis_->setTickInterval(step);
    valueAxis_->setRange(0.0, static_cast<qreal>(top));
}

void DistributionChart::placeZeroLabels() {
    QChart* chart = QChartView::chart();
    QAbstractSeries* series = chart->series().constFirst();
    for (std::size_t index = 0; index < zeroLabels_.size(); ++index) {
        QGraphicsSimpleTextItem* label = zeroLabels_[index];
        const QPointF foot = chart->mapToPosition(QPointF(static_cast<qreal>(index), 0.0), series);
        const QRectF box = label->boundingRect();
        // The chart's own coordinates are the item's parent's.
        label->setPos(foot.x() - box.width() / 2.0, foot.y() - kZeroLabelGap - box.height());
    }
}

}  // namespace noten
