// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A paint device that keeps the texts drawn on it with their places, so a test reads what a
// drawing function wrote where, as a reader of the picture would.

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

namespace noten::test {

struct DrawnText {
    QString text;
    // From the text's ascent above its baseline to its descent below, in device pixels.
    QRectF box;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    // Every text drawn, in the order it was drawn.
    const QList<DrawnText>& texts() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace noten::test
