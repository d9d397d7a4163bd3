// The report's print preview: one page at a time on a grey desk, with zoom (10 to 400 percent),
// fit modes, page navigation, panning with the right mouse button and zooming with the left.
#pragma once

#include "pivora/report/pagemodel.h"

#include <QCursor>
#include <QImage>
#include <QScrollArea>

namespace pivora {

class TReportPageView;

// Draws a page into an image of the given height in pixels (white paper, the page's items).
QImage RenderReportPage(const TReportDocument &document, int pageIndex, int heightPixels);

class TReportPreview final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;

    explicit TReportPreview(QWidget *parent = nullptr);

    void SetDocument(const TReportDocument &document); // goes to the first page
    const TReportDocument &Document() const { return F_Document; }
    // Paper size shown while no document is held.
    void SetPageSizeMM(QSizeF size);
    QSizeF PageSizeMM() const { return F_Document.PageSizeMM; }

    int PageCount() const { return F_Document.PageCount(); }
    int CurrentPage() const { return F_Page; } // 1-based; 0 while no page is held
    void SetCurrentPage(int page);
    void FirstPage() { SetCurrentPage(1); }
    void PrevPage() { SetCurrentPage(F_Page - 1); }
    void NextPage() { SetCurrentPage(F_Page + 1); }
    void LastPage() { SetCurrentPage(PageCount()); }

    int Zoom() const { return F_Zoom; }
    void SetZoom(int percent); // kept within kMinZoom..kMaxZoom
    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    void FitHeight();
    void FitWholePage();
    // Scrolls so the given point of the page view is in the middle of the visible area.
    void CenterOn(QPoint pageViewPoint);

    double PixelsPerMM() const;
    TReportPageView *PageView() const { return F_View; }

signals:
    void ZoomChanged(int percent);
    void PageChanged(int page, int pageCount);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class TReportPageView;
    void UpdateViewSize();
    int FitZoom(double pixelsAvailable, double millimetres) const;

    TReportDocument F_Document;
    TReportPageView *F_View;
    int F_Page = 0;
    int F_Zoom = 100;
};

// The page itself inside the preview's scroll area.
class TReportPageView final : public QWidget {
    Q_OBJECT
public:
    explicit TReportPageView(TReportPreview &preview);
    bool Panning() const { return F_Panning; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TReportPreview &F_Preview;
    QCursor F_ZoomInCursor;
    QCursor F_ZoomOutCursor;
    bool F_Panning = false;
    QPoint F_PanStart;
    QPoint F_PanScrollStart;
};

} // namespace pivora
