// Painting helpers of the cosmetic controls: the banded gradient of the flat buttons and shapes
// given the way the controls' geometry is written (left, top, right, bottom, right and bottom
// exclusive), each filled and outlined in one go.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace lumetra {

enum class TGradientDirection { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };

// Fills Rect with Steps bands from FromColor to ToColor (BottomToTop and RightToLeft run from
// ToColor to FromColor); the pixels left over at the far end take the end colour. Fewer than 2
// steps fill the rectangle with FromColor.
void GradientFillRect(QPainter &painter, const QRect &rect, const QColor &fromColor, const QColor &toColor,
                      TGradientDirection direction, int steps);

// The rectangle from (l, t) up to but not including (r, b).
inline QRect EdgeRect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// The larger and the smaller of two integers.
inline int IntMax(int a, int b) { return a > b ? a : b; }
inline int IntMin(int a, int b) { return a < b ? a : b; }
// A rectangle's height and width: bottom minus top and right minus left of its edges.
inline int RectHeight(const QRect &r) { return r.height(); }
inline int RectWidth(const QRect &r) { return r.width(); }

// A rounded rectangle with corner ellipses Corner pixels wide, outlined in Pen and filled with
// Brush (an invalid colour leaves the inside or the outline out).
void DrawRoundRect(QPainter &painter, const QRect &box, int corner, const QColor &pen, const QColor &brush);
void DrawEllipse(QPainter &painter, const QRect &box, const QColor &pen, const QColor &brush);

// Field := Value; true when that changed it (the controls repaint only on a change).
template <class T> bool AssignChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// a * b / c rounded half away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

} // namespace lumetra
