// The two-point traces that the engine draws as rubber bands while the user drags, with their
// owning list.
#pragma once

#include "platform/ownedlist.h"

namespace lumetra {

// One traced segment: world coordinates and window pixels of both ends.
class TqzvglPhantomVector {
public:
    // World coordinates are doubles and window positions are ints; the setters store values as
    // given, with no check.
    double StartX() const { return F_StartX; }
    void SetStartX(double v) { F_StartX = v; }
    double StartY() const { return F_StartY; }
    void SetStartY(double v) { F_StartY = v; }
    int StartPixelX() const { return F_StartPixelX; }
    void SetStartPixelX(int v) { F_StartPixelX = v; }
    int StartPixelY() const { return F_StartPixelY; }
    void SetStartPixelY(int v) { F_StartPixelY = v; }
    double EndX() const { return F_EndX; }
    void SetEndX(double v) { F_EndX = v; }
    double EndY() const { return F_EndY; }
    void SetEndY(double v) { F_EndY = v; }
    int EndPixelX() const { return F_EndPixelX; }
    void SetEndPixelX(int v) { F_EndPixelX = v; }
    int EndPixelY() const { return F_EndPixelY; }
    void SetEndPixelY(int v) { F_EndPixelY = v; }

    void Clear();
    void AssignFrom(const TqzvglPhantomVector &source);

private:
    double F_StartX = 0;
    double F_StartY = 0;
    // Z has no accessor; only Clear and AssignFrom read or write it.
    double F_StartZ = 0;
    // -1 is the cleared value of the pixel and spare fields, used both here and by Clear.
    int F_StartPixelX = -1;
    int F_StartPixelY = -1;
    int F_StartSpare = -1;
    double F_EndX = 0;
    double F_EndY = 0;
    double F_EndZ = 0;
    int F_EndPixelX = -1;
    int F_EndPixelY = -1;
    int F_EndSpare = -1;
};

// Private inheritance exposes only the members named below.
class TqzvglPhantomVectorList : private platform::TOwnedList<TqzvglPhantomVector> {
    using Base = platform::TOwnedList<TqzvglPhantomVector>;

public:
    using Base::Add;
    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    using Base::SetObjectCount;
    // Forwarded explicitly because, under private inheritance, outside code cannot convert a list
    // to its base to reach the base's AssignFrom.
    void AssignFrom(const TqzvglPhantomVectorList &source) { Base::AssignFrom(source); }
};

} // namespace lumetra
