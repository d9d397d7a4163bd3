/*
 * Paints a banded colour gradient into an off-screen image and draws it clipped to the widget's
 * rectangle or to the ellipse inscribed in it, and turns mouse input into click, double-click and
 * drag callbacks. Each setter stores its value and repaints only on a change. paintEvent calls
 * Render, which builds the Color1-to-Color2 ramp and chooses stripes, nested shapes, a fan, angled
 * bands or the four-colour grid by the fill type. The mouse handlers share F_Dragging and
 * F_ClickPending: while a drag runs every mouse event is swallowed, and a left release ends it by
 * searching the widgets under the pointer for a fill that takes drops.
 */
#include "lumetra/ui/blendfill.h"

#include "lumetra/ui/paintutil.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumetra {

// The starting size matches sizeHint.
TBlendFill::TBlendFill(QWidget *parent) : QWidget(parent) { resize(300, 200); }

void TBlendFill::SetBlendFillType(TBlendFillType type) {
    // Repaints only when AssignChanged reports a change, so setting the current value costs no
    // paint.
    if (AssignChanged(F_Type, type))
        update();
}
void TBlendFill::SetColor1(const QColor &c) {
    if (AssignChanged(F_Color1, c.toRgb()))
        update();
}
void TBlendFill::SetColor2(const QColor &c) {
    if (AssignChanged(F_Color2, c.toRgb()))
        update();
}
void TBlendFill::SetColor3(const QColor &c) {
    if (AssignChanged(F_Color3, c.toRgb()))
        update();
}
void TBlendFill::SetColor4(const QColor &c) {
    if (AssignChanged(F_Color4, c.toRgb()))
        update();
}
void TBlendFill::SetColBands(int bands) {
    // Stored within 0..255; Ramp still raises anything below 3 to 3 and PaintQuad raises 0 to 1,
    // so a stored 0 still paints bands.
    if (AssignChanged(F_ColBands, std::clamp(bands, 0, 255)))
        update();
}
void TBlendFill::SetRegion(TRegion region) {
    if (AssignChanged(F_Region, region))
        update();
}

void TBlendFill::SetAngle(int degrees)
{
    // Other fill types ignore the angle, so they skip the repaint; switching to bftAngle later
    // repaints with the stored angle.
    degrees = std::clamp(degrees, -180, 180);
    if (degrees == F_Angle)
        return;
    F_Angle = degrees;
    if (F_Type == TBlendFillType::bftAngle)
        update();
}

std::vector<QColor> TBlendFill::Ramp(bool swapped) const
{
    const QColor &from = swapped ? F_Color2 : F_Color1;
    const QColor &to = swapped ? F_Color1 : F_Color2;
    // n bands give n + 1 colours. For example, with Color1 (0,0,255), Color2 black and n = 100,
    // colour 50 has blue lround(255 - 127.5) = 128.
    const int n = std::max(3, F_ColBands);
    std::vector<QColor> ramp;
    ramp.reserve(static_cast<size_t>(n) + 1);
    // Linear step with rounding: k = 0 gives exactly the start colour and k = n exactly the end
    // colour.
    auto mix = [n](int a, int b, int k) { return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(k) / n)); };
    for (int k = 0; k <= n; ++k)
        ramp.emplace_back(mix(from.red(), to.red(), k), mix(from.green(), to.green(), k), mix(from.blue(), to.blue(), k));
    return ramp;
}

void TBlendFill::PaintStripes(QPainter &painter, bool horizontal, const std::vector<QColor> &ramp) const
{
    const int n = static_cast<int>(ramp.size()) - 1;
    const int extent = horizontal ? height() : width();
    // Each stripe starts at round(k * extent / n) and is one pixel wider than a band, so
    // neighbours overlap and rounding leaves no gaps. For example, height 200 and n = 100 give
    // stripes 3 pixels tall at every second row.
    const int size = static_cast<int>(std::lround(static_cast<double>(extent) / n)) + 1;
    for (int k = 0; k <= n; ++k) {
        const int from = static_cast<int>(std::lround(static_cast<double>(k) * extent / n));
        painter.fillRect(horizontal ? QRect(0, from, width(), size) : QRect(from, 0, size, height()), ramp[static_cast<size_t>(k)]);
    }
}

