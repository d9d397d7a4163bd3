// The interactive marks over the canvas: the zoom-window band, the crosshair with its aperture
// box and the rubber vectors, painted with QPainter on a transparent widget that lets every mouse
// event through to the canvas below. The canvas's frame is never drawn into, so nothing has to be
// erased by drawing it again.
#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QWidget>

namespace lumetra {

class TqzvglVectorEngine;
class TqzvglZoomWindow;

class TqzvglOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TqzvglOverlay(QWidget *parent = nullptr);

    // The zoom window whose band is shown while its first corner is set (not owned; nullptr for none).
    void SetZoomWindow(const TqzvglZoomWindow *zoomWindow);
    const TqzvglZoomWindow *ZoomWindow() const { return F_ZoomWindow; }
    // The engine's zoom window, pen colours, crosshair size and aperture.
    void FollowEngine(const TqzvglVectorEngine &engine);

    // Pen colours as colour values $00BBGGRR.
    void SetWindowColor(int value);
    void SetCrossHairColor(int value);
    void SetVectorColor(int value);
    // Half length of the crosshair lines and side of the aperture box, in pixels; 0 draws none.
    void SetCrossHairSize(int size);
    void SetApertureSize(int size);

    // The crosshair at pos (lines only while shown), or none.
    void ShowCrossHair(QPoint pos);
    void HideCrossHair();
    bool CrossHairShown() const { return F_CrossHairShown; }
    void SetCrossHairLinesShown(bool shown);

    // Rubber vectors in pixels; an empty list shows none.
    void SetRubberVectors(const QList<QLine> &vectors);

    // Paints the marks onto painter (the widget's paint, and tests painting into an image).
    void PaintMarks(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TqzvglZoomWindow *F_ZoomWindow = nullptr;
    int F_WindowColor = 0xFFFFFF;
    int F_CrossHairColor = 0xFFFFFF;
    int F_VectorColor = 0xFFFFFF;
    int F_CrossHairSize = 1600;
    int F_ApertureSize = 10;
    bool F_CrossHairShown = false;
    bool F_CrossHairLinesShown = true;
    QPoint F_CrossHairPos;
    QList<QLine> F_RubberVectors;
};

} // namespace lumetra
