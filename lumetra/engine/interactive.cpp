// The engine's interactive marks: the crosshair that follows the mouse, the rubber line of mode 2
// and the dragged phantom vectors of mode 4, and the cancel that ends any interactive mode. Marks
// are state only; the canvas's overlay paints them.
#include "lumetra/engine/geometry.h"
#include "lumetra/engine/vectorengine.h"

#include <algorithm>
#include <limits>

namespace lumetra {

namespace {

// Clamps a 64-bit value into int range, so pixel arithmetic near the int limits stops at the limit
// instead of wrapping.
int Saturated(long long value)
{
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is formed in long long before clamping; INT_MAX + 1 gives INT_MAX.
int SaturatedAdd(int a, int b) { return Saturated(static_cast<long long>(a) + b); }

// A pixel Y counted from the top turned into one counted from the bottom of a canvas that high.
int FromBottom(int height, int y) { return Saturated(static_cast<long long>(height) - y); }

// Applies move to both the start and the end point of every vector in the list, writing the moved
// values back through the setters.
template <typename TMove>
void MoveWorldPoints(TqzvglPhantomVectorList &list, TMove move)
{
    for (int i = 0; i < list.ObjectCount(); ++i) {
        TqzvglPhantomVector &v = *list.Objects(i);
        double x = v.StartX(), y = v.StartY();
        move(x, y);
        v.SetStartX(x);
        v.SetStartY(y);
        x = v.EndX();
        y = v.EndY();
        move(x, y);
        v.SetEndX(x);
        v.SetEndY(y);
    }
}

} // namespace

void RotatePhantomVectors(TqzvglPhantomVectorList &list, double angle, double px, double py)
{
    // RotateXY turns clockwise for a positive angle.
    MoveWorldPoints(list, [&](double &x, double &y) { RotateXY(x, y, -angle, px, py); });
}

// Shifts every start and end point by the same (dx, dy).
void OffsetPhantomVectors(TqzvglPhantomVectorList &list, double dx, double dy)
{
    MoveWorldPoints(list, [&](double &x, double &y) {
        x += dx;
        y += dy;
    });
}

// Reflects about the vertical line x = axis; with axis 5, x 3 becomes 7. Y is left as it is.
void MirrorPhantomVectorsX(TqzvglPhantomVectorList &list, double axis)
{
    MoveWorldPoints(list, [&](double &x, double &) { x = 2 * axis - x; });
}

// Any mark property change goes through here so the canvas is told to repaint its overlay.
void TqzvglVectorEngine::SetMarkProperty(int &field, int value)
{
    field = value;
    MarksChanged();
}

// Without a canvas the change is only recorded in state.
void TqzvglVectorEngine::MarksChanged()
{
    if (F_Canvas)
        F_Canvas->MarksChanged();
}

// Turning simple mouse events on drops a drawn crosshair and asks for a repaint; turning them off
// draws nothing until the next MoveCrossHair.
void TqzvglVectorEngine::SetSimpleMouseEvents(bool v)
{
    F_SimpleMouseEvents = v;
    if (v && F_CrossHairDrawn) {
        F_CrossHairDrawn = false;
        MarksChanged();
    }
}

// ---- crosshair ----

void TqzvglVectorEngine::MoveCrossHair(int x, int y)
{
    // The crosshair is tracked only while the canvas hides the system cursor; otherwise the call
    // changes nothing.
    if (!F_Canvas || !F_Canvas->CursorHidden())
        return;
    F_CrossHairX = x;
    F_CrossHairY = y;
    F_CrossHairDrawn = true;
    MarksChanged();
}

void TqzvglVectorEngine::EraseCrossHair()
{
    // Skips the repaint when nothing is drawn.
    if (!F_CrossHairDrawn)
        return;
    F_CrossHairDrawn = false;
    MarksChanged();
}

// ---- rubber vectors ----

void TqzvglVectorEngine::StartRubberVectors(TqzvglInteractiveMode mode, int x, int y)
{
    // Only rubber line and phantom vector modes start here; any other mode is ignored and the
    // current mode stays.
    if (mode != TqzvglInteractiveMode::RubberLine && mode != TqzvglInteractiveMode::PhantomVectors)
        return;
    // A mode already running is cancelled first, which clears its marks and its phantom copies.
    if (F_InteractiveMode != TqzvglInteractiveMode::None)
        CancelInteractive();
    F_InteractiveMode = mode;
    F_VectorPickActive = true;
    F_VectorStartX = x;
    F_VectorStartY = y;
    // The first draw puts the rubber end at the start pixel shifted by half the aperture.
    DrawRubberVectors(x, y);
}

void TqzvglVectorEngine::DrawRubberVectors(int x, int y)
{
    EraseRubberVectors();
    // The end point sits at the aperture's centre: with an aperture of 7, half is 3, and a mouse
    // at (100, 50) gives an end of (103, 53).
    const int half = F_ApertureSize / 2;
    F_VectorEndX = SaturatedAdd(x, half);
    F_VectorEndY = SaturatedAdd(y, half);
    if (F_InteractiveMode == TqzvglInteractiveMode::RubberLine) {
        F_RubberLines.push_back({F_VectorStartX, F_VectorStartY, F_VectorEndX, F_VectorEndY});
    } else if (F_InteractiveMode == TqzvglInteractiveMode::PhantomVectors) {
        // The work copy is rebuilt from the untouched source on every draw, so the moves below
        // never pile up from one mouse move to the next.
        F_PhantomWork.AssignFrom(F_PhantomSource);
        const int count = F_PhantomWork.ObjectCount();
        if (count > 0) {
            // Pixel Y here counts from the top, while ScreenToWorld takes Y counted from the
            // bottom, hence FromBottom.
            const int height = CanvasHeight();
            double ax = 0, ay = 0, ex = 0, ey = 0;
            ScreenToWorld(F_VectorStartX, FromBottom(height, F_VectorStartY), ax, ay);
            ScreenToWorld(F_VectorEndX, FromBottom(height, F_VectorEndY), ex, ey);
            const double dx = ex - ax, dy = ey - ay;
            // The copy's first start point on the start pixel's world point, mirrored when the drag
            // seen in the copy's own turned frame runs towards negative X, turned, then carried to
            // the mouse.
            OffsetPhantomVectors(F_PhantomWork, ax - F_PhantomSource.Objects(0)->StartX(),
                                 ay - F_PhantomSource.Objects(0)->StartY());
            // Only the sign of the turned drag matters for the mirror test; dx and dy themselves
            // stay unturned for the final offset.
            double lx = dx, ly = dy;
            RotateXY(lx, ly, F_PhantomAngle, 0, 0);
            if (lx < 0)
                MirrorPhantomVectorsX(F_PhantomWork, ax);
            RotatePhantomVectors(F_PhantomWork, F_PhantomAngle, ax, ay);
            OffsetPhantomVectors(F_PhantomWork, dx, dy);
            if (F_ShowPhantomTraces) {
                // From each source start point carried by the drag to its place in the copy, and
                // one more for the last end point.
                auto trace = [this](double x1, double y1, double x2, double y2) {
                    TqzvglPhantomVector &t = *F_PhantomWork.Objects(F_PhantomWork.Add());
                    t.SetStartX(x1);
                    t.SetStartY(y1);
                    t.SetEndX(x2);
                    t.SetEndY(y2);
                };
                // count was taken before any trace was added, so the loop reads only the original
                // vectors and never traces a trace.
                for (int i = 0; i < count; ++i) {
                    const TqzvglPhantomVector &s = *F_PhantomSource.Objects(i);
                    const TqzvglPhantomVector &w = *F_PhantomWork.Objects(i);
                    trace(s.StartX() + dx, s.StartY() + dy, w.StartX(), w.StartY());
                }
                // The last source vector's end point gets one more trace, since the loop above
                // covers start points only.
                const TqzvglPhantomVector &s = *F_PhantomSource.Objects(count - 1);
                const TqzvglPhantomVector &w = *F_PhantomWork.Objects(count - 1);
                trace(s.EndX() + dx, s.EndY() + dy, w.EndX(), w.EndY());
            }
            // Fills the pixel fields of every work vector, traces included, from their world
            // points.
            ProjectPhantomVectors(F_PhantomWork, kPhantomWorldToPixels);
            for (int i = 0; i < F_PhantomWork.ObjectCount(); ++i) {
                const TqzvglPhantomVector &v = *F_PhantomWork.Objects(i);
                F_RubberLines.push_back({v.StartPixelX(), v.StartPixelY(), v.EndPixelX(), v.EndPixelY()});
            }
        }
        // Keeps the last drawn copy, traces included; with an empty source this copies an empty
        // list.
        F_PhantomDrawn.AssignFrom(F_PhantomWork);
    } else {
        // Other modes leave F_VectorsDrawn unset and ask for no repaint.
        return;
    }
    F_VectorsDrawn = true;
    MarksChanged();
}

void TqzvglVectorEngine::EraseRubberVectors()
{
    // Nothing to clear when no line is held and nothing is flagged as drawn.
    if (F_RubberLines.empty() && !F_VectorsDrawn)
        return;
    F_RubberLines.clear();
    F_VectorsDrawn = false;
    MarksChanged();
}

void TqzvglVectorEngine::ProjectPhantomVectors(TqzvglPhantomVectorList &list, int direction) const
{
    // Read once for the whole list; it is used only in the pixels-to-world direction.
    const int height = CanvasHeight();
    for (int i = 0; i < list.ObjectCount(); ++i) {
        TqzvglPhantomVector &v = *list.Objects(i);
        if (direction == kPhantomWorldToPixels) {
            int x = 0, y = 0;
            WorldToScreen(x, y, v.StartX(), v.StartY());
            v.SetStartPixelX(x);
            v.SetStartPixelY(y);
            WorldToScreen(x, y, v.EndX(), v.EndY());
            v.SetEndPixelX(x);
            v.SetEndPixelY(y);
        } else if (direction == kPhantomPixelsToWorld) {
            double x = 0, y = 0;
            // A point whose ScreenToWorld call fails keeps its previous world coordinates.
            if (ScreenToWorld(v.StartPixelX(), FromBottom(height, v.StartPixelY()), x, y)) {
                v.SetStartX(x);
                v.SetStartY(y);
            }
            if (ScreenToWorld(v.EndPixelX(), FromBottom(height, v.EndPixelY()), x, y)) {
                v.SetEndX(x);
                v.SetEndY(y);
            }
        }
    }
}

// ---- cancel ----

void TqzvglVectorEngine::CancelInteractive()
{
    // Mode-specific cleanup first; the resets below then apply to every mode, including None.
    switch (F_InteractiveMode) {
    case TqzvglInteractiveMode::ZoomWindow:
        F_ZoomWindow.Cancel();
        break;
    case TqzvglInteractiveMode::RubberLine:
    case TqzvglInteractiveMode::PhantomVectors:
        EraseRubberVectors();
        EraseCrossHair();
        break;
    case TqzvglInteractiveMode::None:
        break;
    }
    // Swaps buffers even when no mode was active.
    Sink().SwapBuffers();
    // Back to the idle state: crosshair tracking and lines on, picks off, crossing selection
    // allowed, all rubber and phantom marks dropped.
    F_CrossHairTracking = true;
    F_CrossHairDrawn = false;
    F_VectorPickActive = false;
    F_VectorsDrawn = false;
    F_RubberLines.clear();
    F_InteractiveMode = TqzvglInteractiveMode::None;
    F_CrossHairLinesShown = true;
    F_PhantomDrawn.Clear();
    F_PhantomWork.Clear();
    F_PickInProgress = false;
    F_AllowCrossing = true;
    MarksChanged();
}

} // namespace lumetra