void TBlendFill::PaintAngle(QPainter &painter, const std::vector<QColor> &ramp) const
{
    const double w = width();
    const double h = height();
    // Bands run at right angles to the direction given by the angle; 0 points right and positive
    // angles turn counter-clockwise.
    const double a = F_Angle * std::numbers::pi / 180.0;
    // The direction on the screen (y grows downwards) and the corner the bands start from.
    const QPointF dir(std::cos(a), -std::sin(a));
    // The start corner is the one the direction points away from. At 45 degrees dir is about
    // (0.71, -0.71), so the bands start at the bottom-left corner (0, h).
    const QPointF corner(dir.x() >= 0 ? 0 : w, dir.y() >= 0 ? 0 : h);
    // The rectangle's extent along dir, so the n steps reach exactly the far corner. For example,
    // 300 x 200 at 45 degrees gives about 353.6.
    const double length = w * std::fabs(std::cos(a)) + h * std::fabs(std::sin(a));
    const QPointF perp(-dir.y(), dir.x());
    // The start line reaches w + h either side of the corner, far enough to cross the whole widget
    // at any angle.
    const QPointF pa = corner + perp * (w + h);
    const QPointF pb = corner - perp * (w + h);
    const int n = static_cast<int>(ramp.size()) - 1;
    const QPointF step = dir * (length / n);
    painter.setPen(Qt::NoPen);
    // Band k spans steps k - 1 to k in ramp[k]; ramp[0] is the Color1 background that Render fills
    // first.
    for (int k = 1; k <= n; ++k) {
        painter.setBrush(ramp[static_cast<size_t>(k)]);
        const QPointF s0 = step * (k - 1);
        const QPointF s1 = step * k;
        painter.drawPolygon(QPolygonF{pb + s0, pa + s0, pa + s1, pb + s1});
    }
}

void TBlendFill::PaintQuad(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    // Cell counts come from ColBands, limited to 1 and to the pixel size, so a cell is never
    // narrower than one pixel.
    const int nx = std::clamp(F_ColBands, 1, std::max(1, w));
    const int ny = std::clamp(F_ColBands, 1, std::max(1, h));
    // i / count stays below 1, so the last column or row stops one step short of its end colour.
    auto along = [](double from, double to, int i, int count) { return from - (from - to) * i / count; };
    for (int i = 0; i < nx; ++i) {
        // The top edge runs from Color1 to Color2 and the bottom edge from Color4 to Color3; each
        // column then blends from top to bottom.
        const double topR = along(F_Color1.red(), F_Color2.red(), i, nx);
        const double topG = along(F_Color1.green(), F_Color2.green(), i, nx);
        const double topB = along(F_Color1.blue(), F_Color2.blue(), i, nx);
        const double botR = along(F_Color4.red(), F_Color3.red(), i, nx);
        const double botG = along(F_Color4.green(), F_Color3.green(), i, nx);
        const double botB = along(F_Color4.blue(), F_Color3.blue(), i, nx);
        for (int j = 0; j < ny; ++j) {
            const QColor c(std::clamp(static_cast<int>(along(topR, botR, j, ny)), 0, 255),
                           std::clamp(static_cast<int>(std::lround(along(topG, botG, j, ny))), 0, 255),
                           std::clamp(static_cast<int>(std::lround(along(topB, botB, j, ny))), 0, 255));
            // Cells start at the integer-divided position and are one pixel too big, so neighbours
            // overlap without gaps. For example, w = 300 and nx = 100 give 4-pixel cells every 3
            // pixels.
            painter.fillRect(QRect(i * w / nx, j * h / ny, w / nx + 1, h / ny + 1), c);
        }
    }
}

