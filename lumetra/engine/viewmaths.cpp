/*
 * Implements the camera arithmetic. SetViewportAspect fixes a square viewport over the canvas.
 * FitWindowToViewport and ApplyMargin size the view window, and OrthoBox and SetProjection turn it
 * into a glOrtho-style matrix. Project, Unproject and CullRect convert between world and window
 * pixels through that matrix and the viewport set last. SetProjection stores the matrix together
 * with its inverse and an invertibility flag, which Unproject and CullRect rely on.
 * ZoomViewByFactor reports failure instead of storing non-finite values.
 */
#include "lumetra/engine/viewmaths.h"

#include "platform/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lumetra {

namespace {

TqzvglMatrix4 Identity()
{
    TqzvglMatrix4 m{};
    // Diagonal elements 0, 5, 10 and 15 in column order; all others stay 0 from
    // value-initialisation.
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

bool AllFinite(const TqzvglMatrix4 &m)
{
    return std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); });
}

// out = m * v, v a column of four.
std::array<double, 4> Multiply(const TqzvglMatrix4 &m, const std::array<double, 4> &v)
{
    std::array<double, 4> out{};
    // Row r of a column-ordered matrix is m[r], m[4+r], m[8+r], m[12+r], so out[r] is the dot
    // product of that row with v.
    for (int row = 0; row < 4; ++row)
        out[static_cast<size_t>(row)] = v[0] * m[static_cast<size_t>(row)] + v[1] * m[static_cast<size_t>(4 + row)] +
                                        v[2] * m[static_cast<size_t>(8 + row)] + v[3] * m[static_cast<size_t>(12 + row)];
    return out;
}

} // namespace

int PixelRound(double value)
{
    // Checked first so NaN never reaches the integer conversion; under the default rounding mode
    // nearbyint sends 2.5 to 2 and 3.5 to 4.
    if (std::isnan(value))
        return 0;
    return platform::SaturatingToInt(std::nearbyint(static_cast<long double>(value)));
}

