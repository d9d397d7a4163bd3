/*
 * Puts the engine's picture on screen through a child QOpenGLWidget with a transparent overlay
 * above it, and turns Qt events into the engine's callbacks. TqzvglGLView forwards its GL
 * initialisation, resize and paint to the viewer, which owns the GL sink, the glyph list cache and
 * the failure state. A redraw request sets F_FramePending and schedules a paint; PaintGL replays
 * the engine only while that flag is set, and otherwise the partial-update framebuffer keeps the
 * last frame. Glyph display lists are prebuilt at initialisation and released while their context
 * can still be made current, either just before it is destroyed or in the viewer's destructor.
 */
#include "lumetra/engine/gl/viewer.h"

#include "lumetra/engine/gl/colorvalue.h"
#include "lumetra/engine/gl/overlay.h"
#include "lumetra/engine/vectorengine.h"
#include "platform/messages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QtDebug>

#include <GL/gl.h>

namespace lumetra {

namespace {

QSurfaceFormat CanvasFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    return format;
}

QPoint Pixel(const QPointF &p)
{
    // Rounds to the nearest pixel; for example, (10.5, 3.4) gives (11, 3).
    return p.toPoint();
}

} // namespace

// The picture: GL calls are made only here, in its initialisation and paint. Mouse events go
// through it to the canvas.
class TqzvglGLView final : public QOpenGLWidget {
public:
    explicit TqzvglGLView(TqzvglViewer &canvas) : QOpenGLWidget(&canvas), F_Canvas(canvas)
    {
        // The compatibility profile asked for here is checked again in InitializeGL, which refuses
        // core and ES contexts.
        setFormat(CanvasFormat());
        // The frame stays as drawn between paints: a paint nobody asked a redraw for shows it again.
        setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        // The view takes no mouse input, so events reach the viewer, and focus given to the view
        // goes to the viewer too.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusProxy(&canvas);
    }

protected:
    void initializeGL() override { F_Canvas.InitializeGL(); }
    void resizeGL(int, int) override { F_Canvas.ResizeGL(); }
    void paintGL() override { F_Canvas.PaintGL(); }
    void paintEvent(QPaintEvent *event) override
    {
        // (A resize paints at once, also while the window holds its painting.)
        if (!updatesEnabled())
            return;
        QOpenGLWidget::paintEvent(event);
        // isValid is false after a paint in which QOpenGLWidget could not make its context;
        // GLFailure keeps only the first failure.
        if (!isValid())
            F_Canvas.GLFailure(TqzvglViewer::tr("no OpenGL context could be made"));
    }

private:
    TqzvglViewer &F_Canvas;
};

bool TqzvglViewer::OpenGLAvailable()
{
    // The probe runs once per process. The offscreen and minimal platforms are refused without
    // trying; elsewhere a context must be created and made current on a throwaway surface.
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return false;
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        return context.create() && context.makeCurrent(&surface);
    }();
    return available;
}

TqzvglViewer::TqzvglViewer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(200, 200);
    // Set before any engine attaches, so the sink has a glyph source from the start.
    F_Sink.SetGlyphSource(&F_OwnGlyphs);
    // Each presented frame repaints the marks above it.
    F_Sink.OnPresent = [this] { F_Overlay->update(); };
    if (OpenGLAvailable())
        F_GL = new TqzvglGLView(*this);
    else
        GLFailure(tr("this display has no OpenGL"));
    // Made after the GL view and raised, so it stacks above the picture.
    F_Overlay = new TqzvglOverlay(this);
    F_Overlay->raise();
}

TqzvglViewer::~TqzvglViewer()
{
    if (F_Engine)
        F_Engine->SetRenderSink(nullptr);
    F_Engine = nullptr;
    // The aboutToBeDestroyed handler captures this; disconnecting keeps it from running during
    // destruction.
    if (F_Context)
        disconnect(F_Context, nullptr, this, nullptr);
    // The lists are freed on their own context when it can still be made current; Abandon then
    // drops whatever is left without GL calls.
    if (F_Context && F_GL && F_GL->isValid()) {
        F_GL->makeCurrent();
        ReleaseGL();
        F_GL->doneCurrent();
    }
    F_Sink.GlyphLists().Abandon();
}