QImage TBlendFill::Render() const
{
    // At least 1 x 1, so a widget of zero size still gives a valid image.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QImage image(w, h, QImage::Format_RGB32);
    // Parts a pattern leaves uncovered, such as the corners outside the largest circle, show
    // Color1.
    image.fill(F_Color1);
    QPainter painter(&image);
    const std::vector<QColor> ramp = Ramp();
    const int n = static_cast<int>(ramp.size()) - 1;
    const QPointF centre(w / 2.0, h / 2.0);
    const int big = std::max(w, h);
    auto colour = [&](int k) {
        // The pen takes the band colour at cosmetic width, so shape outlines match their fill.
        painter.setPen(QPen(ramp[static_cast<size_t>(k)], 0));
        painter.setBrush(ramp[static_cast<size_t>(k)]);
    };
    switch (F_Type) {
    case TBlendFillType::bftHorz: PaintStripes(painter, true, ramp); break;
    case TBlendFillType::bftVert: PaintStripes(painter, false, ramp); break;
    case TBlendFillType::bftCircular:
    case TBlendFillType::bftSquare:
        for (int k = 0; k <= n; ++k) {
            // Largest shape first, each smaller one painted over it, down to size 0 at k = n. For
            // example, big = 300 and n = 100 give a side of 150 at k = 50.
            const double side = static_cast<double>(big) * (n - k) / n;
            const QRectF box(centre.x() - side / 2, centre.y() - side / 2, side, side);
            colour(k);
            if (F_Type == TBlendFillType::bftCircular)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
        }
        break;
    case TBlendFillType::bftElliptic:
    case TBlendFillType::bftRect:
        for (int k = 0; k <= n; ++k) {
            // Each step insets the box by w / 2n and h / 2n. For example, w = 300, n = 100 and k =
            // 10 give dx = 15 and a box 270 wide.
            const double dx = static_cast<double>(k) * w / (2.0 * n);
            const double dy = static_cast<double>(k) * h / (2.0 * n);
            const QRectF box(dx, dy, w - 2 * dx, h - 2 * dy);
            colour(k);
            if (F_Type == TBlendFillType::bftElliptic)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
        }
        break;
    case TBlendFillType::bftConic: {
        // Longer than half the diagonal, so every wedge reaches past the edges.
        const double radius = std::round(big * std::numbers::sqrt2);
        painter.setPen(Qt::NoPen);
        for (int k = 1; k <= n; ++k) {
            // The upper half, from the right (0) counter-clockwise to the left (pi), is split into
            // n wedges, 1.8 degrees each when n = 100.
            const double a0 = (k - 1) * std::numbers::pi / n;
            const double a1 = k * std::numbers::pi / n;
            const QPointF p0 = centre + QPointF(std::cos(a0), -std::sin(a0)) * radius;
            const QPointF p1 = centre + QPointF(std::cos(a1), -std::sin(a1)) * radius;
            painter.setBrush(ramp[static_cast<size_t>(k)]);
            painter.drawPolygon(QPolygonF{centre, p0, p1});
            // Mirrored about the horizontal centre line.
            auto mirror = [&](QPointF p) { return QPointF(p.x(), 2 * centre.y() - p.y()); };
            painter.drawPolygon(QPolygonF{centre, mirror(p0), mirror(p1)});
        }
        break;
    }
    case TBlendFillType::bftAngle: {
        const std::vector<QColor> swapped = Ramp(true);
        // The exact axis angles become plain stripes: 0 runs left to right, 180 right to left, -90
        // top to bottom and 90 bottom to top, each matching PaintAngle's direction.
        if (F_Angle == 0)
            PaintStripes(painter, false, ramp);
        else if (F_Angle == 180 || F_Angle == -180)
            PaintStripes(painter, false, swapped);
        else if (F_Angle == -90)
            PaintStripes(painter, true, ramp);
        else if (F_Angle == 90)
            PaintStripes(painter, true, swapped);
        else
            PaintAngle(painter, ramp);
        break;
    }
    case TBlendFillType::bftQuad: PaintQuad(painter); break;
    }
    return image;
}

