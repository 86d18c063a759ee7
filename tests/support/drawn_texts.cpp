// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/drawn_texts.h"

#include <QPaintEngine>
#include <QTransform>

namespace noten::test {

// Only text is kept. The other draw calls do nothing, and begin and end report success so that
// QPainter accepts the device.
class TextRecorder::Engine : public QPaintEngine {
public:
    // Claiming every feature lets QPainter hand text to drawTextItem rather than emulate it with
    // other calls.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    // QPainter reports each change of its transform here. The latest one is kept so that text
    // boxes can be mapped into device pixels.
    void updateState(const QPaintEngineState& newState) override {
        if (newState.state() & QPaintEngine::DirtyTransform) {
            transform_ = newState.transform();
        }
    }
    void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override {}
    void drawRects(const QRectF* /*rects*/, int /*rectCount*/) override {}
    void drawLines(const QLineF* /*lines*/, int /*lineCount*/) override {}
    void drawPath(const QPainterPath& /*path*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*pointCount*/,
                     PolygonDrawMode /*mode*/) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // The box spans from ascent above the baseline to descent below it. With baseline y 50,
        // ascent 10 and descent 3, it has top 40 and height 13.
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        texts.append({item.text(), transform_.mapRect(box)});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform transform_;
};

TextRecorder::TextRecorder(QSize size) : size_(size), engine_(std::make_unique<Engine>()) {}

TextRecorder::~TextRecorder() = default;

const QList<DrawnText>& TextRecorder::texts() const {
    return engine_->texts;
}

QPaintEngine* TextRecorder::paintEngine() const {
    return engine_.get();
}

// The metrics assume 96 dpi. Millimetres are pixels / 96 inches × 25.4, so 960 pixels give 254 mm,
// with integer division truncating. A pixel ratio of 1 keeps boxes in device pixels.
int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(metric);
    }
}

}  // namespace noten::test
