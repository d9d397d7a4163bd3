// The interactive marks over the canvas: the zoom-window band, the crosshair with its aperture
// box and the rubber vectors, painted with QPainter on a transparent widget that lets every mouse
// event through to the canvas below. Everything it paints is read from the engine it follows at
// paint time (the marks' state, pens and sizes), so a change there shows at the next paint. The
// canvas's frame is never drawn into, so nothing has to be erased by drawing it again.
#pragma once

#include <QWidget>

namespace lumetra {

class TqzvglVectorEngine;

class TqzvglOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TqzvglOverlay(QWidget *parent = nullptr);

    // The engine whose marks are shown (not owned; nullptr: none).
    void FollowEngine(const TqzvglVectorEngine *engine);
    const TqzvglVectorEngine *Engine() const { return F_Engine; }

    // Paints the marks onto painter (the widget's paint, and tests painting into an image), kept
    // within the canvas: a zoom band whose corner lies off it ends, closed, at its edge.
    void PaintMarks(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TqzvglVectorEngine *F_Engine = nullptr;
};

} // namespace lumetra
