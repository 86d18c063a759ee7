// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>

#include "chart/chart_content.h"
#include "core/chart_columns.h"

namespace noten {

// The bar chart of how many grades count as each whole grade: six bars over the columns "1"
// to "6", each labelled with its count, "0" included, under a title line naming what was
// counted and above a note on the grades outside 1 to 6. Written like the data point control
// it stands in for: select a column, then write its value as decimal text. Starts with six
// zeros. A screen reader finds it as "Notenverteilung", its description reads the counts.
class DistributionChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = kChartColumns;

    explicit DistributionChart(QWidget* parent = nullptr);

    // Selects the column 1 to 6 that the next setData writes. Throws EChartError otherwise.
    void setColumn(int column);
    int column() const { return column_; }

    // Writes the selected column's value: decimal digits only, within int. Throws EChartError
    // for any other text and leaves the chart unchanged.
    void setData(const QString& text);
    void setData(const std::string& text);

    // setColumn(column), then setData(text).
    void setChartPoint(int column, const std::string& text);

    // The value shown in column 1 to 6. Throws EChartError for another column.
    int value(int column) const;
    // The count that column 1 to 6 shows, as its label reads. Throws EChartError for another
    // column.
    QString columnText(int column) const;

    // The title line; empty for none.
    void setTitle(const QString& title);
    QString title() const { return content_.title; }
    // The number of grades outside 1 to 6, shown as a note under the axis when above 0.
    void setOutsideCount(int outside);
    int outsideCount() const { return content_.outside; }

    const ChartContent& content() const { return content_; }

    // A line of help drawn in the upper part of the plot on the screen only, never in the
    // picture of toImage() nor in the content; empty for none.
    void setPlotHint(const QString& hint);
    QString plotHint() const { return plotHint_; }

    // Brings the accessible description up to date and tells assistive tools that the
    // content changed. Called once the content is complete, not after every write.
    void announceContent();

    // The chart as it is drawn, at its size on the screen and its pixel density, without the
    // plot hint.
    QImage toImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartContent content_;
    QString plotHint_;
    int column_ = 1;
};

}  // namespace noten
