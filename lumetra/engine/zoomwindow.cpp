/*
 * Runs the zoom window from pixel input. Start waits for a first corner, FirstCornerAt fixes it,
 * Track resizes the normalised band, and SecondCornerAt or Cancel ends it.
 */
#include "lumetra/engine/zoomwindow.h"

#include <utility>

namespace lumetra {

TqzvglPixelRect NormalizePixelRect(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Equal coordinates widen to one pixel, so (5,3,5,1) gives {5,1,6,3}. The limit check keeps x1
    // + 1 from overflowing.
    if (x1 == x2 && x1 < 2147483647)
        x2 = x1 + 1;
    if (y1 == y2 && y1 < 2147483647)
        y2 = y1 + 1;
    return {x1, y1, x2, y2};
}

void TqzvglZoomWindow::Start()
{
    F_State = TqzvglZoomWindowState::FirstCorner;
    F_Band = {};
    F_Crossing = false;
}

bool TqzvglZoomWindow::FirstCornerAt(int x, int y)
{
    if (F_State != TqzvglZoomWindowState::FirstCorner)
        return false;
    F_FirstX = x;
    F_FirstY = y;
    F_Band = {};
    F_Crossing = false;
    F_State = TqzvglZoomWindowState::SecondCorner;
    return true;
}

bool TqzvglZoomWindow::Track(int x, int y, bool allowCrossing)
{
    if (F_State != TqzvglZoomWindowState::SecondCorner)
        return false;
    F_Band = NormalizePixelRect(F_FirstX, F_FirstY, x, y);
    // With the first corner at x 100, a mouse at x 40 gives a crossing band only when
    // allowCrossing is set.
    F_Crossing = x < F_FirstX && allowCrossing;
    return F_Crossing;
}

bool TqzvglZoomWindow::SecondCornerAt(int x, int y, bool allowCrossing)
{
    if (!Active())
        return false;
    // In the FirstCorner state this Track changes nothing, so the band stays empty as Start left
    // it.
    Track(x, y, allowCrossing);
    F_State = TqzvglZoomWindowState::Idle;
    return true;
}

void TqzvglZoomWindow::Cancel()
{
    if (Active())
        F_State = TqzvglZoomWindowState::Cancelled;
    F_Band = {};
}

} // namespace lumetra