QImage TqzvglViewer::grabFramebuffer()
{
    return F_GL && !F_GLFailed ? F_GL->grabFramebuffer() : QImage();
}

bool TqzvglViewer::CursorHidden() const
{
    return cursor().shape() == Qt::BlankCursor;
}

void TqzvglViewer::SetBrushColor(int color)
{
    F_BrushColor = color;
    update();
}

void TqzvglViewer::EngineAttached(TqzvglVectorEngine *engine)
{
    // The previous engine stops rendering into this sink; attaching the same engine again leaves
    // it attached.
    if (F_Engine && F_Engine != engine)
        F_Engine->SetRenderSink(nullptr);
    F_Engine = engine;
    if (engine)
        engine->SetRenderSink(&F_Sink);
    F_Overlay->FollowEngine(engine);
    RequestFrame();
}

void TqzvglViewer::MarksChanged()
{
    F_Overlay->update();
}

void TqzvglViewer::RequestFrame()
{
    F_FramePending = true;
    if (F_GL)
        F_GL->update();
    F_Overlay->update();
}

void TqzvglViewer::SetGlyphSource(TqzvglGlyphSource *source)
{
    // A null source falls back to the viewer's own installed-font glyphs.
    F_Sink.SetGlyphSource(source ? source : &F_OwnGlyphs);
    // Lists made from another source no longer fit: they are made again in the next frame.
    if (F_Context && F_GL && F_GL->isValid()) {
        F_GL->makeCurrent();
        F_Sink.GlyphLists().Release();
        F_GL->doneCurrent();
    }
    RequestFrame();
}

void TqzvglViewer::GLFailure(const QString &why)
{
    // Only the first reason is kept until InitializeGL succeeds again.
    if (F_GLFailed)
        return;
    F_GLFailed = true;
    F_FailureText = tr("The drawing cannot be shown: %1. Saving and printing still work.").arg(why);
    // While the canvas is hidden, the message waits for showEvent.
    if (isVisible())
        ReportGLFailure();
}

void TqzvglViewer::ReportGLFailure()
{
    // F_FailureReported is never reset, so at most one message goes out per viewer.
    if (!F_GLFailed || F_FailureReported)
        return;
    F_FailureReported = true;
    if (F_Messages)
        F_Messages->Warn(QGuiApplication::applicationDisplayName(), F_FailureText);
    else
        qWarning().noquote() << F_FailureText;
}

void TqzvglViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Said when the canvas is first seen, so the window's message service has been set.
    ReportGLFailure();
}

void TqzvglViewer::InitializeGL()
{
    QOpenGLContext *ctx = F_GL->context();
    if (!ctx || !ctx->isValid()) {
        GLFailure(tr("no OpenGL context could be made"));
        return;
    }
    // Display lists and immediate-mode calls need the compatibility profile, which ES and core
    // contexts lack.
    if (ctx->isOpenGLES() || ctx->format().profile() == QSurfaceFormat::CoreProfile) {
        GLFailure(tr("the OpenGL context has no compatibility profile"));
        return;
    }
    F_GLFailed = false;
    // Connected once per context, so initialising again on the same context adds no second
    // handler; F_Context is a QPointer and becomes null once that context is destroyed.
    if (F_Context != ctx) {
        F_Context = ctx;
        connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            F_GL->makeCurrent();
            ReleaseGL();
            F_GL->doneCurrent();
        });
    }
    // The glyph lists of the sets the engine holds, and of its default face, on this context.
    TqzvglGlyphSource *source = F_Sink.GlyphSource();
    if (source) {
        std::array<TqzvglGlyphMetric, kGlyphCount> metrics{};
        const QString face = TqzvglTTFData().FaceName();
        // The default face's blocks are built only when its metrics load, and both the filled and
        // the outline kind are made.
        if (source->LoadMetrics(face, metrics)) {
            F_Sink.GlyphLists().ListBase(source, face, false, metrics);
            F_Sink.GlyphLists().ListBase(source, face, true, metrics);
        }
        if (F_Engine)
            for (TqzvglTTFDataList *sets : {&F_Engine->GlyphSets(), &F_Engine->SmallGlyphSets()})
                for (int i = 0; i < sets->ObjectCount(); ++i) {
                    const TqzvglTTFData *set = sets->Objects(i);
                    // Sets that share a face and kind reuse one cached block.
                    F_Sink.GlyphLists().ListBase(source, set->FaceName(), set->Outline(), set->Metrics());
                }
    }
    // A fresh context has an empty framebuffer, so the next paint must draw a frame.
    F_FramePending = true;
}

