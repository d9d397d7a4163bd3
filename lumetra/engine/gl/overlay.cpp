#include "lumetra/engine/gl/overlay.h"

#include "lumetra/engine/gl/colorvalue.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/zoomwindow.h"

#include <QPainter>
#include <QPen>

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

void TqzvglOverlay::SetZoomWindow(const TqzvglZoomWindow *zoomWindow)
{
    F_ZoomWindow = zoomWindow;
    update();
}

void TqzvglOverlay::FollowEngine(const TqzvglVectorEngine &engine)
{
    F_ZoomWindow = &engine.ZoomWindow();
    F_WindowColor = engine.WindowColor();
    F_CrossHairColor = engine.CrossHairColor();
    F_VectorColor = engine.VectorColor();
    F_CrossHairSize = engine.CrossHairSize();
    F_ApertureSize = engine.ApertureSize();
    update();
}

void TqzvglOverlay::SetWindowColor(int value)
{
    F_WindowColor = value;
    update();
}

void TqzvglOverlay::SetCrossHairColor(int value)
{
    F_CrossHairColor = value;
    update();
}

void TqzvglOverlay::SetVectorColor(int value)
{
    F_VectorColor = value;
    update();
}

void TqzvglOverlay::SetCrossHairSize(int size)
{
    F_CrossHairSize = size;
    update();
}

void TqzvglOverlay::SetApertureSize(int size)
{
    F_ApertureSize = size;
    update();
}

void TqzvglOverlay::ShowCrossHair(QPoint pos)
{
    F_CrossHairShown = true;
    F_CrossHairPos = pos;
    update();
}

void TqzvglOverlay::HideCrossHair()
{
    F_CrossHairShown = false;
    update();
}

void TqzvglOverlay::SetCrossHairLinesShown(bool shown)
{
    F_CrossHairLinesShown = shown;
    update();
}

void TqzvglOverlay::SetRubberVectors(const QList<QLine> &vectors)
{
    F_RubberVectors = vectors;
    update();
}

void TqzvglOverlay::PaintMarks(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);

    if (F_ZoomWindow && F_ZoomWindow->FirstCornerSet()) {
        const TqzvglPixelRect &band = F_ZoomWindow->Band();
        painter.setPen(MarkPen(F_WindowColor, F_ZoomWindow->Crossing() ? Qt::DotLine : Qt::SolidLine));
        const QPoint corners[] = {{band.X1, band.Y1}, {band.X1, band.Y2}, {band.X2, band.Y2},
                                  {band.X2, band.Y1}, {band.X1, band.Y1}};
        painter.drawPolyline(corners, 5);
    }

    if (!F_RubberVectors.isEmpty()) {
        painter.setPen(MarkPen(F_VectorColor));
        painter.drawLines(F_RubberVectors);
    }

    if (F_CrossHairShown) {
        painter.setPen(MarkPen(F_CrossHairColor));
        const int x = F_CrossHairPos.x();
        const int y = F_CrossHairPos.y();
        if (F_CrossHairLinesShown && F_CrossHairSize > 0) {
            painter.drawLine(x - F_CrossHairSize, y, x + F_CrossHairSize, y);
            painter.drawLine(x, y - F_CrossHairSize, x, y + F_CrossHairSize);
        }
        if (F_ApertureSize > 0) {
            const int h = F_ApertureSize / 2;
            const QPoint box[] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}};
            painter.drawPolyline(box, 5);
        }
    }
}

void TqzvglOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintMarks(painter);
}

} // namespace lumetra
