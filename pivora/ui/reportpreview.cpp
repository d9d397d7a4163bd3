/*
 * A scroll area that holds one page widget, sized to the page in millimetres times the current
 * pixels per millimetre. The preview owns the document copy, the 1-based page number and the zoom
 * percent; each change resizes or repaints the page view and emits PageChanged or ZoomChanged. The
 * page view paints the current page with a painter scaled to millimetres. It handles the mouse: a
 * right-button drag pans the scroll bars, a left click zooms in, and Shift with a left click zooms
 * out, keeping the clicked point centred. RenderReportPage draws the same page into an image.
 */
#include "pivora/ui/reportpreview.h"

#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>

namespace pivora {

namespace {

// Must stay sorted: ZoomIn and ZoomOut binary-search it to find the neighbouring step.
constexpr std::array<int, 8> kZoomSteps = {10, 25, 50, 75, 100, 150, 200, 400};
constexpr int kDeskMargin = 10; // pixels of desk around the page in the fit modes

// A magnifier with a plus or a minus: the zoom-in and zoom-out cursors.
QCursor MagnifierCursor(bool plus)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every stroke is drawn twice, first wide in white and then narrow in black, so the cursor
    // stays visible on both the dark desk and white paper.
    for (const auto &[colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(9, 9), 6.5, 6.5);
        painter.drawLine(QPointF(14, 14), QPointF(21, 21));
        painter.drawLine(QPointF(6, 9), QPointF(12, 9));
        if (plus)
            painter.drawLine(QPointF(9, 6), QPointF(9, 12));
    }
    painter.end();
    // The hotspot is the lens centre.
    return QCursor(pixmap, 9, 9);
}

} // namespace

QImage RenderReportPage(const TReportDocument &document, int pageIndex, int heightPixels)
{
    const QSizeF mm = document.PageSizeMM;
    // A page without height, or a non-positive pixel height, gives a null image.
    if (mm.height() <= 0 || heightPixels <= 0)
        return {};
    // For example, a Letter page 279.4 mm tall rendered at 1100 pixels gives about 3.94 px/mm, so
    // the image is 850 pixels wide.
    const double scale = heightPixels / mm.height();
    QImage image(std::max(1, static_cast<int>(std::lround(mm.width() * scale))), heightPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintReportPage(painter, document, pageIndex);
    return image;
}

TReportPreview::TReportPreview(QWidget *parent) : QScrollArea(parent), F_View(new TReportPageView(*this))
{
    setWidget(F_View);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // Letter gives the view a page shape before any document arrives.
    F_Document.PageSizeMM = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    UpdateViewSize();
}

void TReportPreview::SetDocument(const TReportDocument &document)
{
    F_Document = document;
    // Resetting to 0 makes SetCurrentPage(1) see a change and emit PageChanged even if the old
    // document was also on page 1. A document with no pages clamps to 0, so no signal is sent.
    F_Page = 0;
    UpdateViewSize();
    SetCurrentPage(1);
    F_View->update();
}

void TReportPreview::SetPageSizeMM(QSizeF size)
{
    F_Document.PageSizeMM = size;
    UpdateViewSize();
}

void TReportPreview::SetCurrentPage(int page)
{
    // With 5 pages, 7 becomes 5 and 0 becomes 1.
    const int clamped = PageCount() == 0 ? 0 : std::clamp(page, 1, PageCount());
    if (clamped == F_Page)
        return;
    F_Page = clamped;
    F_View->update();
    emit PageChanged(F_Page, PageCount());
}

void TReportPreview::SetZoom(int percent)
{
    const int clamped = std::clamp(percent, kMinZoom, kMaxZoom);
    if (clamped == F_Zoom)
        return;
    F_Zoom = clamped;
    UpdateViewSize();
    emit ZoomChanged(F_Zoom);
}

void TReportPreview::ZoomIn()
{
    // The first step above the zoom: 100 gives 150 and 120 gives 150. At 400 there is none, and
    // the zoom stays at the maximum.
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), F_Zoom);
    SetZoom(next == kZoomSteps.end() ? kMaxZoom : *next);
}

void TReportPreview::ZoomOut()
{
    // The step just below the first step not less than the zoom: 100 gives 75, 120 gives 100, and
    // 10 stays at the minimum.
    const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), F_Zoom);
    SetZoom(below == kZoomSteps.begin() ? kMinZoom : *(below - 1));
}

// At 100 percent and 96 dpi this is 96 / 25.4, about 3.78 px/mm.
double TReportPreview::PixelsPerMM() const { return F_Zoom / 100.0 * logicalDpiX() / 25.4; }

