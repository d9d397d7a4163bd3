/*
 * Implements the painting helpers: a rounded integer scaling, a banded gradient fill, and
 * rectangle and ellipse drawing. The two drawing calls share the pen and brush setup and the
 * outline inset. GradientFillRect uses MulDiv to space the band colours evenly between its two end
 * colours.
 */
#include "lumetra/ui/paintutil.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace lumetra {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits, so large a and b do not overflow before the division.
    const long long n = static_cast<long long>(a) * b;
    // Rounds magnitudes half up: a=1, b=5, c=2 gives (10+2)/4 = 3, and a=-1 gives -3 through the
    // sign test below.
    const long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

void GradientFillRect(QPainter &painter, const QRect &rect, const QColor &fromColor, const QColor &toColor,
                      TGradientDirection direction, int steps)
{
    if (rect.isEmpty())
        return;
    if (steps < 2) {
        painter.fillRect(rect, fromColor);
        return;
    }
    const bool reversed = direction == TGradientDirection::BottomToTop || direction == TGradientDirection::RightToLeft;
    const bool vertical = direction == TGradientDirection::TopToBottom || direction == TGradientDirection::BottomToTop;
    const QColor start = reversed ? toColor : fromColor;
    const QColor end = reversed ? fromColor : toColor;
    const int extent = vertical ? RectHeight(rect) : RectWidth(rect);
    // Between 2 bands and one band per pixel; an extent of 1 still gives 2 bands, and then the
    // band width is 0.
    const int count = IntMax(2, IntMin(steps, extent));
    const int band = extent / count;
    auto slice = [&](int from, int size) {
        return vertical ? QRect(rect.left(), rect.top() + from, rect.width(), size)
                        : QRect(rect.left() + from, rect.top(), size, rect.height());
    };
    // With a band width of 0 (extent smaller than the count) no bands are drawn and the whole
    // extent gets the end colour below.
    if (band > 0) {
        for (int i = 0; i < count; ++i) {
            // The colour of band i runs linearly from start at i=0 to end at i=count-1; red from 0
            // to 255 over 4 bands gives 0, 85, 170, 255. The colour is built from red, green and
            // blue only.
            const QColor c(start.red() + MulDiv(i, end.red() - start.red(), count - 1),
                           start.green() + MulDiv(i, end.green() - start.green(), count - 1),
                           start.blue() + MulDiv(i, end.blue() - start.blue(), count - 1));
            painter.fillRect(slice(i * band, band), c);
        }
    }
    // Extent 10 in 4 bands gives bands 2 pixels wide covering 8 pixels, and the last 2 pixels take
    // the end colour.
    const int rest = band > 0 ? extent % count : extent;
    if (rest > 0)
        painter.fillRect(slice(extent - rest, rest), end);
}

namespace {

void SetPenAndBrush(QPainter &painter, const QColor &pen, const QColor &brush)
{
    // Width 0 gives a one-pixel cosmetic pen; an invalid colour turns the pen or the brush off.
    painter.setPen(pen.isValid() ? QPen(pen, 0) : QPen(Qt::NoPen));
    painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
}

// The outline of a shape that covers Box exactly: Qt strokes one pixel beyond the right and
// bottom edges, so the path runs one pixel inside them.
QRectF StrokeBox(const QRect &box) { return QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1); }

} // namespace

void DrawRoundRect(QPainter &painter, const QRect &box, int corner, const QColor &pen, const QColor &brush)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    SetPenAndBrush(painter, pen, brush);
    // Corner is the width of the corner ellipse, so the radius is half of it; a Corner of 1 or
    // less draws square corners.
    const qreal radius = std::max(0, corner) / 2.0;
    if (radius <= 0.5)
        painter.drawRect(StrokeBox(box));
    else
        painter.drawRoundedRect(StrokeBox(box), radius, radius, Qt::AbsoluteSize);
}

void DrawEllipse(QPainter &painter, const QRect &box, const QColor &pen, const QColor &brush)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    SetPenAndBrush(painter, pen, brush);
    painter.drawEllipse(StrokeBox(box));
}

} // namespace lumetra
