#include "lumetra/engine/gl/viewer.h"

#include "lumetra/engine/gl/colorvalue.h"
#include "lumetra/engine/gl/overlay.h"
#include "lumetra/engine/vectorengine.h"
#include "platform/messages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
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
    return p.toPoint();
}

} // namespace

TqzvglViewer::TqzvglViewer(QWidget *parent) : QOpenGLWidget(parent)
{
    setFormat(CanvasFormat());
    // The frame stays as drawn between paints: a paint nobody asked a redraw for shows it again.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(200, 200);
    F_Sink.SetGlyphSource(&F_OwnGlyphs);
    F_Sink.OnPresent = [this] { F_Overlay->update(); };
    F_Overlay = new TqzvglOverlay(this);
    F_Overlay->setGeometry(rect());
}

TqzvglViewer::~TqzvglViewer()
{
    if (F_Engine)
        F_Engine->SetRenderSink(nullptr);
    F_Engine = nullptr;
    if (F_Context)
        disconnect(F_Context, nullptr, this, nullptr);
    if (F_Context && isValid()) {
        makeCurrent();
        ReleaseGL();
        doneCurrent();
    }
    F_Sink.GlyphLists().Abandon();
}

bool TqzvglViewer::CursorHidden() const
{
    return cursor().shape() == Qt::BlankCursor;
}

void TqzvglViewer::SetBrushColor(int color)
{
    F_BrushColor = color;
}

void TqzvglViewer::EngineAttached(TqzvglVectorEngine *engine)
{
    if (F_Engine && F_Engine != engine)
        F_Engine->SetRenderSink(nullptr);
    F_Engine = engine;
    if (engine) {
        engine->SetRenderSink(&F_Sink);
        F_Overlay->FollowEngine(*engine);
    } else {
        F_Overlay->SetZoomWindow(nullptr);
        F_Overlay->HideCrossHair();
    }
    RequestFrame();
}

void TqzvglViewer::RequestFrame()
{
    F_FramePending = true;
    update();
    F_Overlay->update();
}

void TqzvglViewer::SetGlyphSource(TqzvglGlyphSource *source)
{
    F_Sink.SetGlyphSource(source ? source : &F_OwnGlyphs);
    // Lists made from another source no longer fit: they are made again in the next frame.
    if (F_Context && isValid()) {
        makeCurrent();
        F_Sink.GlyphLists().Release();
        doneCurrent();
    }
    RequestFrame();
}

void TqzvglViewer::GLFailure(const QString &why)
{
    if (F_GLFailed)
        return;
    F_GLFailed = true;
    const QString text = tr("The drawing cannot be shown: %1. Saving and printing still work.").arg(why);
    if (F_Messages)
        F_Messages->Warn(QGuiApplication::applicationDisplayName(), text);
    else
        qWarning().noquote() << text;
}

void TqzvglViewer::initializeGL()
{
    QOpenGLContext *ctx = context();
    if (!ctx || !ctx->isValid()) {
        GLFailure(tr("no OpenGL context could be made"));
        return;
    }
    if (ctx->isOpenGLES() || ctx->format().profile() == QSurfaceFormat::CoreProfile) {
        GLFailure(tr("the OpenGL context has no compatibility profile"));
        return;
    }
    F_GLFailed = false;
    if (F_Context != ctx) {
        F_Context = ctx;
        connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            makeCurrent();
            ReleaseGL();
            doneCurrent();
        });
    }
    // The glyph lists of the sets the engine holds, and of its default face, on this context.
    TqzvglGlyphSource *source = F_Sink.GlyphSource();
    if (source) {
        std::array<TqzvglGlyphMetric, kGlyphCount> metrics{};
        const QString face = TqzvglTTFData().FaceName();
        if (source->LoadMetrics(face, metrics)) {
            F_Sink.GlyphLists().ListBase(source, face, false, metrics);
            F_Sink.GlyphLists().ListBase(source, face, true, metrics);
        }
        if (F_Engine)
            for (TqzvglTTFDataList *sets : {&F_Engine->GlyphSets(), &F_Engine->SmallGlyphSets()})
                for (int i = 0; i < sets->ObjectCount(); ++i) {
                    const TqzvglTTFData *set = sets->Objects(i);
                    F_Sink.GlyphLists().ListBase(source, set->FaceName(), set->Outline(), set->Metrics());
                }
    }
    F_FramePending = true;
}

void TqzvglViewer::ReleaseGL()
{
    F_Sink.GlyphLists().Release();
}

void TqzvglViewer::resizeGL(int, int)
{
    // A new framebuffer: it holds nothing until a frame is drawn.
    F_FramePending = true;
    if (Events.OnResize)
        Events.OnResize();
}

void TqzvglViewer::paintGL()
{
    if (F_GLFailed)
        return;
    if (!context() || !context()->isValid()) {
        GLFailure(tr("the OpenGL context was lost"));
        return;
    }
    if (!F_FramePending)
        return;
    F_FramePending = false;
    F_Sink.BeginFrame(devicePixelRatioF());
    // The background first, so a frame the engine leaves undrawn (no screen output yet) is clean.
    const QColor back = ColorOfValue(F_BrushColor);
    F_Sink.ClearBuffers(back.redF(), back.greenF(), back.blueF(), 1.0f);
    if (Events.OnPaint)
        Events.OnPaint();
    F_Sink.EndFrame();
    ++F_FramesDrawn;
}

void TqzvglViewer::paintEvent(QPaintEvent *event)
{
    QOpenGLWidget::paintEvent(event);
    if (!isValid())
        GLFailure(tr("no OpenGL context could be made"));
}

void TqzvglViewer::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    F_Overlay->setGeometry(rect());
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
    TrackCrossHair(p);
    F_Overlay->update();
    event->accept();
}

void TqzvglViewer::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = Pixel(event->position());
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
    if (key != 0 && !event->text().isEmpty() && Events.OnKeyPress) {
        QChar c = event->text().front();
        Events.OnKeyPress(c);
    }
    if (key == 0)
        event->accept();
    else
        QOpenGLWidget::keyPressEvent(event);
}

void TqzvglViewer::leaveEvent(QEvent *event)
{
    F_Overlay->HideCrossHair();
    QOpenGLWidget::leaveEvent(event);
}

void TqzvglViewer::TrackCrossHair(QPoint pos)
{
    // The canvas draws its crosshair only where the cursor is hidden, and not while a zoom
    // window's first corner is being placed.
    if (F_Engine && CursorHidden() && F_Engine->CrossHairTracking())
        F_Overlay->ShowCrossHair(pos);
    else if (F_Overlay->CrossHairShown())
        F_Overlay->HideCrossHair();
}

} // namespace lumetra
