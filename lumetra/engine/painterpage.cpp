/*
 * Maps page positions to device pixels for a QPainter: values in inches become millimetres, which
 * are then multiplied by the device's logical dots per millimetre. Lines use the painter's current
 * pen. Text is drawn with a font built from the page font, inside save and restore so its font and
 * transform do not leak into later drawing.
 */
#include "lumetra/engine/painterpage.h"

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

namespace lumetra {

namespace {

constexpr double kMmPerInch = 25.4;

double Millimetres(double value, TqzvglPageUnit unit)
{
    return unit == TqzvglPageUnit::Inches ? value * kMmPerInch : value;
}

} // namespace

TqzvglPainterPage::TqzvglPainterPage(QPainter &painter) : F_Painter(painter)
{
    // Without a device the factors stay 1, so millimetres pass through as pixels. At 96 dpi a
    // factor is 96 / 25.4 ≈ 3.78 dots per millimetre.
    if (const QPaintDevice *device = painter.device()) {
        F_DotsPerMmX = device->logicalDpiX() / kMmPerInch;
        F_DotsPerMmY = device->logicalDpiY() / kMmPerInch;
    }
}

void TqzvglPainterPage::Line(double x1, double y1, double x2, double y2, TqzvglPageUnit unit)
{
    F_Painter.drawLine(QLineF(Millimetres(x1, unit) * F_DotsPerMmX, Millimetres(y1, unit) * F_DotsPerMmY,
                              Millimetres(x2, unit) * F_DotsPerMmX, Millimetres(y2, unit) * F_DotsPerMmY));
}

void TqzvglPainterPage::Text(const QString &text, TqzvglPageUnit unit, double angle, double x, double y,
                             const TqzvglPageFont &font)
{
    QFont face(font.Face);
    face.setStyleHint(QFont::SansSerif);
    face.setBold(font.Bold);
    face.setPointSizeF(font.PointSize);
    F_Painter.save();
    F_Painter.setFont(face);
    F_Painter.translate(Millimetres(x, unit) * F_DotsPerMmX, Millimetres(y, unit) * F_DotsPerMmY);
    // Qt's y axis points down, so a positive rotate turns clockwise on the page; negating the
    // angle turns the text counter-clockwise.
    F_Painter.rotate(-angle);
    // After the translate, the origin is the insertion point, and drawText at a point puts the
    // text's baseline there.
    F_Painter.drawText(QPointF(0, 0), text);
    F_Painter.restore();
}

} // namespace lumetra
