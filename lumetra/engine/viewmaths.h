// The camera as plain arithmetic: the square viewport of a canvas, the window fit of a view, the
// orthographic projection, and the conversions between world and window pixels that GLU's
// gluProject and gluUnProject would give on the same matrices and viewport (model-view identity).
// Window pixels count Y from the bottom, as in OpenGL.
#pragma once

#include "lumetra/engine/intersections.h"
#include "lumetra/engine/rendersink.h"
#include "lumetra/engine/viewvolume.h"

#include <array>

namespace lumetra {

// 0: the canvas is taller than wide, 1: wider than tall, 2: square.
enum class TqzvglViewportMode { Taller = 0, Wider = 1, Square = 2 };

struct TqzvglViewport {
    int X = 0;
    int Y = 0;
    int Width = 1;
    int Height = 1;
};

// A 4x4 matrix in OpenGL's column order (element [column * 4 + row]).
using TqzvglMatrix4 = std::array<double, 16>;

class TqzvglViewMaths {
public:
    TqzvglViewMaths();

    // The square viewport of a canvas of the given size (each at least 1): as large as the
    // larger side and centred on the canvas.
    void SetViewportAspect(int x, int y, int height, int width);
    const TqzvglViewport &Viewport() const { return F_Viewport; }
    double ViewportAspect() const { return F_ViewportAspect; }
    TqzvglViewportMode ViewportMode() const { return F_ViewportMode; }

    // Window := the smallest square centred on the model centre that shows the model box in the
    // visible part of the viewport. A box with no width or height borrows the other size (1 when
    // both are missing).
    void FitWindowToViewport(TqzvglViewVolume &view) const;
    // Scales the window about the model centre.
    static void ApplyMargin(TqzvglViewVolume &view, double margin);
    // The ortho box of a fitted view.
    static TqzvglOrthoBox OrthoBox(const TqzvglViewVolume &view);

    // Projection := glOrtho(box) on identity; a box with a zero extent leaves the identity, as
    // glOrtho refuses it. False (projection unchanged) when the matrix would not be finite.
    bool SetProjection(const TqzvglOrthoBox &box);
    const TqzvglMatrix4 &Projection() const { return F_Projection; }

    // gluProject / gluUnProject on the current projection and viewport.
    bool Project(double objX, double objY, double objZ, double &winX, double &winY, double &winZ) const;
    bool Unproject(double winX, double winY, double winZ, double &objX, double &objY, double &objZ) const;

    // The world rectangle of a screen-sized pixel area centred on the pixel of (centreX,
    // centreY). A rectangle that cannot be computed covers everything.
    TqzvglRect CullRect(double centreX, double centreY, int screenWidth, int screenHeight) const;

private:
    TqzvglViewport F_Viewport;
    double F_ViewportAspect = 1.0;
    TqzvglViewportMode F_ViewportMode = TqzvglViewportMode::Square;
    TqzvglMatrix4 F_Projection{};
    TqzvglMatrix4 F_Inverse{};
    bool F_Invertible = true;
};

// True when every extent, size and centre of the model and window boxes is finite.
bool ViewIsFinite(const TqzvglViewVolume &view);
// Model X and Y ranges from two corners in any order; equal values give value - 1 .. value + 1.
void SetViewFromCorners(TqzvglViewVolume &view, double x1, double y1, double x2, double y2);
// Model box scaled about its centre by 1 / factor; Z untouched. False (view unchanged) for a
// factor that is not finite and above 0 or a result that would not be finite.
bool ZoomViewByFactor(TqzvglViewVolume &view, double factor);
// The inverse of a 4x4 matrix; false when it is singular.
bool InvertMatrix4(const TqzvglMatrix4 &m, TqzvglMatrix4 &inverse);
// Round half to even into an int, saturating; NaN gives 0.
int PixelRound(double value);

} // namespace lumetra
