/*
 * Clear restores the values the member initialisers give: world coordinates 0 and pixel and spare
 * fields -1. AssignFrom copies every field, including the Z and spare fields that have no
 * accessors.
 */
#include "lumetra/engine/phantomvector.h"

namespace lumetra {

void TqzvglPhantomVector::Clear()
{
    F_StartX = F_StartY = F_StartZ = 0;
    F_StartPixelX = F_StartPixelY = F_StartSpare = -1;
    F_EndX = F_EndY = F_EndZ = 0;
    F_EndPixelX = F_EndPixelY = F_EndSpare = -1;
}

void TqzvglPhantomVector::AssignFrom(const TqzvglPhantomVector &source)
{
    F_StartX = source.F_StartX;
    F_StartY = source.F_StartY;
    F_StartZ = source.F_StartZ;
    F_StartPixelX = source.F_StartPixelX;
    F_StartPixelY = source.F_StartPixelY;
    F_StartSpare = source.F_StartSpare;
    F_EndX = source.F_EndX;
    F_EndY = source.F_EndY;
    F_EndZ = source.F_EndZ;
    F_EndPixelX = source.F_EndPixelX;
    F_EndPixelY = source.F_EndPixelY;
    F_EndSpare = source.F_EndSpare;
}

} // namespace lumetra