void TqzvglViewer::ReleaseGL()
{
    F_Sink.GlyphLists().Release();
}

void TqzvglViewer::ResizeGL()
{
    // A new framebuffer: it holds nothing until a frame is drawn.
    F_FramePending = true;
}

void TqzvglViewer::PaintGL()
{
    if (F_GLFailed)
        return;
    if (!F_GL->context() || !F_GL->context()->isValid()) {
        GLFailure(tr("the OpenGL context was lost"));
        return;
    }
    // Returning here keeps the previous frame, which PartialUpdate preserves in the framebuffer.
    if (!F_FramePending)
        return;
    F_FramePending = false;
    F_Sink.BeginFrame(F_GL->devicePixelRatioF());
    // The background first, so a frame the engine leaves undrawn (no screen output yet) is clean.
    const QColor back = ColorOfValue(F_BrushColor);
    // Alpha 1 keeps the cleared frame opaque under the overlay.
    F_Sink.ClearBuffers(back.redF(), back.greenF(), back.blueF(), 1.0f);
    if (Events.OnPaint)
        Events.OnPaint();
    F_Sink.EndFrame();
    // Counts background-only frames too, since it rises whether or not OnPaint is set.
    ++F_FramesDrawn;
}

void TqzvglViewer::paintEvent(QPaintEvent *)
{
    // Seen only where the GL widget is missing or failed: the background.
    QPainter painter(this);
    painter.fillRect(rect(), ColorOfValue(F_BrushColor));
}

void TqzvglViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both children cover the whole viewer, so overlay coordinates match mouse positions.
    if (F_GL)
        F_GL->setGeometry(rect());
    F_Overlay->setGeometry(rect());
    if (Events.OnResize)
        Events.OnResize();
}

void TqzvglViewer::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = Pixel(event->position());
    if (Events.OnMouseDown)
        Events.OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
    F_Overlay->update();
    event->accept();
}

void TqzvglViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (Events.OnDblClick)
        Events.OnDblClick();
    F_Overlay->update();
    event->accept();
}

void TqzvglViewer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = Pixel(event->position());
    if (Events.OnMouseMove)
        Events.OnMouseMove(event->modifiers(), p.x(), p.y());
    F_Overlay->update();
    event->accept();
}

void TqzvglViewer::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = Pixel(event->position());
    // A release outside the canvas still reaches OnMouseUp but raises no click.
    if (Events.OnMouseUp)
        Events.OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
    // A click is a left press and release on the canvas.
    if (event->button() == Qt::LeftButton && rect().contains(p) && Events.OnClick)
        Events.OnClick();
    F_Overlay->update();
    event->accept();
}

void TqzvglViewer::wheelEvent(QWheelEvent *event)
{
    bool handled = false;
    const QPoint p = Pixel(event->position());
    if (Events.OnMouseWheel)
        Events.OnMouseWheel(event->modifiers(), event->angleDelta().y(), p.x(), p.y(), handled);
    F_Overlay->update();
    // Not handled here: the window holding the canvas gets the wheel.
    if (handled)
        event->accept();
    else
        event->ignore();
}

void TqzvglViewer::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (Events.OnKeyDown)
        Events.OnKeyDown(key, event->modifiers());
    // OnKeyPress gets only the first character of the text, and only for keys that produce text.
    if (key != 0 && !event->text().isEmpty() && Events.OnKeyPress) {
        QChar c = event->text().front();
        Events.OnKeyPress(c);
    }
    // Key 0 is accepted here; every other key also goes on to QWidget's default handling.
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TqzvglViewer::leaveEvent(QEvent *event)
{
    // The crosshair does not stay behind where the mouse left the canvas.
    if (F_Engine)
        F_Engine->EraseCrossHair();
    QWidget::leaveEvent(event);
}

} // namespace lumetra
