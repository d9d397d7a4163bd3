// The canvas the engine draws into: a widget holding an OpenGL widget (compatibility profile,
// depth buffer) for the picture and the overlay with the zoom band, crosshair and rubber vectors
// over it. It hands its paint, resize, mouse, wheel and key events to the engine attached to it.
//
// GL is called only inside the widget's own initialisation and paint. A full redraw the engine
// asks for elsewhere schedules a paint, where the engine replays into the widget's GL sink; a
// paint nobody asked for keeps the last frame. Without an engine the canvas paints its
// background colour. When no usable context can be had the canvas says so once and shows its
// background; the engine, DXF and print output go on working without it. On a platform without
// OpenGL (the offscreen one) no GL widget is made at all: Qt cannot compose one there.
#pragma once

#include "lumetra/engine/canvas.h"
#include "lumetra/engine/gl/glsink.h"
#include "lumetra/engine/glyphsource.h"

#include <QImage>
#include <QOpenGLContext>
#include <QPointer>
#include <QWidget>

namespace platform {
class IMessageService;
}

namespace lumetra {

class TqzvglOverlay;
class TqzvglGLView;

class TqzvglViewer : public QWidget, public TqzvglCanvas {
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
    void MarksChanged() override;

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
    // The GL frame as drawn (a redraw asked for is made first); null without GL.
    QImage grabFramebuffer();
    // The platform can give the canvas a GL widget (checked once).
    static bool OpenGLAvailable();
    // Frames the canvas has drawn (the engine's replays and background-only frames).
    int FramesDrawn() const { return F_FramesDrawn; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TqzvglGLView;
    // The GL widget's initialisation, resize and paint, on its current context.
    void InitializeGL();
    void ResizeGL();
    void PaintGL();
    // Frees the context's display lists while it is still there.
    void ReleaseGL();
    void GLFailure(const QString &why);
    void ReportGLFailure();

    TqzvglVectorEngine *F_Engine = nullptr;
    TqzvglGLSink F_Sink;
    TqzvglRawFontGlyphSource F_OwnGlyphs;
    TqzvglGLView *F_GL = nullptr;
    TqzvglOverlay *F_Overlay = nullptr;
    platform::IMessageService *F_Messages = nullptr;
    QPointer<QOpenGLContext> F_Context;
    int F_BrushColor = 0;
    bool F_FramePending = true;
    bool F_GLFailed = false;
    bool F_FailureReported = false;
    QString F_FailureText;
    int F_FramesDrawn = 0;
};

} // namespace lumetra
