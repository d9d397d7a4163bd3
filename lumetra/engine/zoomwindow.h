// The zoom window as a state machine the front end drives with pixels: started, first corner,
// band tracking the mouse, second corner or cancel. It only keeps the rectangles; the overlay
// widget paints the band from them.
#pragma once

namespace lumetra {

// Pixel rectangle with x1 <= x2 and y1 <= y2 once normalised.
struct TqzvglPixelRect {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    bool operator==(const TqzvglPixelRect &) const = default;
};

// Orders both pairs; equal values give a second value one greater than the first.
TqzvglPixelRect NormalizePixelRect(int x1, int y1, int x2, int y2);

enum class TqzvglZoomWindowState {
    Idle,         // no zoom window
    FirstCorner,  // started, waiting for the first corner
    SecondCorner, // first corner set, the band follows the mouse
    Cancelled,    // the last zoom window was cancelled (behaves as Idle)
};

class TqzvglZoomWindow {
public:
    TqzvglZoomWindowState State() const { return F_State; }
    bool Active() const
    {
        return F_State == TqzvglZoomWindowState::FirstCorner || F_State == TqzvglZoomWindowState::SecondCorner;
    }
    bool FirstCornerSet() const { return F_State == TqzvglZoomWindowState::SecondCorner; }
    int FirstX() const { return F_FirstX; }
    int FirstY() const { return F_FirstY; }
    // The band as last tracked, and whether it is a crossing (dotted) window.
    const TqzvglPixelRect &Band() const { return F_Band; }
    bool Crossing() const { return F_Crossing; }

    void Start();
    // Only while waiting for the first corner; true when taken.
    bool FirstCornerAt(int x, int y);
    // Moves the band to the mouse; a band dragged leftwards is crossing when allowCrossing.
    // Answers crossing; nothing (false) unless the first corner is set.
    bool Track(int x, int y, bool allowCrossing);
    // Ends the zoom window with the band to (x, y); true when one was active.
    bool SecondCornerAt(int x, int y, bool allowCrossing);
    // Drops an active zoom window.
    void Cancel();

private:
    TqzvglZoomWindowState F_State = TqzvglZoomWindowState::Idle;
    int F_FirstX = 0;
    int F_FirstY = 0;
    TqzvglPixelRect F_Band;
    bool F_Crossing = false;
};

} // namespace lumetra
