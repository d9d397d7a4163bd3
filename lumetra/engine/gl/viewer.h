// The canvas the engine draws into: an OpenGL widget (compatibility profile, depth buffer) that
// hands its paint, resize, mouse, wheel and key events to the engine attached to it, and carries
// the overlay with the zoom band, crosshair and rubber vectors over its picture.
//
// GL is called only inside the widget's own initialisation and paint. A full redraw the engine
// asks for elsewhere schedules a paint, where the engine replays into the widget's GL sink; a
// paint nobody asked for keeps the last frame. Without an engine the canvas paints its
// background colour. When no usable context can be had the canvas says so once and stays blank;
// the engine, DXF and print output go on working without it.
#pragma once

#include "lumetra/engine/canvas.h"
#include "lumetra/engine/gl/glsink.h"
#include "lumetra/engine/glyphsource.h"

#include <QOpenGLWidget>
#include <QPointer>

namespace platform {
class IMessageService;
}

namespace lumetra {

class TqzvglOverlay;

class TqzvglViewer : public QOpenGLWidget, public TqzvglCanvas {
    Q_OBJECT
public:
    explicit TqzvglViewer(QWidget *parent = nullptr);
    ~TqzvglViewer() override;

    // ---- the canvas ----
    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }
    bool CursorHidden() const override;
    void SetBrushColor(int color) override;
    int BrushColor() const { return F_BrushColor; }
    TqzvglDeviceContext DeviceContext() const override { return this; }
    void EngineAttached(TqzvglVectorEngine *engine) override;
    bool DrawsInPaintOnly() const override { return true; }
    void RequestFrame() override;

    TqzvglVectorEngine *Engine() const { return F_Engine; }
    TqzvglGLSink &Sink() { return F_Sink; }
    TqzvglOverlay *Overlay() const { return F_Overlay; }
    // Where text glyph outlines come from (not owned); the canvas's own installed-font source
    // until set.
    void SetGlyphSource(TqzvglGlyphSource *source);
    // Where the one message about a missing or lost GL context goes (not owned; null: the log).
    void SetMessageService(platform::IMessageService *messages) { F_Messages = messages; }
    // No usable context: nothing is drawn.
    bool GLFailed() const { return F_GLFailed; }
    // Frames the canvas has drawn (the engine's replays and background-only frames).
    int FramesDrawn() const { return F_FramesDrawn; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Frees the context's display lists while it is still there.
    void ReleaseGL();
    void GLFailure(const QString &why);
    void TrackCrossHair(QPoint pos);

    TqzvglVectorEngine *F_Engine = nullptr;
    TqzvglGLSink F_Sink;
    TqzvglRawFontGlyphSource F_OwnGlyphs;
    TqzvglOverlay *F_Overlay = nullptr;
    platform::IMessageService *F_Messages = nullptr;
    QPointer<QOpenGLContext> F_Context;
    int F_BrushColor = 0;
    bool F_FramePending = true;
    bool F_GLFailed = false;
    int F_FramesDrawn = 0;
};

} // namespace lumetra
