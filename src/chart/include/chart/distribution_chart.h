// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QChartView>
#include <QString>
#include <array>
#include <string>

#include "commands/interfaces.h"

class QBarSet;
class QGraphicsSimpleTextItem;
class QValueAxis;

namespace noten {

// The bar chart of how many grades count as each whole grade: one row "R1" over the columns
// "1" to "6", each bar labelled with its value, "0" included, with room above the tallest bar
// for its label. Written like the data point control it stands in for: select a column, then
// write its value as decimal text. Starts with six zeros.
class DistributionChart : public QChartView {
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

    // The chart as it is drawn, at its size on the screen, as a PNG picture.
    QByteArray toPng();

protected:
    // The chart's tooltip belongs to the whole widget, not to the drawn items.
    bool viewportEvent(QEvent* event) override;

private:
    void rescaleValueAxis();
    void placeZeroLabels();

    QBarSet* bars_;
    QValueAxis* valueAxis_;
    // The bar series labels only bars above 0; these stand in at the foot of empty columns.
    std::array<QGraphicsSimpleTextItem*, kColumns> zeroLabels_{};
    std::array<int, kColumns> values_{};
    int column_ = 1;
};

}  // namespace noten
