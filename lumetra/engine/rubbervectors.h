// The interactive modes of the engine and what the rubber vectors of modes 2 and 4 work with:
// the pixel lines the engine has drawn last (the overlay paints them), and the moves of phantom
// vector lists in the X-Y plane of the world.
#pragma once

#include "lumetra/engine/phantomvector.h"

namespace lumetra {

// 0 none, 1 zoom window, 2 a rubber line from a start pixel to the mouse, 4 a copy of the
// phantom vectors dragged after the mouse.
enum class TqzvglInteractiveMode { None = 0, ZoomWindow = 1, RubberLine = 2, PhantomVectors = 4 };

// Directions of ProjectPhantomVectors.
inline constexpr int kPhantomPixelsToWorld = 10;
inline constexpr int kPhantomWorldToPixels = 20;

// One drawn line in window pixels, Y counted from the top.
struct TqzvglPixelLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    bool operator==(const TqzvglPixelLine &) const = default;
};

// Turns the world points of every vector about (px, py), counter-clockwise by angle degrees.
void RotatePhantomVectors(TqzvglPhantomVectorList &list, double angle, double px, double py);
// Moves the world points of every vector by (dx, dy).
void OffsetPhantomVectors(TqzvglPhantomVectorList &list, double dx, double dy);
// Mirrors the world points of every vector in X about the line x = axis.
void MirrorPhantomVectorsX(TqzvglPhantomVectorList &list, double axis);

} // namespace lumetra