bool InvertMatrix4(const TqzvglMatrix4 &m, TqzvglMatrix4 &inverse)
{
    // Gauss-Jordan elimination with partial pivoting on [m | I], rows of the mathematical matrix.
    double a[4][8];
    // Transposes from column order into a[row][col] and appends the identity, so after elimination
    // the right half holds the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[static_cast<size_t>(c * 4 + r)];
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        // Partial pivoting: the row with the largest magnitude in this column becomes the pivot
        // row, which limits the growth of rounding error.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // A zero pivot after the search means the column is zero from here down, so the matrix is
        // singular; inverse is left untouched on this return.
        if (a[pivot][col] == 0 || !std::isfinite(a[pivot][col]))
            return false;
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double p = a[col][col];
        // Normalising the pivot row to 1 lets each other row subtract f times it to clear the
        // column.
        for (int c = 0; c < 8; ++c)
            a[col][c] /= p;
        for (int r = 0; r < 4; ++r) {
            // The sweep covers rows above the pivot as well, so no back-substitution is needed;
            // rows already zero in this column are skipped.
            if (r == col || a[r][col] == 0)
                continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse[static_cast<size_t>(c * 4 + r)] = a[r][c + 4];
    // Tiny pivots that pass the zero test can still overflow to infinity, so the written result is
    // checked; on this false return inverse has already been overwritten.
    return AllFinite(inverse);
}

// Identity projection and inverse, with the invertible flag set, let Project and Unproject work
// before the first SetProjection.
TqzvglViewMaths::TqzvglViewMaths() : F_Projection(Identity()), F_Inverse(Identity()) {}

// Height comes before width. Example: x 0, y 0, height 600, width 400 gives aspect 1.5, side 600,
// x -100 and viewport {-100, 0, 600, 600}; width 800, height 600 gives viewport {0, -100, 800,
// 800}.
void TqzvglViewMaths::SetViewportAspect(int x, int y, int height, int width)
{
    // Clamping to 1 keeps the aspect divisions away from zero.
    height = std::max(height, 1);
    width = std::max(width, 1);
    if (width < height) {
        F_ViewportAspect = static_cast<double>(height) / width;
        const int side = PixelRound(width * F_ViewportAspect);
        // Integer halving truncates, so an odd difference leaves the square off-centre by half a
        // pixel.
        x -= (side - width) / 2;
        F_ViewportMode = TqzvglViewportMode::Taller;
        F_Viewport = {x, y, side, height};
    } else if (width > height) {
        F_ViewportAspect = static_cast<double>(width) / height;
        const int side = PixelRound(height * F_ViewportAspect);
        y -= (side - height) / 2;
        F_ViewportMode = TqzvglViewportMode::Wider;
        F_Viewport = {x, y, width, side};
    } else {
        F_ViewportAspect = 1.0;
        F_ViewportMode = TqzvglViewportMode::Square;
        F_Viewport = {x, y, width, height};
    }
}

void TqzvglViewMaths::FitWindowToViewport(TqzvglViewVolume &view) const
{
    double w = view.XSize();
    double h = view.YSize();
    // The negated tests also treat NaN and negative sizes as missing.
    if (!(w > 0) && !(h > 0))
        w = h = 1;
    else if (!(w > 0))
        w = h;
    else if (!(h > 0))
        h = w;
    const double a = F_ViewportAspect;
    double side = 0;
    switch (F_ViewportMode) {
    // In a taller canvas only 1/a of the square's width is visible, so the model width needs a
    // square of w*a; for example a 1.5, w 10, h 12 gives side 15.
    case TqzvglViewportMode::Taller: side = std::max(w * a, h); break;
    case TqzvglViewportMode::Wider: side = std::max(w, h * a); break;
    case TqzvglViewportMode::Square: side = std::max(w, h); break;
    }
    // The window is centred on the model centre, not on the previous window centre; only X and Y
    // change, and window Z keeps its values.
    const double cx = view.XCentre();
    const double cy = view.YCentre();
    view.SetWindowXMin(cx - side / 2);
    view.SetWindowXMax(cx + side / 2);
    view.SetWindowYMin(cy - side / 2);
    view.SetWindowYMax(cy + side / 2);
}

void TqzvglViewMaths::ApplyMargin(TqzvglViewVolume &view, double margin)
{
    // Each window edge's distance from the model centre is multiplied, so margin 1.1 turns window
    // -5..5 about centre 0 into -5.5..5.5; a window off the model centre also moves.
    const double cx = view.XCentre();
    const double cy = view.YCentre();
    view.SetWindowXMin(cx + (view.WindowXMin() - cx) * margin);
    view.SetWindowXMax(cx + (view.WindowXMax() - cx) * margin);
    view.SetWindowYMin(cy + (view.WindowYMin() - cy) * margin);
    view.SetWindowYMax(cy + (view.WindowYMax() - cy) * margin);
}

TqzvglOrthoBox TqzvglViewMaths::OrthoBox(const TqzvglViewVolume &view)
{
    // Depth is symmetric about zero, spanning LargestDimension each way.
    return {view.WindowXMin(), view.WindowXMax(), view.WindowYMin(), view.WindowYMax(), -view.LargestDimension(),
            view.LargestDimension()};
}

bool TqzvglViewMaths::SetProjection(const TqzvglOrthoBox &box)
{
    // Starting from identity reproduces glOrtho applied to an identity matrix. Example: left -5,
    // right 5, bottom -5, top 5, near -20, far 20 gives p[0] = p[5] = 0.2, p[10] = -0.05 and zero
    // translations.
    TqzvglMatrix4 p = Identity();
    const double w = box.Right - box.Left;
    const double h = box.Top - box.Bottom;
    const double d = box.Far - box.Near;
    if (w != 0 && h != 0 && d != 0) {
        p[0] = 2 / w;
        p[5] = 2 / h;
        p[10] = -2 / d;
        p[12] = -(box.Right + box.Left) / w;
        p[13] = -(box.Top + box.Bottom) / h;
        p[14] = -(box.Far + box.Near) / d;
    }
    // Returning before any member is written keeps the previous projection, inverse and flag
    // consistent with each other.
    if (!AllFinite(p))
        return false;
    TqzvglMatrix4 inverse{};
    // A non-invertible matrix stores identity as the inverse and clears the flag, so Unproject
    // refuses instead of using the inverse of an older projection.
    F_Invertible = InvertMatrix4(p, inverse);
    F_Projection = p;
    F_Inverse = F_Invertible ? inverse : Identity();
    return true;
}

bool TqzvglViewMaths::Project(double objX, double objY, double objZ, double &winX, double &winY, double &winZ) const
{
    // Matrices stored by SetProjection have last row 0 0 0 1, so w is 1 here.
    std::array<double, 4> v = Multiply(F_Projection, {objX, objY, objZ, 1});
    if (v[3] == 0)
        return false;
    // Maps normalised coordinates -1..1 to 0..1; winZ gets no depth range. Example: the matrix
    // above with viewport {0, 0, 600, 600} sends (5, 0, 0) to window (600, 300).
    for (int i = 0; i < 3; ++i)
        v[static_cast<size_t>(i)] = v[static_cast<size_t>(i)] / v[3] * 0.5 + 0.5;
    winX = v[0] * F_Viewport.Width + F_Viewport.X;
    winY = v[1] * F_Viewport.Height + F_Viewport.Y;
    winZ = v[2];
    return true;
}

bool TqzvglViewMaths::Unproject(double winX, double winY, double winZ, double &objX, double &objY, double &objZ) const
{
    if (!F_Invertible)
        return false;
    // Reverse of Project: pixels back to -1..1 through the same viewport, then the stored inverse.
    // Width and Height are at least 1 after SetViewportAspect or from the defaults.
    const double nx = (winX - F_Viewport.X) / F_Viewport.Width * 2 - 1;
    const double ny = (winY - F_Viewport.Y) / F_Viewport.Height * 2 - 1;
    const double nz = winZ * 2 - 1;
    const std::array<double, 4> v = Multiply(F_Inverse, {nx, ny, nz, 1});
    if (v[3] == 0)
        return false;
    objX = v[0] / v[3];
    objY = v[1] / v[3];
    objZ = v[2] / v[3];
    return true;
}

TqzvglRect TqzvglViewMaths::CullRect(double centreX, double centreY, int screenWidth, int screenHeight) const
{
    constexpr double big = std::numeric_limits<double>::max();
    const TqzvglRect everything{-big, big, big, -big};
    double wx = 0, wy = 0, wz = 0;
    // The centre is taken at Z 0; failure here or below yields the all-covering rectangle, so
    // nothing is culled.
    if (!Project(centreX, centreY, 0, wx, wy, wz))
        return everything;
    // Rounding to the centre pixel aligns the rectangle with whole pixels.
    const double px = PixelRound(wx);
    const double py = PixelRound(wy);
    // Integer division happens before conversion, so an odd width such as 801 gives a half width
    // of 400.
    const double hw = std::max(screenWidth, 0) / 2;
    const double hh = std::max(screenHeight, 0) / 2;
    double left = 0, top = 0, right = 0, bottom = 0, z = 0;
    // Window Y grows upwards, so py + hh is the top edge. Example: centre pixel (300, 300) with
    // screen 800 x 600 unprojects (-100, 600) and (700, 0).
    if (!Unproject(px - hw, py + hh, 0, left, top, z) || !Unproject(px + hw, py - hh, 0, right, bottom, z))
        return everything;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return everything;
    return {left, right, top, bottom};
}

bool ViewIsFinite(const TqzvglViewVolume &view)
{
    const double values[] = {view.XMin(),        view.XMax(),        view.YMin(),       view.YMax(),
                             view.ZMin(),        view.ZMax(),        view.XSize(),      view.YSize(),
                             view.ZSize(),       view.XCentre(),     view.YCentre(),    view.ZCentre(),
                             view.WindowXMin(),  view.WindowXMax(),  view.WindowYMin(), view.WindowYMax(),
                             view.WindowZMin(),  view.WindowZMax(),  view.WindowXSize(), view.WindowYSize(),
                             view.WindowXCentre(), view.WindowYCentre(), view.LargestDimension()};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

void SetViewFromCorners(TqzvglViewVolume &view, double x1, double y1, double x2, double y2)
{
    // Equal values such as 3 give 2..4 instead of a zero-size axis; only the model box changes,
    // each setter recalculating sizes and centre.
    if (x1 == x2) {
        view.SetXMin(x1 - 1);
        view.SetXMax(x1 + 1);
    } else {
        view.SetXMin(std::min(x1, x2));
        view.SetXMax(std::max(x1, x2));
    }
    if (y1 == y2) {
        view.SetYMin(y1 - 1);
        view.SetYMax(y1 + 1);
    } else {
        view.SetYMin(std::min(y1, y2));
        view.SetYMax(std::max(y1, y2));
    }
}

bool ZoomViewByFactor(TqzvglViewVolume &view, double factor)
{
    // The negated test rejects 0, negatives and NaN; isfinite rejects infinities.
    if (!std::isfinite(factor) || !(factor > 0))
        return false;
    // Working on a copy leaves view unchanged when the result is rejected.
    TqzvglViewVolume zoomed = view;
    const double cx = zoomed.XCentre();
    const double cy = zoomed.YCentre();
    // Moving the centre to the origin makes the division scale about it: X 0..10 with factor 2
    // becomes -5..5, then -2.5..2.5, then 2.5..7.5. The window moves with both Translate calls and
    // ends where it started, unscaled.
    zoomed.Translate(-cx, -cy, 0);
    zoomed.SetXMin(zoomed.XMin() / factor);
    zoomed.SetXMax(zoomed.XMax() / factor);
    zoomed.SetYMin(zoomed.YMin() / factor);
    zoomed.SetYMax(zoomed.YMax() / factor);
    zoomed.Translate(cx, cy, 0);
    if (!ViewIsFinite(zoomed))
        return false;
    view = zoomed;
    return true;
}

} // namespace lumetra