int TReportPreview::FitZoom(double pixelsAvailable, double millimetres) const
{
    if (millimetres <= 0)
        return F_Zoom;
    // The margin is taken from both sides. For example, an 836-pixel viewport and a 215.9 mm page
    // at 96 dpi give 816 / 816 = 100 percent. The result is truncated here, and SetZoom then
    // limits it to 10..400.
    const double percent = (pixelsAvailable - 2 * kDeskMargin) / (millimetres * logicalDpiX() / 25.4) * 100.0;
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 1000.0)) : F_Zoom;
}

void TReportPreview::FitWidth() { SetZoom(FitZoom(viewport()->width(), PageSizeMM().width())); }

void TReportPreview::FitHeight() { SetZoom(FitZoom(viewport()->height(), PageSizeMM().height())); }

void TReportPreview::FitWholePage()
{
    // The smaller of the two fits keeps both dimensions inside the viewport.
    SetZoom(std::min(FitZoom(viewport()->width(), PageSizeMM().width()),
                     FitZoom(viewport()->height(), PageSizeMM().height())));
}

void TReportPreview::CenterOn(QPoint pageViewPoint)
{
    // The scroll bars clamp to their ranges, so points near the page edge cannot be brought fully
    // to the middle.
    horizontalScrollBar()->setValue(pageViewPoint.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(pageViewPoint.y() - viewport()->height() / 2);
}

void TReportPreview::UpdateViewSize()
{
    const double ppmm = PixelsPerMM();
    // Each side is at least one pixel, even for a zero-sized page.
    F_View->resize(std::max(1, static_cast<int>(std::lround(PageSizeMM().width() * ppmm))),
                   std::max(1, static_cast<int>(std::lround(PageSizeMM().height() * ppmm))));
    F_View->update();
}

void TReportPreview::mousePressEvent(QMouseEvent *event)
{
    // A click on the desk beside the page centres the view there.
    if (event->buttons() & Qt::LeftButton)
        CenterOn(F_View->mapFrom(viewport(), event->position().toPoint()));
    // Clicks on the page itself are accepted by the page view and do not reach this handler.
    QScrollArea::mousePressEvent(event);
}

TReportPageView::TReportPageView(TReportPreview &preview)
    : QWidget(&preview), F_Preview(preview), F_ZoomInCursor(MagnifierCursor(true)),
      F_ZoomOutCursor(MagnifierCursor(false))
{
    // Tracking delivers moves with no button held, so the cursor can follow the Shift key.
    setMouseTracking(true);
    setCursor(F_ZoomInCursor);
}

void TReportPageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double ppmm = F_Preview.PixelsPerMM();
    // Painting in millimetres matches RenderReportPage, so preview and image share one drawing
    // routine.
    painter.scale(ppmm, ppmm);
    PaintReportPage(painter, F_Preview.Document(), F_Preview.CurrentPage() - 1);
}

void TReportPageView::mousePressEvent(QMouseEvent *event)
{
    const Qt::KeyboardModifiers keys = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    // The match is exact: the right button alone, with no modifier keys.
    if (buttons == Qt::RightButton && keys == Qt::NoModifier) {
        F_Panning = true;
        F_PanStart = event->globalPosition().toPoint();
        F_PanScrollStart = {F_Preview.horizontalScrollBar()->value(), F_Preview.verticalScrollBar()->value()};
        setCursor(Qt::ClosedHandCursor);
    } else if (buttons == Qt::LeftButton && (keys == Qt::NoModifier || keys == Qt::ShiftModifier)) {
        // Zoom about the clicked point: it stays under the middle of the view.
        const QPointF mm = event->position() / F_Preview.PixelsPerMM();
        if (keys == Qt::NoModifier)
            F_Preview.ZoomIn();
        else
            F_Preview.ZoomOut();
        // For example, at 100 percent and 96 dpi a click at 378 pixels is at 100 mm; after zooming
        // to 150 percent, that point is at 567 pixels, and the view is centred there.
        F_Preview.CenterOn((mm * F_Preview.PixelsPerMM()).toPoint());
    }
    event->accept();
}

void TReportPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (F_Panning) {
        const QPoint moved = event->globalPosition().toPoint() - F_PanStart;
        // Offsets are measured from the press position, not the last move, so rounding never
        // accumulates. Dragging right lowers the scroll value and moves the page right.
        F_Preview.horizontalScrollBar()->setValue(F_PanScrollStart.x() - moved.x());
        F_Preview.verticalScrollBar()->setValue(F_PanScrollStart.y() - moved.y());
        return;
    }
    setCursor(event->modifiers() & Qt::ShiftModifier ? F_ZoomOutCursor : F_ZoomInCursor);
}

void TReportPageView::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    if (F_Panning) {
        F_Panning = false;
        // The zoom-in cursor comes back even with Shift held; the next move picks the right one.
        setCursor(F_ZoomInCursor);
    }
}

} // namespace pivora
