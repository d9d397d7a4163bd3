// The vector engine's camera: setting the view, the square viewport, world/pixel conversions,
// zoom by factor and to the drawing's extents, picking, and the zoom window the front end drives.
#include "lumetra/engine/vectorengine.h"

#include <cmath>
#include <limits>

namespace lumetra {

void TqzvglVectorEngine::SetView(TqzvglViewVolume &view)
{
    // The adjustments work on a copy. The caller's view is overwritten in both outcomes, either
    // with the fitted view or with F_LastGoodView.
    TqzvglViewVolume fitted = view;
    fitted.WindowFromModel();
    F_ViewMaths.FitWindowToViewport(fitted);
    TqzvglViewMaths::ApplyMargin(fitted, F_MarginAllowance);
    const TqzvglOrthoBox box = TqzvglViewMaths::OrthoBox(fitted);
    // ViewIsFinite is checked before SetProjection, and a projection that is rejected also falls
    // back.
    if (!ViewIsFinite(fitted) || !F_ViewMaths.SetProjection(box)) {
        // Nothing that is not finite is shown: the view returns to the last one that was.
        view = F_LastGoodView;
        return;
    }
    view = fitted;
    F_LastGoodView = fitted;
    // The cull rectangle is marked stale, and the sink gets the same box, only once the view is
    // accepted.
    F_CullRectValid = false;
    Sink().SetProjection(box);
}

void TqzvglVectorEngine::SetViewportAspect(int x, int y, int height, int width)
{
    // The size arrives as height then width, while the sink takes width then height. The sink gets
    // the viewport F_ViewMaths derived, not the raw arguments.
    F_ViewMaths.SetViewportAspect(x, y, height, width);
    F_CullRectValid = false;
    const TqzvglViewport &v = F_ViewMaths.Viewport();
    Sink().SetViewport(v.X, v.Y, v.Width, v.Height);
}

bool TqzvglVectorEngine::ScreenToWorld(int x, int y, double &wx, double &wy, bool skip) const
{
    // With skip set, or when unprojection fails, false is returned and wx and wy are left as they
    // were.
    if (skip)
        return false;
    double ox = 0, oy = 0, oz = 0;
    // y is read from the bottom of the canvas, and FirePickPoint flips it before calling. Depth 0
    // is used and the Z result is dropped.
    if (!F_ViewMaths.Unproject(x, y, 0, ox, oy, oz))
        return false;
    wx = ox;
    wy = oy;
    return true;
}

int TqzvglVectorEngine::CanvasHeight() const
{
    return F_Canvas ? F_Canvas->ClientHeight() : 0;
}

bool TqzvglVectorEngine::WorldToScreen(int &x, int &y, double wx, double wy, bool skip) const
{
    if (skip)
        return false;
    double px = 0, py = 0, pz = 0;
    if (!F_ViewMaths.Project(wx, wy, 0, px, py, pz))
        return false;
    x = PixelRound(px);
    // Projected y counts up from the bottom, so it is turned into rows from the top: a canvas 600
    // high and a py of 100 give y = 500. The subtraction runs in long long and is clamped to int.
    // Without a canvas the height is 0.
    const long long fromTop = static_cast<long long>(CanvasHeight()) - PixelRound(py);
    y = static_cast<int>(std::clamp<long long>(fromTop, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

void TqzvglVectorEngine::PointDelta(int &dx, int &dy, int x1, int y1, int x2, int y2)
{
    dx = x2 - x1;
    dy = y2 - y1;
}

void TqzvglVectorEngine::ZoomByFactor(double factor)
{
    // The view is reapplied only when ZoomViewByFactor reports a change.
    if (ZoomViewByFactor(F_CurrentView, factor))
        SetView(F_CurrentView);
}

void TqzvglVectorEngine::ZoomExtents()
{
    MeasureDrawingExtents(F_CurrentView);
    SetView(F_CurrentView);
}

void TqzvglVectorEngine::MeasureDrawingExtents(TqzvglViewVolume &view)
{
    ResetDrawingExtents();
    // Replaying with culling and output off lets every primitive reach the extents without drawing
    // anything; both flags are cleared afterwards.
    F_DisableCulling = true;
    F_SupressOutput = true;
    ReplayPrimitives();
    F_DisableCulling = false;
    F_SupressOutput = false;
    const TqzvglVertexObject &lo = F_ExtentsMin;
    const TqzvglVertexObject &hi = F_ExtentsMax;
    // An empty drawing (nothing emitted) keeps the view it had.
    if (!(lo.X() <= hi.X() && lo.Y() <= hi.Y() && lo.Z() <= hi.Z()))
        return;
    TqzvglViewVolume measured = view;
    measured.SetXMin(lo.X());
    measured.SetYMin(lo.Y());
    measured.SetZMin(lo.Z());
    measured.SetXMax(hi.X());
    measured.SetYMax(hi.Y());
    measured.SetZMax(hi.Z());
    // A measurement with a non-finite value is dropped, and the view stays as it was.
    if (ViewIsFinite(measured))
        view = measured;
}

void TqzvglVectorEngine::FirePickPoint(TqzvglCanvas *sender, int x, int y)
{
    if (!OnViewerPickPoint)
        return;
    // The handler gets the flipped y. If ScreenToWorld fails, ox and oy stay 0.
    const int yb = CanvasHeight() - y;
    double ox = 0, oy = 0;
    ScreenToWorld(x, yb, ox, oy, false);
    OnViewerPickPoint(sender, x, yb, ox, oy);
}

// ---- zoom window ----

void TqzvglVectorEngine::StartZoomWindow()
{
    F_InteractiveMode = TqzvglInteractiveMode::ZoomWindow;
    F_ZoomWindow.Start();
    MarksChanged();
}

void TqzvglVectorEngine::SetWindowFirstCorner(double wx, double wy)
{
    int x = 0, y = 0;
    WorldToScreen(x, y, wx, wy);
    WindowFirstCornerAt(x, y);
}

void TqzvglVectorEngine::WindowFirstCornerAt(int x, int y)
{
    // A corner the zoom window refuses changes nothing. An accepted corner hides the cross hair
    // while the window is dragged.
    if (!F_ZoomWindow.FirstCornerAt(x, y))
        return;
    F_PickInProgress = true;
    F_CrossHairTracking = false;
    EraseCrossHair();
    MarksChanged();
}

bool TqzvglVectorEngine::DrawZoomWindow(int x, int y)
{
    const bool crossing = F_ZoomWindow.Track(x, y, F_AllowCrossing);
    MarksChanged();
    return crossing;
}

void TqzvglVectorEngine::SetWindowSecondCorner(double wx, double wy)
{
    int x = 0, y = 0;
    WorldToScreen(x, y, wx, wy);
    WindowSecondCornerAt(x, y);
}

void TqzvglVectorEngine::WindowSecondCornerAt(int x, int y)
{
    // Finishing the window ends the mode, brings the cross hair back and resets F_AllowCrossing to
    // true for the next window.
    if (!F_ZoomWindow.SecondCornerAt(x, y, F_AllowCrossing))
        return;
    F_CrossHairTracking = true;
    F_CrossHairDrawn = false;
    F_InteractiveMode = TqzvglInteractiveMode::None;
    F_CrossHairLinesShown = true;
    F_AllowCrossing = true;
    F_PickInProgress = false;
    MarksChanged();
}

} // namespace lumetra
