#include "lumetra/engine/gl/overlay.h"

#include "lumetra/engine/gl/colorvalue.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/zoomwindow.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace lumetra {

namespace {

QPen MarkPen(int value, Qt::PenStyle style = Qt::SolidLine)
{
    // Cosmetic, one pixel wide; the square cap keeps the end pixel of every line.
    return QPen(ColorOfValue(value), 0, style, Qt::SquareCap);
}

} // namespace

TqzvglOverlay::TqzvglOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TqzvglOverlay::FollowEngine(const TqzvglVectorEngine *engine)
{
    F_Engine = engine;
    update();
}

void TqzvglOverlay::PaintMarks(QPainter &painter) const
{
    if (!F_Engine)
        return;
    const TqzvglVectorEngine &engine = *F_Engine;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Every mark stays on the canvas, whatever device the painter paints on.
    const QRect canvas = rect();
    painter.setClipRect(canvas, Qt::IntersectClip);

    const TqzvglZoomWindow &zoom = engine.ZoomWindow();
    if (zoom.FirstCornerSet()) {
        // The mouse may have been dragged off the canvas: the band ends at the canvas's edge, and
        // is drawn closed there.
        const TqzvglPixelRect &b = zoom.Band();
        const QRect band = QRect(QPoint(b.X1, b.Y1), QPoint(b.X2, b.Y2)).intersected(canvas);
        if (!band.isEmpty()) {
            painter.setPen(MarkPen(engine.WindowColor(), zoom.Crossing() ? Qt::DotLine : Qt::SolidLine));
            const QPoint corners[] = {band.topLeft(), band.bottomLeft(), band.bottomRight(), band.topRight(),
                                      band.topLeft()};
            painter.drawPolyline(corners, 5);
        }
    }

    if (!engine.RubberLines().empty()) {
        painter.setPen(MarkPen(engine.VectorColor()));
        for (const TqzvglPixelLine &line : engine.RubberLines())
            painter.drawLine(line.X1, line.Y1, line.X2, line.Y2);
    }

    if (engine.CrossHairDrawn()) {
        painter.setPen(MarkPen(engine.CrossHairColor()));
        // Lines and box reach at most this far, and a crosshair further off than twice that is
        // out of sight wherever it is: no coordinate can overflow.
        const int reach = width() + height() + 2;
        const int x = std::clamp(engine.CrossHairX(), -2 * reach, 2 * reach);
        const int y = std::clamp(engine.CrossHairY(), -2 * reach, 2 * reach);
        const int size = std::min(engine.CrossHairSize(), reach);
        if (engine.CrossHairLinesShown() && size > 0) {
            painter.drawLine(x - size, y, x + size, y);
            painter.drawLine(x, y - size, x, y + size);
        }
        const int aperture = std::min(engine.ApertureSize(), reach);
        if (aperture > 0) {
            const int h = aperture / 2;
            const QPoint box[] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}};
            painter.drawPolyline(box, 5);
        }
    }
    painter.restore();
}

void TqzvglOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintMarks(painter);
}

} // namespace lumetra