void TBlendFill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Outside the ellipse the widget is left unpainted.
    if (F_Region == TRegion::rgnElliptic) {
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()));
        painter.setClipPath(clip);
    } else {
        painter.setClipRect(rect());
    }
    // The whole image is rebuilt on every paint.
    painter.drawImage(0, 0, Render());
}

void TBlendFill::changeEvent(QEvent *event)
{
    // Repaints on a palette change, then passes the event on to the base class.
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

// ---- mouse and dragging ----

void TBlendFill::mousePressEvent(QMouseEvent *event)
{
    // During a drag every press is swallowed.
    if (F_Dragging)
        return;
    // In automatic mode a left press starts a drag, and neither OnMouseDown nor a click follows.
    if (event->button() == Qt::LeftButton && F_DragMode == TDragMode::dmAutomatic) {
        BeginDrag();
        return;
    }
    // Any other button clears a pending click, so a later left release is not taken as one.
    F_ClickPending = event->button() == Qt::LeftButton;
    const QPoint p = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TBlendFill::mouseMoveEvent(QMouseEvent *event)
{
    if (F_Dragging)
        return;
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
}

void TBlendFill::mouseReleaseEvent(QMouseEvent *event)
{
    if (F_Dragging) {
        // Only the left release ends a drag; other releases are swallowed.
        if (event->button() == Qt::LeftButton) {
            const QPoint global = event->globalPosition().toPoint();
            EndDrag(&global);
        }
        return;
    }
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && F_ClickPending) {
        F_ClickPending = false;
        // A click needs the release inside the widget, and it fires before OnMouseUp.
        if (rect().contains(p) && OnClick)
            OnClick(this);
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TBlendFill::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (F_Dragging || event->button() != Qt::LeftButton)
        return;
    // The press before it has been passed on already; its release is no click.
    F_ClickPending = false;
    // The second press of a double click comes only as this event, so OnMouseDown is not called
    // for it.
    if (OnDblClick)
        OnDblClick(this);
}

void TBlendFill::hideEvent(QHideEvent *event)
{
    // A hidden fill ends its drag with no drop: the cursor is restored and OnEndDrag gets a null
    // target at 0, 0.
    if (F_Dragging)
        EndDrag(nullptr);
    QWidget::hideEvent(event);
}

void TBlendFill::BeginDrag()
{
    if (F_Dragging)
        return;
    F_Dragging = true;
    // A pending click is dropped so that it cannot fire once the drag is over.
    F_ClickPending = false;
    setCursor(F_DragCursor);
    if (OnStartDrag)
        OnStartDrag(this);
}

void TBlendFill::EndDrag(const QPoint *global)
{
    // Cleared first, so the callbacks below see Dragging() false and may start a new drag.
    F_Dragging = false;
    unsetCursor();
    TBlendFill *target = nullptr;
    QPoint at;
    if (global) {
        // Walks from the innermost widget under the point up through its parents to the first
        // enabled fill with OnDragDrop; that can be the source itself. With none found, at stays
        // (0, 0).
        for (QWidget *w = QApplication::widgetAt(*global); w && !target; w = w->parentWidget())
            if (auto *fill = qobject_cast<TBlendFill *>(w); fill && fill->isEnabled() && fill->OnDragDrop)
                target = fill;
        if (target)
            at = target->mapFromGlobal(*global);
    }
    // The target's OnDragDrop runs before the source's OnEndDrag.
    if (target)
        target->OnDragDrop(target, this, at.x(), at.y());
    if (OnEndDrag)
        OnEndDrag(this, target, at.x(), at.y());
}

} // namespace lumetra
